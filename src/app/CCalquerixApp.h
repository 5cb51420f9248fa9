#pragma once
// The application object: what the whole program shares while it runs. This part holds the
// list of installed TrueType fonts, the font lookups that text needs, and the substitutions
// made for fonts that documents ask for and this machine lacks, so that the user is told
// once per missing name.

#include "platform/fontservice/FontService.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// A font as the font lists keep it: the 60-byte font record followed by the full name, the
// style and the script (188 bytes, copied whole).
using FontEntry = plat::fontservice::EnumRecord;

class CCalquerixApp {
public:
    // One remembered substitution: the font name a document asked for and the installed font
    // that replaces it for the rest of the run.
    struct SPoliceChange {
        std::string name; // UTF-8
        FontEntry font;
    };

    // The installed fonts, one entry per full name, sorted by full name (byte order).
    std::vector<FontEntry> installedFonts;
    // Substitutions in the order of first use; never written to a file.
    std::vector<SPoliceChange> fontChanges;
    // While set (a logo group is being read), FindMatchingFont reports a match at once.
    int32_t suppressFontMatching = 0;

    // Refills installedFonts and returns its count: mode 0 lists each family once (its regular
    // face), any other mode every face of every family in the Western character set.
    int EnumerateFonts(int mode);
    // Empties target and fills it with the faces of the family (UTF-8, cut to 31 characters),
    // sorted by style name, or, for an empty name, with every face of every family in the
    // Western character set, sorted by full name. Returns the count.
    int EnumerateFontFamily(const std::string& family, std::vector<FontEntry>& target) const;
    void CopyInstalledFonts(std::vector<FontEntry>& target) const;
    // 1 and a copy of entry `index` of installedFonts, or 0 when there is no such entry.
    int GetFontEntry(int index, FontEntry& entry) const;
    // The installed face that a stored font record names: 1 and the face when one of the
    // installed families has a style equal to the record (see the source for the fields
    // compared); otherwise 0 and the face that stands in for it: the one the font service
    // substitutes (a metric-compatible face where there is one), else entry 0. With an empty
    // list: 0 and `entry` untouched. While suppressFontMatching is set: 1 and `entry` untouched.
    int FindMatchingFont(const plat::gdi::FontRecord& font, FontEntry& entry);
    // 1 and the installed face of that full name (case ignored); otherwise 0 and entry 0 of
    // installedFonts, or `entry` untouched when the list is empty.
    int FindFontByFullName(const std::string& fullName, FontEntry& entry);
    // The substitution of a missing font name (case ignored): 0 and the remembered face copied
    // into `font` when the name was replaced before; otherwise 1, and `font` is remembered as
    // the name's replacement.
    int ResolveFontChange(const std::string& name, FontEntry& font);
    // Removes the leftover files of embedded fonts ("wvex*.ttf" and their "wvex*.fot") from the
    // stroke-font folder, creating that folder when it is missing. Files that cannot be removed
    // stay.
    void RemoveTemporaryFonts();

private:
    // The styles of each entry of installedFonts, in order, kept while installedFonts is
    // unchanged: the two lookups walk them for every text line a document holds.
    const std::vector<std::vector<FontEntry>>& StylesOfInstalledFonts();

    std::vector<FontEntry> indexedFonts_;
    std::vector<std::vector<FontEntry>> stylesOfInstalledFonts_;
};

// The program's application object.
CCalquerixApp& TheApp();
