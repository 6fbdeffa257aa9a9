#include "classlib/core/FormReader.h"

#include <algorithm>
#include <utility>

#include "classlib/core/ClassRegistry.h"
#include "classlib/core/Collection.h"
#include "classlib/core/Component.h"
#include "classlib/core/ModuleRegistry.h"
#include "classlib/core/PropertyAccess.h"
#include "classlib/core/StrUtils.h"

namespace {

std::string Join(const std::string& context, const std::string& name)
{
    return context.empty() ? name : context + "." + name;
}

TIncludedDescriptionSource gIncludedSource = nullptr;

// Deep enough for any sharing; a text that includes itself, directly or not, is refused anyway.
constexpr std::size_t kMaxIncludeDepth = 8;

}  // namespace

TIncludedDescriptionSource SetIncludedDescriptionSource(TIncludedDescriptionSource source)
{
    return std::exchange(gIncludedSource, source);
}

TReader::TReader(std::string_view text) : FParser(text) {}

TReader::~TReader() = default;

// ------------------------------------------------------------------------------ error reports

void TReader::Fail(int line, const std::string& context, const std::string& reason) const
{
    std::string where = context.empty() ? std::string() : "Error reading " + context + ": ";
    throw EReadError("Line " + std::to_string(line) + ": " + where + reason);
}

// Must be called inside a catch block, because it throws the current exception again to sort it by
// type. An EReadError passes unchanged, so the innermost handler decides the line and context and
// the outer ones add nothing. A parser error brings its own line, which is more exact than the one
// passed in, and Detail() keeps that line from appearing twice in the message.
void TReader::Rethrow(int line, const std::string& context) const
{
    try {
        throw;
    } catch (const EReadError&) {
        throw;  // already has its line and context
    } catch (const EParserError& e) {
        Fail(e.Line(), context, e.Detail());
    } catch (const Exception& e) {
        Fail(line, context, e.Message());
    }
}

// ------------------------------------------------------------------------------- entry points

void TReader::ReadHeader(std::string& name, std::string& className)
{
    // These two keywords are refused here rather than in ReadBody, so the root entry and nested
    // entries give the same error.
    if (FParser.IsSymbol("inherited") || FParser.IsSymbol("inline"))
        FParser.Error("Inherited and inline entries are not supported");
    if (!FParser.IsSymbol("object"))
        FParser.Error("'object' expected but " + FParser.TokenDescription() + " found");
    FParser.Next();
    name = FParser.ExpectSymbol();
    FParser.ExpectChar(':');
    className = FParser.ExpectSymbol();
}

void TReader::ReadRootComponent(TComponent* root)
{
    if (!root) throw EReadError("No component to read the description into");
    int line = FParser.Line();
    std::string name, className;
    try {
        ReadHeader(name, className);
    } catch (...) {
        Rethrow(line, "");
    }
    // Climbs from the root's own class to its ancestors, so a text written for a base class can be
    // read into a descendant. A text naming a descendant of the root's class, or an unrelated
    // class, runs out of parents and fails.
    TClass cls = root->ClassType();
    while (cls && !SameText(cls->ClassName(), className))
        cls = cls->ClassParent();
    if (!cls)
        Fail(line, "", "The description of " + className + " cannot be read into a " + root->ClassName());
    // False leaves the root alive on failure: it belongs to the caller, and only the components
    // created below it are freed.
    ReadRoot(root, name, false);
}

TComponent* TReader::CreateRootComponent(TComponent* owner)
{
    int line = FParser.Line();
    std::string name, className;
    TComponent* root = nullptr;
    try {
        ReadHeader(name, className);
        TClass cls = FindClass(className);
        root = cls->CreateComponent(owner);
    } catch (...) {
        Rethrow(line, name);
    }
    ReadRoot(root, name, true);
    return root;
}

// Returns the name itself when it is free or already the root's own, else the first free numbered
// one: with Form1 and Form1_1 both taken, the result is Form1_2. The root never counts as a rival
// to itself, whether it is found as a module or among its owner's components.
std::string TReader::UniqueRootName(TComponent* root, const std::string& name) const
{
    auto taken = [&](const std::string& candidate) {
        TComponent* module = FindModule(candidate);
        if (module && module != root) return true;
        TComponent* sibling = root->Owner() ? root->Owner()->FindComponent(candidate) : nullptr;
        return sibling != nullptr && sibling != root;
    };
    if (SameText(root->Name(), name) || !taken(name)) return name;
    for (int i = 1;; ++i) {
        std::string candidate = name + "_" + std::to_string(i);
        if (!taken(candidate)) return candidate;
    }
}

