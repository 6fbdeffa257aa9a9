// Comma text: a string list reads any text; what it writes reads back as the same items, and
// the static split and join agree with the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/StringList.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string Items(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += "[" + item + "]\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TStringList list;
    list.SetCommaText(text);
    const std::vector<std::string> items = list.ToVector();
    FUZZ_CHECK(items == TStrings::SplitCommaText(text), Items(items));

    const std::string written = list.GetCommaText();
    FUZZ_CHECK(written == TStrings::JoinCommaText(items), written);
    TStringList back;
    back.SetCommaText(written);
    FUZZ_CHECK(back.ToVector() == items, "written: " + written + "\n" + Items(back.ToVector()));

    // The same text as lines, and a sorted copy that still finds every item.
    TStringList lines;
    lines.SetText(text);
    TStringList linesBack;
    linesBack.SetText(lines.GetText());
    FUZZ_CHECK(linesBack.Equals(lines), Items(linesBack.ToVector()));
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.AddStrings(items);
    for (const std::string& item : items) {
        int index = -1;
        FUZZ_CHECK(sorted.Find(item, index), item);
    }
    return 0;
}
