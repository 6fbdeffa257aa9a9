/*
 * Finds a process's name by its id in the registry's performance data.
 * ModuleNameFromPerformanceData turns the English names "Process" and "ID Process" into indices,
 * queries the object with the first and passes the second to ProcessNameFromPerfData, which
 * locates the id counter and walks the instances. That walk reads the buffer through PerfView, so
 * truncated data ends in an empty name.
 */
#include <windows.h>
#include <winperf.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/scrb4/ModuleNameLookups.h"

namespace {

constexpr const char* kPerflibEnglishKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\009";

// A read-only view of the performance data that refuses to look past its end.
class PerfView {
public:
  // Keeps only the pointer, so the buffer must outlive the view.
  PerfView(const void* data, std::size_t size) : FData(static_cast<const BYTE*>(data)), FSize(size) {}

  template <typename T>
  const T* At(std::size_t offset) const {
    // The offset is checked first so that the subtraction cannot wrap. With 100 bytes, a DWORD at
    // offset 98 is refused because only 2 bytes remain.
    if (offset > FSize || FSize - offset < sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(FData + offset);
  }

  std::wstring WideTextAt(std::size_t offset) const {
    std::wstring text;
    // Stops at a zero character or at the end of the data, so an unterminated name is cut, not
    // overrun.
    for (; offset + sizeof(WCHAR) <= FSize; offset += sizeof(WCHAR)) {
      WCHAR c;
      std::memcpy(&c, FData + offset, sizeof c);
      if (c == 0) break;
      text.push_back(c);
    }
    return text;
  }

private:
  const BYTE* FData;
  std::size_t FSize;
};

std::string NarrowText(const std::wstring& wide) {
  if (wide.empty()) return {};
  // The first call only measures and the second fills. As the length is passed explicitly, no
  // terminating zero is counted.
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), length, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace

// Given the texts "10", "Alpha", "12", "Beta" and the closing empty one, a search for "Beta"
// returns 12. The comparison is exact, including case.
long CounterIndexFromList(const char* list, std::size_t size, const char* name) {
  std::size_t at = 0;
  // Each call moves the shared position past one text and its zero; a last text without a zero
  // ends at size.
  auto readText = [&]() {
    const std::size_t start = at;
    while (at < size && list[at] != '\0') ++at;
    std::string text(list + start, at - start);
    if (at < size) ++at;
    return text;
  };
  while (at < size) {
    const std::string index = readText();
    if (index.empty()) break;  // the empty text that ends the list
    if (readText() == name) return std::strtol(index.c_str(), nullptr, 10);
  }
  return -1;
}

long CounterNameIndex(const char* name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPerflibEnglishKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  long result = -1;
  DWORD size = 0;
  if (RegQueryValueExA(key, "Counters", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    std::vector<char> list(size, '\0');
    // This query rewrites size with the bytes stored; the smaller of that and the buffer's length
    // bounds the parsing.
    if (RegQueryValueExA(key, "Counters", nullptr, nullptr, reinterpret_cast<BYTE*>(list.data()), &size) ==
        ERROR_SUCCESS)
      result = CounterIndexFromList(list.data(), size < list.size() ? size : list.size(), name);
  }
  RegCloseKey(key);
  return result;
}

std::wstring ProcessNameFromPerfData(const void* data, std::size_t size, std::uint32_t idProcessIndex,
                                     std::uint32_t processId) {
  const PerfView view(data, size);
  const auto* block = view.At<PERF_DATA_BLOCK>(0);
  if (!block) return {};
  const std::size_t objectAt = block->HeaderLength;
  const auto* object = view.At<PERF_OBJECT_TYPE>(objectAt);
  if (!object) return {};

  std::size_t counterAt = objectAt + object->HeaderLength;
  const PERF_COUNTER_DEFINITION* idCounter = nullptr;
  for (DWORD i = 0; i < object->NumCounters; ++i) {
    const auto* counter = view.At<PERF_COUNTER_DEFINITION>(counterAt);
    if (!counter) return {};
    if (counter->CounterNameTitleIndex == idProcessIndex) {
      idCounter = counter;
      break;
    }
    // A zero length would leave the walk on the same definition, so it counts as broken data.
    if (counter->ByteLength == 0) return {};
    counterAt += counter->ByteLength;
  }
  if (!idCounter) return {};

  // DefinitionLength spans the object header and its counter definitions, so the first instance
  // follows it.
  std::size_t instanceAt = objectAt + object->DefinitionLength;
  // The count is signed: with 0 or -1 instances the loop does not run.
  for (LONG compared = 0; compared < object->NumInstances - 1; ++compared) {
    const auto* instance = view.At<PERF_INSTANCE_DEFINITION>(instanceAt);
    if (!instance || instance->ByteLength == 0) return {};
    // An instance's definition is followed by its counter block, and CounterOffset counts from
    // that block. With an instance at 1000 of length 40 and an offset of 8, the id is at 1048; a
    // block of length 64 puts the next instance at 1104.
    const std::size_t blockAt = instanceAt + instance->ByteLength;
    const auto* counters = view.At<PERF_COUNTER_BLOCK>(blockAt);
    const auto* id = view.At<DWORD>(blockAt + idCounter->CounterOffset);
    if (!counters || !id || counters->ByteLength == 0) return {};
    if (*id == processId) return view.WideTextAt(instanceAt + instance->NameOffset);
    instanceAt = blockAt + counters->ByteLength;
  }
  return {};
}

std::string ModuleNameFromPerformanceData(std::uint32_t processId) {
  const long processIndex = CounterNameIndex("Process");
  const long idProcessIndex = CounterNameIndex("ID Process");
  if (processIndex == -1 || idProcessIndex == -1) return {};

  // The value name is the object's index in decimal, which limits the query to that object.
  const std::string objectName = std::to_string(processIndex);
  std::vector<BYTE> buffer(12000, 0);
  DWORD size = static_cast<DWORD>(buffer.size());
  LONG status;
  while ((status = RegQueryValueExA(HKEY_PERFORMANCE_DATA, objectName.c_str(), nullptr, nullptr, buffer.data(),
                                    &size)) == ERROR_MORE_DATA) {
    // The size reported for performance data need not be the size needed: keep growing.
    const std::size_t grown = (size > buffer.size() ? size : buffer.size()) + 1000;
    // From 12000 bytes, a reported size of 20000 leads to 21000, a smaller one to 13000.
    buffer.assign(grown, 0);
    // The failed call may have changed size, so it must state the new capacity before the next
    // try.
    size = static_cast<DWORD>(buffer.size());
  }
  std::wstring name;
  if (status == ERROR_SUCCESS)
    name = ProcessNameFromPerfData(buffer.data(), size, static_cast<std::uint32_t>(idProcessIndex), processId);
  // Querying this key opens it implicitly; closing it lets the system release what it loaded to
  // collect the data.
  RegCloseKey(HKEY_PERFORMANCE_DATA);
  return ModuleBaseName(NarrowText(name));
}
