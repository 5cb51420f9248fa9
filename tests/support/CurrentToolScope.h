#pragma once
// The mouse tool in use as the model sees it (DocumentHost::CurrentTool), kept for a scope: it is
// given back at the end, whatever was set in between (`DocumentHost::Get().SetCurrentTool(...)`).
// The tool numbers are those of generated/ToolIds.h.

#include "elements/DocumentHost.h"

#include <cstdint>

class ScopedCurrentTool {
public:
    ScopedCurrentTool() : previous_(DocumentHost::Get().CurrentTool()) {}
    // Keeps the tool in use and puts `toolId` in use.
    explicit ScopedCurrentTool(int32_t toolId) : ScopedCurrentTool() { DocumentHost::Get().SetCurrentTool(toolId); }
    ~ScopedCurrentTool() { DocumentHost::Get().SetCurrentTool(previous_); }
    ScopedCurrentTool(const ScopedCurrentTool&) = delete;
    ScopedCurrentTool& operator=(const ScopedCurrentTool&) = delete;

private:
    int32_t previous_;
};
