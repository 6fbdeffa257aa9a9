/*
 * Builds the sample classes that form streaming tests write to text and read back. Each
 * StaticClass describes its class once, and those descriptions drive the property order, the
 * defaults that may be omitted and the method names events refer to. The GetChildren overrides
 * decide which entry a component is nested in, while DefineProperties handles picture data that
 * has no ordinary property. Constructors and destructors keep gLiveComponents balanced, and Loaded
 * appends to gLoadedLog. RegisterFormTestClasses has to run before the component classes can be
 * looked up by name.
 */
#include "FormTestClasses.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/Filer.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"

namespace {

struct NamedColor {
    const char* Name;
    std::int64_t Value;
};
// The last value passes through int32, so it is stored sign-extended as -2147483633 and not as
// 2147483663.
const NamedColor kColors[] = {
    {"clBlack", 0}, {"clRed", 255}, {"clBtnFace", static_cast<std::int32_t>(0x8000000F)}};

// Matches with SameText in table order. On failure value is left untouched, so callers must look
// at the result first.
bool IdentToTestColor(std::string_view ident, std::int64_t& value)
{
    for (const auto& c : kColors)
        if (SameText(c.Name, ident)) {
            value = c.Value;
            return true;
        }
    return false;
}

bool TestColorToIdent(std::int64_t value, std::string& ident)
{
    // Comparing only the low 32 bits lets both the signed and the unsigned form of a color find
    // its name: 2147483663 and -2147483633 both give clBtnFace.
    for (const auto& c : kColors)
        if (static_cast<std::int32_t>(c.Value) == static_cast<std::int32_t>(value)) {
            ident = c.Name;
            return true;
        }
    return false;
}

}  // namespace

const TTypeInfo* TTypeInfoOf<formtest::TSampleColor>::Get()
{
    return IntegerType<formtest::TSampleColor>("TSampleColor", IdentToTestColor, TestColorToIdent);
}

namespace formtest {

// Raised and lowered by TSampleComponent and TSampleForm only; controls and boxes are counted
// through their TSampleComponent base.
int gLiveComponents = 0;
// Nothing in this file empties the log, so entries from earlier loads stay in front of new ones.
std::vector<std::string> gLoadedLog;

// ------------------------------------------------------------------------------------ objects

TClass TSampleFont::StaticClass()
{
    // Each Default applies to the property just before it and has to equal the member's initial
    // value in the class. A value equal to its default is not written, so after reading, the
    // object keeps whatever its constructor set.
    static const TClass meta = TClassBuilder<TSampleFont, TPersistent>("TSampleFont")
                                   .Property("Name", &TSampleFont::Name)
                                   .Default("Arial")
                                   .Property("Size", &TSampleFont::Size)
                                   .Default(8)
                                   .Property("Style", &TSampleFont::Style)
                                   .Default(TSampleStyles{})
                                   .Property("Color", &TSampleFont::Color)
                                   .Default(tcBlack)
                                   .Build();
    return meta;
}

void TSampleFont::Assign(TPersistent* source)
{
    // A source of another type, or null, fails the cast and goes to the base class, which decides
    // what happens.
    if (auto* font = dynamic_cast<TSampleFont*>(source)) {
        Name = font->Name;
        Size = font->Size;
        Style = font->Style;
        Color = font->Color;
        return;
    }
    TPersistent::Assign(source);
}

TClass TSamplePicture::StaticClass()
{
    static const TClass meta = TClassBuilder<TSamplePicture, TPersistent>("TSamplePicture").Build();
    return meta;
}

void TSamplePicture::DefineProperties(TFiler* filer)
{
    TPersistent::DefineProperties(filer);
    // The final argument tells the filer whether there is anything to write, so an empty picture
    // produces no Data entry.
    filer->DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& data) { Data = data; }, [this] { return Data; },
        !Data.empty());
    filer->DefineProperty(
        "Values",
        [this](TReader& reader) {
            // Old entries go first, so reading replaces the list and does not append to it.
            Values.clear();
            reader.ReadListBegin();
            while (!reader.EndOfList()) {
                // NextValue only looks at the kind of the coming value. Every branch must then
                // consume exactly that one value, or the loop would never reach the end of the
                // list.
                switch (reader.NextValue()) {
                    case vaInteger:
                        Values.push_back("i:" + std::to_string(reader.ReadInteger()));
                        break;
                    case vaExtended:
                        Values.push_back("f:" + TWriter::FormatFloat(reader.ReadFloat()));
                        break;
                    case vaTrue:
                    case vaFalse:
                        Values.push_back(reader.ReadBoolean() ? "b:1" : "b:0");
                        break;
                    case vaIdent:
                        Values.push_back("id:" + reader.ReadIdent());
                        break;
                    case vaString:
                        Values.push_back("s:" + reader.ReadString());
                        break;
                    default:
                        // Other kinds are consumed and leave only a marker, which keeps the
                        // positions of the entries after it.
                        reader.SkipValue();
                        Values.push_back("skipped");
                        break;
                }
            }
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (const std::string& value : Values) {
                // Splits at the first colon only, so "s:a:b" gives kind "s" and text "a:b".
                // Without a colon, both parts are the whole text; "skipped" therefore matches no
                // branch and writes nothing.
                std::string kind = value.substr(0, value.find(':'));
                std::string text = value.substr(value.find(':') + 1);
                if (kind == "i")
                    writer.WriteInteger(std::stoll(text));
                else if (kind == "f")
                    writer.WriteFloat(std::stod(text));
                else if (kind == "b")
                    writer.WriteBoolean(text == "1");
                else if (kind == "id")
                    writer.WriteIdent(text);
                else if (kind == "s")
                    writer.WriteString(text);
            }
            writer.WriteListEnd();
        },
        !Values.empty());
}

