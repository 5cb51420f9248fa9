#pragma once
// The fixtures of the text line caret and editing tests, shared by the element tests and the
// view's: text lines in the shipped stroke font, and what moving the caret or typing changes of
// the program's current style given back after each test.

#include "elements/TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class Caret : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text, int32_t x = 0, int32_t y = 0)
    {
        return StrokeLine(folder, text, 1.0, x, y);
    }
    static IPoint Origin(const CCaractere& c)
    {
        return {static_cast<int32_t>(c.m_matrix.m02), static_cast<int32_t>(c.m_matrix.m12)};
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};

private:
    // Moving the caret makes the style of the character under it the program's current pen,
    // fill and text font: each test gives them back.
    ScopedSettings settings_;
    ScopedTextSettings text_;
};

class Editing : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text, int32_t x = 500, int32_t y = 700)
    {
        return StrokeLine(folder, text, 1.0, x, y);
    }
    static std::vector<std::pair<long, long>> Origins(const ETextLine& line)
    {
        std::vector<std::pair<long, long>> origins;
        for (const CCaractere& c : line.m_chars)
            origins.emplace_back(std::lround(c.m_matrix.m02), std::lround(c.m_matrix.m12));
        return origins;
    }
    static int EndCharacters(const ETextLine& line)
    {
        int count = 0;
        for (const CCaractere& c : line.m_chars)
            count += c.m_code == 1;
        return count;
    }

    // These cases insert at the caret; the toggle starts off.
    void SetUp() override { text_->TextInsertToggle = true; }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    ScopedTextSettings text_;
};

} // namespace
