/*
 * Reads, checks, copies and writes stroke fonts, each a font file of 16-bit words with an index
 * file beside it. The font file holds two header codes, a width per code, a kerning table and then
 * the glyphs back to back; the index gives the word at which each glyph starts. Load resolves a
 * name inside the stroke-font folder, reads the tables into memory and keeps the file open, and
 * glyphs are read from it on demand. Codes should go through MapToFontCode before the width and
 * glyph lookups. The header correction is shared by reading, checking and writing, so that they
 * agree on the table sizes.
 */
#include "fonts/elements/StrokeFont.h"

#include "fonts/elements/StrokeFontInstall.h"
#include "geometry/FileUtil.h"
#include "platform/Errors.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace strokefont {

namespace {

// Older fonts hold their accented letters where the PC code page has them; the Windows code
// of each letter is translated to that place.
constexpr std::pair<int32_t, int32_t> OldFontCodes[] = {
    {95, 178},  {131, 159}, {132, 159}, {162, 152}, {164, 142}, {170, 166}, {186, 167},
    {191, 168}, {192, 153}, {196, 142}, {197, 143}, {198, 146}, {199, 128}, {200, 145},
    {201, 144}, {202, 146}, {207, 139}, {209, 165}, {210, 149}, {212, 147}, {214, 153},
    {215, 158}, {216, 157}, {220, 154}, {224, 133}, {225, 160}, {226, 131}, {228, 132},
    {229, 134}, {230, 145}, {231, 135}, {232, 138}, {233, 130}, {234, 136}, {235, 137},
    {236, 141}, {238, 140}, {239, 139}, {241, 164}, {242, 149}, {243, 149}, {244, 147},
    {246, 148}, {248, 155}, {249, 151}, {250, 134}, {251, 150}, {252, 129}, {255, 152},
};

// Low byte first, whatever the byte order of the machine: the bytes 0x30 0x75 give 30000.
int16_t ReadInt16(const uint8_t* bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

int32_t ReadInt32(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) |
                                (static_cast<uint32_t>(bytes[3]) << 24));
}

// All or nothing: on a short read the caller's vector is left as it was. The file position moves
// on, which lets the caller read one table after the other.
bool ReadWordsFromFile(std::FILE* file, std::vector<int16_t>& words, std::size_t count)
{
    std::vector<uint8_t> bytes(count * 2);
    if (count != 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    words.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        words[i] = ReadInt16(&bytes[2 * i]);
    return true;
}

} // namespace

std::vector<std::string> MountedDiscs()
{
    std::vector<std::string> folders;
    // Linux lists one mount per line, with device, folder and type as the first three fields. If
    // the list cannot be opened, the loop does not run and the result is empty.
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        fields >> device >> folder >> type;
        // These are the two file systems used on optical discs; other mounts are passed over.
        if (type == "iso9660" || type == "udf")
            folders.push_back(folder);
    }
    return folders;
}

bool IsPlainFontFileName(const std::string& name)
{
    // More than four characters are required, so that something stands before the extension.
    // Refusing separators and a leading dot keeps the name inside the folder it is later joined
    // to.
    if (name.size() <= 4 || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
        return false;
    std::string extension = name.substr(name.size() - 4);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // accented letters can have as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".vex";
}

bool IsStrokeFontFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, 4> header{};
    if (error || !file.read(reinterpret_cast<char*>(header.data()), 4))
        return false;
    // Correction turns many nonsense headers into 33 to 154, so the header alone proves little;
    // the file must also be long enough for the header, widths and kerning table it implies. Glyph
    // words are not required. The code count is tested before the cast to unsigned, because a
    // header of 200 to 160 gives -39.
    const int32_t codes =
        CorrectLastCode(ReadInt16(&header[2])) - CorrectFirstCode(ReadInt16(&header[0])) + 1;
    return codes >= MinimumCodes && size >= 2u * (2u + static_cast<std::uintmax_t>(codes) + KerningEntries);
}

