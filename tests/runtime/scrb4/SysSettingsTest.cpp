/*
 * Checks how the screen-saver settings in the registry are filled in, repaired and read. The
 * fixture saves both registry keys, clears what the tests depend on and offers raw readers and
 * writers. Tests plant values of chosen type and size, call InitialiseRegistry or GetSysValue, and
 * compare the answer or what is then stored. Nearly all GetSysValue tests bring their own
 * TScrRememberedSysValues, so a default remembered in one does not reach another.
 */
#include "runtime/scrb4/SysSettings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Scrb4TestSupport.h"
#include "tests/support/Registry.h"

namespace {

using testsupport::RegistryValue;

// Takes the system screen-saver settings away for a test and puts back what was there.
class SysSettingsTest : public testing::Test {
protected:
  // The saving fields are constructed before SetUp runs, so the old contents are already held when
  // they are deleted here. Of the desktop key only the one value goes.
  void SetUp() override {
    DeleteScreenSaversKey();
    DeleteDesktopValue();
  }

  // The result is ignored because a key that is already absent suits the tests just as well.
  static void DeleteScreenSaversKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kScreenSaversKey); }

  // An empty optional means the value does not exist, which differs from a value holding zero.
  static std::optional<RegistryValue> ReadDesktopValue() {
    const auto values = testsupport::ValuesUnder(kDesktopKey);
    const auto found = values.find("ScreenSaveUsePassword");
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  // Takes type and bytes as they are, so a test can store any form; {1, 0, 0, 0} as REG_DWORD is
  // the number 1, lowest byte first.
  static void WriteDesktop(const RegistryValue& value) {
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, "ScreenSaveUsePassword", 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
    RegCloseKey(key);
  }
  // Opens the key without creating it: where there is no key there is no value to delete.
  static void DeleteDesktopValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, "ScreenSaveUsePassword");
    RegCloseKey(key);
  }

  static void WriteDword(const char* name, DWORD number) {
    Write(name, REG_DWORD, &number, sizeof number);
  }
  // The size includes the ending zero, so "abc" takes four bytes and "abcd" five. The tests of
  // four-byte reads depend on this.
  static void WriteText(const char* name, const std::string& text) {
    Write(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  // A failed ASSERT leaves only this helper, not the test that called it, and it needs a function
  // returning void.
  static void Write(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }
  static std::optional<RegistryValue> Read(const char* name) {
    const auto values = testsupport::ValuesUnder(kScreenSaversKey);
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  // A missing value gives an empty optional, which compares unequal to every number, so it cannot
  // pass for a stored 0.
  static std::optional<DWORD> ReadDword(const char* name) {
    auto value = Read(name);
    return value ? value->Dword() : std::nullopt;
  }
  // Going through c_str() cuts the text at its first zero, so the stored terminator does not count
  // in comparisons. A value of another type reads as absent.
  static std::optional<std::string> ReadText(const char* name) {
    auto value = Read(name);
    if (!value || value->type != REG_SZ) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value->data.data()), value->data.size()).c_str();
  }

  // What was there before the test comes back after it.
  testsupport::SavedRegistryKey FScreenSavers{kScreenSaversKey};
  testsupport::SavedRegistryKey FDesktop{kDesktopKey};
};

TEST_F(SysSettingsTest, InitialiseRegistryFillsAnEmptyKeyAndLeavesTheDesktopAlone) {
  EXPECT_EQ(InitialiseRegistry(), ERROR_SUCCESS);
  EXPECT_EQ(ReadDword("Password Delay"), 30u);
  EXPECT_EQ(ReadDword("Password Delay Index"), 0u);
  EXPECT_EQ(ReadDword("Mouse Threshold"), 100u);
  EXPECT_EQ(ReadDword("Mouse Threshold Index"), 1u);
  EXPECT_EQ(ReadText("Mouse Corners"), "----");
  // Four dashes and the ending zero.
  EXPECT_EQ(Read("Mouse Corners")->data.size(), 5u);
  EXPECT_EQ(ReadDword("Mute Sound"), 0u);
  EXPECT_EQ(ReadDword("Active Config"), 0u);
  EXPECT_FALSE(ReadDesktopValue());
}

