#pragma once
// Reading form descriptions: the text that declares a component tree.
//
//   object ConfigForm: TConfigForm
//     Caption = 'Options'
//     Font.Style = [fsBold]
//     OnActivate = FormActivate              <- a published method of the root
//     object Label2: TLabel                  <- created by its registered class name
//       Caption = 'Slow'
//     end
//     object ScrTextIntegerRangeController1: TScrTextIntegerRangeController
//       Value = MainForm.Speed               <- a component of a registered module
//       Viewer = Label2                      <- a component of this root
//     end
//   end
//
// Components nested in an entry are owned by the enclosing component's GetChildOwner (the
// root when it answers null) and get its GetChildParent as parent component. A component
// owned by the root is also stored in the root's published component property of the same
// name, when there is one (the form's "fields"). References are resolved once the whole text
// is read; then Loaded runs on every component read, the root first, in reading order.
//
// `include 'ScrGeneralPage'` in a body reads the properties and entries of another stored text
// (one without its own object ... end) as if they stood in its place: what it declares is
// owned, named and bound to fields exactly as if written there, so programs can share a page
// of controls or a set of components. The text is found through the included-description
// source (the class library's controls install theirs: registered texts, then resources).
//
// Every failure raises EReadError "Line N: Error reading Component.Property: reason"; the
// components created by the failed read are freed again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/Filer.h"
#include "classlib/core/FormParser.h"
#include "classlib/core/MetaClass.h"

class TComponent;
class TPersistent;
class TCollection;

// What the next value in the text is (for DefineProperties readers).
enum TValueType {
    vaNull,  // no value here (end of a list, end of text)
    vaList,  // ( ... )
    vaInteger,
    vaExtended,  // a real number
    vaString,
    vaIdent,  // an identifier other than False, True and nil
    vaFalse,
    vaTrue,
    vaNil,
    vaBinary,      // { hex }
    vaSet,         // [ ... ]
    vaCollection,  // < ... >
};

class TReader : public TFiler {
public:
    explicit TReader(std::string_view text);
    ~TReader() override;

    // Reads the description into `root`, whose class (or one of its ancestors) must be the one
    // named in the text. The root takes the name in the text, made unique with "_1", "_2", ...
    // when its owner or a registered module already uses it.
    void ReadRootComponent(TComponent* root);
    // Creates the root from the class named in the text (registered by name), owned by
    // `owner`, and reads it; nothing is left behind when that fails.
    TComponent* CreateRootComponent(TComponent* owner);

    void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TBinaryReadProc& readData,
                              const TBinaryWriteProc& writeData, bool hasData) override;

    // Values, for the readers of defined properties.
    TValueType NextValue() const;
    std::string ReadString();  // also joins 'a' + 'b'
    std::int64_t ReadInteger();
    double ReadFloat();  // an integer is accepted too
    bool ReadBoolean();
    std::string ReadIdent();  // an identifier, False, True or nil included
    std::vector<std::uint8_t> ReadBinary();
    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();
    // Skips one value of any kind.
    void SkipValue();

    // The line of the next token.
    int Line() const { return FParser.Line(); }
    // The component whose properties are being read.
    TComponent* CurrentComponent() const { return FCurrentComponent; }

private:
    struct TFixup {
        TPersistent* Instance;
        const TPropInfo* Prop;
        std::string Path;     // "Label2" or "MainForm.Speed"
        std::string Context;  // "Label1.Viewer", for messages
        int Line;
    };

    void ReadRoot(TComponent* root, const std::string& name, bool ownsRoot);
    void ReadHeader(std::string& name, std::string& className);
    void ReadBody(TPersistent* instance, const std::string& context);
    // The entries of a body up to its 'end' or, in an included text, up to the text's end.
    void ReadEntries(TPersistent* instance, const std::string& context, bool included);
    bool AtInclude() const;
    void ReadInclude(TComponent* component, const std::string& context);
    void ReadChild(TComponent* parent, const std::string& parentContext);
    void ReadProperty(TPersistent* instance, const std::string& context);
    void ReadPropValue(TPersistent* instance, const TPropInfo& prop, const std::string& context, int line);
    void ReadCollection(TCollection* collection, const std::string& context);
    std::uint64_t ReadSet(const TTypeInfo* setType);
    std::string ReadReferencePath();
    void BindRootField(TComponent* component);
    void ResolveFixups();
    void CallLoaded();
    void Abandon(TComponent* createdRoot);
    std::string UniqueRootName(TComponent* root, const std::string& name) const;
    [[noreturn]] void Fail(int line, const std::string& context, const std::string& reason) const;
    [[noreturn]] void Rethrow(int line, const std::string& context) const;  // inside a catch

    TFormParser FParser;
    TComponent* FRoot = nullptr;
    std::string FRootTextName;
    TComponent* FCurrentComponent = nullptr;
    std::vector<TComponent*> FCreated;  // by this read, in creation order
    std::vector<TComponent*> FLoaded;   // root first, then in reading order
    std::vector<TFixup> FFixups;
    std::vector<std::string> FIncluding;  // the names of the included texts being read, outermost first

    // Matching of defined properties while DefineProperties runs.
    std::string FDefinedName;
    bool FDefinedFound = false;
    std::unique_ptr<TReaderProc> FDefinedReader;
    std::unique_ptr<TBinaryReadProc> FDefinedBinaryReader;
};

// Where `include 'Name'` finds its text: true and the text, or false when there is none.
using TIncludedDescriptionSource = bool (*)(std::string_view name, std::string& text);
// Returns the source installed before.
TIncludedDescriptionSource SetIncludedDescriptionSource(TIncludedDescriptionSource source);

// Reads a description into an existing root (a form's or data module's constructor passes the
// text of the resource named after its class).
void ReadComponentFromText(TComponent* root, std::string_view text);
// Creates a component tree from a description; the root is owned by `owner`.
TComponent* CreateComponentFromText(std::string_view text, TComponent* owner = nullptr);
// Resolves a reference path ("Label2", "MainForm.Font", "ScrEdit1.Controller1") from `root`:
// the first name is a component of the root, the root itself, or a registered module; each
// further name is a component owned by the previous one. Null when a name is not found.
TComponent* FindReferencedComponent(TComponent* root, std::string_view path);
