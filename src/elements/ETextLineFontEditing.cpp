// Editing the program's stroke fonts in place: glyph words of drawn paths, replacing the
// glyph of one code, clearing the kerning table and recording the kerning of a pair of
// letters spaced by eye.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/StrokeFont.h"
#include "fonts/elements/StrokeFontInstall.h"
#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr int IDS_CANNOT_OPEN_FILE = 2443;

// Where the new font and index are built before they take the place of the old pair.
constexpr const char* NewFontName = "Test.Vex";
constexpr const char* NewIndexName = "Testind.Vex";

void TellCannotOpen(const std::string& path)
{
    plat::ui::ShowMessage(plat::ui::LoadString(IDS_CANNOT_OPEN_FILE) + "  " + path);
}

void PutWord(std::vector<uint8_t>& bytes, std::size_t word, int32_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    bytes[2 * word] = static_cast<uint8_t>(bits & 0xFF);
    bytes[2 * word + 1] = static_cast<uint8_t>(bits >> 8);
}

// The header of a font file as the readers correct it; nothing when the file is too short
// for its header, its widths and its kerning table, or has fewer codes than a font needs.
struct FontHeader {
    int32_t first = 0;
    int32_t last = 0;
    int32_t Codes() const { return last - first + 1; }
    // The first word after the kerning table.
    int64_t GlyphStart() const { return 2 + int64_t{Codes()} + strokefont::KerningEntries; }
};

std::optional<FontHeader> HeaderOf(const uint8_t* bytes, std::size_t size)
{
    if (size < 4)
        return std::nullopt;
    FontHeader header;
    header.first = strokefont::CorrectFirstCode(static_cast<int16_t>(bytes[0] | (bytes[1] << 8)));
    header.last = strokefont::CorrectLastCode(static_cast<int16_t>(bytes[2] | (bytes[3] << 8)));
    return header;
}

std::optional<FontHeader> ReadHeader(plat::File& file)
{
    uint8_t bytes[4];
    return HeaderOf(bytes, file.Read(bytes, 4));
}

// The index file that belongs to a font of the stroke-font folder, in the spelling it has.
std::string IndexPathOf(const std::string& fontPath)
{
    const std::string name = strokefont::BaseName(strokefont::IndexFileName(fontPath));
    const std::string found = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, name);
    return found.empty() ? strokefont::IndexFileName(fontPath) : found;
}

// The first `count` entries of an index file; the platform's file error when the file cannot
// be opened or holds fewer entries.
std::vector<int32_t> ReadIndexEntries(const std::string& path, int32_t count)
{
    plat::DiskFile file(path, plat::DiskFile::Mode::Read);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 4);
    if (file.GetLength() < bytes.size() || file.Read(bytes.data(), bytes.size()) != bytes.size())
        throw plat::FileException(path, "Fichier d'index incomplet");
    std::vector<int32_t> entries(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = static_cast<int32_t>(static_cast<uint32_t>(bytes[4 * i]) |
                                          (static_cast<uint32_t>(bytes[4 * i + 1]) << 8) |
                                          (static_cast<uint32_t>(bytes[4 * i + 2]) << 16) |
                                          (static_cast<uint32_t>(bytes[4 * i + 3]) << 24));
    return entries;
}

bool IsPlainLetter(int32_t code)
{
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}

} // namespace

int32_t ETextLine::WriteGlyphWords(plat::File& file, const std::vector<const EPath*>& paths, int32_t first,
                                   int32_t last)
{
    const auto pathCount = static_cast<int32_t>(paths.size());
    if (first == -1 || last == -1) {
        first = 0;
        last = pathCount - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, pathCount - 1);
    std::vector<uint8_t> out;
    int32_t words = 0;
    auto put = [&](int32_t value) {
        const auto bits = static_cast<uint16_t>(value);
        out.push_back(static_cast<uint8_t>(bits & 0xFF));
        out.push_back(static_cast<uint8_t>(bits >> 8));
        ++words;
    };
    for (int32_t p = first; p <= last; ++p) {
        const EPath* path = paths[static_cast<std::size_t>(p)];
        if (!path)
            continue;
        const PointList& points = path->m_points;
        std::size_t j = 0;
        for (int32_t kind : path->m_kinds) {
            const auto taken = static_cast<std::size_t>(PointsOfKind(kind));
            if (j + taken > points.size())
                break;
            if (kind == PathMoveTo || kind == PathLineTo || kind == PathBezier) {
                put(kind == PathMoveTo   ? strokefont::Move
                    : kind == PathLineTo ? strokefont::Line
                                         : strokefont::Cubic);
                for (std::size_t k = 0; k < taken; ++k) {
                    put(points[j + k].x);
                    put(points[j + k].y);
                }
            }
            j += taken;
        }
    }
    if (!out.empty())
        file.Write(out.data(), out.size());
    return words;
}

