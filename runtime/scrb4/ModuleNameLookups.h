#pragma once
// The two ways of naming the process behind a window id, one per platform family, and the
// pieces of the NT way that read the performance data.
#include <cstddef>
#include <cstdint>
#include <string>

// Windows 9x: the process snapshot of the kernel. Upper case, no directory, no extension.
std::string ModuleNameFromSnapshot(std::uint32_t processId);
// NT: the "Process" object of the registry's performance data. Upper case, no extension.
std::string ModuleNameFromPerformanceData(std::uint32_t processId);

// The index of an English counter name in the system's counter names; -1 when not found.
long CounterNameIndex(const char* name);
// The same over the "Counters" list itself: zero-terminated texts in pairs, index then
// name, ended by an empty text.
long CounterIndexFromList(const char* list, std::size_t size, const char* name);

// The name of the process instance with this id in the performance data of a "Process"
// object, found through the counter whose name index is idProcessIndex. Every instance but
// the last (the total over all processes) is compared. Empty when there is none or the
// data does not hold together.
std::wstring ProcessNameFromPerfData(const void* data, std::size_t size, std::uint32_t idProcessIndex,
                                     std::uint32_t processId);

// "C:\\Tools\\Bcx.exe" -> "BCX": upper case, the part after the last path separator,
// without its extension.
std::string ModuleBaseName(const std::string& path);