// The first disc that holds a valid font of this name decides the result. If its index is absent
// or a copy fails, later discs are not tried and the answer is Failed, not NotOnDisc.
DiscCopy CopyFontFromDiscs(const std::vector<std::string>& discs, const std::string& fileName,
                           const std::string& folder)
{
    if (!IsPlainFontFileName(fileName))
        return DiscCopy::NotOnDisc;
    for (const std::string& disc : discs) {
        const std::string vex = FindFileNoCase(disc, "Vex");
        const std::string font = vex.empty() ? std::string() : FindFileNoCase(vex, fileName);
        if (font.empty() || !IsStrokeFontFile(font))
            continue;
        // For "Roman.vex" the index is "Romanind.vex". Both are looked up on the disc in any case,
        // but the copies take the spelling built from the requested name.
        const std::string indexName = fileName.substr(0, fileName.size() - 4) + "ind.vex";
        const std::string index = FindFileNoCase(vex, indexName);
        const std::string target = PathInFolder(folder, fileName);
        const std::string indexTarget = PathInFolder(folder, indexName);
        try {
            // The tests run left to right, so nothing is copied until both sources and both
            // targets are known. A file exception becomes the same result as a refused copy.
            if (index.empty() || target.empty() || indexTarget.empty() || !CopyFileContents(font, target) ||
                !CopyFileContents(index, indexTarget))
                return DiscCopy::Failed;
        } catch (const plat::FileException&) {
            return DiscCopy::Failed;
        }
        return DiscCopy::Copied;
    }
    return DiscCopy::NotOnDisc;
}

// Returns the segment kind and the number of coordinate words that follow: kind 0 starts a stroke
// and kind 1 adds one point, kind 2 has three points and kind 4 two. Several opcodes share a kind,
// and callers see no difference between them.
GlyphOpcode ClassifyGlyphWord(int16_t word, bool quadraticAlias)
{
    switch (word) {
    case 29999:
    case 30000:
    case 30002:
        return {0, 2};
    case 30003:
    case 31000:
    case 31001:
    case 31003:
        return {1, 2};
    case 32000:
    case 32001:
        return {2, 6};
    case 28000:
        return {4, 4};
    case 28001:
        return quadraticAlias ? GlyphOpcode{4, 4} : GlyphOpcode{};
    default:
        return {};
    }
}

// For the words 30000, 10, 20, 31000, 10, 1020 the callback gets kind 0 with (10, 20), then kind 1
// with (10, 1020). The span points into a local array, so the callback must copy whatever it wants
// to keep.
void WalkGlyphWords(std::span<const int16_t> words, bool quadraticAlias,
                    const std::function<void(int32_t kind, std::span<const IPoint> points)>& segment)
{
    std::size_t i = 0;
    while (i < words.size()) {
        const GlyphOpcode opcode = ClassifyGlyphWord(words[i], quadraticAlias);
        if (opcode.kind < 0) {
            // An unknown word is skipped alone, and the walk tries again at the next one.
            ++i;
            continue;
        }
        // A segment cut off by the end of the data ends the walk without a call, so the callback
        // gets complete points only.
        if (i + 1 + static_cast<std::size_t>(opcode.operandWords) > words.size())
            return;
        // Three points are enough for the largest operand count, six words.
        std::array<IPoint, 3> points{};
        const int32_t pointCount = opcode.operandWords / 2;
        for (int32_t p = 0; p < pointCount; ++p)
            points[static_cast<std::size_t>(p)] = {words[i + 1 + 2 * static_cast<std::size_t>(p)],
                                                   words[i + 2 + 2 * static_cast<std::size_t>(p)]};
        segment(opcode.kind, std::span<const IPoint>(points.data(), static_cast<std::size_t>(pointCount)));
        // Stepping over the operands as well keeps a coordinate that equals an opcode from being
        // taken for one.
        i += 1 + static_cast<std::size_t>(opcode.operandWords);
    }
}

// Turns "HelMe.Vex" into "HelMeind.Vex". The stem ends at the last dot while the tail is the last
// four characters, so the two fit together only with a three-letter extension.
std::string IndexFileName(const std::string& fontPath)
{
    const std::size_t dot = fontPath.rfind('.');
    const std::string stem = dot == std::string::npos ? std::string() : fontPath.substr(0, dot);
    const std::string tail = fontPath.size() >= 4 ? fontPath.substr(fontPath.size() - 4) : fontPath;
    return stem + "ind" + tail;
}

