/*
 * Checks how a program's name is found from a path, a window or a process id. The live tests start
 * a renamed helper program and replace the platform id hook to choose how the lookup works. The
 * performance data tests mostly avoid the running system: they walk a hand-written counter list
 * and a data block that PerfDataBuilder assembles in memory, so the expected names and ids are
 * fixed. Across all lookups, a failure gives an empty name, or -1 for a counter index.
 */
#include <windows.h>
#include <winperf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Scrb4TestSupport.h"
#include "runtime/scrb4/ModuleNameLookups.h"
#include "runtime/scrb4/Platform.h"
#include "runtime/scrb4/ScrprevSupport.h"

namespace {

using scrb4test::HelperProcess;
using scrb4test::Replace;
using scrb4test::ScratchFolder;

std::uint32_t Windows9x() { return VER_PLATFORM_WIN32_WINDOWS; }
std::uint32_t WindowsNT() { return VER_PLATFORM_WIN32_NT; }

// Only the last extension goes, so "a.b.exe" gives "A.B", and a dot in a folder name does not
// count, so "C:\\dir.x\\file" gives "FILE".
TEST(ModuleBaseName, KeepsTheUpperCaseFileNameWithoutExtension) {
  struct Case {
    const char* path;
    const char* name;
  } const cases[] = {
      {"C:\\Program Files\\Borland\\Bcx.exe", "BCX"}, {"bcx", "BCX"},     {"Scrprev.EXE", "SCRPREV"},
      {"C:\\dir.x\\file", "FILE"},                       {"a.b.exe", "A.B"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ModuleBaseName(c.path), c.name) << c.path;
}

TEST(ModuleNameFromHWnd, SnapshotNamesTheProgramBehindAWindow) {
  Replace<TScrPlatformIdProc> platform(ScrPlatformIdProc, Windows9x);
  ScratchFolder folder;
  // The copy is renamed, so "BCX" can come only from the running file's name and not from the
  // window class or the original program.
  HelperProcess helper(folder.CopyIn(scrb4test::ProgramFolder() + "\\Scrprev.exe", "Bcx.exe"));
  ASSERT_TRUE(helper.Started());
  HWND window = helper.WaitForWindow("Scrprev");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ModuleNameFromHWnd(window), "BCX");
  EXPECT_EQ(ModuleNameFromHWnd(GetWindow(window, GW_CHILD)), "BCX") << "a child window names its process too";
  // This is the test program's own file name, so renaming the build target breaks this check and
  // the one on performance data.
  EXPECT_EQ(ModuleNameFromSnapshot(GetCurrentProcessId()), "RUNTIME_SCRB4");
}

// Covers a null handle, a destroyed window and a number that was never a window, under both
// platform ids, since each id may lead to a different lookup.
TEST(ModuleNameFromHWnd, NoWindowNoName) {
  HWND gone = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  for (auto platform : {Windows9x, WindowsNT}) {
    Replace<TScrPlatformIdProc> replaced(ScrPlatformIdProc, platform);
    EXPECT_EQ(ModuleNameFromHWnd(nullptr), "");
    EXPECT_EQ(ModuleNameFromHWnd(gone), "");
    EXPECT_EQ(ModuleNameFromHWnd(reinterpret_cast<HWND>(0x7FFF1234)), "");
  }
  EXPECT_EQ(ModuleNameFromSnapshot(0xFFFFFFF0u), "") << "a process id nobody has";
}

TEST(ModuleNameFromHWnd, PerformanceDataPathReadsTheSystemsCounterNames) {
  // Windows and Wine both name counter 1846 "End Marker"; Wine names no process counters.
  EXPECT_EQ(CounterNameIndex("End Marker"), 1846);
  EXPECT_EQ(CounterNameIndex("No Such Counter"), -1);
  // Whether the platform hands out process data or not (Wine's holds no objects), the
  // answer is this program or nothing, never a wrong name.
  const std::string name = ModuleNameFromPerformanceData(GetCurrentProcessId());
  EXPECT_TRUE(name.empty() || name == "RUNTIME_SCRB4") << name;
}

// The list alternates index and name, each ended by a null, and an empty text closes it. The cut
// at 18 bytes falls inside the index "230", because the entries before it take 2 + 5 + 2 + 7 = 16
// bytes.
TEST(CounterIndexFromList, FindsTheIndexOfAnExactName) {
  // The literal is split after each null because digits directly behind "\0" would be read as part
  // of the octal escape.
  const char list[] = "1\0" "1847\0" "2\0" "System\0" "230\0" "Process\0" "784\0" "ID Process\0" "\0";
  const std::size_t size = sizeof list - 1;  // the list's own final terminator, not the literal's
  EXPECT_EQ(CounterIndexFromList(list, size, "Process"), 230);
  EXPECT_EQ(CounterIndexFromList(list, size, "ID Process"), 784);
  EXPECT_EQ(CounterIndexFromList(list, size, "System"), 2);
  EXPECT_EQ(CounterIndexFromList(list, size, "process"), -1) << "names compare case-sensitively";
  EXPECT_EQ(CounterIndexFromList(list, size, "Thread"), -1);
  // A list cut short, even in the middle of a text, ends the walk cleanly.
  EXPECT_EQ(CounterIndexFromList(list, 18, "Process"), -1);
  EXPECT_EQ(CounterIndexFromList(list, 0, "Process"), -1);
}

// Performance data of a "Process" object laid out as the platform publishes it.
class PerfDataBuilder {
public:
  static constexpr DWORD kIdProcess = 784;

  void AddInstance(const std::wstring& name, DWORD processId) { FInstances.push_back({name, processId}); }

