#pragma once
// Checked element access for the program's arrays: an index out of range raises
// plat::InvalidArgException, which the command that started the work catches and shows.

#include "platform/Errors.h"

#include <cstddef>
#include <string>

namespace plat {

template <typename Container>
auto At(Container& c, std::ptrdiff_t index) -> decltype(c[0])
{
    if (index < 0 || static_cast<std::size_t>(index) >= c.size())
        throw InvalidArgException("index " + std::to_string(index) + " out of range (size " +
                                  std::to_string(c.size()) + ")");
    return c[static_cast<std::size_t>(index)];
}

} // namespace plat
