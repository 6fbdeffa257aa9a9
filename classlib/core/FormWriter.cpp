/*
 * Turns a live component tree into description text by walking it depth first and appending to one
 * growing output string. Each component writes its header, then its published properties, then
 * whatever its DefineProperties reports back through this same filer, and last its children, one
 * indent level deeper. The value methods share the output, indent, list depth, prefix and context,
 * so a writer callback must call them in textual order and close each list it opens. Failures
 * surface as exceptions, and text is returned only when the whole walk has succeeded.
 */
#include "classlib/core/FormWriter.h"

#include <charconv>
#include <cmath>

#include "classlib/core/Collection.h"
#include "classlib/core/Component.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/ModuleRegistry.h"
#include "classlib/core/PropertyAccess.h"
#include "classlib/core/StrUtils.h"
#include "classlib/core/Utf8.h"

namespace {

// Longer strings are cut into pieces joined with '+', one piece per line.
constexpr std::size_t kStringPiece = 64;
// Each byte becomes two hex digits, so a full line holds 64 digits.
constexpr std::size_t kBinaryBytesPerLine = 32;

// ASCII only: 127 is a control code and is excluded along with everything below the space. The
// cast matters because plain char may be signed, which would make bytes from 128 up negative.
bool IsPrintable(char c)
{
    auto code = static_cast<unsigned char>(c);
    return code >= 32 && code < 127;
}

}  // namespace

// Rejecting null here lets the other methods use FRoot unchecked. The root must stay alive as long
// as the writer is used.
TWriter::TWriter(TComponent* root)
{
    if (!root) throw EWriteError("No component to write");
    FRoot = root;
}

// Output and indent are reset first, so a second call starts afresh even after an earlier one
// threw halfway and left the indent raised.
std::string TWriter::WriteRootComponent()
{
    FOut.clear();
    FIndent = 0;
    WriteComponent(FRoot);
    return FOut;
}

// --------------------------------------------------------------------------------- structure

void TWriter::WriteComponent(TComponent* component)
{
    // The name is what references and the header line rely on, so an unnamed component stops the
    // whole write instead of being skipped.
    if (component->Name().empty())
        throw EWriteError("A " + component->ClassName() +
                          " without a name cannot be written into a description");
    FOut += std::string(static_cast<std::size_t>(FIndent), ' ') + "object " + component->Name() + ": " +
            component->ClassName() + "\n";
    FIndent += 2;
    const std::string savedContext = FContext;
    // Messages name the component being written; the enclosing name is put back after the
    // children, which overwrite it in their own calls.
    FContext = component->Name();
    WriteProperties(component, "");
    // Children follow the properties, and each one recurses here with the raised indent. FRoot is
    // passed along so that the component can choose its children relative to the root being
    // written.
    component->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
    FContext = savedContext;
    FIndent -= 2;
    FOut += std::string(static_cast<std::size_t>(FIndent), ' ') + "end\n";
}

// The prefix is the dotted path of an owned object inside its component, such as "Font.", and is
// empty for a component or a collection item itself.
void TWriter::WriteProperties(TPersistent* instance, const std::string& prefix)
{
    for (const TPropInfo* prop : GetPropList(instance))
        WriteProperty(instance, *prop, prefix);
    // DefineProperties takes no prefix argument, so DefineProperty picks it up from FPrefix. With
    // prefix "Items." a defined "Strings" comes out as "Items.Strings". Saving the old value keeps
    // nested calls from disturbing an outer object.
    const std::string savedPrefix = FPrefix;
    FPrefix = prefix;
    instance->DefineProperties(this);
    FPrefix = savedPrefix;
}

