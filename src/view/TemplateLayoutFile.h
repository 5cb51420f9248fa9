#pragma once
// The template layout file (extension "tav"): a page size in inches and one entry per
// placeholder (kind, rectangle in inches and, for text, its font, alignment, text and colour),
// in the archive's encodings. Files of versions 0 to 4 are read; version 4 is written. Up to
// version 3 an entry's y runs down from the page's top edge to the placeholder's top edge;
// from version 4 it runs up from the page's bottom edge to the placeholder's lower edge, the
// document's own direction.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

struct TemplateLayoutFont {
    int32_t kind = 1; // 0 stroke font, otherwise TrueType
    std::string name;
    plat::gdi::FontRecord logFont;
};

struct TemplateLayoutEntry {
    enum Kind : int32_t { Image = 0, Text = 1, Drawing = 2, Choice = 3 };

    int32_t kind = Image;
    double x = 0.0; // inches
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    int32_t lock = 0;
    std::string idCode{};

    // Text entries only.
    double size = 0.0; // inches; stored from version 2 on
    TemplateLayoutFont font{};
    bool hasFontBlock = false;
    int32_t pointSize = 72; // set by the reader
    int32_t alignment = 0;
    std::string text{};
    uint32_t colour = 0;
};

struct TemplateLayout {
    static constexpr int32_t CurrentVersion = 4;

    int32_t version = CurrentVersion;
    double pageWidth = 0.0; // inches
    double pageHeight = 0.0;
    std::vector<TemplateLayoutEntry> entries;
};

// Writes the layout as version 4, whatever its version field says.
void WriteTemplateLayout(plat::Archive& archive, const TemplateLayout& layout);

// Reads a whole layout. False, with only the version read, for a version the program does not
// know. The entries of unknown kinds are read past and left out. A text entry without a font
// of its own takes `fallback`. A count or length beyond the bytes left, a
// face name longer than its 32-byte field, or an early end throws plat::ArchiveException.
bool ReadTemplateLayout(plat::Archive& archive, const TemplateLayoutFont& fallback, TemplateLayout& layout);

// The entry's rectangle in inches, in the document's upward y: left, lower, right, upper.
struct TemplateLayoutRect {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};
TemplateLayoutRect PlaceholderRect(const TemplateLayout& layout, const TemplateLayoutEntry& entry);