std::string BaseName(const std::string& path)
{
    // Both separators count, since a stored name may carry a Windows path on a system that uses
    // the slash. A name ending in a separator gives an empty result.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Drops the folder part, so "C:\Fonts\Roman.vex" is looked for as "Roman.vex" in the stroke-font
// folder. An empty result means an unusable name; a path returned here need not exist.
std::string ResolveFontPath(const std::string& name)
{
    const std::string base = BaseName(name);
    if (base.empty() || base == "." || base == "..")
        return {};
    return PathInFolder(CurrentProgramFolders().StrokeFontFolder, base);
}

namespace {

// Walks every glyph word of the font file at once: glyphs lie back to back and each starts
// with a move, so the strokes are found without the index.
bool ScanForOpenStroke(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> words(bytes.size() / 2);
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                        (static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * k + 1])) << 8));
    if (words.size() < 2)
        return false;
    const int32_t codes = CorrectLastCode(words[1]) - CorrectFirstCode(words[0]) + 1;
    // The header, widths and kerning are left out of the walk, because their values could be
    // mistaken for opcodes.
    const std::size_t glyphStart = 2 + static_cast<std::size_t>(codes) + KerningEntries;
    if (glyphStart >= words.size())
        return false;
    bool open = false;
    bool inStroke = false;
    IPoint start{}, current{};
    // The few units a drawn stroke may miss its start by and still count as closed.
    constexpr int32_t CloseTolerance = 6;
    // The gap is the sum of the x and y distances: an end 3 and 3 units off gives 6 and counts as
    // closed, 4 and 3 gives 7 and counts as open. One open stroke is enough to make the whole font
    // single-line.
    const auto endStroke = [&] {
        if (inStroke && std::abs(current.x - start.x) + std::abs(current.y - start.y) > CloseTolerance)
            open = true;
    };
    WalkGlyphWords(std::span<const int16_t>(words).subspan(glyphStart), false,
                   [&](int32_t kind, std::span<const IPoint> points) {
                       if (points.empty())
                           return;
                       // A new move is what ends the stroke before it, so the old one is judged
                       // before its start is overwritten.
                       if (kind == 0) {
                           endStroke();
                           start = current = points.front();
                           inStroke = true;
                       } else {
                           // Only the end point of a segment matters for closure; the control
                           // points of curves are passed over.
                           current = points.back();
                       }
                   });
    // The last stroke has no move after it and would otherwise go unjudged.
    endStroke();
    return open;
}

} // namespace

// Looks in the stroke-font folder first, then at the name as a full path, then among the
// substitutions already made. It does not ask the user for a replacement, and it leaves the loaded
// font alone. A font that cannot be found counts as not single-line.
bool IsSingleLineFont(const std::string& name)
{
    std::string resolved = ResolveFontPath(name);
    std::error_code error;
    // A font previewed from another folder is named by its full path; it is only read here.
    if ((resolved.empty() || !std::filesystem::is_regular_file(resolved, error)) &&
        std::filesystem::path(name).is_absolute() && std::filesystem::is_regular_file(name, error))
        resolved = name;
    if (resolved.empty() || !std::filesystem::is_regular_file(resolved, error)) {
        const auto& substitutions = LoadedFont::Instance().substitutions;
        const auto found = substitutions.find(name);
        if (found == substitutions.end())
            return false;
        resolved = ResolveFontPath(found->second);
        if (resolved.empty() || !std::filesystem::is_regular_file(resolved, error))
            return false;
    }
    struct Known {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool singleLine = true;
    };
    // Scanning reads the whole file, so the answer is kept per resolved path. Size and write time
    // are compared as well, so a font changed by storing a letter is scanned again and its entry
    // replaced.
    static std::map<std::string, Known> known;
    const std::uintmax_t size = std::filesystem::file_size(resolved, error);
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(resolved, error);
    if (auto found = known.find(resolved);
        found != known.end() && found->second.size == size && found->second.written == written)
        return found->second.singleLine;
    const bool singleLine = ScanForOpenStroke(resolved);
    known[resolved] = {size, written, singleLine};
    return singleLine;
}

