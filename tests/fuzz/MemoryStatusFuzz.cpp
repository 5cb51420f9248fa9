// The system's memory status as the memory report reads it: the text of /proc/meminfo and of
// the process's status file.

#include "app/MemoryStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The first half stands for /proc/meminfo, the rest for the process's status.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MemoryStatus status = ParseMemoryStatus(text.substr(0, size / 2), text.substr(size / 2));
    if (status.memoryLoad > 100 || status.availableVirtual > status.totalVirtual)
        __builtin_trap();
    return 0;
}