TClass TSampleRange::StaticClass()
{
    // ConstructedWith is needed because an item's constructor takes its collection. Caption has no
    // explicit default; the others repeat the member initializers, so a range with only Max
    // changed to 7 writes no Min or Scale.
    static const TClass meta = TClassBuilder<TSampleRange, TCollectionItem>("TSampleRange")
                                   .ConstructedWith<TCollection>()
                                   .Property("Caption", &TSampleRange::Caption)
                                   .Property("Min", &TSampleRange::Min)
                                   .Default(0)
                                   .Property("Max", &TSampleRange::Max)
                                   .Default(100)
                                   .Property("Scale", &TSampleRange::Scale)
                                   .Default(0.5)
                                   .Build();
    return meta;
}

void TSampleRange::Assign(TPersistent* source)
{
    // Copies the values only; the item stays in its own collection.
    if (auto* range = dynamic_cast<TSampleRange*>(source)) {
        Caption = range->Caption;
        Min = range->Min;
        Max = range->Max;
        Scale = range->Scale;
        return;
    }
    TCollectionItem::Assign(source);
}

// --------------------------------------------------------------------------------- components

TSampleComponent::TSampleComponent(TComponent* owner)
    : TComponent(owner),
      FFont(new TSampleFont()),
      FItems(new TStringList()),
      FRanges(new TOwnedCollection(this, TSampleRange::StaticClass())),
      FPicture(new TSamplePicture())
{
    // Counted last, after the four helper objects exist; the destructor releases them and takes
    // the count back.
    ++gLiveComponents;
}

TSampleComponent::~TSampleComponent()
{
    // The component owns these four objects, and their setters copy contents instead of taking the
    // pointer. An object passed to a setter thus still belongs to the caller.
    FFont->Free();
    FItems->Free();
    FRanges->Free();
    FPicture->Free();
    --gLiveComponents;
}

