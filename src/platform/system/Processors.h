#pragma once
// How many processors the process may run on.

namespace plat::system {

// The processors of the process's affinity mask (a container or `taskset` may leave it fewer
// than the machine has), or the machine's count when the mask cannot be read; at least 1.
unsigned UsableProcessorCount();

} // namespace plat::system
