// The kit's display mode.

#include "platform/imaging/DisplayMode.h"

#include <atomic>

namespace plat::imaging {

namespace {

std::atomic<uint32_t> Mode{0};

} // namespace

uint32_t SetDisplayMode(uint32_t mask, uint32_t values)
{
    uint32_t before = Mode.load();
    while (!Mode.compare_exchange_weak(before, (before & ~mask) | (values & mask))) {
    }
    return before;
}

uint32_t GetDisplayMode()
{
    return Mode.load();
}

} // namespace plat::imaging