// Works in two stages: objects, references and events are settled in the first switch and return
// there, while plain values pass the read-only and default tests before being turned into text.
void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix)
{
    if (!IsStoredProp(instance, prop)) return;
    const std::string name = prefix + prop.Name();
    try {
        switch (prop.Kind()) {
            // Handled before the read-only test because the contents of the object are written,
            // not the pointer, so a property without a setter still counts. A null object matches
            // neither cast and writes nothing.
            case tkClass: {
                TObject* object = GetObjectProp(instance, prop);
                if (auto* collection = dynamic_cast<TCollection*>(object)) {
                    StartProperty(name);
                    WriteCollection(collection);
                    EndProperty();
                } else if (auto* persistent = dynamic_cast<TPersistent*>(object)) {
                    WriteProperties(persistent, name + ".");
                }
                return;
            }
            case tkComponent: {
                auto* value = dynamic_cast<TComponent*>(GetObjectProp(instance, prop));
                // A null reference is left out entirely, not written as nil.
                if (!value || IsRootField(instance, prop, value)) return;
                StartProperty(name);
                FOut += ReferencePath(value);
                EndProperty();
                return;
            }
            case tkMethod: {
                TMethod method = GetMethodProp(instance, prop);
                if (!method.IsSet()) return;
                // Only handlers the root publishes can be named; others belong to code, not to the text.
                std::string methodName = PublishedMethodName(FRoot, method);
                if (methodName.empty()) return;
                StartProperty(name);
                FOut += methodName;
                EndProperty();
                return;
            }
            default:
                break;
        }
        if (prop.IsReadOnly() || IsDefaultPropValue(instance, prop)) return;
        const TTypeInfo* type = prop.PropType();
        std::string text;
        switch (prop.Kind()) {
            case tkInteger: {
                std::int64_t value = GetOrdProp(instance, prop);
                // A named constant of the type is preferred; a value without a name is written in
                // digits.
                if (!OrdToIdent(type, value, text)) text = std::to_string(value);
                break;
            }
            case tkChar: {
                char c = static_cast<char>(GetOrdProp(instance, prop));
                text = QuoteString(std::string(1, c));
                break;
            }
            case tkEnumeration:
            case tkBool:
                text = GetEnumName(type, GetOrdProp(instance, prop));
                break;
            case tkSet: {
                auto bits = static_cast<std::uint64_t>(GetOrdProp(instance, prop));
                text = "[";
                // Bit i stands for member i, so bits 5 (binary 101) lists members 0 and 2. The
                // limit of 64 keeps the shift within the width of the mask, beyond which it would
                // be undefined.
                for (std::size_t i = 0; i < type->ElementType->Members.size() && i < 64; ++i) {
                    if (!(bits & (std::uint64_t{1} << i))) continue;
                    // The text already holds "[", so a size above 1 means a member came before and
                    // a comma is needed.
                    if (text.size() > 1) text += ", ";
                    text += type->ElementType->Members[i];
                }
                text += "]";
                break;
            }
            case tkFloat:
                text = FormatFloat(GetFloatProp(instance, prop));
                break;
            case tkString:
                // WriteString appends straight to the output, so the name must be written before
                // it, unlike the kinds that build their text first.
                StartProperty(name);
                WriteString(GetStrProp(instance, prop));
                EndProperty();
                return;
            default:
                return;  // nothing a description can hold
        }
        StartProperty(name);
        FOut += text;
        EndProperty();
    } catch (const EWriteError&) {
        // An EWriteError from a nested call passes unchanged, keeping its more exact context;
        // other library exceptions, such as the EConvertError for an infinite number, are wrapped
        // once with component and property name.
        throw;
    } catch (const Exception& e) {
        throw EWriteError("Error writing " + FContext + "." + name + ": " + e.Message());
    }
}

// With an indent of 2, "item" and its "end" stand at column 4 and the item's properties at 6. The
// closing bracket follows the last "end" directly, and an empty collection gives "<>".
void TWriter::WriteCollection(TCollection* collection)
{
    FOut += "<";
    const std::string savedPrefix = FPrefix;
    const std::string savedContext = FContext;
    for (int i = 0; i < collection->Count(); ++i) {
        NewLine(2);
        FOut += "item\n";
        FIndent += 4;
        // Items have no name to report, so messages identify them by their zero-based index.
        FContext = savedContext + "." + savedPrefix + "[" + std::to_string(i) + "]";
        WriteProperties(collection->Items(i), "");
        FIndent -= 4;
        FOut += std::string(static_cast<std::size_t>(FIndent + 2), ' ') + "end";
    }
    FPrefix = savedPrefix;
    FContext = savedContext;
    FOut += ">";
}

bool TWriter::IsRootField(TPersistent* instance, const TPropInfo& prop, TComponent* value) const
{
    return instance == FRoot && value->Owner() == FRoot && SameText(value->Name(), prop.Name());
}

// Builds the path from the inside out by prepending owner names. For a Controller1 owned by
// ScrEdit1, itself owned by the root, the loop adds "ScrEdit1." and stops at the root, giving
// "ScrEdit1.Controller1".
std::string TWriter::ReferencePath(TComponent* component) const
{
    if (component == FRoot) return FRoot->Name();
    if (component->Name().empty())
        throw EWriteError("A reference to a " + component->ClassName() + " without a name cannot be written");
    std::string path = component->Name();
    for (TComponent* owner = component->Owner(); owner && owner != FRoot; owner = owner->Owner()) {
        path = owner->Name() + "." + path;
        // A registered module can start a path, so owners above it are not needed. Comparing the
        // pointer makes sure the name really leads to this owner and not to a namesake.
        if (FindModule(owner->Name()) == owner) break;
    }
    return path;
}

// -------------------------------------------------------------------------- defined properties

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& writeData,
                             bool hasData)
{
    if (!hasData || !writeData) return;
    StartProperty(FPrefix + name);
    writeData(*this);
    EndProperty();
}

