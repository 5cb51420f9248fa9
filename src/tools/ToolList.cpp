#include "tools/ToolList.h"

#include <algorithm>

StartToolOptions ToolOptions;

namespace ToolList {

const std::vector<int32_t>& ToolIds()
{
    static const std::vector<int32_t> ids = {41, 1,  2,  3,  32, 4,  47, 5,  6,  7,  8,  9,  10, 11, 12,
                                             14, 13, 15, 16, 19, 20, 0,  51, 38, 27, 28, 29, 30, 31, 17,
                                             18, 40, 21, 22, 23, 26, 24, 25, 33, 34, 35, 36, 37, 39, 42,
                                             43, 44, 45, 46, 48, 49, 50, 52, 53, 54, 55, 56};
    return ids;
}

bool FindTool(int32_t id)
{
    const auto& ids = ToolIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace ToolList
