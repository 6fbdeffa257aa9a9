// Settings that other savers and tools also write, stored damaged: with the wrong type, the
// wrong size, empty, huge or as garbage. Every value kind reads them without a crash and
// without writing anything; the saver runs with them, repairs exactly the system settings it
// is meant to repair, and writes nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

#include "RobustnessSupport.h"
#include "runtime/Scrb4_values.h"
#include "runtime/scrb4/SysSettings.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using robust::kSeed;
using robust::RawValue;

// A key of this test's own, emptied before each case and removed at the end, so the value kinds
// are tried away from the real settings.
constexpr const char* kAppKey = "Software\\Drowsel\\SkyvaneRobustness";

void DeleteTree(const char* key) { RegDeleteTreeA(HKEY_CURRENT_USER, key); }

struct Kind {
    const char* name;
    // Builds the value with the given component as its owner.
    std::function<TScrValue*(TComponent*)> make;
    // Reads the content the way its users do (lists are searched, fonts applied).
    std::function<void(TScrValue*)> read;
};

// Crosses each value kind with each kind of damage: store the damage, take a snapshot, read twice,
// compare. Equal snapshots mean that neither type nor bytes changed and that no value was added or
// removed.
TEST(DamagedSettings, EveryValueKindReadsThemWithoutWritingAnything)
{
    std::mt19937 random(kSeed + 4);
    const auto plain = [](TScrValue* value) { value->ValueNeeded(); };
    // The integer gets a default of 7 so that falling back to it can be told from a plain 0. The
    // two list kinds are read through GetItems, the others marked plain through ValueNeeded.
    const Kind kinds[] = {
        {"integer", [](TComponent* o) { auto* v = new TScrVInteger(o); v->SetDef(7); return v; },
         [](TScrValue* v) { static_cast<TScrVInteger*>(v)->GetValue(); }},
        {"real", [](TComponent* o) { return new TScrVDouble(o); }, plain},
        {"boolean", [](TComponent* o) { return new TScrVBoolean(o); }, plain},
        {"index", [](TComponent* o) { return new TScrVIndex(o); }, plain},
        {"text", [](TComponent* o) { return new TScrVString(o); }, plain},
        {"colour", [](TComponent* o) { return new TScrVColor(o); }, plain},
        {"font", [](TComponent* o) { return new TScrVFont(o); }, plain},
        {"string list", [](TComponent* o) { return new TScrVStringList(o); },
         [](TScrValue* v) { static_cast<TScrVStrings*>(v)->GetItems(); }},
        {"file list", [](TComponent* o) { return new TScrVFileList(o); },
         [](TScrValue* v) { static_cast<TScrVStrings*>(v)->GetItems(); }},
        {"screen mode", [](TComponent* o) { return new TScrVScreenMode(o); }, plain},
    };
    // Built once, so all kinds meet the same garbage text.
    const auto damages = robust::DamagedValues(random);
    auto* module = new TComponent(nullptr);
    int tried = 0;
    for (const Kind& kind : kinds) {
        for (const auto& [what, raw] : damages) {
            SCOPED_TRACE(std::string(kind.name) + " stored as " + what);
            // Leaves the damaged value as the key's sole content, with nothing over from the case
            // before.
            DeleteTree(kAppKey);
            robust::WriteRaw(kAppKey, "Setting", raw);
            const auto before = robust::Snapshot(kAppKey);
            TScrValue* value = kind.make(module);
            // The last part of the path is the value's name, the rest its key; it has to match the
            // name written above.
            value->SetRegistryPath(std::string(kAppKey) + "\\Setting");
            kind.read(value);
            // The second reading also falls between the two snapshots, so a write that comes only
            // after a first reading is caught too.
            kind.read(value);
            EXPECT_EQ(robust::Snapshot(kAppKey), before) << "reading wrote to the registry";
            // An integer that cannot be read into four bytes takes its default.
            if (std::string(kind.name) == "integer" && raw.data.size() > 4)
                EXPECT_EQ(static_cast<TScrVInteger*>(value)->GetValue(), 7);
            // Freed here, before the module that owns it, so values do not pile up over the cases.
            value->Free();
            ++tried;
        }
    }
    module->Free();
    DeleteTree(kAppKey);
    std::printf("damaged settings read: %d (%zu kinds of damage, %zu value kinds)\n", tried, damages.size(),
                std::size(kinds));
}

// The system's screen-saver settings, saved and put back around a test.
class SavedKey {
public:
    explicit SavedKey(const char* key) : FKey(key), FSaved(robust::Snapshot(key)) {}
    // Values the test added are deleted first, then the saved ones are written back with their old
    // type and bytes. WriteRaw creates the key if needed, so this works after a test has deleted
    // it.
    ~SavedKey()
    {
        for (const auto& [name, value] : robust::Snapshot(FKey))
            if (!FSaved.count(name)) robust::DeleteRawValue(FKey, name);
        for (const auto& [name, value] : FSaved) robust::WriteRaw(FKey, name, value);
    }

private:
    std::string FKey;
    std::map<std::string, RawValue> FSaved;
};

struct Row {
    const char* name;
    // In bytes. Stored data longer than this cannot be read and is expected to be repaired;
    // shorter data fits.
    std::size_t buffer;     // what the saver reads it into
    std::uint32_t highest;  // above this (read as a number) it is repaired; 0: any number stays
    RawValue repair;
};

RawValue Dword(std::uint32_t value)
{
    // Lowest byte first, as a REG_DWORD is stored: 30 becomes 1E 00 00 00.
    return {REG_DWORD, {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)}};
}

// Each test gets a fresh fixture, so both keys are saved before its body starts and put back after
// it ends, also when an assertion stops it early.
class DamagedSystemSettings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    e2e::DebugOutputCapture capture;
    SavedKey screenSavers{kScreenSaversKey};
    SavedKey desktop{kDesktopKey};
};