// The sign is ignored and anything outside 33 to 255 becomes 33: -40 gives 40, while 20 and 300
// both give 33.
int32_t CorrectFirstCode(int16_t word)
{
    const int32_t value = std::abs(static_cast<int32_t>(word));
    return value < 33 || value > 255 ? 33 : value;
}

// Values from 151 to 255 are kept and others become 154, so 150 gives 154. Widening before abs
// keeps -32768 from overflowing.
int32_t CorrectLastCode(int16_t word)
{
    const int32_t value = std::abs(static_cast<int32_t>(word));
    return value < 151 || value > 255 ? 154 : value;
}

// ---- The loaded font ----------------------------------------------------------------------------

LoadedFont& LoadedFont::Instance()
{
    // All users share this one font, so a Load by one of them changes the widths and glyphs the
    // others see.
    static LoadedFont font;
    return font;
}

LoadedFont::~LoadedFont()
{
    Close();
}

void LoadedFont::FreeTables()
{
    m_widths.clear();
    m_kerning.clear();
    m_index.clear();
}

// May be called repeatedly or with nothing open. The first and last codes keep their old values,
// which is why the lookups also test for empty tables.
void LoadedFont::Close()
{
    FreeTables();
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_path.clear();
    m_fileWords = 0;
}

// The path is both input and output: when a substitute is used, the caller gets its name back.
// After a failure no font is loaded, because the old one is closed before the new one is looked
// for.
bool LoadedFont::Load(std::string& path)
{
    if (m_file && m_path == path && HasTables())
        return true;
    Close();

    // A font named by a document or a character is looked for inside the stroke-font folder
    // only, whatever folder its name carries.
    std::string resolved = ResolveFontPath(path);
    if (resolved.empty())
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(resolved, error)) {
        const std::string name = BaseName(path);
        // An earlier choice is used before asking, so the user answers once per name. A declined
        // question is not recorded and comes up again at the next Load.
        if (auto found = substitutions.find(path); found != substitutions.end()) {
            path = found->second;
            resolved = ResolveFontPath(path);
        } else if (askMissingFont) {
            std::string chosen = resolved;
            if (askMissingFont(name, chosen, CurrentProgramFolders().StrokeFontFolder)) {
                // The choice must be stored before path is overwritten, since the key is the name
                // that was not found.
                substitutions[path] = chosen;
                path = chosen;
                resolved = ResolveFontPath(chosen);
            }
        }
    }
    if (resolved.empty() || !OpenAndRead(resolved))
        return false;
    // This is the name after substitution, so the shortcut at the top matches only when the caller
    // passes the returned name.
    m_path = path;
    return true;
}

