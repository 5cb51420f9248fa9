#pragma once
// The program's names for the shared point and rectangle types. Document coordinates are
// int32_t in 1/10000 inch with y growing upward.

#include "platform/Types.h"

#include <vector>

using IPoint = plat::Point;
using DPoint = plat::PointD;
using ISize = plat::Size;
using IRect = plat::Rect;

// The growable point list: functions that produce points append to the list they are
// given and never clear it first.
using PointList = std::vector<IPoint>;
using PointListD = std::vector<DPoint>;