int32_t ETextLine::ReplaceFontGlyph(const std::string& fontPath, uint8_t code,
                                    const std::vector<const EPath*>& paths)
{
    strokefont::LoadedFont::Instance().Close();
    if (paths.empty())
        return 0;
    const std::string font = strokefont::ResolveFontPath(fontPath);
    std::optional<std::vector<uint8_t>> old = strokefont::ReadWholeFile(font);
    if (!old) {
        TellCannotOpen(fontPath);
        return 0;
    }
    const std::optional<FontHeader> header = HeaderOf(old->data(), old->size());
    const int64_t fileWords = static_cast<int64_t>(old->size() / 2);
    // A font too short for its own tables is damaged: nothing of it is rewritten.
    if (!header || header->Codes() < strokefont::MinimumCodes || fileWords < header->GlyphStart()) {
        TellCannotOpen(fontPath);
        return 0;
    }
    const int32_t codes = header->Codes();
    m_fontCodeCount = static_cast<int16_t>(codes);
    if (code < header->first || code > header->last)
        return 0;

    const std::string indexPath = IndexPathOf(font);
    std::vector<int32_t> entries = ReadIndexEntries(indexPath, codes);

    const std::string newFontPath = PathInFolder(CurrentProgramFolders().StrokeFontFolder, NewFontName);
    const std::string newIndexPath = PathInFolder(CurrentProgramFolders().StrokeFontFolder, NewIndexName);

    // Where the old glyph starts (m) and ends (e). A code without a glyph of its own gets one
    // where the next glyph begins, so that no other glyph is lost.
    const auto slot = static_cast<std::size_t>(code - header->first);
    const bool hadGlyph = entries[slot] >= 0;
    std::size_t next = slot + 1;
    if (!hadGlyph)
        while (next < entries.size() && entries[next] < 0)
            ++next;
    const int64_t m = hadGlyph ? entries[slot] : next < entries.size() ? entries[next] : fileWords;
    const int64_t e = !hadGlyph ? m : slot + 1 < entries.size() ? entries[slot + 1] : fileWords;
    if (m < header->GlyphStart() || e < m || e > fileWords) {
        TellCannotOpen(fontPath);
        return 0;
    }

    plat::MemoryFile glyph;
    const int32_t n = WriteGlyphWords(glyph, paths, -1, -1);

    // The advance is the width of the joint bounds of the paths' points.
    int32_t left = INT32_MAX, right = INT32_MIN;
    for (const EPath* path : paths)
        for (const IPoint& point : path ? path->m_points : PointList{}) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
        }
    const int32_t width = left <= right ? right - left : 0;

    std::vector<uint8_t> bytes(old->begin(), old->begin() + 2 * m);
    PutWord(bytes, static_cast<std::size_t>(2 + (code - header->first)), width);
    bytes.insert(bytes.end(), glyph.Data().begin(), glyph.Data().end());
    bytes.insert(bytes.end(), old->begin() + 2 * e, old->end());

    // Every glyph after the replaced one moves by the change of its length: the entries past
    // its start, and those of later codes that start where it starts (empty glyphs, and the
    // codes without a glyph up to the next one when the code had none).
    const int64_t delta = m + n - e;
    if (!hadGlyph)
        for (std::size_t i = slot; i < next; ++i)
            entries[i] = static_cast<int32_t>(m);
    std::vector<uint8_t> index;
    index.reserve(entries.size() * 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool moves = entries[i] > m || (entries[i] == m && i > slot);
        strokefont::PutInt32(index, moves ? static_cast<int32_t>(entries[i] + delta) : entries[i]);
    }

    if (!strokefont::WriteNewFile(newFontPath, bytes)) {
        TellCannotOpen(newFontPath);
        return 0;
    }
    if (!strokefont::WriteNewFile(newIndexPath, index)) {
        std::error_code ignored;
        std::filesystem::remove(newFontPath, ignored);
        TellCannotOpen(newIndexPath);
        return 0;
    }
    if (!strokefont::InstallFontFiles(newFontPath, newIndexPath, font, indexPath)) {
        TellCannotOpen(fontPath);
        return 0;
    }
    return 1;
}

