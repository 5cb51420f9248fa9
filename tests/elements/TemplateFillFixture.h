#pragma once
// Template placeholders outside the template edit mode, and the calls a drawing made.

#include "elements/CTemplate.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Placeholders are tested outside the template edit mode unless a test says otherwise.
class TemplateFill : public ::testing::Test {
protected:
    void SetUp() override { settings_->TemplateEditMode = 0; }

    // A placeholder over (0, 0)-(size, size) document units.
    static std::unique_ptr<CTemplate> Placeholder(int32_t type, int32_t size = 300)
    {
        auto placeholder = std::make_unique<CTemplate>(0.0, 0.0, size / 10000.0, size / 10000.0);
        placeholder->m_type = type;
        placeholder->m_textStyle.fontSize = 10;
        std::strncpy(placeholder->m_textStyle.logFont.faceName, "Liberation Sans", 31);
        placeholder->m_textStyle.faceName = "Liberation Sans";
        return placeholder;
    }

    static std::vector<std::string> Calls(const plat::gdi::RecordingDC& dc, const char* name)
    {
        std::vector<std::string> out;
        for (const auto& call : dc.CallsNamed(name))
            out.push_back(call.arguments);
        return out;
    }

private:
    ScopedSettings settings_;
};

} // namespace
