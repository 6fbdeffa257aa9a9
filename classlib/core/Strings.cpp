/*
 * Implements list behaviour on top of a few virtual operations, so a concrete list gets texts with
 * objects, name=value lines, line text, comma text and form storage from the same primitives.
 * Edits made of several steps run inside AsOneChange, which brackets them with BeginUpdate and
 * EndUpdate; the brackets nest through one counter, and only the outermost reports to
 * SetUpdateState. Parsing and joining of comma text are static and work on plain vectors, apart
 * from any list.
 */
#include "classlib/core/Strings.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/StrUtils.h"

namespace {

// A zero byte is not a blank and stays part of an item. NeedsQuotes tests the same range, so an
// item written without quotes is not split at a blank when read back.
bool IsBlank(char c)
{
    auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

bool NeedsQuotes(const std::string& item)
{
    for (char c : item) {
        auto code = static_cast<unsigned char>(c);
        if ((code >= 1 && code <= 32) || c == '"' || c == ',') return true;
    }
    return false;
}

}  // namespace

TClass TStrings::StaticClass()
{
    static const TClass meta = TClassBuilder<TStrings, TPersistent>("TStrings").Build();
    return meta;
}

TObject* TStrings::GetObject(int) const
{
    return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

// The object is fetched first because Delete removes the entry that holds it; InsertObject then
// attaches it to the new text.
void TStrings::Put(int index, const std::string& text)
{
    TObject* object = GetObject(index);
    AsOneChange([&] {
        Delete(index);
        InsertObject(index, text, object);
    });
}

int TStrings::Add(const std::string& text)
{
    int index = GetCount();
    Insert(index, text);
    return index;
}

// Uses the index Add returns, not the old count, since an overriding Add may place the text
// elsewhere, as a sorted list does.
int TStrings::AddObject(const std::string& text, TObject* object)
{
    int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    Insert(index, text);
    PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& source)
{
    AsOneChange([&] {
        for (int i = 0; i < source.GetCount(); ++i)
            AddObject(source.Get(i), source.GetObject(i));
    });
}

void TStrings::AddStrings(const std::vector<std::string>& source)
{
    AsOneChange([&] {
        for (const auto& text : source)
            Add(text);
    });
}

int TStrings::IndexOf(const std::string& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (SameText(Get(i), text)) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

// Both entries are read in full before the first Put overwrites one. Put keeps the object already
// at its index, so PutObject must follow to swap the objects too.
void TStrings::Exchange(int index1, int index2)
{
    AsOneChange([&] {
        std::string text1 = Get(index1), text2 = Get(index2);
        TObject* object1 = GetObject(index1);
        TObject* object2 = GetObject(index2);
        Put(index1, text2);
        PutObject(index1, object2);
        Put(index2, text1);
        PutObject(index2, object1);
    });
}

// newIndex is the position after the removal: moving 0 to 2 in a, b, c first leaves b, c and then
// gives b, c, a.
void TStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex) return;
    AsOneChange([&] {
        std::string text = Get(curIndex);
        TObject* object = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, text, object);
    });
}

