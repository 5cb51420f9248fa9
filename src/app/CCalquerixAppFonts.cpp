// The installed fonts and the font substitutions of the application object.

#include "app/CCalquerixApp.h"

#include "app/ProgramFolders.h"
#include "geometry/FileUtil.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using plat::fontservice::EnumRecord;

namespace {

// Names compare in the code page of the font records, letters without regard to case.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <std::size_t N> std::string_view FieldText(const char (&field)[N])
{
    return std::string_view(field, strnlen(field, N));
}

std::vector<FontEntry> WesternFaces()
{
    std::vector<FontEntry> faces = plat::fontservice::EnumerateFaces();
    std::erase_if(faces,
                  [](const FontEntry& f) { return f.logFont.charSet != plat::fontservice::charset::Ansi; });
    return faces;
}

// The bytes of the font record compared when a stored record is matched: every field from the
// height up to the pitch and family, and the first n characters of the face name.
bool SameRecord(const plat::gdi::FontRecord& a, const plat::gdi::FontRecord& b, std::size_t nameLength)
{
    return std::memcmp(&a, &b, offsetof(plat::gdi::FontRecord, faceName) + nameLength) == 0;
}

// Whether a stored record names an installed style. The record's size, character set,
// precisions, quality and decorations are not the style's to decide; its italic flag only
// when both are italic. By full name, the style's full name stands in its face name and the
// weight is the record's own.
bool MatchesStyle(const plat::gdi::FontRecord& font, const FontEntry& style, std::size_t nameLength,
                  bool byFullName)
{
    // Most styles differ from the record in the first letter of the name compared: that
    // settles them before the record is built.
    if (nameLength > 0 && font.faceName[0] != (byFullName ? style.fullName[0] : style.logFont.faceName[0]))
        return false;
    plat::gdi::FontRecord candidate = style.logFont;
    candidate.height = font.height;
    candidate.width = font.width;
    candidate.charSet = font.charSet;
    candidate.quality = font.quality;
    candidate.outPrecision = font.outPrecision;
    candidate.clipPrecision = font.clipPrecision;
    candidate.strikeOut = font.strikeOut;
    candidate.underline = font.underline;
    if (font.italic && style.logFont.italic)
        candidate.italic = font.italic;
    if (!byFullName)
        return SameRecord(font, candidate, nameLength);
    const std::string_view fullName = FieldText(style.fullName);
    if (fullName.size() >= 34 || fullName == FieldText(candidate.faceName))
        return false;
    // Cut to the face-name field; only the first nameLength bytes are compared.
    std::memset(candidate.faceName, 0, sizeof candidate.faceName);
    std::memcpy(candidate.faceName, fullName.data(), std::min(fullName.size(), sizeof candidate.faceName));
    candidate.weight = font.weight;
    return SameRecord(font, candidate, nameLength);
}

} // namespace

CCalquerixApp& TheApp()
{
    static CCalquerixApp app;
    return app;
}

int CCalquerixApp::EnumerateFonts(int mode)
{
    installedFonts = mode == 0 ? plat::fontservice::EnumerateFamilies() : WesternFaces();
    return static_cast<int>(installedFonts.size());
}

int CCalquerixApp::EnumerateFontFamily(const std::string& family, std::vector<FontEntry>& target) const
{
    target.clear();
    if (family.empty()) {
        target = WesternFaces();
    } else {
        std::string name = plat::text::Utf8ToCp1252(family);
        if (name.size() > 31)
            name.resize(31);
        target = plat::fontservice::EnumerateStyles(name);
    }
    return static_cast<int>(target.size());
}

void CCalquerixApp::CopyInstalledFonts(std::vector<FontEntry>& target) const
{
    target = installedFonts;
}

int CCalquerixApp::GetFontEntry(int index, FontEntry& entry) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= installedFonts.size())
        return 0;
    entry = installedFonts[static_cast<std::size_t>(index)];
    return 1;
}

