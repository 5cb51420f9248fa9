/*
 * Builds a stroke font of the codes 33 to 255 out of a template that ends at 154. The work is
 * split in two: one function turns the template's bytes into the new bytes in memory, the other
 * reads the template pair, calls it and writes the results. Offsets are counted in 16-bit words,
 * not bytes, and the added widths push the glyph data back by 101 words, so the index has to move
 * by the same amount. The font is written before its index and removed again if the index fails.
 */
#include "fonts/StrokeFontCreation.h"

#include "fonts/elements/StrokeFont.h"
#include "fonts/elements/StrokeFontInstall.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace strokefont {

namespace {

constexpr int IDS_CANNOT_OPEN_FILE = 2443;
constexpr int32_t TemplateFirstCode = 33;
constexpr int32_t TemplateCodes = TemplateLastCode - TemplateFirstCode + 1; // 122
// The placeholder of an added code: a vertical stroke of 1000 units up from the glyph origin.
constexpr int16_t Placeholder[] = {Move, OriginX, OriginY, Line, OriginX, OriginY + 1000};
constexpr int32_t PlaceholderWords = static_cast<int32_t>(std::size(Placeholder));

// Takes a word number, not a byte offset: word 1 is bytes 2 and 3, low byte first. The range is
// not checked here, so callers compare with the size beforehand.
int16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t word)
{
    return static_cast<int16_t>(bytes[2 * word] | (bytes[2 * word + 1] << 8));
}

int32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t entry)
{
    // The bytes are widened to unsigned first, since shifting a set high bit into the sign of an
    // int is to be avoided; a top byte of 255 gives a negative entry.
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[4 * entry]) |
                                (static_cast<uint32_t>(bytes[4 * entry + 1]) << 8) |
                                (static_cast<uint32_t>(bytes[4 * entry + 2]) << 16) |
                                (static_cast<uint32_t>(bytes[4 * entry + 3]) << 24));
}

void TellCannotOpen(const std::string& what)
{
    plat::ui::ShowMessage(plat::ui::LoadString(IDS_CANNOT_OPEN_FILE) + what);
}

} // namespace

// Looks at the text alone, not at the disc. Two dots in a row are refused anywhere, so "a..b"
// fails while "a.b" passes.
bool IsPlainFontName(const std::string& name)
{
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool BuildFontFromTemplate(const std::vector<uint8_t>& templateFont,
                           const std::vector<uint8_t>& templateIndex, NewFontFiles& out)
{
    const std::size_t words = templateFont.size() / 2;
    const std::size_t glyphStart = 2 + TemplateCodes + KerningEntries;
    // A template with no glyph words at all still passes; one whose tables are cut short does not.
    // Index entries past the 122nd are ignored.
    if (words < glyphStart || templateIndex.size() < 4 * std::size_t{TemplateCodes})
        return false;
    // Only a template of exactly these codes gives a font whose header matches its tables.
    if (CorrectFirstCode(WordAt(templateFont, 0)) != TemplateFirstCode ||
        CorrectLastCode(WordAt(templateFont, 1)) != TemplateLastCode)
        return false;

    // The caller may use the result only on true: a bad index entry is found after the font bytes
    // are already filled in.
    std::vector<uint8_t>& font = out.font;
    font.clear();
    // The growth is 101 widths plus 101 placeholders of 6 words: 707 words, or 1414 bytes.
    font.reserve(templateFont.size() + 2 * (AddedCodes + AddedCodes * PlaceholderWords));
    PutInt16(font, WordAt(templateFont, 0));
    PutInt16(font, NewFontLastCode);
    for (std::size_t w = 2; w < 2 + TemplateCodes; ++w)
        PutInt16(font, WordAt(templateFont, w));
    // These widths must follow the template's own without a gap, since a reader finds a width by
    // code minus first code.
    for (int32_t c = 0; c < AddedCodes; ++c)
        PutInt16(font, AddedWidth);
    // The new font starts without kerning.
    font.insert(font.end(), 2 * std::size_t{KerningEntries}, 0);
    // The glyph words are copied unchanged, so what stood at word w now stands at w + 101.
    for (std::size_t w = glyphStart; w < words; ++w)
        PutInt16(font, WordAt(templateFont, w));
    for (int32_t c = 0; c < AddedCodes; ++c)
        for (int16_t word : Placeholder)
            PutInt16(font, word);

    std::vector<uint8_t>& index = out.index;
    index.clear();
    index.reserve(4 * std::size_t{TemplateCodes + AddedCodes});
    for (std::size_t i = 0; i < TemplateCodes; ++i) {
        const int32_t entry = Int32At(templateIndex, i);
        // A glyph that starts past the template's words is not in it: the template is damaged.
        if (entry >= 0 && static_cast<std::size_t>(entry) > words)
            return false;
        // A negative entry marks a code without a glyph and must stay negative; shifting it could
        // turn it into a real offset.
        PutInt32(index, entry >= 0 ? entry + AddedCodes : entry);
    }
    // The placeholders start where the copied glyphs end. With a template of 10000 words the first
    // lies at 10101 and the next at 10107.
    int32_t entry = static_cast<int32_t>(words) + AddedCodes;
    for (int32_t c = 0; c < AddedCodes; ++c, entry += PlaceholderWords)
        PutInt32(index, entry);
    return true;
}

bool CreateFontFromTemplate(const std::string& fontPath, const std::string& fontFileName,
                            const std::string& indexPath)
{
    // The template pair is read in full before anything of the new font is written.
    const std::string templatePath = PathInFolder(CurrentProgramFolders().StrokeFontFolder, TemplateFontName);
    const std::optional<std::vector<uint8_t>> templateFont = ReadWholeFile(templatePath);
    if (!templateFont) {
        TellCannotOpen("  " + templatePath);
        return false;
    }
    const std::string templateIndexPath =
        PathInFolder(CurrentProgramFolders().StrokeFontFolder, TemplateIndexName);
    const std::optional<std::vector<uint8_t>> templateIndex = ReadWholeFile(templateIndexPath);
    if (!templateIndex) {
        TellCannotOpen("  " + templateIndexPath);
        return false;
    }
    NewFontFiles files;
    // Damage in either template file is reported under the font template's path, as the builder
    // does not tell which one was at fault.
    if (!BuildFontFromTemplate(*templateFont, *templateIndex, files)) {
        TellCannotOpen("  " + templatePath);
        return false;
    }
    if (!WriteNewFile(fontPath, files.font)) {
        TellCannotOpen(fontFileName);
        return false;
    }
    if (!WriteNewFile(indexPath, files.index)) {
        // The error code overload keeps a failed removal from throwing, so the user still gets the
        // message about the index.
        std::error_code ignored;
        std::filesystem::remove(fontPath, ignored);
        TellCannotOpen("  " + indexPath);
        return false;
    }
    return true;
}

} // namespace strokefont
