#include "tools/SToolPointEdits.h"

std::unique_ptr<STool> MakePointEditTool(int32_t)
{
    return nullptr;
}
