#pragma once
// Writing form descriptions in the format TReader reads (see FormReader.h).
//
// For each component: its published properties that are stored and differ from their
// defaults, owned objects written through (Font.Style = [fsBold]), collections as
// < item ... end >, the defined properties of DefineProperties (Items.Strings = (...)), then
// the children its GetChildren yields, each as a nested entry. References are written as a
// path from the root (Label2, ScrEdit1.Controller1) or from a registered module
// (MainForm.Font); events by the name of the root's published method. A root's published
// component property that names the component of the same name (a form's field) is not
// written: the nested entry stands for it.

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/core/Filer.h"
#include "classlib/core/MetaClass.h"

class TComponent;
class TPersistent;
class TCollection;

class TWriter : public TFiler {
public:
    explicit TWriter(TComponent* root);

    // The description of the root and everything it yields.
    std::string WriteRootComponent();

    void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TBinaryReadProc& readData,
                              const TBinaryWriteProc& writeData, bool hasData) override;

    // Values, for the writers of defined properties. Inside a list each value gets a line.
    void WriteString(const std::string& value);
    void WriteInteger(std::int64_t value);
    void WriteFloat(double value);
    void WriteBoolean(bool value);
    void WriteIdent(const std::string& ident);
    void WriteBinary(const std::vector<std::uint8_t>& data);
    void WriteListBegin();
    void WriteListEnd();

    // The text of a string value: quoted runs of printable characters, #nn for the others.
    static std::string QuoteString(const std::string& value);
    // A real number that reads back as the same double, independent of the user's locale.
    static std::string FormatFloat(double value);

private:
    void WriteComponent(TComponent* component);
    void WriteProperties(TPersistent* instance, const std::string& prefix);
    void WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix);
    void WriteCollection(TCollection* collection);
    bool IsRootField(TPersistent* instance, const TPropInfo& prop, TComponent* value) const;
    std::string ReferencePath(TComponent* component) const;
    void StartProperty(const std::string& name);
    void EndProperty();
    void BeginValue();
    void NewLine(int extraIndent);

    std::string FOut;
    int FIndent = 0;       // nesting of entries and items
    int FListDepth = 0;    // open ( lists of the current value
    std::string FPrefix;   // "Font." while writing an owned object's properties
    std::string FContext;  // for messages
};

std::string WriteComponentToText(TComponent* root);