TClass TSampleComponent::StaticClass()
{
    // The writer's expected text follows this order, so moving a property changes the output.
    // Font, Items, Ranges and Picture go through setters that copy into the owned objects, Buddy's
    // setter also asks for a free notice, and Peer is a plain field.
    static const TClass meta =
        TClassBuilder<TSampleComponent, TComponent>("TSampleComponent")
            .Property("Caption", &TSampleComponent::Caption)
            .Property("Count", &TSampleComponent::Count)
            .Default(0)
            .Property("Ratio", &TSampleComponent::Ratio)
            .Property("Letter", &TSampleComponent::Letter)
            .Default('A')
            .Property("Enabled", &TSampleComponent::Enabled)
            .Default(true)
            .Property("Align", &TSampleComponent::Align)
            .Default(taNone)
            .Property("Color", &TSampleComponent::Color)
            .Default(tcBlack)
            .Property("Font", &TSampleComponent::Font, &TSampleComponent::SetFont)
            .Property("Items", &TSampleComponent::Items, &TSampleComponent::SetItems)
            .Property("Ranges", &TSampleComponent::Ranges, &TSampleComponent::SetRanges)
            .Property("Picture", &TSampleComponent::Picture, &TSampleComponent::SetPicture)
            .Property("Buddy", &TSampleComponent::Buddy, &TSampleComponent::SetBuddy)
            .Property("Peer", &TSampleComponent::Peer)
            .Property("OnChange", &TSampleComponent::OnChange)
            .Build();
    return meta;
}

void TSampleComponent::SetBuddy(TSampleComponent* buddy)
{
    // Null clears the link, and a component may be its own buddy. FreeNotification asks the buddy
    // to report its removal, which Notification uses to drop the pointer before it dangles.
    FBuddy = buddy;
    if (buddy) buddy->FreeNotification(this);
}

void TSampleComponent::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The comparison matters because notices also arrive for other components, including a former
    // buddy.
    if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
    if (operation == opRemove && component == Peer) Peer = nullptr;
}

void TSampleComponent::Loaded()
{
    // Taken before the base call, so it records the loading state on entry whatever the base then
    // changes.
    WasLoadingWhenLoaded = IsLoading();
    TComponent::Loaded();
    // Logs "Label:Controller1", or "Speed:-" without a buddy, which shows whether the reference
    // was already resolved at this point.
    gLoadedLog.push_back(Name() + ":" + (FBuddy ? FBuddy->Name() : "-"));
}

TClass TSampleControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TSampleControl, TSampleComponent>("TSampleControl").Build();
    return meta;
}

void TSampleControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // Walks the root's components and not this control's own, because controls are owned by the
    // root while the parent only sets the nesting. Root must not be null.
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* child = root->Components(i);
        if (child->GetParentComponent() == this) proc(child);
    }
}

TClass TSampleBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TSampleBox, TSampleControl>("TSampleBox").Build();
    return meta;
}

void TSampleBox::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // Controls parented here come first, then the components the box owns. The root does not list
    // the latter, since they belong to the box; GetChildOwner returns the box so that reading
    // restores that ownership.
    TSampleControl::GetChildren(proc, root);
    for (int i = 0; i < ComponentCount(); ++i)
        proc(Components(i));
}

TSampleForm::TSampleForm(TComponent* owner) : TComponent(owner)
{
    // The form derives directly from TComponent, so it has to count itself.
    ++gLiveComponents;
}

TSampleForm::~TSampleForm()
{
    --gLiveComponents;
}

TClass TSampleForm::StaticClass()
{
    // ButtonClick can be named in an event property such as OnChange. WrongShape takes an extra
    // int, so its signature differs from a notify event's.
    static const TClass meta = TClassBuilder<TSampleForm, TComponent>("TSampleForm")
                                   .Property("Caption", &TSampleForm::Caption)
                                   .Property("Panel1", &TSampleForm::Panel1)
                                   .Property("Thing", &TSampleForm::Thing)
                                   .Method("ButtonClick", &TSampleForm::ButtonClick)
                                   .Method("WrongShape", &TSampleForm::WrongShape)
                                   .Build();
    return meta;
}

void TSampleForm::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* child = Components(i);
        // A control whose parent is another component is left to that parent's entry, otherwise it
        // would be written twice. One with no parent set is passed over too.
        if (!child->HasParent() || child->GetParentComponent() == this) proc(child);
    }
}

void TSampleForm::Loaded()
{
    TComponent::Loaded();
    gLoadedLog.push_back(Name() + ":root");
}

void RegisterFormTestClasses()
{
    // Only component classes are listed. Fonts, pictures and ranges are made by the component or
    // its collection, not looked up by name.
    RegisterClasses({TSampleComponent::StaticClass(), TSampleControl::StaticClass(),
                     TSampleBox::StaticClass(), TSampleForm::StaticClass()});
}

}  // namespace formtest
