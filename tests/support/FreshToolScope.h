#pragma once
// A mouse tool made anew for a scope. The program makes each tool once and keeps it until exit,
// with what its user last set (the shadow tool keeps its offset): a test that starts from a
// tool's first state, or changes it, works on a new tool of the same number put in the program
// tool's place in ToolList, so that the view's commands, the tool's pages and the tests all find
// the new one. The program's tool comes back in its place at the end, as it was.

#include "settings/ModelSettings.h"
#include "tools/STool.h"
#include "tools/ToolList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

template <class Tool> class ScopedFreshTool {
public:
    explicit ScopedFreshTool(int32_t id)
    {
        const std::vector<STool*> tools = ToolList::Tools();
        const auto at = std::find_if(tools.begin(), tools.end(),
                                     [id](const STool* tool) { return tool->GetToolId() == id; });
        EXPECT_NE(at, tools.end()) << "no tool " << id;
        if (at == tools.end())
            return;
        original_ = *at;
        following_.assign(at + 1, tools.end());
        Unlist();
        ToolList::Unregister(original_);
        // A tool's constructor sets the pen of new shapes: the scope changes no setting.
        const ModelSettings settings = EditSettings();
        fresh_ = std::make_unique<Tool>(id);
        EditSettings() = settings;
        Relist();
    }
    ~ScopedFreshTool()
    {
        if (!original_)
            return;
        Unlist();
        fresh_.reset();
        ToolList::Register(original_, original_->GetToolId());
        Relist();
    }
    ScopedFreshTool(const ScopedFreshTool&) = delete;
    ScopedFreshTool& operator=(const ScopedFreshTool&) = delete;

    Tool* get() const { return fresh_.get(); }
    Tool* operator->() const { return fresh_.get(); }

private:
    void Unlist()
    {
        for (STool* tool : following_)
            ToolList::Unregister(tool);
    }
    void Relist()
    {
        for (STool* tool : following_)
            ToolList::Register(tool, tool->GetToolId());
    }

    STool* original_ = nullptr;
    std::vector<STool*> following_;
    std::unique_ptr<Tool> fresh_;
};