void TWriter::DefineBinaryProperty(const std::string& name, const TBinaryReadProc&,
                                   const TBinaryWriteProc& writeData, bool hasData)
{
    if (!hasData || !writeData) return;
    StartProperty(FPrefix + name);
    WriteBinary(writeData());
    EndProperty();
}

// ------------------------------------------------------------------------------------ values

void TWriter::StartProperty(const std::string& name)
{
    FOut += std::string(static_cast<std::size_t>(FIndent), ' ') + name + " = ";
    // Each property starts outside any list, even when the one before it was abandoned by an
    // exception.
    FListDepth = 0;
}

void TWriter::EndProperty()
{
    if (FListDepth != 0) throw EWriteError("Error writing " + FContext + ": a list was not closed");
    FOut += "\n";
}

void TWriter::NewLine(int extraIndent)
{
    FOut += "\n" + std::string(static_cast<std::size_t>(FIndent + extraIndent), ' ');
}

// Outside a list the value continues the "name = " line; inside, it starts its own line, two
// columns deeper per open list.
void TWriter::BeginValue()
{
    if (FListDepth > 0) NewLine(2 * FListDepth);
}

void TWriter::WriteString(const std::string& value)
{
    BeginValue();
    if (value.size() <= kStringPiece) {
        FOut += QuoteString(value);
        return;
    }
    // The cut counts bytes: 150 bytes give pieces of 64, 64 and 22. A cut may fall inside a UTF-8
    // character; its bytes are then written as codes on both sides, and joining the pieces
    // restores them.
    for (std::size_t pos = 0; pos < value.size(); pos += kStringPiece) {
        if (pos > 0) {
            FOut += " +";
            NewLine(2 * FListDepth + 2);
        }
        FOut += QuoteString(value.substr(pos, kStringPiece));
    }
}

void TWriter::WriteInteger(std::int64_t value)
{
    BeginValue();
    FOut += std::to_string(value);
}

void TWriter::WriteFloat(double value)
{
    BeginValue();
    FOut += FormatFloat(value);
}

void TWriter::WriteBoolean(bool value)
{
    BeginValue();
    FOut += value ? "True" : "False";
}

void TWriter::WriteIdent(const std::string& ident)
{
    BeginValue();
    FOut += ident;
}

void TWriter::WriteBinary(const std::vector<std::uint8_t>& data)
{
    BeginValue();
    FOut += "{";
    for (std::size_t pos = 0; pos < data.size(); pos += kBinaryBytesPerLine) {
        NewLine(2 * FListDepth + 2);
        for (std::size_t i = pos; i < data.size() && i < pos + kBinaryBytesPerLine; ++i)
            FOut += IntToHex(data[i], 2);
    }
    FOut += "}";
}

void TWriter::WriteListBegin()
{
    // Called before the depth is raised, so the bracket is placed as a value of the enclosing
    // list.
    BeginValue();
    FOut += "(";
    ++FListDepth;
}

void TWriter::WriteListEnd()
{
    if (FListDepth == 0)
        throw EWriteError("Error writing " + FContext + ": a list was closed that was not open");
    --FListDepth;
    FOut += ")";
}

// Switches between quoted runs and codes with nothing in between: a, tab, b becomes 'a'#9'b', and
// a quote inside a run is doubled. The flag tells whether a run is open and must be closed before
// a code or at the end.
std::string TWriter::QuoteString(const std::string& value)
{
    // The loop would produce no text at all for an empty string, leaving the property without a
    // value.
    if (value.empty()) return "''";
    std::string text;
    bool quoted = false;
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(value, pos);
        // A whole UTF-8 character stays readable inside the quotes; a control character or
        // a byte that starts no character is written by its code.
        const bool literal = c < kUtf8LoneByte && (c >= 0x80 || IsPrintable(static_cast<char>(c)));
        if (literal) {
            if (!quoted) text += '\'';
            quoted = true;
            if (c == '\'') text += '\'';
            text.append(value, start, pos - start);
        } else {
            if (quoted) text += '\'';
            quoted = false;
            // Whatever gets here is a single byte, so the byte at start is the complete code.
            text += "#" + std::to_string(static_cast<unsigned char>(value[start]));
        }
    }
    if (quoted) text += '\'';
    return text;
}

std::string TWriter::FormatFloat(double value)
{
    if (!std::isfinite(value))
        throw EConvertError("A description cannot hold the number " + FloatToStr(value));
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // far fewer than 64 characters. So 0.5 stays "0.5", while 3 yields "3" and needs the suffix
    // below.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // A real keeps a decimal point or an exponent, so that it reads back as a real.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string WriteComponentToText(TComponent* root)
{
    TWriter writer(root);
    return writer.WriteRootComponent();
}