// An index outside its range goes back to its default: 2 becomes 0 for the delay, 4 becomes 1 for
// the threshold, while 1 and 3 stay. The plain numbers are kept whatever they are, even 600 or 0.
TEST_F(SysSettingsTest, InitialiseRegistryRepairsOnlyWhatIsDamaged) {
  struct Case {
    const char* name;
    DWORD stored;
    DWORD after;
  } const numbers[] = {
      {"Password Delay Index", 2, 0}, {"Password Delay Index", 1, 1},   {"Mouse Threshold Index", 4, 1},
      {"Mouse Threshold Index", 3, 3}, {"Mouse Threshold Index", 0xFFFFFFFF, 1}, {"Password Delay", 600, 600},
      {"Mouse Threshold", 0, 0},       {"Mute Sound", 1, 1},             {"Active Config", 7, 7},
  };
  for (const Case& c : numbers) {
    SCOPED_TRACE(std::string(c.name) + " stored as " + std::to_string(c.stored));
    // The key is not cleared between rows, so each row overwrites its own value and the others
    // keep what earlier rows left.
    WriteDword(c.name, c.stored);
    EXPECT_EQ(InitialiseRegistry(), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(c.name), c.after);
  }

  struct TextCase {
    const char* name;
    const char* stored;
    // False means the text is replaced: by "----" for the corners, by the number 30 for the delay.
    bool kept;
  } const texts[] = {
      {"Mouse Corners", "ABCDEF", false}, {"Mouse Corners", "ABCD", true}, {"Mouse Corners", "", true},
      // A text that does not fit four bytes becomes the number; a shorter one stays text.
      {"Password Delay", "abcd", false},  {"Password Delay", "abc", true},
  };
  for (const TextCase& c : texts) {
    SCOPED_TRACE(std::string(c.name) + " stored as '" + c.stored + "'");
    WriteText(c.name, c.stored);
    InitialiseRegistry();
    if (c.kept) {
      EXPECT_EQ(ReadText(c.name), c.stored);
    } else if (std::string(c.name) == "Mouse Corners") {
      EXPECT_EQ(ReadText(c.name), "----");
    } else {
      EXPECT_EQ(ReadDword(c.name), 30u);
    }
  }
}

TEST_F(SysSettingsTest, GetSysValueReadsExistingValuesAfreshEveryTime) {
  TScrRememberedSysValues memory;
  WriteDword("Password Delay", 45);
  WriteDword("Mouse Threshold", 7);
  WriteDword("Mute Sound", 1);
  WriteDword("Active Config", 0xFFFFFFFF);
  EXPECT_EQ(GetSysValue(svPasswordDelay, nullptr, memory), 45);
  EXPECT_EQ(GetSysValue(svMouseThreshold, nullptr, memory), 7);
  EXPECT_EQ(GetSysValue(svMute, nullptr, memory), 1);
  EXPECT_EQ(GetSysValue(svActiveConfig, nullptr, memory), -1) << "read as a signed number";
  WriteDword("Password Delay", 90);
  EXPECT_EQ(GetSysValue(svPasswordDelay, nullptr, memory), 90);
  // Only defaults are remembered. Had the 45 been kept, the 90 written later would not have been
  // seen.
  for (bool known : memory.known) EXPECT_FALSE(known);
}

TEST_F(SysSettingsTest, GetSysValueReadsTheFirstFourBytesWhateverTheType) {
  TScrRememberedSysValues memory;
  WriteText("Password Delay", "abc");
  // The stored bytes are 'a', 'b', 'c' and the ending zero; read lowest byte first they make
  // 0x636261.
  EXPECT_EQ(GetSysValue(svPasswordDelay, nullptr, memory), 'a' | 'b' << 8 | 'c' << 16);
}

TEST_F(SysSettingsTest, GetSysValueWithoutTheKeyGivesDefaultsAndRemembersNothing) {
  TScrRememberedSysValues memory;
  // SetUp deleted the key. The fallbacks 15 and 50 are not the 30 and 100 that InitialiseRegistry
  // stores, and the second round shows that asking once changes nothing.
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(GetSysValue(svPasswordDelay, nullptr, memory), 15);
    EXPECT_EQ(GetSysValue(svMouseThreshold, nullptr, memory), 50);
    EXPECT_EQ(GetSysValue(svMute, nullptr, memory), 0);
    EXPECT_EQ(GetSysValue(svActiveConfig, nullptr, memory), 0);
  }
  WriteDword("Password Delay", 5);
  EXPECT_EQ(GetSysValue(svPasswordDelay, nullptr, memory), 5) << "the open failed, so nothing was remembered";
}

