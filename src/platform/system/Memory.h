#pragma once
// How much physical memory the process can still take.

#include <cstdint>

namespace plat::system {

// Bytes of physical memory available to new allocations without swapping: MemAvailable of
// /proc/meminfo, or the free pages the C library reports when the kernel does not give that
// line. When neither can be read the answer is UINT64_MAX: an unknown amount never holds
// the program back.
uint64_t AvailableMemoryBytes();

// Replaces the query behind AvailableMemoryBytes() (null: back to the system's). Tests use it
// to play low memory. Returns the query it replaces.
using MemoryQuery = uint64_t (*)();
MemoryQuery SetAvailableMemoryQuery(MemoryQuery query);

} // namespace plat::system
