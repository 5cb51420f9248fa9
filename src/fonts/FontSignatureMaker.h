#pragma once
// The signature of an installed font: its sample letters converted to outlines as a letter
// typed in that font and converted to paths in a drawing, normalised as the font finder
// normalises the user's letter.

#include "fonts/FontSignatureWriter.h"

#include <memory>
#include <string>
#include <vector>

class EPath;
namespace plat::gdi {
struct FontRecord;
}

// The outline paths of one character typed in the font (the record's face name is its family).
std::vector<std::unique_ptr<EPath>> CharacterOutlinePaths(const plat::gdi::FontRecord& font, char character);
// Every sample letter of the font; the entry is named `name`. False when no letter has an outline.
bool MakeFontSignature(const plat::gdi::FontRecord& font, const std::string& name, FontSignature& signature);
