#pragma once
// The palette file (.pal): the one reader and writer of the format, shared by the colour
// library and the palette panel's start-up loader.
//
// New form: int32 minus the entry count, int32 flag, the entries (uint32 colour, name and
// group strings), then the screen-to-print colour map (count, pairs). Old form: int32 count
// (zero or positive), then the entries only. An empty palette is written with a first field
// of 0, which readers take as an old-form file and stop there.

#include "colours/elements/PalInfo.h"

#include <cstdint>
#include <map>
#include <vector>

namespace plat {
class Archive;
}

// Appends the file's entries (swatch empty, reserved 0) and adds its colour pairs to
// `printColours`, a later pair replacing an earlier one for the same colour. A count larger
// than the bytes left can hold, a file that ends early or a bad string throws
// plat::ArchiveException; the entries read before the fault stay appended.
void ReadPaletteFile(plat::Archive& archive, std::vector<PalInfo>& entries,
                     std::map<uint32_t, uint32_t>& printColours);

// Writes the new form (an empty list: a first field of 0, then the flag and the map).
void WritePaletteFile(plat::Archive& archive, const std::vector<PalInfo>& entries, int32_t flag,
                      const std::map<uint32_t, uint32_t>& printColours);
