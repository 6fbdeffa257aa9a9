// Text, colour and list settings: writers, stored forms, the shielded string list, and the file
// list's search with its de-duplication and hourglass.

#include <gtest/gtest.h>

#include <fstream>

#include "classlib/controls/Screen.h"

#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

using Calls = std::vector<std::string>;

class TextListValues : public TValueFixture {};

// ----------------------------------------------------------------------------------- strings

TEST_F(TextListValues, StringsReadWhateverIsStoredAndDefOnlyWhenNothingIs)
{
    struct Case {
        const char* What;
        // Receives the full registry path and plants the raw data before the setting exists.
        std::function<void(const std::string&)> Stored;
        std::string Expected;
    };
    // The DWORD row relies on little-endian storage: 0x6948 lies in the key as the bytes 48 69 00
    // 00, which read as "H", "i" and a terminator. The expandable row expects the percent signs
    // back, so no variable is replaced.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, "DefaultString"},
        {"a text", [](const std::string& p) { WriteRawString(p, "Hello there"); }, "Hello there"},
        {"an empty text", [](const std::string& p) { WriteRawString(p, ""); }, ""},
        {"a DWORD, read as its bytes", [](const std::string& p) { WriteRawDword(p, 0x6948); }, "Hi"},
        {"an expandable text", [](const std::string& p) { WriteRawString(p, "%TEMP%", REG_EXPAND_SZ); },
         "%TEMP%"},
    };
    for (const Case& c : cases) {
        // The rows share one name, so whatever the row before stored has to go first.
        DeleteRaw(FKey.Path("Greeting"));
        c.Stored(FKey.Path("Greeting"));
        auto* greeting = Make<TScrVString>("Greeting");
        greeting->SetDef("DefaultString");
        EXPECT_EQ(greeting->GetValue(), c.Expected) << c.What;
        // A setting loads once, so the next row needs a new one to read its own data.
        greeting->Free();
    }
}

TEST_F(TextListValues, StringWritersCompareCaseSensitively)
{
    auto* greeting = Make<TScrVString>();
    greeting->SetDef("Hello");
    // Loading before Watch leaves the writer's calls as the sole entries the log can show.
    greeting->GetValue();
    Watch(greeting);
    greeting->SetValue("Hello");
    EXPECT_TRUE(FLog.Take().empty());
    greeting->SetValue("hello");
    EXPECT_EQ(FLog.Take(), (Calls{"change(Setting)", "notify(Setting){change}"}));
    greeting->SaveToRegistry();
    EXPECT_EQ(StoredString(FKey.Path("Setting")), "hello");
    // Puts a different text in memory, so "hello" afterwards can have come from the registry
    // alone.
    greeting->SetValue("x");
    greeting->LoadFromRegistry();
    EXPECT_EQ(greeting->GetValue(), "hello");
}

TEST_F(TextListValues, ColoursAreStoredAsTheirNumber)
{
    auto* colour = Make<TScrVColor>();
    EXPECT_EQ(colour->Def(), clBlack);
    colour->SetDef(clWindowText);
    EXPECT_EQ(colour->GetValue(), clWindowText);
    Watch(colour);
    colour->SetValue(clWindowText);
    EXPECT_TRUE(FLog.Take().empty());
    colour->SetValue(RGBColor(1, 2, 3));
    EXPECT_EQ(FLog.NotifyCount(), 1);
    colour->SaveToRegistry();
    // Red is the lowest byte: 1 + 2 * 256 + 3 * 65536 gives 0x030201.
    EXPECT_EQ(StoredDword(FKey.Path("Setting")), 0x030201u);

    // All 32 bits set, which shows that loading neither masks nor range-checks the number.
    WriteRawDword(FKey.Path("Setting"), 0xFFFFFFFF);
    colour->LoadFromRegistry();
    EXPECT_EQ(static_cast<std::uint32_t>(colour->GetValue()), 0xFFFFFFFFu) << "whatever number is stored";
    // Nineteen characters do not fit the four bytes of a DWORD. The failed read gives the default
    // and does not keep the 0xFFFFFFFF loaded just before.
    WriteRawString(FKey.Path("Setting"), "red, green and blue");
    colour->LoadFromRegistry();
    EXPECT_EQ(colour->GetValue(), clWindowText) << "too long to be read: Def";
}

// ------------------------------------------------------------------------ shielded string list

