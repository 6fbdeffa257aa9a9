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
const NamedColor kColors[] = {{"clBlack", 0}, {"clRed", 255}, {"clBtnFace", static_cast<std::int32_t>(0x8000000F)}};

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
    for (const auto& c : kColors)
        if (static_cast<std::int32_t>(c.Value) == static_cast<std::int32_t>(value)) {
            ident = c.Name;
            return true;
        }
    return false;
}

}  // namespace

const TTypeInfo* TTypeInfoOf<formtest::TTestColor>::Get()
{
    return IntegerType<formtest::TTestColor>("TTestColor", IdentToTestColor, TestColorToIdent);
}

namespace formtest {

int gLiveComponents = 0;
std::vector<std::string> gLoadedLog;

// ------------------------------------------------------------------------------------ objects

TClass TTestFont::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestFont, TPersistent>("TTestFont")
                                   .Property("Name", &TTestFont::Name)
                                   .Default("Arial")
                                   .Property("Size", &TTestFont::Size)
                                   .Default(8)
                                   .Property("Style", &TTestFont::Style)
                                   .Default(TTestStyles{})
                                   .Property("Color", &TTestFont::Color)
                                   .Default(tcBlack)
                                   .Build();
    return meta;
}

void TTestFont::Assign(TPersistent* source)
{
    if (auto* font = dynamic_cast<TTestFont*>(source)) {
        Name = font->Name;
        Size = font->Size;
        Style = font->Style;
        Color = font->Color;
        return;
    }
    TPersistent::Assign(source);
}

TClass TTestPicture::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestPicture, TPersistent>("TTestPicture").Build();
    return meta;
}

void TTestPicture::DefineProperties(TFiler* filer)
{
    TPersistent::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& data) { Data = data; }, [this] { return Data; },
        !Data.empty());
    filer->DefineProperty(
        "Values",
        [this](TReader& reader) {
            Values.clear();
            reader.ReadListBegin();
            while (!reader.EndOfList()) {
                switch (reader.NextValue()) {
                case vaInteger: Values.push_back("i:" + std::to_string(reader.ReadInteger())); break;
                case vaExtended: Values.push_back("f:" + TWriter::FormatFloat(reader.ReadFloat())); break;
                case vaTrue:
                case vaFalse: Values.push_back(reader.ReadBoolean() ? "b:1" : "b:0"); break;
                case vaIdent: Values.push_back("id:" + reader.ReadIdent()); break;
                case vaString: Values.push_back("s:" + reader.ReadString()); break;
                default: reader.SkipValue(); Values.push_back("skipped"); break;
                }
            }
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (const std::string& value : Values) {
                std::string kind = value.substr(0, value.find(':'));
                std::string text = value.substr(value.find(':') + 1);
                if (kind == "i") writer.WriteInteger(std::stoll(text));
                else if (kind == "f") writer.WriteFloat(std::stod(text));
                else if (kind == "b") writer.WriteBoolean(text == "1");
                else if (kind == "id") writer.WriteIdent(text);
                else if (kind == "s") writer.WriteString(text);
            }
            writer.WriteListEnd();
        },
        !Values.empty());
}

TClass TTestRange::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestRange, TCollectionItem>("TTestRange")
                                   .ConstructedWith<TCollection>()
                                   .Property("Caption", &TTestRange::Caption)
                                   .Property("Min", &TTestRange::Min)
                                   .Default(0)
                                   .Property("Max", &TTestRange::Max)
                                   .Default(100)
                                   .Property("Scale", &TTestRange::Scale)
                                   .Default(0.5)
                                   .Build();
    return meta;
}

void TTestRange::Assign(TPersistent* source)
{
    if (auto* range = dynamic_cast<TTestRange*>(source)) {
        Caption = range->Caption;
        Min = range->Min;
        Max = range->Max;
        Scale = range->Scale;
        return;
    }
    TCollectionItem::Assign(source);
}

// --------------------------------------------------------------------------------- components

TTestComponent::TTestComponent(TComponent* owner)
    : TComponent(owner),
      FFont(new TTestFont()),
      FItems(new TStringList()),
      FRanges(new TOwnedCollection(this, TTestRange::StaticClass())),
      FPicture(new TTestPicture())
{
    ++gLiveComponents;
}

TTestComponent::~TTestComponent()
{
    FFont->Free();
    FItems->Free();
    FRanges->Free();
    FPicture->Free();
    --gLiveComponents;
}

TClass TTestComponent::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestComponent, TComponent>("TTestComponent")
                                   .Property("Caption", &TTestComponent::Caption)
                                   .Property("Count", &TTestComponent::Count)
                                   .Default(0)
                                   .Property("Ratio", &TTestComponent::Ratio)
                                   .Property("Letter", &TTestComponent::Letter)
                                   .Default('A')
                                   .Property("Enabled", &TTestComponent::Enabled)
                                   .Default(true)
                                   .Property("Align", &TTestComponent::Align)
                                   .Default(taNone)
                                   .Property("Color", &TTestComponent::Color)
                                   .Default(tcBlack)
                                   .Property("Font", &TTestComponent::Font, &TTestComponent::SetFont)
                                   .Property("Items", &TTestComponent::Items, &TTestComponent::SetItems)
                                   .Property("Ranges", &TTestComponent::Ranges, &TTestComponent::SetRanges)
                                   .Property("Picture", &TTestComponent::Picture, &TTestComponent::SetPicture)
                                   .Property("Buddy", &TTestComponent::Buddy, &TTestComponent::SetBuddy)
                                   .Property("Peer", &TTestComponent::Peer)
                                   .Property("OnChange", &TTestComponent::OnChange)
                                   .Build();
    return meta;
}

void TTestComponent::SetBuddy(TTestComponent* buddy)
{
    FBuddy = buddy;
    if (buddy) buddy->FreeNotification(this);
}

void TTestComponent::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
    if (operation == opRemove && component == Peer) Peer = nullptr;
}

void TTestComponent::Loaded()
{
    WasLoadingWhenLoaded = IsLoading();
    TComponent::Loaded();
    gLoadedLog.push_back(Name() + ":" + (FBuddy ? FBuddy->Name() : "-"));
}

TClass TTestControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestControl, TTestComponent>("TTestControl").Build();
    return meta;
}

void TTestControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* child = root->Components(i);
        if (child->GetParentComponent() == this) proc(child);
    }
}

TClass TTestBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestBox, TTestControl>("TTestBox").Build();
    return meta;
}

void TTestBox::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TTestControl::GetChildren(proc, root);
    for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
}

TTestForm::TTestForm(TComponent* owner) : TComponent(owner) { ++gLiveComponents; }

TTestForm::~TTestForm() { --gLiveComponents; }

TClass TTestForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestForm, TComponent>("TTestForm")
                                   .Property("Caption", &TTestForm::Caption)
                                   .Property("Panel1", &TTestForm::Panel1)
                                   .Property("Thing", &TTestForm::Thing)
                                   .Method("ButtonClick", &TTestForm::ButtonClick)
                                   .Method("WrongShape", &TTestForm::WrongShape)
                                   .Build();
    return meta;
}

void TTestForm::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* child = Components(i);
        if (!child->HasParent() || child->GetParentComponent() == this) proc(child);
    }
}

void TTestForm::Loaded()
{
    TComponent::Loaded();
    gLoadedLog.push_back(Name() + ":root");
}

void RegisterFormTestClasses()
{
    RegisterClasses({TTestComponent::StaticClass(), TTestControl::StaticClass(), TTestBox::StaticClass(),
                     TTestForm::StaticClass()});
}

}  // namespace formtest
