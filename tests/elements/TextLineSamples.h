#pragma once
// Text lines set in the shipped Helvetica stroke font, the font most text line tests measure
// against: at a height of 1.0 inch a character unit is a document unit.

#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"

#include <memory>
#include <string>

// `text` `height` inches high, its first baseline starting at (x, y); `folder` holds the
// shipped stroke fonts.
inline std::unique_ptr<ETextLine> StrokeLine(const StrokeFontFolderScope& folder, const std::string& text,
                                             double height, int32_t x, int32_t y)
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, height, x, y, nullptr, nullptr, folder.path + "/HELVE.VEX", 0, {}, 1);
    return line;
}
