#pragma once
// One entry of a compiled string table. The tables are generated at build time from the
// text files under resources/ (see tools/mkstrings.cpp), sorted by number.

#include <cstddef>

namespace plat::ui {

struct StringEntry {
    int id;
    const char* text; // UTF-8
};

} // namespace plat::ui
