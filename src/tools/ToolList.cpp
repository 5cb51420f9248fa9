/*
 * Keeps the tools in two parallel vectors, pointers and numbers, filled by Register and searched
 * by FindTool. Each look-up first runs the maker set through SetToolMaker, which is what brings
 * the tools into being. The list does not own them.
 */
#include "tools/ToolList.h"

#include <cstddef>

StartToolOptions ToolOptions;

namespace ToolList {

namespace {

std::vector<STool*>& RegisteredTools()
{
    static std::vector<STool*> tools;
    return tools;
}

std::vector<int32_t>& RegisteredIds()
{
    static std::vector<int32_t> ids;
    return ids;
}

// A static inside a function, so it exists even when the factory sets it before this file's own
// globals are initialised.
ToolMaker& Maker()
{
    static ToolMaker maker = nullptr;
    return maker;
}

void EnsureTools()
{
    // A tool constructor may look up other tools while the set is being made. Without this flag
    // the maker would enter its own unfinished static, which is undefined behaviour.
    static bool making = false;
    if (making)
        return;
    making = true;
    if (ToolMaker maker = Maker())
        maker();
    making = false;
}

} // namespace

const std::vector<int32_t>& ToolIds()
{
    static const std::vector<int32_t> ids = {41, 1,  2,  3,  32, 4,  47, 5,  6,  7,  8,  9,  10, 11, 12,
                                             14, 13, 15, 16, 19, 20, 0,  51, 38, 27, 28, 29, 30, 31, 17,
                                             18, 40, 21, 22, 23, 26, 24, 25, 33, 34, 35, 36, 37, 39, 42,
                                             43, 44, 45, 46, 48, 49, 50, 52, 53, 54, 55, 56};
    return ids;
}

const std::vector<STool*>& Tools()
{
    EnsureTools();
    return RegisteredTools();
}

STool* FindTool(int32_t id)
{
    const std::vector<STool*>& tools = Tools();
    const std::vector<int32_t>& ids = RegisteredIds();
    for (size_t i = 0; i < tools.size(); ++i)
        if (ids[i] == id)
            return tools[i];
    return nullptr;
}

void Register(STool* tool, int32_t id)
{
    RegisteredTools().push_back(tool);
    RegisteredIds().push_back(id);
}

void Unregister(STool* tool)
{
    auto& tools = RegisteredTools();
    auto& ids = RegisteredIds();
    // Walks backwards so that erasing does not shift entries still to be visited, and erases from
    // both vectors to keep the indexes matched.
    for (size_t i = tools.size(); i-- > 0;) {
        if (tools[i] == tool) {
            tools.erase(tools.begin() + static_cast<std::ptrdiff_t>(i));
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SetToolMaker(ToolMaker maker)
{
    Maker() = maker;
}

} // namespace ToolList