bool TStrings::Equals(const TStrings& other) const
{
    if (GetCount() != other.GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

std::vector<std::string> TStrings::ToVector() const
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        items.push_back(Get(i));
    return items;
}

// A line without '=' has no name and is skipped, even when its whole text equals the name.
int TStrings::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        std::string line = Get(i);
        auto eq = line.find('=');
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int index) const
{
    std::string line = Get(index);
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

// Splits at the first '=', so "a=b=c" gives "b=c" for a. An absent name and a line "a=" both give
// an empty text.
std::string TStrings::Values(std::string_view name) const
{
    int index = IndexOfName(name);
    if (index < 0) return {};
    std::string line = Get(index);
    return line.substr(line.find('=') + 1);
}

// Replaces the first matching line whole, including the spelling of the name: with "Color=1" in
// the list, setting COLOR to 2 leaves "COLOR=2".
void TStrings::SetValue(std::string_view name, const std::string& value)
{
    int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    std::string line = std::string(name) + "=" + value;
    if (index >= 0)
        Put(index, line);
    else
        Add(line);
}

std::string TStrings::GetText() const
{
    std::string text;
    for (int i = 0; i < GetCount(); ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

// CR followed by LF is skipped as one break, so "a\r\n\r\nb" gives a, an empty line and b. A break
// at the very end adds no further line, which lets the output of GetText read back with the same
// count.
void TStrings::SetText(std::string_view text)
{
    AsOneChange([&] {
        Clear();
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = text.size();
            Add(std::string(text.substr(pos, end - pos)));
            pos = end;
            if (pos < text.size() && text[pos] == '\r') ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
    });
}

// The items x"y, empty and z become "x""y",,z because an empty item between commas needs no
// quotes. A single empty item gives "" in quotes, which keeps it apart from an empty list.
std::string TStrings::JoinCommaText(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i > 0) text += ',';
        // A trailing comma reads as no item, so an empty last item is written quoted.
        if (NeedsQuotes(item) || (item.empty() && i + 1 == items.size())) {
            text += '"';
            for (char c : item) {
                if (c == '"') text += '"';
                text += c;
            }
            text += '"';
        } else {
            text += item;
        }
    }
    return text;
}

// Blanks separate items as commas do, but only commas can enclose an empty one: a b,,c gives a, b,
// an empty item and c.
std::vector<std::string> TStrings::SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < text.size()) {
        std::string item;
        if (text[pos] == '"') {
            // Up to the next quote that is not doubled; an unterminated item runs to the end.
            ++pos;
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        item += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += text[pos++];
            }
        } else {
            while (pos < text.size() && text[pos] != ',' && !IsBlank(text[pos]))
                item += text[pos++];
        }
        items.push_back(std::move(item));
        skipBlanks();
        // At most one comma is taken per item. It also moves the position on when the item was
        // empty; without that the loop would stay on the same comma.
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

std::string TStrings::GetCommaText() const
{
    return JoinCommaText(ToVector());
}

void TStrings::SetCommaText(std::string_view text)
{
    std::vector<std::string> items = SplitCommaText(text);
    AsOneChange([&] {
        Clear();
        for (const auto& item : items)
            Add(item);
    });
}

// Assigning a list to itself must return early, as Clear would empty the source before it is
// copied. AddStrings opens a nested bracket, so the count goes 1, 2, 1, 0 and the whole copy stays
// one change. Sources that are not TStrings go to the base.
void TStrings::Assign(TPersistent* source)
{
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        if (strings == this) return;
        AsOneChange([&] {
            Clear();
            AddStrings(*strings);
        });
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::BeginUpdate()
{
    // SetUpdateState(true) still sees the count at 0, so that OnChanging fires for the bracket.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

// A surplus call is ignored, so the count cannot drop below 0 and upset later brackets. The count
// is already 0 when SetUpdateState(false) runs.
void TStrings::EndUpdate()
{
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Error(const std::string& message, int index) const
{
    throw EStringListError(std::string(ClassName()) + ": " + message + " (" + std::to_string(index) + ")");
}

// The last argument tells the filer whether there is anything to store; it is false for an empty
// list.
void TStrings::DefineProperties(TFiler* filer)
{
    TPersistent::DefineProperties(filer);
    filer->DefineProperty(
        "Strings", [this](TReader& reader) { ReadStrings(reader); },
        [this](TWriter& writer) { WriteStrings(writer); }, GetCount() > 0);
}

// Replaces the present contents. If the reader raises midway, the texts added so far remain and
// AsOneChange still closes the bracket.
void TStrings::ReadStrings(TReader& reader)
{
    AsOneChange([&] {
        Clear();
        reader.ReadListBegin();
        while (!reader.EndOfList())
            Add(reader.ReadString());
        reader.ReadListEnd();
    });
}

// Stores texts only; attached objects are not written, so a list read back has none from here.
void TStrings::WriteStrings(TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < GetCount(); ++i)
        writer.WriteString(Get(i));
    writer.WriteListEnd();
}