TEST_F(TextListValues, TheShieldedListReportsOncePerEditOrOncePerBracket)
{
    int reports = 0;
    // The event calls back into this object through its pointer, so it is declared before the list
    // and outlives it.
    struct TCounter {
        int* Count;
        void Changed(TObject*) { ++*Count; }
    } counter{&reports};
    TScrShieldedStringList list(TNotifyEvent(&counter, &TCounter::Changed));

    list.Add("a");
    list.Add("b");
    EXPECT_EQ(reports, 2);
    list.BeginUpdate();
    list.Add("c");
    list.Delete(0);
    // Brackets nest: the inner EndUpdate takes the depth from 2 to 1 and stays silent, and the
    // outer one reaches 0 and reports once for the three edits.
    list.BeginUpdate();
    list.Put(0, "B");
    list.EndUpdate();
    EXPECT_EQ(reports, 2) << "held while the bracket is open";
    list.EndUpdate();
    EXPECT_EQ(reports, 3);
    // Two items replace the whole content, yet it counts as a single edit.
    list.SetCommaText("x,y");
    EXPECT_EQ(reports, 4);
}

// ------------------------------------------------------------------------------ string lists

TEST_F(TextListValues, StringListsRoundTripTheirCommaText)
{
    struct Case {
        const char* What;
        std::vector<std::string> Items;
        std::string Stored;
    };
    // A list with one empty line is stored as a pair of quotes, because an empty string already
    // means no items. Between other items an empty one needs no quotes, as the commas mark its
    // place. Quotes inside an item are doubled.
    const Case cases[] = {
        {"empty", {}, ""},
        {"one empty line", {""}, "\"\""},
        {"plain items", {"a", "b"}, "a,b"},
        {"an empty item among others", {"a", "", "b"}, "a,,b"},
        {"a comma and a space", {"one, two", "three four"}, "\"one, two\",\"three four\""},
        {"a quote", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
    };
    auto* list = Make<TScrVStringList>();
    list->GetItems();
    for (const Case& c : cases) {
        list->GetItems()->Clear();
        list->GetItems()->AddStrings(c.Items);
        list->SaveToRegistry();
        EXPECT_EQ(StoredString(FKey.Path("Setting")), c.Stored) << c.What;
        // Makes the content differ from the stored text, so a load that kept or appended to the
        // old items would fail the comparison.
        list->GetItems()->Add("noise");
        list->LoadFromRegistry();
        EXPECT_EQ(list->GetItems()->ToVector(), c.Items) << c.What;
    }
}

TEST_F(TextListValues, StringListsReadStoredTextOrACopyOfDef)
{
    TStringList def;
    def.Add("first");
    def.Add("second");
    auto* list = Make<TScrVStringList>();
    list->SetDef(&def);
    EXPECT_EQ(list->GetItems()->ToVector(), (std::vector<std::string>{"first", "second"}));
    // The content is a list of its own, so edits to the items do not reach the default.
    EXPECT_NE(list->GetItems(), list->Def());

    // Blanks before an item are skipped, "b c" splits into two items, and the doubled quote inside
    // the quoted item becomes one, which gives four items.
    WriteRawString(FKey.Path("Setting"), " a , b c,\"d\"\"e\",");
    list->LoadFromRegistry();
    EXPECT_EQ(list->GetItems()->ToVector(), (std::vector<std::string>{"a", "b", "c", "d\"e"}))
        << "an unquoted item ends at its first blank; a trailing comma adds nothing";
}

TEST_F(TextListValues, AListSavedBeforeAnyReadWritesBackWhatWasStored)
{
    // Saving loads first: the stored items (not the empty content or the default) go back.
    struct Case {
        const char* What;
        std::function<TScrValue*()> Build;
    };
    const Case cases[] = {
        {"string list",
         [this] {
             auto* list = Make<TScrVStringList>();
             TStringList def;
             // If saving skipped the load, this item would overwrite the stored text.
             def.Add("default");
             list->SetDef(&def);
             return list;
         }},
        {"file list", [this] { return Make<TScrVFileList>(); }},
    };
    for (const Case& c : cases) {
        // Written anew for each row, in the same quoting the writer uses: the path with a blank is
        // quoted and the other is bare, so the texts can be compared exactly.
        WriteRawString(FKey.Path("Setting"), "C:\\one\\*.jpg,\"C:\\two words\\*.png\"");
        TScrValue* value = c.Build();
        value->SaveToRegistry();
        EXPECT_EQ(StoredString(FKey.Path("Setting")), "C:\\one\\*.jpg,\"C:\\two words\\*.png\"") << c.What;
        value->Free();
    }
}

TEST_F(TextListValues, StringListEditsRaiseChangeOnlyOnceLoaded)
{
    auto* list = Make<TScrVStringList>();
    Watch(list);
    TStringList items;
    items.Add("x");
    // Edits the content without loading it, so no change is raised, and the load below replaces
    // it.
    list->SetItems(&items);
    EXPECT_TRUE(FLog.Take().empty()) << "not loaded yet";
    list->GetItems();
    EXPECT_TRUE(FLog.Take().empty()) << "the first load raises nothing";
    list->GetItems()->Add("y");
    EXPECT_EQ(FLog.NotifyCount(), 1);
    // NotifyCount leaves the log filled, so it is emptied before the next step.
    FLog.Take();
    list->SetItems(&items);
    EXPECT_EQ(FLog.Take(), (Calls{"change(Setting)", "notify(Setting){change}"}));
    list->SaveToRegistry();
    list->LoadFromRegistry();
    EXPECT_EQ(FLog.Take(), (Calls{"change(Setting)", "notify(Setting){change}"}))
        << "a reload raises one change even for the same items";
}

// --------------------------------------------------------------------------------- file lists

class FileLists : public TextListValues {
protected:
    // The directory name is fixed, so two runs at the same time would disturb each other's files.
    std::string FDir;
    void SetUp() override
    {
        char temp[MAX_PATH];
        // The path returned ends in a backslash, so the directory name is appended without one.
        GetTempPathA(MAX_PATH, temp);
        FDir = std::string(temp) + "SkyvaneFileListTest";
        // Files left by an interrupted run would change the counts the tests expect.
        RemoveDir();
        CreateDirectoryA(FDir.c_str(), nullptr);
    }
    void TearDown() override { RemoveDir(); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // search looks for it.
    void Touch(const std::string& name) { std::ofstream(FDir + "\\" + name) << "x"; }
    // Clears one level only: DeleteFileA fails on "." and ".." without harm, and a subdirectory
    // would make the final removal fail. When the directory does not exist, the search handle is
    // invalid and the loop is skipped.
    void RemoveDir()
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((FDir + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                DeleteFileA((FDir + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            // An open search handle keeps the directory in use, so it is closed before the
            // removal.
            FindClose(search);
        }
        RemoveDirectoryA(FDir.c_str());
    }
    TScrVFileList* MakeWithMasks(const std::vector<std::string>& masks, const std::string& name = "Setting")
    {
        auto* files = Make<TScrVFileList>(name);
        TStringList list;
        list.AddStrings(masks);
        // Loads first, since a load after SetMasks would replace the given masks with the stored
        // or default ones.
        files->GetMasks();
        files->SetMasks(&list);
        return files;
    }
};

TEST_F(FileLists, MasksFindEachPathOnceIgnoringCase)
{
    Touch("one.jpg");
    Touch("two.JPG");
    Touch("three.png");
    // The first two masks each match both JPEG files, so five hits shrink to three paths.
    TScrVFileList* files = MakeWithMasks({FDir + "\\*.jpg", FDir + "\\*.JPG", FDir + "\\*.png"});
    std::vector<std::string> found = files->GetItems()->ToVector();
    // The order of a search depends on the file system, so the result is sorted before comparing.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{FDir + "\\one.jpg", FDir + "\\three.png", FDir + "\\two.JPG"}));
}

TEST_F(FileLists, DirectoriesAndDotEntriesAreListedToo)
{
    Touch("a.txt");
    // The second mask names a directory that does not exist; it adds nothing and does not spoil
    // the first mask's result.
    TScrVFileList* files = MakeWithMasks({FDir + "\\*", FDir + "\\missing\\*.*"});
    std::vector<std::string> found = files->GetItems()->ToVector();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{FDir + "\\.", FDir + "\\..", FDir + "\\a.txt"}));
}

TEST_F(FileLists, ChangingTheMasksSearchesAgainAtTheNextRead)
{
    Touch("a.txt");
    TScrVFileList* files = MakeWithMasks({FDir + "\\*.txt"});
    Watch(files);
    EXPECT_EQ(files->GetItems()->Count(), 1);
    Touch("b.txt");
    EXPECT_EQ(files->GetItems()->Count(), 1) << "not refreshed by itself";
    // The new mask matches no file, so a second item can only come from a fresh search that finds
    // b.txt.
    files->GetMasks()->Add(FDir + "\\*.none");
    EXPECT_EQ(FLog.NotifyCount(), 1);
    EXPECT_EQ(files->GetItems()->Count(), 2);
}

TEST_F(FileLists, BeyondAHundredEntriesTheHourglassShowsDuringTheSearch)
{
    // Lambdas used as plain function pointers cannot capture, so the state they share has to be
    // static. It survives a repeated run, hence the clear below.
    static std::vector<int> cursorLog;
    static int cursor = 7;
    cursorLog.clear();
    ScrGetScreenCursorProc = [] { return cursor; };
    ScrSetScreenCursorProc = [](int c) {
        cursor = c;
        cursorLog.push_back(c);
    };
    for (int i = 0; i < 102; ++i)
        Touch("f" + std::to_string(i) + ".dat");
    TScrVFileList* files = MakeWithMasks({FDir + "\\*.dat"});
    EXPECT_EQ(files->GetItems()->Count(), 102);
    // The functions are removed before the ASSERT, which would leave the test with them still
    // installed.
    ScrGetScreenCursorProc = nullptr;
    ScrSetScreenCursorProc = nullptr;
    ASSERT_FALSE(cursorLog.empty());
    EXPECT_EQ(cursorLog.front(), crScrHourGlass);
    EXPECT_EQ(cursorLog.back(), 7) << "the previous cursor is back";

    cursorLog.clear();
    ScrGetScreenCursorProc = [] { return cursor; };
    ScrSetScreenCursorProc = [](int c) { cursorLog.push_back(c); };
    // The mask matches f1, f10 to f19, f100 and f101, which makes 13. The separate name gives this
    // list its own registry path.
    TScrVFileList* few = MakeWithMasks({FDir + "\\f1*.dat"}, "Few");
    EXPECT_EQ(few->GetItems()->Count(), 13);
    ScrGetScreenCursorProc = nullptr;
    ScrSetScreenCursorProc = nullptr;
    EXPECT_TRUE(cursorLog.empty()) << "a short search leaves the cursor alone";

    // Without functions of its own, the search uses the screen object's cursor. The system's
    // cursor is set to another one first: the screen object shows the cross again only when
    // the search took it to the hourglass and back.
    Screen->SetCursor(crCross);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    ASSERT_EQ(GetCursor(), arrow);
    TScrVFileList* plain = MakeWithMasks({FDir + "\\*.dat"}, "Plain");
    EXPECT_EQ(plain->GetItems()->Count(), 102);
    EXPECT_EQ(Screen->Cursor(), crCross);
    EXPECT_EQ(GetCursor(), Screen->Cursors(crCross)) << "the screen's cursor did not change during the search";
    // The screen object outlives the test, so its cursor is put back for those that follow.
    Screen->SetCursor(crDefault);
}

TEST_F(FileLists, TheMasksAreStoredNotThePathsFound)
{
    Touch("a.txt");
    auto* files = Make<TScrVFileList>();
    EXPECT_EQ(files->DefMasks()->ToVector(), (std::vector<std::string>{"*.*"}));
    EXPECT_EQ(files->GetMasks()->ToVector(), (std::vector<std::string>{"*.*"}));
    files->GetMasks()->Clear();
    files->GetMasks()->Add(FDir + "\\*.txt");
    // The blanks in this path force quotes in the stored text. The count of 1 below relies on the
    // mask finding nothing.
    files->GetMasks()->Add("C:\\Pictures and more\\*.jpg");
    EXPECT_EQ(files->GetItems()->Count(), 1);
    files->SaveToRegistry();
    // The first mask is expected without quotes, which holds while the temporary path has no blank
    // or comma.
    EXPECT_EQ(StoredString(FKey.Path("Setting")), FDir + "\\*.txt,\"C:\\Pictures and more\\*.jpg\"");

    auto* again = Make<TScrVFileList>("Again");
    // A path without placeholders ignores the setting's own name, so this list reads the masks the
    // first one saved and searches with them.
    again->SetRegistryPath(FKey.Path("Setting"));
    EXPECT_EQ(again->GetItems()->ToVector(), (std::vector<std::string>{FDir + "\\a.txt"}));
}

}  // namespace