TEST_F(SysSettingsTest, GetSysValueRemembersTheDefaultOfAMissingValue) {
  TScrRememberedSysValues memory;
  // SetUp removed the value, so the default 0 is given and remembered; the 1 written next goes
  // unseen by this memory.
  EXPECT_EQ(GetSysValue(svUsePassword, nullptr, memory), 0);
  WriteDesktop({REG_DWORD, {1, 0, 0, 0}});
  EXPECT_EQ(GetSysValue(svUsePassword, nullptr, memory), 0) << "not read again for the rest of the process";

  WriteDword("Mute Sound", 1);  // the key exists, "Mouse Threshold" does not
  EXPECT_EQ(GetSysValue(svMouseThreshold, nullptr, memory), 50);
  WriteDword("Mouse Threshold", 3);
  EXPECT_EQ(GetSysValue(svMouseThreshold, nullptr, memory), 50);
  EXPECT_EQ(GetSysValue(svMute, nullptr, memory), 1);

  // A value too long for four bytes fails the same way.
  WriteText("Active Config", "long text");
  // "long text" takes ten bytes with its zero, so the default 0 is remembered and hides the 1
  // stored afterwards.
  EXPECT_EQ(GetSysValue(svActiveConfig, nullptr, memory), 0);
  WriteDword("Active Config", 1);
  EXPECT_EQ(GetSysValue(svActiveConfig, nullptr, memory), 0);

  // An empty memory behaves like a new process and finds the 1 on the desktop key.
  TScrRememberedSysValues fresh;
  EXPECT_EQ(GetSysValue(svUsePassword, nullptr, fresh), 1);
}

struct HookCall {
  TScrSysValue which;
  TComponent* owner;
};
// The hook is a plain function without an object of its own, so its record and its answer live in
// globals that the test sets before use.
std::vector<HookCall> gHookCalls;
bool gHookAnswers = false;

// Notes every call, but sets the result only when it claims the answer; returning false sends
// GetSysValue on to the registry.
bool RecordingHook(TScrSysValue which, TComponent* owner, std::int32_t& result) {
  gHookCalls.push_back({which, owner});
  if (gHookAnswers) result = 1234;
  return gHookAnswers;
}

TEST_F(SysSettingsTest, GetSysValueAsksTheHookBeforeTheRegistry) {
  scrb4test::Replace<TGetSysValueProc> hook(GetSysValueProc, RecordingHook);
  gHookCalls.clear();
  // A made-up address is enough, because the hook only stores the pointer for comparison and does
  // not look behind it.
  auto* owner = reinterpret_cast<TComponent*>(0x1000);
  TScrRememberedSysValues memory;
  WriteDword("Mute Sound", 1);

  gHookAnswers = true;
  EXPECT_EQ(GetSysValue(svMute, owner, memory), 1234);
  gHookAnswers = false;
  EXPECT_EQ(GetSysValue(svMute, owner, memory), 1);
  // 5 is no known setting, so once the hook declines the answer is -1.
  EXPECT_EQ(GetSysValue(static_cast<TScrSysValue>(5), owner, memory), -1);
  ASSERT_EQ(gHookCalls.size(), 3u);
  EXPECT_EQ(gHookCalls[2].which, 5) << "the hook is asked even about an unknown selector";
  EXPECT_EQ(gHookCalls[0].owner, owner);

  // A remembered value answers before the hook is asked.
  EXPECT_EQ(GetSysValue(svUsePassword, nullptr, memory), 0);
  gHookAnswers = true;
  const std::size_t callsBefore = gHookCalls.size();
  EXPECT_EQ(GetSysValue(svUsePassword, nullptr, memory), 0);
  EXPECT_EQ(gHookCalls.size(), callsBefore);
}

// This overload's memory lasts as long as the process. The test therefore asks only for a value
// that exists and for an unknown selector, and leaves no remembered default to later tests.
TEST_F(SysSettingsTest, ProcessWideGetSysValueReadsTheRegistry) {
  WriteDword("Mouse Threshold", 12);
  EXPECT_EQ(GetSysValue(svMouseThreshold, nullptr), 12);
  EXPECT_EQ(GetSysValue(static_cast<TScrSysValue>(5), nullptr), -1);
}

}  // namespace
