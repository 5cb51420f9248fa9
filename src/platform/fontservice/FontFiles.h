#pragma once
// Font files as whole files: finding the file of an installed font, reading its licence's
// embedding permission, listing the installed fonts by full name, and making a font that
// arrives inside a document usable by this process alone. Fonts from documents are never
// installed for the system or written to disk: their bytes stay in memory.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::fontservice {

// The file of the installed face the font service resolves the record to (family or full
// name, weight, italic), or an empty string when no installed face has that family: a
// substitute of another family does not count, nor does a private font (it has no file).
// Only TrueType and OpenType files are answered.
std::string FindFontFile(const gdi::FontRecord& font);
// The bytes of the face the record resolves to, as a document carries it: the installed
// file, or the font that came with a document when that is the face in use. Nothing when no
// face has that family (a substitute does not count) or the file cannot be read.
std::optional<std::vector<uint8_t>> ReadFontData(const gdi::FontRecord& font);

// Whether the embedding permission of the font's licence lets a document carry the font:
// false only for a font whose OS/2 table allows no embedding at all (restricted licence).
// A file without that table (or one that cannot be parsed) counts as allowed.
bool AllowsEmbedding(const std::vector<uint8_t>& fontFile);

// Whether the bytes start like a TrueType or OpenType font file or collection.
bool IsSfntFile(const std::vector<uint8_t>& bytes);

// The full names ("DejaVu Sans Bold") of every installed face, as the font service lists
// them, and the names of the private fonts.
std::vector<std::string> InstalledFontFullNames();

// Makes a font file that came with a document usable by this process only. `name` is the
// font's full name as the document gives it. False when the bytes are not a usable font; a
// name already added is not added again (true).
bool AddPrivateFont(const std::string& name, const std::vector<uint8_t>& fontFile);
// The bytes of a private font by name (case ignored), or null.
const std::vector<uint8_t>* FindPrivateFont(const std::string& name);
// Names of the private fonts in the order they were added.
std::vector<std::string> PrivateFontNames();
// How many private fonts were added.
std::size_t PrivateFontCount();

} // namespace plat::fontservice