void TReader::ReadRoot(TComponent* root, const std::string& name, bool ownsRoot)
{
    FRoot = root;
    // The name as written is kept beside the one the root really gets, because references in the
    // text may still use it.
    FRootTextName = name;
    FCurrentComponent = root;
    try {
        root->Loading();
        root->SetReading(true);
        FLoaded.push_back(root);
        try {
            root->SetName(UniqueRootName(root, name));
        } catch (...) {
            Rethrow(FParser.Line(), name);
        }
        // The empty context stands for the root level; ReadBody then puts the root's current name
        // into messages.
        ReadBody(root, "");
        if (FParser.Token() != TFormToken::EndOfText)
            Fail(FParser.Line(), "",
                 "End of text expected after the last 'end' but " + FParser.TokenDescription() + " found");
        // By now each nested component has left the reading state in ReadChild, so references are
        // assigned and Loaded is called with no component of this read still marked as reading.
        root->SetReading(false);
        ResolveFixups();
        CallLoaded();
    } catch (...) {
        root->SetReading(false);
        Abandon(ownsRoot ? root : nullptr);
        throw;
    }
    // After success the components belong to their owners alone, and the reader must not keep
    // pointers it might free in a later read.
    FCreated.clear();
    FLoaded.clear();
}

void TReader::Abandon(TComponent* createdRoot)
{
    FFixups.clear();
    FLoaded.clear();
    // Last created first: a component is created after its owner, so its owner is still there
    // to let it go.
    std::vector<TComponent*> created;
    created.swap(FCreated);
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        (*it)->Free();
    if (createdRoot) createdRoot->Free();
}

// ------------------------------------------------------------------------- components and body

void TReader::ReadBody(TPersistent* instance, const std::string& context)
{
    ReadEntries(instance, context, false);
    FParser.Next();  // end
}

void TReader::ReadEntries(TPersistent* instance, const std::string& context, bool included)
{
    for (;;) {
        if (FParser.Token() == TFormToken::EndOfText) {
            if (included) return;
            Fail(FParser.Line(), context.empty() ? FRoot->Name() : context,
                 "'end' expected but end of text found");
        }
        if (FParser.IsSymbol("end")) {
            if (included)
                Fail(FParser.Line(), context.empty() ? FRoot->Name() : context,
                     "An included text cannot end the entry it stands in");
            return;
        }
        const bool entry = FParser.IsSymbol("object") || FParser.IsSymbol("inherited") || FParser.IsSymbol("inline");
        if (entry || AtInclude()) {
            auto* component = dynamic_cast<TComponent*>(instance);
            if (!component)
                Fail(FParser.Line(), context, "A component entry cannot stand inside a collection item");
            if (entry)
                ReadChild(component, context);
            else
                ReadInclude(component, context);
        } else {
            ReadProperty(instance, context.empty() ? FRoot->Name() : context);
        }
    }
}

bool TReader::AtInclude() const
{
    if (!FParser.IsSymbol("include")) return false;
    // `include 'Name'`, not a property called Include (which an '=' follows).
    TFormParser ahead = FParser;
    ahead.Next();
    return ahead.Token() == TFormToken::String;
}

void TReader::ReadInclude(TComponent* component, const std::string& context)
{
    const int line = FParser.Line();
    const std::string where = context.empty() ? FRoot->Name() : context;
    FParser.Next();  // include
    const std::string name = FParser.ReadString();
    for (const std::string& outer : FIncluding)
        if (SameText(outer, name)) Fail(line, where, "The text " + name + " includes itself");
    if (FIncluding.size() >= kMaxIncludeDepth) Fail(line, where, "Texts included too deeply at " + name);
    std::string text;
    if (!gIncludedSource || !gIncludedSource(name, text))
        Fail(line, where, "No stored text named " + name + " to include");

    TFormParser outer(text);
    std::swap(FParser, outer);
    FIncluding.push_back(name);
    try {
        ReadEntries(component, context, true);
    } catch (const EReadError& e) {
        std::swap(FParser, outer);
        FIncluding.pop_back();
        throw EReadError(e.Message() + " (in " + name + ", included at line " + std::to_string(line) + ")");
    } catch (...) {
        std::swap(FParser, outer);
        FIncluding.pop_back();
        throw;
    }
    std::swap(FParser, outer);
    FIncluding.pop_back();
}

