#pragma once
// Where a gradient painted its bands: the span of the band lines drawn after the glyph outline
// became the clip and before it was stroked.

#include "geometry/GeoTypes.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

inline std::optional<IRect> GradientBandSpan(const plat::gdi::RecordingDC& dc)
{
    std::optional<IRect> span;
    bool clipped = false;
    for (const plat::gdi::RecordingDC::Call& call : dc.Calls()) {
        if (call.name == "SelectClipPath")
            clipped = true;
        else if (call.name == "StrokePath")
            clipped = false;
        if (!clipped || (call.name != "MoveTo" && call.name != "LineTo"))
            continue;
        int x = 0, y = 0;
        if (std::sscanf(call.arguments.c_str(), "%d,%d", &x, &y) != 2)
            continue;
        if (!span)
            span = IRect{x, y, x, y};
        span = IRect{std::min(span->left, x), std::min(span->top, y), std::max(span->right, x),
                     std::max(span->bottom, y)};
    }
    return span;
}

// The bands run from the top of `fill` to its bottom and reach across it to within a band or
// two of each side (each band line is drawn through the middle of its band).
inline void ExpectGradientFills(const plat::gdi::RecordingDC& dc, const IRect& fill,
                                const std::string& what = {})
{
    const std::optional<IRect> span = GradientBandSpan(dc);
    ASSERT_TRUE(span.has_value()) << what << ": no band painted through the clip";
    EXPECT_GE(span->left, fill.left) << what;
    EXPECT_LE(span->left, fill.left + 3) << what;
    EXPECT_EQ(span->top, fill.top) << what;
    EXPECT_EQ(span->bottom, fill.bottom) << what;
    EXPECT_LE(span->right, fill.right) << what;
    EXPECT_GE(span->right, fill.right - 3) << what;
}
