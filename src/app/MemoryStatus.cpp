#include "app/MemoryStatus.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The user part of a 64-bit process's address space on Linux: 128 TiB.
constexpr uint64_t UserAddressSpace = uint64_t{1} << 47;

// The value of "Name:   1234 kB" in bytes; 0 when the line is not there or is damaged.
uint64_t KilobytesOf(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, name.size() + 1, name + ":") != 0)
            continue;
        const char* start = line.c_str() + name.size() + 1;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(start, &end, 10);
        if (end == start || value > UINT64_MAX / 1024)
            return 0;
        return static_cast<uint64_t>(value) * 1024;
    }
    return 0;
}

std::string ReadText(const char* path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

MemoryStatus ParseMemoryStatus(const std::string& meminfo, const std::string& processStatus)
{
    MemoryStatus status;
    const uint64_t total = KilobytesOf(meminfo, "MemTotal");
    uint64_t available = KilobytesOf(meminfo, "MemAvailable");
    if (available == 0)
        available = KilobytesOf(meminfo, "MemFree");
    status.availablePhysical = available;
    status.totalPageFile = KilobytesOf(meminfo, "SwapTotal");
    status.availablePageFile = KilobytesOf(meminfo, "SwapFree");
    status.totalVirtual = UserAddressSpace;
    const uint64_t used = KilobytesOf(processStatus, "VmSize");
    status.availableVirtual = used < UserAddressSpace ? UserAddressSpace - used : 0;
    if (total > 0 && available <= total)
        status.memoryLoad = static_cast<uint32_t>(static_cast<long double>(total - available) * 100 /
                                                  static_cast<long double>(total));
    return status;
}

MemoryStatus ReadMemoryStatus()
{
    return ParseMemoryStatus(ReadText("/proc/meminfo"), ReadText("/proc/self/status"));
}