// Everything is read into locals and handed to the members at the end, so a failure halfway leaves
// no partial font. Until then the local file handle is closed by fail; afterwards the object owns
// it and Close releases it.
bool LoadedFont::OpenAndRead(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    auto fail = [&] {
        std::fclose(file);
        FreeTables();
        return false;
    };
    std::vector<int16_t> header;
    if (!ReadWordsFromFile(file, header, 2))
        return fail();
    const int32_t first = CorrectFirstCode(header[0]);
    const int32_t last = CorrectLastCode(header[1]);
    const int32_t codes = last - first + 1;
    if (codes < MinimumCodes)
        return fail();
    std::vector<int16_t> widths, kerning;
    // The order follows the file layout, as each read continues where the last one stopped.
    if (!ReadWordsFromFile(file, widths, static_cast<std::size_t>(codes)) ||
        !ReadWordsFromFile(file, kerning, KerningEntries))
        return fail();
    if (std::fseek(file, 0, SEEK_END) != 0)
        return fail();
    const long length = std::ftell(file);
    if (length < 0)
        return fail();

    // The index lies beside its font, spelt in any case.
    std::string indexPath =
        FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, BaseName(IndexFileName(path)));
    if (indexPath.empty())
        indexPath = IndexFileName(path);
    std::ifstream index(indexPath, std::ios::binary);
    if (!index) {
        // Told once per index file: a page of text in that font would otherwise ask for it at
        // every character.
        static std::set<std::string> told;
        if (told.insert(indexPath).second)
            plat::ui::ShowMessage("The file   << " + IndexFileName(path) +
                                      "  >>   is missing please reinstall the font",
                                  plat::ui::Buttons::Ok);
        return fail();
    }
    std::vector<int32_t> entries;
    entries.reserve(static_cast<std::size_t>(codes));
    std::array<uint8_t, 4> bytes{};
    for (int32_t c = 0; c < codes; ++c) {
        // One entry per code is required. Surplus entries are ignored, but an index that is too
        // short makes the whole font fail.
        if (!index.read(reinterpret_cast<char*>(bytes.data()), 4))
            return fail();
        entries.push_back(ReadInt32(bytes.data()));
    }
    m_file = file;
    // Index offsets are in words, so the length is too; an odd last byte drops out.
    m_fileWords = length / 2;
    m_first = first;
    m_last = last;
    m_widths = std::move(widths);
    m_kerning = std::move(kerning);
    m_index = std::move(entries);
    return true;
}

std::vector<std::string> LoadedFont::DiscFolders() const
{
    return discFolders.empty() ? MountedDiscs() : discFolders;
}

// Only copies the files into the stroke-font folder. The font still has to be loaded afterwards.
bool LoadedFont::FetchFromDisc(const std::string& fileName)
{
    return CopyFontFromDiscs(DiscFolders(), fileName, CurrentProgramFolders().StrokeFontFolder) ==
           DiscCopy::Copied;
}

int32_t LoadedFont::MapToFontCode(int32_t code) const
{
    int32_t glyph = code;
    // Fonts that reach past 155 are taken to use the caller's codes directly. In a font of 33 to
    // 154, 233 becomes 130, while 95 first becomes 178 and then falls back to 95.
    if (m_last <= 155) {
        for (const auto& [from, to] : OldFontCodes)
            if (from == code) {
                glyph = to;
                break;
            }
        // A translation that leads outside an older font (the underscore's 178 in a font
        // ending at 155) keeps the code's own glyph when the font has one.
        if ((glyph < m_first || glyph > m_last) && code >= m_first && code <= m_last)
            glyph = code;
    }
    // A code the font does not cover turns into a space, for which no glyph words are read.
    if (glyph > m_last || glyph < m_first)
        return 32;
    return glyph;
}

// Expects a code already mapped to the font. A loaded font starts at 33 or later, so the space
// gets 0 here.
int32_t LoadedFont::Width(int32_t code) const
{
    if (code < m_first || code > m_last || m_widths.empty())
        return 0;
    return m_widths[static_cast<std::size_t>(code - m_first)];
}

// Covers pairs from 'A' to 'z' and gives 0 for others. The first letter picks the row and the
// second the column: 'A' before 'V' is entry 0 + 21.
int32_t LoadedFont::KerningEntry(int32_t first, int32_t second) const
{
    if (m_kerning.empty() || first < 65 || first > 122 || second < 65 || second > 122)
        return 0;
    return m_kerning[static_cast<std::size_t>((first - 65) * KerningSide + (second - 65))];
}

int32_t LoadedFont::GlyphWordCount(int32_t code) const
{
    if (code == 32 || code < m_first || code > m_last || m_index.empty())
        return 0;
    const auto slot = static_cast<std::size_t>(code - m_first);
    const int64_t start = m_index[slot];
    // A code without a glyph of its own, or an index that runs backwards or past the file,
    // has no words: nothing is read for it.
    if (start < 0 || start >= m_fileWords)
        return 0;
    // The index stores no lengths, so a glyph runs to the start of the next one, and the last to
    // the end of the file. Starts of 5000 and 5012 give 12 words.
    const int64_t end = slot + 1 < m_index.size() ? m_index[slot + 1] : m_fileWords;
    if (end <= start || end > m_fileWords)
        return 0;
    return static_cast<int32_t>(end - start);
}