void TReader::ReadChild(TComponent* parent, const std::string& parentContext)
{
    int line = FParser.Line();
    std::string name, className;
    TComponent* component = nullptr;
    try {
        ReadHeader(name, className);
        TClass cls = GetClass(className);
        if (!cls) throw EClassNotFound("Class " + className + " not found");
        if (!cls->IsComponentClass()) throw EComponentError(className + " is not a component class");
        TComponent* owner = parent->GetChildOwner();
        if (!owner) owner = FRoot;
        component = cls->CreateComponent(owner);
        // Recorded straight after creation, so that a failure in any later step, even in setting
        // the name, still gets the component freed by Abandon.
        FCreated.push_back(component);
        component->Loading();
        component->SetReading(true);
        FLoaded.push_back(component);
        // The name has to be set before BindRootField, which finds the root's property by it.
        component->SetName(name);
        component->SetParentComponent(parent->GetChildParent());
        BindRootField(component);
    } catch (...) {
        Rethrow(line, name.empty() ? parentContext : name);
    }
    TComponent* previous = FCurrentComponent;
    FCurrentComponent = component;
    // Stands outside the try block because errors in the body already carry their own context.
    // That context restarts at this component's name, so a nested label is reported as
    // Label2.Caption without its parents.
    ReadBody(component, name);
    FCurrentComponent = previous;
    component->SetReading(false);
}

// Having no matching property is normal and is passed over silently, as is a read-only one or one
// of another kind. A matching property whose declared class does not fit the component is an
// error.
void TReader::BindRootField(TComponent* component)
{
    if (component->Owner() != FRoot || component->Name().empty()) return;
    const TPropInfo* field = GetPropInfo(FRoot, component->Name());
    if (!field || field->Kind() != tkComponent || field->IsReadOnly()) return;
    TClass declared = field->PropType()->ClassType();
    if (declared && !component->InheritsFrom(declared))
        throw EComponentError("Field " + FRoot->ClassName() + "." + field->Name() + " cannot hold a " +
                              component->ClassName());
    SetObjectProp(FRoot, *field, component);
}

// -------------------------------------------------------------------------------- properties

void TReader::ReadProperty(TPersistent* instance, const std::string& context)
{
    int line = FParser.Line();
    std::string path;
    TPersistent* target = instance;
    std::string name;
    try {
        name = FParser.ExpectSymbol();
        path = name;
        while (FParser.IsChar('.')) {
            FParser.Next();
            // Every name but the last is an object property of the one before.
            const TPropInfo* prop = GetPropInfo(target, name);
            if (!prop)
                throw EPropertyError("Property " + target->ClassName() + "." + name + " does not exist");
            if (prop->Kind() != tkClass)
                throw EPropertyError("Property " + target->ClassName() + "." + name + " is not an object");
            auto* next = dynamic_cast<TPersistent*>(GetObjectProp(target, *prop));
            if (!next)
                throw EPropertyError("Property " + target->ClassName() + "." + name + " holds no object");
            target = next;
            name = FParser.ExpectSymbol();
            path += "." + name;
        }
    } catch (...) {
        Rethrow(line, Join(context, path.empty() ? name : path));
    }
    const std::string where = Join(context, path);
    try {
        FParser.ExpectChar('=');
        FDefinedName = name;
        FDefinedFound = false;
        FDefinedReader.reset();
        FDefinedBinaryReader.reset();
        target->DefineProperties(this);
        FDefinedName.clear();
        if (FDefinedFound) {
            if (FDefinedReader)
                (*FDefinedReader)(*this);
            else if (FDefinedBinaryReader)
                (*FDefinedBinaryReader)(ReadBinary());
            return;
        }
        const TPropInfo* prop = GetPropInfo(target, name);
        if (!prop) throw EPropertyError("Property " + target->ClassName() + "." + name + " does not exist");
        ReadPropValue(target, *prop, where, line);
        // The entry's header names the component, and a description can only hold named
        // components: one left without a name could never be written back.
        if (auto* component = dynamic_cast<TComponent*>(target); component && component->Name().empty())
            throw EComponentError("A " + component->ClassName() + " in a description cannot be left without a name");
    } catch (...) {
        FDefinedName.clear();
        Rethrow(line, where);
    }
}