const std::vector<std::vector<FontEntry>>& CCalquerixApp::StylesOfInstalledFonts()
{
    // An empty list may hold no storage at all, and memcmp takes no null pointer.
    const bool same = indexedFonts_.size() == installedFonts.size() &&
                      (installedFonts.empty() || std::memcmp(indexedFonts_.data(), installedFonts.data(),
                                                             installedFonts.size() * sizeof(FontEntry)) == 0);
    if (!same) {
        indexedFonts_ = installedFonts;
        stylesOfInstalledFonts_.clear();
        for (const FontEntry& entry : installedFonts) {
            std::vector<FontEntry> styles;
            EnumerateFontFamily(plat::text::Cp1252ToUtf8(FieldText(entry.logFont.faceName)), styles);
            stylesOfInstalledFonts_.push_back(std::move(styles));
        }
    }
    return stylesOfInstalledFonts_;
}

int CCalquerixApp::FindMatchingFont(const plat::gdi::FontRecord& font, FontEntry& entry)
{
    if (suppressFontMatching)
        return 1;
    const std::size_t nameLength = strnlen(font.faceName, sizeof font.faceName);
    const std::vector<std::vector<FontEntry>>& families = StylesOfInstalledFonts();
    for (const std::vector<FontEntry>& styles : families) {
        // The styles come sorted by name, bold before regular. A style's full name begins
        // with the family name and the full-name test takes the record's weight, so every
        // style of the family is tried as it stands before any is tried by its full name:
        // otherwise a regular record would be named after the bold style.
        for (const bool byFullName : {false, true}) {
            for (const FontEntry& style : styles) {
                if (MatchesStyle(font, style, nameLength, byFullName)) {
                    entry = style;
                    return 1;
                }
            }
        }
    }
    if (installedFonts.empty())
        return 0;
    // Not installed: the face the font service substitutes (fontconfig knows the faces made to
    // the metrics of the common Windows ones), when it is one of the list's families.
    if (const auto match = plat::fontservice::MatchFont(font)) {
        for (const std::vector<FontEntry>& styles : families)
            for (const FontEntry& style : styles)
                if (FieldText(style.fullName) == FieldText(match->face.fullName)) {
                    entry = style;
                    return 0;
                }
    }
    entry = installedFonts.front();
    return 0;
}

int CCalquerixApp::FindFontByFullName(const std::string& fullName, FontEntry& entry)
{
    const std::string name = plat::text::Utf8ToCp1252(fullName);
    for (const std::vector<FontEntry>& styles : StylesOfInstalledFonts())
        for (const FontEntry& style : styles)
            if (EqualNoCase(FieldText(style.fullName), name)) {
                entry = style;
                return 1;
            }
    if (!installedFonts.empty())
        entry = installedFonts.front();
    return 0;
}

int CCalquerixApp::ResolveFontChange(const std::string& name, FontEntry& font)
{
    const std::string asked = plat::text::Utf8ToCp1252(name);
    for (const SPoliceChange& change : fontChanges)
        if (EqualNoCase(plat::text::Utf8ToCp1252(change.name), asked)) {
            font = change.font;
            return 0;
        }
    fontChanges.push_back({name, font});
    return 1;
}

void CCalquerixApp::RemoveTemporaryFonts()
{
    if (CurrentProgramFolders().StrokeFontFolder.empty() ||
        !EnsureDirectoryExists(CurrentProgramFolders().StrokeFontFolder))
        return;
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& file :
         fs::directory_iterator(CurrentProgramFolders().StrokeFontFolder, error)) {
        // Only plain files of the folder itself; a link is not followed.
        if (!file.is_regular_file(error) || file.is_symlink(error))
            continue;
        const std::string name = file.path().filename().string();
        const std::string lower = [&] {
            std::string l = name;
            for (char& c : l)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return l;
        }();
        if (lower.size() >= 8 && lower.starts_with("wvex") && lower.ends_with(".ttf"))
            leftovers.push_back(file.path());
    }
    for (const fs::path& font : leftovers) {
        std::string resource = font.filename().string();
        resource.resize(resource.size() - 3);
        resource += "fot";
        fs::remove(font, error);
        const fs::path resourcePath = font.parent_path() / resource;
        if (!fs::is_symlink(resourcePath, error) && fs::is_regular_file(resourcePath, error))
            fs::remove(resourcePath, error);
    }
}