void ETextLine::ClearFontKerning(const std::string& fontPath)
{
    strokefont::LoadedFont::Instance().Close();
    const std::string font = strokefont::ResolveFontPath(fontPath);
    plat::DiskFile file;
    std::error_code error;
    if (font.empty() || !std::filesystem::is_regular_file(font, error) ||
        !file.TryOpen(font, plat::DiskFile::Mode::ReadWrite)) {
        TellCannotOpen(fontPath);
        return;
    }
    const std::optional<FontHeader> header = ReadHeader(file);
    if (!header || header->Codes() < strokefont::MinimumCodes)
        return;
    m_fontCodeCount = static_cast<int16_t>(header->Codes());
    // A table that the file does not hold in full is not written past the file's end.
    if (static_cast<int64_t>(file.GetLength()) < 2 * header->GlyphStart()) {
        TellCannotOpen(fontPath);
        return;
    }
    const std::vector<uint8_t> zeros(2 * strokefont::KerningEntries, 0);
    file.Seek(4 + 2 * int64_t{header->Codes()}, plat::File::SeekFrom::Begin);
    file.Write(zeros.data(), zeros.size());
    file.Close();
}

void ETextLine::WriteKerningPair()
{
    if (m_chars.size() < 2)
        return;
    CCaractere& p = m_chars[0];
    CCaractere& q = m_chars[1];
    if (p.m_fontKind != 0 || q.m_fontKind != 0 || p.m_fontFile != q.m_fontFile)
        return;
    if (!p.m_matrix.IsUniformScale() || !q.m_matrix.IsUniformScale())
        return;
    ViewMapping* view = ActiveViewMapping();
    if (!view)
        return;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();

    const int32_t k = GetKerning(p, q, dc.get());
    const double fontKerning = k * m_unitHeight;
    const double advance = GetCharacterAdvance(p.m_code, dc.get(), p, 1, 0);
    const double gap = q.m_matrix.m02 - p.m_matrix.m02;
    const double scale = GetCharacterScale(p);
    const double extra = (advance - gap - k * scale) / scale * m_unitHeight;
    const auto entry = static_cast<int16_t>(TruncateToInt(fontKerning + extra));

    strokefont::LoadedFont::Instance().Close();
    if (!IsPlainLetter(p.m_code) || !IsPlainLetter(q.m_code))
        return;
    const std::string font = strokefont::ResolveFontPath(p.m_fontFile);
    plat::DiskFile file;
    std::error_code error;
    if (font.empty() || !std::filesystem::is_regular_file(font, error) ||
        !file.TryOpen(font, plat::DiskFile::Mode::ReadWrite))
        return;
    const std::optional<FontHeader> header = ReadHeader(file);
    if (!header)
        return;
    const int64_t at =
        4 + 2 * int64_t{header->Codes()} + 2 * ((p.m_code - 65) * strokefont::KerningSide + (q.m_code - 65));
    if (static_cast<int64_t>(file.GetLength()) < at + 2)
        return;
    const uint8_t bytes[2] = {static_cast<uint8_t>(static_cast<uint16_t>(entry) & 0xFF),
                              static_cast<uint8_t>(static_cast<uint16_t>(entry) >> 8)};
    file.Seek(at, plat::File::SeekFrom::Begin);
    file.Write(bytes, 2);
    file.Close();
}