// Only the first match counts. The empty-name test makes calls outside the matching phase do
// nothing, and the callback is copied because it is run after DefineProperties has returned.
void TReader::DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc&, bool)
{
    if (FDefinedFound || FDefinedName.empty() || !SameText(name, FDefinedName) || !readData) return;
    FDefinedFound = true;
    FDefinedReader = std::make_unique<TReaderProc>(readData);
}

void TReader::DefineBinaryProperty(const std::string& name, const TBinaryReadProc& readData,
                                   const TBinaryWriteProc&, bool)
{
    if (FDefinedFound || FDefinedName.empty() || !SameText(name, FDefinedName) || !readData) return;
    FDefinedFound = true;
    FDefinedBinaryReader = std::make_unique<TBinaryReadProc>(readData);
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop, const std::string& context,
                            int line)
{
    const TTypeInfo* type = prop.PropType();
    auto wrong = [&]() {
        throw EPropertyError("Invalid property value: " + TypeKindDescription(prop.Kind()) + " expected but " +
                             FParser.TokenDescription() + " found");
    };
    switch (prop.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkBool: {
            std::int64_t value = 0;
            // Enumerations and booleans take identifiers only, so a number falls through to the
            // error below.
            if (FParser.Token() == TFormToken::Integer && prop.Kind() != tkEnumeration &&
                prop.Kind() != tkBool) {
                value = FParser.TokenInt();
                FParser.Next();
            } else if (FParser.Token() == TFormToken::String && prop.Kind() == tkChar) {
                std::string text = FParser.ReadString();
                if (text.size() != 1) throw EPropertyError("Invalid property value: one character expected");
                // The cast to unsigned keeps characters above 127 positive: byte E9 hex becomes
                // 233, not -23, where char is signed.
                value = static_cast<unsigned char>(text[0]);
            } else if (FParser.Token() == TFormToken::Symbol) {
                std::string ident = FParser.TokenText();
                if (!IdentToOrd(type, ident, value)) throw EPropertyError("Invalid property value: " + ident);
                FParser.Next();
            } else {
                wrong();
            }
            SetOrdProp(instance, prop, value);
            break;
        }
        case tkFloat: {
            double value = 0.0;
            if (FParser.Token() == TFormToken::Float)
                value = FParser.TokenFloat();
            else if (FParser.Token() == TFormToken::Integer)
                value = static_cast<double>(FParser.TokenInt());
            else
                wrong();
            FParser.Next();
            SetFloatProp(instance, prop, value);
            break;
        }
        case tkString:
            if (FParser.Token() != TFormToken::String) wrong();
            SetStrProp(instance, prop, FParser.ReadString());
            break;
        case tkSet:
            if (!FParser.IsChar('[')) wrong();
            SetOrdProp(instance, prop, static_cast<std::int64_t>(ReadSet(type->ElementType)));
            break;
        case tkClass: {
            // The collection object already held by the property is filled in place and never
            // replaced. Other object properties have no value form here; their parts are set
            // through dotted names.
            TObject* object = GetObjectProp(instance, prop);
            if (FParser.IsChar('<')) {
                auto* collection = dynamic_cast<TCollection*>(object);
                if (!collection) throw EPropertyError("Property " + prop.Name() + " is not a collection");
                ReadCollection(collection, context);
            } else {
                wrong();
            }
            break;
        }
        case tkComponent:
            if (FParser.IsSymbol("nil")) {
                FParser.Next();
                SetObjectProp(instance, prop, nullptr);
            } else if (FParser.Token() == TFormToken::Symbol) {
                // Stores the address of the property descriptor and the instance, so both must
                // stay alive until ResolveFixups. Context and line are kept too, as the parser
                // will have moved on when an unresolved name is reported.
                FFixups.push_back(TFixup{instance, &prop, ReadReferencePath(), context, line});
            } else {
                wrong();
            }
            break;
        case tkMethod:
            if (FParser.IsSymbol("nil")) {
                FParser.Next();
                SetMethodProp(instance, prop, TMethod());
            } else if (FParser.Token() == TFormToken::Symbol) {
                std::string method = FParser.ExpectSymbol();
                // A method can be bound at once, unlike a component reference, because it is
                // looked up on the root, which already exists.
                SetMethodProp(instance, prop, BindPublishedMethod(FRoot, method));
            } else {
                wrong();
            }
            break;
        default:
            throw EPropertyError("Property " + prop.Name() + " cannot be read from a description");
    }
}