  // Writes the data header, the object header, both counter definitions, and then for each
  // instance its definition, its padded name and its counter block. Instances keep the order in
  // which they were added.
  std::vector<BYTE> Build(bool withIdCounter = true) const {
    std::vector<BYTE> data;
    auto append = [&](const void* bytes, std::size_t size) {
      const auto* from = static_cast<const BYTE*>(bytes);
      data.insert(data.end(), from, from + size);
    };
    PERF_DATA_BLOCK block{};
    block.HeaderLength = sizeof block;
    block.NumObjectTypes = 1;
    append(&block, sizeof block);

    // Two counters: an unrelated one first, then "ID Process" at offset 16 of each block.
    PERF_COUNTER_DEFINITION counters[2]{};
    counters[0].ByteLength = sizeof(PERF_COUNTER_DEFINITION);
    counters[0].CounterNameTitleIndex = 6;
    counters[0].CounterOffset = 8;
    counters[1].ByteLength = sizeof(PERF_COUNTER_DEFINITION);
    // Without the id counter the definition stays in place under another index, so the layout and
    // the id bytes are unchanged and only the lookup by index can fail.
    counters[1].CounterNameTitleIndex = withIdCounter ? kIdProcess : 7;
    counters[1].CounterOffset = 16;

    PERF_OBJECT_TYPE object{};
    object.HeaderLength = sizeof object;
    // The definitions include the counter array, so this length leads from the object's start to
    // its first instance.
    object.DefinitionLength = sizeof object + sizeof counters;
    object.ObjectNameTitleIndex = 230;
    object.NumCounters = 2;
    object.NumInstances = static_cast<LONG>(FInstances.size());
    append(&object, sizeof object);
    append(counters, sizeof counters);

    for (const auto& [name, processId] : FInstances) {
      const DWORD nameBytes = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
      // Rounds up to a multiple of 8. "Idle" with its terminator takes 10 bytes and is padded to
      // 16, while "bcx" takes exactly 8 and stays.
      const DWORD padded = (nameBytes + 7) & ~7u;
      PERF_INSTANCE_DEFINITION instance{};
      instance.ByteLength = sizeof instance + padded;
      instance.NameOffset = sizeof instance;
      instance.NameLength = nameBytes;
      instance.UniqueID = PERF_NO_UNIQUE_ID;
      append(&instance, sizeof instance);
      std::vector<BYTE> nameData(padded, 0);
      std::memcpy(nameData.data(), name.c_str(), nameBytes);
      append(nameData.data(), padded);
      // The block holds its own length at 0, the decoy at 8 and the process id at 16, matching the
      // offsets in the two counter definitions.
      BYTE counterBlock[24] = {};
      const DWORD blockLength = sizeof counterBlock;
      std::memcpy(counterBlock, &blockLength, 4);
      // One more than the real id, so a reader that takes the first counter finds "bcx" under 1235
      // instead of 1234.
      const DWORD decoy = processId + 1;
      std::memcpy(counterBlock + 8, &decoy, 4);
      std::memcpy(counterBlock + 16, &processId, 4);
      append(counterBlock, sizeof counterBlock);
    }
    // The pointer is taken only after the last append, because growing the vector may move its
    // data. The total length is not known before then either.
    auto* header = reinterpret_cast<PERF_DATA_BLOCK*>(data.data());
    header->TotalByteLength = static_cast<DWORD>(data.size());
    return data;
  }

private:
  std::vector<std::pair<std::wstring, DWORD>> FInstances;
};

TEST(ProcessNameFromPerfData, FindsTheInstanceOfTheProcessButNeverTheTotal) {
  PerfDataBuilder builder;
  builder.AddInstance(L"Idle", 0);
  builder.AddInstance(L"System", 4);
  builder.AddInstance(L"bcx", 1234);
  builder.AddInstance(L"_Total", 5555);
  const auto data = builder.Build();
  // Copied to a local, the id is passed to each lookup below; 999 in the last one matches neither
  // counter definition.
  const auto id = PerfDataBuilder::kIdProcess;
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), id, 1234), L"bcx");
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), id, 4), L"System");
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), id, 0), L"Idle");
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), id, 5555), L"") << "the total is no process";
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), id, 1235), L"") << "the decoy counter is not read";
  EXPECT_EQ(ProcessNameFromPerfData(data.data(), data.size(), 999, 1234), L"") << "no such counter";
}

TEST(ProcessNameFromPerfData, DataWithoutTheCounterOrCutShortNamesNothing) {
  PerfDataBuilder builder;
  builder.AddInstance(L"bcx", 1234);
  // The total shares the id 1234, so a lookup that loses the real instance must not fall back on
  // it.
  builder.AddInstance(L"_Total", 1234);
  const auto noCounter = builder.Build(false);
  EXPECT_EQ(ProcessNameFromPerfData(noCounter.data(), noCounter.size(), PerfDataBuilder::kIdProcess, 1234), L"");
  const auto data = builder.Build();
  // Shows that the complete data does give the name, so the empty answers below come from the cuts
  // alone.
  ASSERT_EQ(ProcessNameFromPerfData(data.data(), data.size(), PerfDataBuilder::kIdProcess, 1234), L"bcx");
  for (std::size_t size : {std::size_t{0}, std::size_t{10}, sizeof(PERF_DATA_BLOCK) + 8, data.size() / 2})
    EXPECT_EQ(ProcessNameFromPerfData(data.data(), size, PerfDataBuilder::kIdProcess, 1234), L"") << size;
  // Here every length and count is zero. The walk must still end, and must give no name even for
  // process id 0, which zero bytes would match.
  const std::vector<BYTE> zeros(12000, 0);
  EXPECT_EQ(ProcessNameFromPerfData(zeros.data(), zeros.size(), PerfDataBuilder::kIdProcess, 0), L"");
}

}  // namespace
