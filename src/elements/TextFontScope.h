#pragma once
// The program-wide text font and height replaced by an element's own while it builds a text
// line from them, and put back however the building ends: the text line takes its style from
// the current text font, which the user's next text must still find as it was.

#include "fonts/CurrentTextFont.h"

#include <cstdint>
#include <string>

class TextFontScope {
public:
    TextFontScope(int32_t kind, const std::string& name, const plat::gdi::FontRecord& font, double height)
        : font_(CurrentTextFont), height_(CurrentTextStyle.height)
    {
        CurrentTextFont.kind = kind;
        CurrentTextFont.name = name;
        CurrentTextFont.record = font;
        CurrentTextStyle.height = height;
    }
    ~TextFontScope()
    {
        CurrentTextFont = font_;
        CurrentTextStyle.height = height_;
    }
    TextFontScope(const TextFontScope&) = delete;
    TextFontScope& operator=(const TextFontScope&) = delete;

private:
    TextFontChoice font_;
    double height_;
};