std::uint64_t TReader::ReadSet(const TTypeInfo* elementType)
{
    FParser.ExpectChar('[');
    std::uint64_t bits = 0;
    if (!FParser.IsChar(']')) {
        for (;;) {
            std::string member = FParser.ExpectSymbol();
            int ordinal = GetEnumValue(elementType, member);
            // The set is held in 64 bits, so an ordinal must be 0 to 63; a negative one means the
            // name is unknown. Members with ordinals 0 and 2 give 1 + 4 = 5, a repeated member
            // changes nothing, and [] gives 0.
            if (ordinal < 0 || ordinal >= 64)
                throw EPropertyError("Invalid property value: " + member + " is not a member of " +
                                     elementType->Name);
            bits |= std::uint64_t{1} << ordinal;
            if (FParser.IsChar(']')) break;
            FParser.ExpectChar(',');
        }
    }
    FParser.ExpectChar(']');
    return bits;
}

void TReader::ReadCollection(TCollection* collection, const std::string& context)
{
    FParser.ExpectChar('<');
    collection->BeginUpdate();
    try {
        // Items from before the read are dropped, so the text replaces the contents instead of
        // adding to them.
        collection->Clear();
        while (!FParser.IsChar('>')) {
            if (!FParser.IsSymbol("item"))
                FParser.Error("'item' expected but " + FParser.TokenDescription() + " found");
            FParser.Next();
            TCollectionItem* item = collection->Add();
            std::string itemContext = context + "[" + std::to_string(item->Index()) + "]";
            ReadBody(item, itemContext);
        }
        FParser.Next();
    } catch (...) {
        // EndUpdate has to match BeginUpdate on the failure path as well, or the collection would
        // be left inside an update.
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

std::string TReader::ReadReferencePath()
{
    std::string path = FParser.ExpectSymbol();
    while (FParser.IsChar('.')) {
        FParser.Next();
        path += "." + FParser.ExpectSymbol();
    }
    return path;
}

// ------------------------------------------------------------------------ references, Loaded

TComponent* FindReferencedComponent(TComponent* root, std::string_view path)
{
    // For MainForm.Speed, dot is 8, first is MainForm and the loop looks up Speed in it. A path
    // without a dot skips the loop. The root's own components come before the root's name, and
    // that before modules, so a local name hides a module of the same name.
    std::size_t dot = path.find('.');
    std::string_view first = path.substr(0, dot);
    TComponent* current = root ? root->FindComponent(first) : nullptr;
    if (!current && root && SameText(root->Name(), first)) current = root;
    if (!current) current = FindModule(first);
    while (current && dot != std::string_view::npos) {
        std::size_t next = path.find('.', dot + 1);
        std::string_view name = path.substr(dot + 1, next == std::string_view::npos ? next : next - dot - 1);
        current = current->FindComponent(name);
        dot = next;
    }
    return current;
}

void TReader::ResolveFixups()
{
    std::vector<TFixup> fixups;
    fixups.swap(FFixups);
    for (const TFixup& fixup : fixups) {
        // The root may have been renamed to stay unique; the text still calls it by its old name.
        std::string path = fixup.Path;
        std::string first = path.substr(0, path.find('.'));
        // With the root renamed from Form1 to Form1_1, the path Form1.Label2 becomes
        // Form1_1.Label2; otherwise it could reach the other Form1 among the modules. A component
        // of the root that bears the old name takes precedence and leaves the path alone.
        if (SameText(first, FRootTextName) && !FRoot->FindComponent(first))
            path = FRoot->Name() + path.substr(first.size());
        TComponent* target = FindReferencedComponent(FRoot, path);
        if (!target) Fail(fixup.Line, fixup.Context, "Unresolved reference to '" + fixup.Path + "'");
        try {
            SetObjectProp(fixup.Instance, *fixup.Prop, target);
        } catch (...) {
            Rethrow(fixup.Line, fixup.Context);
        }
    }
}

void TReader::CallLoaded()
{
    // Works on a local list, so FLoaded is already empty while the components run their own code.
    // An exception from Loaded still reaches ReadRoot, which then abandons the whole read.
    std::vector<TComponent*> loaded;
    loaded.swap(FLoaded);
    for (TComponent* component : loaded)
        component->Loaded();
}

// ---------------------------------------------------------------------------------- functions

void ReadComponentFromText(TComponent* root, std::string_view text)
{
    TReader reader(text);
    reader.ReadRootComponent(root);
}

TComponent* CreateComponentFromText(std::string_view text, TComponent* owner)
{
    TReader reader(text);
    return reader.CreateRootComponent(owner);
}
