#pragma once
// Putting a rewritten stroke font in place of the old one. A font is a pair of files that
// must stay in step: a font file whose glyphs moved is unreadable with its old index, so the
// pair is replaced as a whole or not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strokefont {

// Appends a 16-bit word (the low bits of the value) or a 32-bit word, little-endian.
void PutInt16(std::vector<uint8_t>& out, int32_t value);
void PutInt32(std::vector<uint8_t>& out, int32_t value);

// The whole file, or nothing when it is not a regular file or cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Writes the bytes to a new file at `path` (created or emptied), flushed to the disk. False,
// with nothing left at `path`, when the file cannot be created or written in full.
bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Renames the complete new files `newFont` and `newIndex` over `font` and `index` (same
// folder). When either rename fails, the old font file and index are left (or put back) as
// they were, the new files are removed and the answer is false.
bool InstallFontFiles(const std::string& newFont, const std::string& newIndex, const std::string& font,
                      const std::string& index);

} // namespace strokefont
