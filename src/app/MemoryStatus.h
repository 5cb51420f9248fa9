#pragma once
// What the memory report shows: physical memory, the swap area standing for the page file,
// the process's address space and the share of memory in use.

#include <cstdint>
#include <string>

struct MemoryStatus {
    uint64_t availablePhysical = 0;
    uint64_t totalPageFile = 0;
    uint64_t availablePageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availableVirtual = 0;
    uint32_t memoryLoad = 0; // percent of physical memory in use
};

// The status from the text of /proc/meminfo and the process's own status file (VmSize);
// lines it does not know or cannot read leave their values 0.
MemoryStatus ParseMemoryStatus(const std::string& meminfo, const std::string& processStatus);
// The status of this machine and process now.
MemoryStatus ReadMemoryStatus();
