#include "view/TemplateLayoutFile.h"

#include "elements/CoordinateLimit.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t FaceNameBytes = 32;
// Kind and four doubles: the least an entry of any kind holds.
constexpr uint64_t LeastEntryBytes = 4 + 4 * 8;

[[noreturn]] void Damaged(const std::string& what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged, what);
}

void WriteFontBlock(plat::Archive& a, const plat::gdi::FontRecord& f)
{
    a << f.height << f.width << f.escapement << f.orientation << f.weight;
    a << f.italic << f.underline << f.strikeOut << f.charSet << f.outPrecision << f.clipPrecision << f.quality
      << f.pitchAndFamily;
    a << FaceNameBytes;
    a.WriteBytes(f.faceName, FaceNameBytes);
}

plat::gdi::FontRecord ReadFontBlock(plat::Archive& a)
{
    plat::gdi::FontRecord f;
    a >> f.height >> f.width >> f.escapement >> f.orientation >> f.weight;
    a >> f.italic >> f.underline >> f.strikeOut >> f.charSet >> f.outPrecision >> f.clipPrecision >>
        f.quality >> f.pitchAndFamily;
    const int32_t count = a.ReadInt32();
    if (count < 0 || count > FaceNameBytes)
        Damaged("Nom de police trop long dans le gabarit.");
    a.RequireBytes(static_cast<uint64_t>(count));
    char name[FaceNameBytes] = {};
    a.ReadBytes(name, static_cast<std::size_t>(count));
    // The last byte of the field stays the terminator.
    std::memcpy(f.faceName, name, FaceNameBytes - 1);
    f.faceName[FaceNameBytes - 1] = '\0';
    return f;
}

// A length in inches that the page may hold: sums and differences of three of them, in document
// units, stay within the coordinates a reader accepts.
double ReadLength(plat::Archive& a)
{
    const double inches = a.ReadDouble();
    if (!std::isfinite(inches) || std::fabs(inches) > CoordinateLimit / 4 / 10000.0)
        Damaged("Dimension du gabarit invalide.");
    return inches;
}

bool KnownKind(int32_t version, int32_t kind)
{
    const int32_t last = version >= 2 ? TemplateLayoutEntry::Choice : TemplateLayoutEntry::Drawing;
    return kind >= TemplateLayoutEntry::Image && kind <= last;
}

void ReadText(plat::Archive& a, int32_t version, const TemplateLayoutFont& fallback, TemplateLayoutEntry& e)
{
    if (version >= 2)
        e.size = ReadLength(a);
    if (version >= 1)
        e.font.kind = a.ReadInt32();
    e.font.name = a.ReadString();
    const bool block = version == 0 ? !e.font.name.empty() : e.font.kind != 0 && !e.font.name.empty();
    if (block) {
        e.font.logFont = ReadFontBlock(a);
        e.hasFontBlock = true;
        // A turned font is not kept: placeholders hold upright text.
        if (version >= 1 && e.font.logFont.orientation > 0)
            e.font.logFont.escapement = e.font.logFont.orientation = 0;
    }
    e.alignment = a.ReadInt32();
    if (!block)
        e.font = fallback;
    if (version == 0 || !e.font.name.empty())
        e.text = a.ReadString();
    e.colour = a.ReadUInt32();
    if (version >= 2) {
        e.lock = a.ReadInt32();
        e.pointSize = static_cast<int32_t>(e.size * 72.0);
    } else {
        e.pointSize = e.hasFontBlock ? e.font.logFont.height : 72;
    }
    if (version >= 3)
        e.idCode = a.ReadString();
}

} // namespace

void WriteTemplateLayout(plat::Archive& a, const TemplateLayout& layout)
{
    a << TemplateLayout::CurrentVersion << layout.pageWidth << layout.pageHeight;
    a << static_cast<int32_t>(layout.entries.size());
    for (const TemplateLayoutEntry& e : layout.entries) {
        a << e.kind << e.x << e.y << e.width << e.height;
        if (e.kind == TemplateLayoutEntry::Text) {
            a << e.size << e.font.kind << e.font.name;
            if (e.font.kind != 0 && !e.font.name.empty()) {
                // Placeholders hold upright text: a turned font (kept from a version 0 file)
                // is written upright, as the file's version reads it back.
                plat::gdi::FontRecord font = e.font.logFont;
                if (font.orientation > 0)
                    font.escapement = font.orientation = 0;
                WriteFontBlock(a, font);
            }
            a << e.alignment;
            if (!e.font.name.empty())
                a << e.text;
            a << e.colour;
        }
        a << e.lock << e.idCode;
    }
}

bool ReadTemplateLayout(plat::Archive& a, const TemplateLayoutFont& fallback, TemplateLayout& layout)
{
    TemplateLayout read;
    read.version = a.ReadInt32();
    if (read.version < 0 || read.version > TemplateLayout::CurrentVersion) {
        layout = std::move(read);
        return false;
    }
    read.pageWidth = ReadLength(a);
    read.pageHeight = ReadLength(a);
    const int32_t count = a.ReadInt32();
    if (count < 0 || static_cast<uint64_t>(count) > a.BytesRemaining() / LeastEntryBytes)
        Damaged("Nombre d'éléments du gabarit invalide.");
    for (int32_t i = 0; i < count; ++i) {
        TemplateLayoutEntry e;
        e.kind = a.ReadInt32();
        e.x = ReadLength(a);
        e.y = ReadLength(a);
        e.width = ReadLength(a);
        e.height = ReadLength(a);
        if (!KnownKind(read.version, e.kind))
            continue;
        if (e.kind == TemplateLayoutEntry::Text) {
            ReadText(a, read.version, fallback, e);
        } else if (read.version >= 2) {
            e.lock = a.ReadInt32();
            if (read.version >= 3)
                e.idCode = a.ReadString();
        }
        read.entries.push_back(std::move(e));
    }
    layout = std::move(read);
    return true;
}

TemplateLayoutRect PlaceholderRect(const TemplateLayout& layout, const TemplateLayoutEntry& e)
{
    if (layout.version >= 4)
        return {e.x, e.y, e.x + e.width, e.y + e.height};
    return {e.x, layout.pageHeight - (e.y + e.height), e.x + e.width, layout.pageHeight - e.y};
}
