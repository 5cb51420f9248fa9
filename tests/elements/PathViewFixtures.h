#pragma once
// A view stand-in for the path's drawing and hit tests, small paths with a given pen and
// brush, and the program-wide switches that drawing reads, restored after each test.

#include "PathFixtures.h"
#include "support/CurrentToolScope.h"

#include "elements/DocumentHost.h"
#include "generated/ToolIds.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"

#include <memory>
#include <string>
#include <vector>

// A view of `scale` document units per pixel, origin at (0, 0), of the given client size.
inline std::unique_ptr<FixedViewMapping> MakeView(double scale, int32_t width = 640, int32_t height = 480)
{
    return std::make_unique<FixedViewMapping>(scale, width, height);
}

inline void SetPenBrush(EPath& path, uint32_t penStyle, int32_t penWidth, plat::gdi::Color penColour,
                        uint32_t brushStyle, plat::gdi::Color brushColour = 0)
{
    path.m_pen = {penStyle, penWidth, 0, penColour};
    path.m_brush = {brushStyle, brushColour, 0};
}

// The calls of a recording context whose names start with the prefix.
inline std::vector<std::string> CallsStartingWith(const plat::gdi::RecordingDC& dc, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& call : dc.Calls())
        if (call.name.rfind(prefix, 0) == 0)
            out.push_back(call.Text());
    return out;
}

class PathViewSettings : public PathSettings {
protected:
    void SetUp() override
    {
        PathSettings::SetUp();
        DocumentHost::Get().SetCurrentTool(tool::Selection);
        settings_->pointTolerance = 3;
        settings_->AntialiasFlag = true;
    }

private:
    ScopedCurrentTool tool_;
    ScopedSettings settings_;
};

// The drawing settings with a view of 10 document units per pixel as the program's active view
// (previews draw through the active view); the view before is active again afterwards.
class ActiveViewSettings : public PathViewSettings {
protected:
    void SetUp() override
    {
        PathViewSettings::SetUp();
        previousView_ = ActiveViewMapping();
        SetActiveViewMapping(view.get());
    }
    void TearDown() override
    {
        SetActiveViewMapping(previousView_);
        PathViewSettings::TearDown();
    }
    std::unique_ptr<FixedViewMapping> view = MakeView(10.0);

private:
    ViewMapping* previousView_ = nullptr;
};