int32_t LoadedFont::GlyphOffset(int32_t code) const
{
    if (m_index.empty() || code < m_first || code > m_last)
        return 0;
    const int32_t entry = m_index[static_cast<std::size_t>(code - m_first)];
    // A code without a glyph gets the first glyph's start. ReadGlyph does not come this far for
    // such a code, as its word count is 0.
    return entry < 0 ? m_index.front() : entry;
}

// Offset and count are in words. A request past the end of the file is shortened, so callers must
// go by the size of the result and not by the count they asked for.
std::vector<int16_t> LoadedFont::ReadWords(int32_t wordOffset, int32_t count) const
{
    std::vector<int16_t> words;
    if (!m_file || count <= 0 || wordOffset < 0 || wordOffset >= m_fileWords)
        return words;
    count = static_cast<int32_t>(std::min<int64_t>(count, m_fileWords - wordOffset));
    // Reads share one file position, so each has to seek first; the factor 2 turns words into
    // bytes.
    if (std::fseek(m_file, static_cast<long>(wordOffset) * 2, SEEK_SET) != 0)
        return words;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 2);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), m_file);
    words.resize(read / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = ReadInt16(&bytes[2 * i]);
    return words;
}

std::vector<int16_t> LoadedFont::ReadGlyph(int32_t code) const
{
    const int32_t count = GlyphWordCount(code);
    if (count <= 0)
        return {};
    return ReadWords(GlyphOffset(code), count);
}

// ---- Writing --------------------------------------------------------------------------------------

std::vector<uint8_t> FontFileBytes(const FontImage& font)
{
    std::vector<uint8_t> out;
    // The header is written as given, but the table sizes below come from the corrected codes,
    // because a reader applies the same correction.
    PutInt16(out, font.first);
    PutInt16(out, font.last);
    const int32_t codes = CorrectLastCode(static_cast<int16_t>(font.last)) -
                          CorrectFirstCode(static_cast<int16_t>(font.first)) + 1;
    // Short tables are filled up with zeros and surplus entries dropped, so the glyphs begin
    // exactly where IndexFileBytes says they do.
    for (int32_t c = 0; c < codes; ++c)
        PutInt16(out,
                 c < static_cast<int32_t>(font.widths.size()) ? font.widths[static_cast<std::size_t>(c)] : 0);
    for (int32_t k = 0; k < KerningEntries; ++k)
        PutInt16(out, k < static_cast<int32_t>(font.kerning.size())
                          ? font.kerning[static_cast<std::size_t>(k)]
                          : 0);
    for (int32_t c = 0; c < codes && c < static_cast<int32_t>(font.glyphs.size()); ++c)
        for (int16_t word : font.glyphs[static_cast<std::size_t>(c)])
            PutInt16(out, word);
    return out;
}

// Must be given the same image as FontFileBytes, since the offsets are computed from the glyph
// sizes and not from written bytes.
std::vector<uint8_t> IndexFileBytes(const FontImage& font)
{
    std::vector<uint8_t> out;
    const int32_t codes = CorrectLastCode(static_cast<int16_t>(font.last)) -
                          CorrectFirstCode(static_cast<int16_t>(font.first)) + 1;
    // The first glyph follows the two header words and both tables: with 122 codes that is word
    // 124 plus the kerning entries.
    int32_t offset = 2 + codes + KerningEntries;
    for (int32_t c = 0; c < codes; ++c) {
        // The offset is written before the glyph's size is added. A code with an empty glyph thus
        // shares its start with the next code and reads back as 0 words.
        PutInt32(out, offset);
        if (c < static_cast<int32_t>(font.glyphs.size()))
            offset += static_cast<int32_t>(font.glyphs[static_cast<std::size_t>(c)].size());
    }
    return out;
}

std::vector<std::string> OpticalDiscFolders()
{
    // Folders set on the shared font replace the mounted discs altogether; they are not added to
    // them.
    const std::vector<std::string>& set = LoadedFont::Instance().discFolders;
    return set.empty() ? MountedDiscs() : set;
}

} // namespace strokefont
