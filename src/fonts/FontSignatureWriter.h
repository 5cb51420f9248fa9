#pragma once
// Writing font signature libraries: the entry of one font (its description and the outlines of
// its sample letters) and the library file that holds the entries. The program only reads
// libraries; the library maker and the tests write them with these.

#include "fonts/SignaturePath.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FontSignature {
    std::string description;
    // By letter number (the position of the character in the sample set); missing letters are
    // stored without paths.
    std::vector<SignatureLetter> letters;
};

// The description text: "Police=", "Revendeur=", "Web=" and "Prix=$" pairs, empty values left out.
std::string FontDescription(const std::string& font, const std::string& seller = "",
                            const std::string& web = "", const std::string& price = "");
std::vector<uint8_t> EncodeFontEntry(const FontSignature& font);
// The library: kind byte '1', the entry count, the offset table and the entries back to back.
std::vector<uint8_t> EncodeFontLibrary(const std::vector<std::vector<uint8_t>>& entries);
// Writes the bytes beside the path first, then puts them in its place; false when that fails.
bool WriteFontLibrary(const std::string& path, const std::vector<uint8_t>& bytes);
