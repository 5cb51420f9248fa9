#pragma once
// The presentation background of one logo of the open group, as the logo library keeps it
// (CDlgNewLogo::Def_BackGround) and the background sheet edits it: fifteen words, word 0 set once
// a background was chosen, words 1 to 14 the sheet's values.

#include <cstdint>

struct LogoBackground {
    int32_t values[15] = {0, 1002, 0xFFFFFF, 0, 256, 1000, 150, 10, 1, 1, 0, 0xFFFFFF, 1, 128, 0xCC0020};
};