TEST_F(DamagedSystemSettings, TheSaverRunsAndRepairsOnlyWhatItMayRepair)
{
    // The corners take five bytes, four characters and the terminating zero. With a highest of 3,
    // the threshold index keeps 0 to 3, while 4 or more turns into 1.
    const Row rows[] = {
        {"Password Delay", 4, 0, Dword(30)},
        {"Password Delay Index", 4, 1, Dword(0)},
        {"Mouse Threshold", 4, 0, Dword(100)},
        {"Mouse Threshold Index", 4, 3, Dword(1)},
        {"Mouse Corners", 5, 0, RawValue{REG_SZ, {'-', '-', '-', '-', 0}}},
        {"Mute Sound", 4, 0, Dword(0)},
        {"Active Config", 4, 0, Dword(0)},
    };
    std::mt19937 random(kSeed + 5);
    const auto damages = robust::DamagedValues(random);
    const int runs = robust::Scaled(6);
    for (int run = 0; run < runs; ++run) {
        // Each run: every row damaged its own way (or missing), and the password switch too.
        RegDeleteTreeA(HKEY_CURRENT_USER, kScreenSaversKey);
        // Holds just what was written; a row absent here was left missing, and its repair value is
        // expected after the run.
        std::map<std::string, RawValue> stored;
        for (const Row& row : rows) {
            if (random() % 8 == 0) continue;  // missing
            stored[row.name] = damages[random() % damages.size()].second;
            robust::WriteRaw(kScreenSaversKey, row.name, stored[row.name]);
        }
        // Kept apart from the rows because it lives under the other key and has to come through
        // the run unchanged.
        const RawValue usePassword = damages[random() % damages.size()].second;
        robust::WriteRaw(kDesktopKey, "ScreenSaveUsePassword", usePassword);
        SCOPED_TRACE("run " + std::to_string(run) + ", stored:\n" + robust::Describe(stored));

        e2e::SaverRun saver(capture, "/s", e2e::Settings({"DebugLevel = dlFull"}));
        HWND window = saver.WaitForWindow("TE2eSaverForm");
        ASSERT_NE(window, nullptr) << "the saver did not run";
        Sleep(200);
        PostMessageA(window, WM_KEYDOWN, 'A', 0);
        // The registry is compared only after the saver has exited, so that everything it writes
        // during the run is in the snapshot.
        ASSERT_EQ(saver.WaitForExit(), 0u);

        const auto after = robust::Snapshot(kScreenSaversKey);
        for (const auto& [name, value] : after) {
            bool known = false;
            for (const Row& row : rows) known = known || name == row.name;
            EXPECT_TRUE(known) << "wrote a value of its own: " << name;
        }
        for (const Row& row : rows) {
            const auto found = stored.find(row.name);
            const auto now = after.find(row.name);
            ASSERT_NE(now, after.end()) << row.name << " is missing after the run";
            // Five bytes in a four-byte row are repaired, but the same five fit the corners and
            // stay. "12" with its zero is three bytes and fits either way.
            if (found == stored.end() || found->second.data.size() > row.buffer) {
                EXPECT_EQ(now->second, row.repair) << row.name << " was not repaired";
            } else if (row.highest && found->second.data.size() == 4) {
                // Puts the number together lowest byte first, whatever the stored type: {0, 0, 0,
                // 5} gives 83,886,080, far above a highest of 3, so the repair is expected. The
                // top byte is made unsigned before its shift, as 0x80 << 24 does not fit an int.
                const std::uint32_t number = found->second.data[0] | found->second.data[1] << 8 |
                                             found->second.data[2] << 16 | std::uint32_t(found->second.data[3]) << 24;
                EXPECT_EQ(now->second, number > row.highest ? row.repair : found->second) << row.name;
            } else if (!row.highest) {
                // With no highest, data that fits must stay exactly as stored, type included, even
                // if it is empty or makes an odd number.
                EXPECT_EQ(now->second, found->second) << row.name << " was changed although it reads";
            }
        }
        EXPECT_EQ(robust::Snapshot(kDesktopKey)["ScreenSaveUsePassword"], usePassword) << "never written";
    }
}

TEST_F(DamagedSystemSettings, AThresholdStoredWithTheWrongByteOrderDoesNotEndTheSaverOnASmallMove)
{
    // A DWORD of 5 written big-endian reads as 83,886,080 pixels: nothing is that far.
    RegDeleteTreeA(HKEY_CURRENT_USER, kScreenSaversKey);
    robust::WriteRaw(kScreenSaversKey, "Mouse Threshold", RawValue{REG_DWORD, {0, 0, 0, 5}});
    // The moves below are measured from here: the pointer is placed before the saver starts.
    e2e::MovePointerTo(500, 400);
    e2e::SaverRun saver(capture, "/s", e2e::Settings({"DebugLevel = dlFull"}));
    HWND window = saver.WaitForWindow("TE2eSaverForm");
    ASSERT_NE(window, nullptr);
    Sleep(300);
    // From x = 500 these lie 20, 40, 60, 400 and 400 pixels away, all far below the stored
    // threshold.
    for (int x : {520, 540, 560, 900, 100}) e2e::MovePointerTo(x, 400);
    // Shows that the saver saw a move and judged it too small; without this, staying open could
    // also mean that no movement arrived.
    EXPECT_TRUE(saver.WaitForTrace("Mouse movement, but it wasn't enough to be a problem."));
    Sleep(300);
    EXPECT_TRUE(saver.Running()) << "closed on a small move";
    // A key press still ends the saver, so the huge threshold holds back the mouse alone.
    PostMessageA(window, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
