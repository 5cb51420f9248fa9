#include "platform/system/Memory.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace plat::system {

namespace {

std::atomic<MemoryQuery> installedQuery{nullptr};

// The "MemAvailable:" line of /proc/meminfo, in bytes; false when there is none.
bool ReadMemAvailable(uint64_t& bytes)
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kibibytes = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kibibytes) == 1) {
            // Saturate rather than wrap: a wrapped value would read as nearly no memory.
            const uint64_t limit = std::numeric_limits<uint64_t>::max() / 1024;
            bytes = kibibytes > limit ? std::numeric_limits<uint64_t>::max() : kibibytes * 1024;
            found = true;
            break;
        }
    }
    std::fclose(file);
    return found;
}

uint64_t SystemAvailableMemory()
{
    uint64_t bytes = 0;
    if (ReadMemAvailable(bytes))
        return bytes;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages < 0 || pageSize <= 0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

} // namespace

uint64_t AvailableMemoryBytes()
{
    const MemoryQuery query = installedQuery.load();
    return query ? query() : SystemAvailableMemory();
}

MemoryQuery SetAvailableMemoryQuery(MemoryQuery query)
{
    return installedQuery.exchange(query);
}

} // namespace plat::system
