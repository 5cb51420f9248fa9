#pragma once
// The font signature library made on this machine: one entry per installed face, named after
// its font file, holding its sample letters converted as the font finder converts a letter
// drawn in that font. The font finder makes it when the stroke-font folder has none, only an
// empty one, or one older than the newest installed font file.

#include "platform/fontservice/FontService.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The faces a library is made from: every installed face (fontconfig's list), unless a caller
// puts another list in its place.
std::function<std::vector<plat::fontservice::EnumRecord>()>& FontLibraryFaces();

// Whether the library at the path must be made (again): it is missing, holds no entry, or is
// older than one of the faces' font files.
bool FontLibraryIsStale(const std::string& path, const std::vector<plat::fontservice::EnumRecord>& faces);

// Makes the library from the faces, a face whose file another face already gave counted once.
// `step` is told, before each face, how many faces are done and how many there are; false
// from it stops the work and nothing is written. Returns the number of fonts written, or -1
// when stopped or when the file cannot be written (the old library then stays as it was).
int32_t BuildFontLibrary(const std::string& path, const std::vector<plat::fontservice::EnumRecord>& faces,
                         const std::function<bool(int32_t done, int32_t total)>& step = {});
