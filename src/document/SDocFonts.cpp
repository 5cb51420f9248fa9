// The fonts a document carries: copies of the stroke-font files and TrueType files that its
// text uses, written after the frame block when font embedding is on, and offered to the
// machine that reads the document.

#include "document/SDoc.h"

#include "elements/CShadow.h"
#include "elements/CTemplate.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <optional>

namespace {

constexpr int IDS_SAME_FONT_NAME = 2683; // "Il existe une police de même nom. ..."
std::string InstallFontQuestion(const std::string& fontName)
{
    return "Le document utilise la police " + fontName +
           ", absente de cet ordinateur.\n"
           "Voulez-vous que Calquerix installe la police du document?";
}
// The stroke-font folder's list of display names: section "FILE", key = font file name.
constexpr const char* NameFileName = "WinFile.NAM";
constexpr const char* NameFileSection = "FILE";
// The name file keeps this much of a display name.
constexpr std::size_t MaxDisplayNameBytes = 255;
constexpr const char* StrokeFontExtension = ".vex";

using plat::ThrowDamaged;

// A stroke-font file name that may be looked up and written in the stroke-font folder: a
// plain ".vex" file name, not hidden, without separators or anything the name file's
// sections and keys would read as syntax.
bool IsPlainStrokeFontName(const std::string& name)
{
    const std::size_t extension = std::char_traits<char>::length(StrokeFontExtension);
    if (name.size() <= extension || name.front() == '.' || name.front() == ' ')
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
            std::string_view("/\\:=[];\"").find(c) != std::string_view::npos)
            return false;
    return plat::text::EqualNoCase(std::string_view(name).substr(name.size() - extension),
                                   StrokeFontExtension);
}

// "HELVE.VEX" is indexed by "HELVEind.vex".
std::string IndexFileName(const std::string& fontName)
{
    return fontName.substr(0, fontName.size() - 4) + "ind.vex";
}

// The whole file, or nothing when it cannot be read or is too long for the file's size field.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

void WriteFileBlock(plat::Archive& archive, const std::optional<std::vector<uint8_t>>& bytes)
{
    if (!bytes) {
        archive << int32_t{0};
        return;
    }
    archive << static_cast<int32_t>(bytes->size());
    archive.WriteBytes(bytes->data(), bytes->size());
}

std::vector<uint8_t> ReadFileBlock(plat::Archive& archive)
{
    const int32_t size = archive.ReadInt32();
    if (size < 0)
        ThrowDamaged("La taille d'une police du document est illisible.");
    return archive.ReadByteBlock(static_cast<uint64_t>(size));
}

// A section's entry count: never negative, and every entry takes at least `minBytes`.
int32_t ReadEntryCount(plat::Archive& archive, uint64_t minBytes)
{
    const int32_t count = archive.ReadInt32();
    if (count < 0)
        ThrowDamaged("Le nombre de polices du document est illisible.");
    archive.RequireBytes(static_cast<uint64_t>(count) * minBytes);
    return count;
}

// A display name as the name file can hold it: one line, at most 255 bytes.
std::string CleanDisplayName(const std::string& displayName, const std::string& fallback)
{
    std::string clean;
    for (const char c : displayName)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            clean += c;
    clean = plat::text::CutUtf8(clean, MaxDisplayNameBytes);
    return clean.empty() ? fallback : clean;
}

// Every character of a text line names its font: a TrueType face or a stroke-font file.
void AppendTextLineFonts(ETextLine& line, std::vector<SDoc::FontUse>& uses)
{
    for (const CCaractere& c : line.m_chars)
        uses.push_back({c.m_fontKind != 0, c.m_logFont, c.m_fontFile});
}

// The members of a group, nested groups opened.
std::vector<SElem*> GroupMembers(SElem& group)
{
    std::vector<SElem*> members;
    static_cast<EPicture&>(group).ListChildrenFlat(members, false);
    return members;
}

struct StrokeFontEntry {
    std::string name;
    std::string displayName;
    std::vector<uint8_t> font;
    std::vector<uint8_t> index;
};

bool SameSize(const std::string& path, std::size_t size)
{
    std::error_code error;
    const auto actual = std::filesystem::file_size(path, error);
    return !error && actual == size;
}

// Installs the font after the user agrees; a file that cannot be written is skipped.
void OfferStrokeFont(const StrokeFontEntry& entry)
{
    if (!IsPlainStrokeFontName(entry.name) || entry.font.empty() || entry.index.empty())
        return;
    const std::string folder = CurrentProgramFolders().StrokeFontFolder;
    if (folder.empty() || !std::filesystem::path(folder).is_absolute())
        return;
    const std::string indexName = IndexFileName(entry.name);
    const std::string installedFont = FindFileNoCase(folder, entry.name);
    const std::string installedIndex = FindFileNoCase(folder, indexName);

    if (!installedFont.empty() && !installedIndex.empty()) {
        const bool fontSame = SameSize(installedFont, entry.font.size());
        const bool indexSame = SameSize(installedIndex, entry.index.size());
        // Both files as stored: the same font. Both different: another font of that name,
        // which the machine keeps.
        if (fontSame == indexSame)
            return;
        if (plat::ui::ShowMessage(IDS_SAME_FONT_NAME, plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
            return;
    } else {
        if (plat::ui::ShowMessage(InstallFontQuestion(entry.name), plat::ui::Buttons::YesNo) !=
            plat::ui::Answer::Yes)
            return;
    }

    if (!EnsureFolder(folder))
        return;
    const std::string fontPath = PathInFolder(folder, entry.name);
    const std::string indexPath = PathInFolder(folder, indexName);
    const std::string namePath = PathInFolder(folder, NameFileName);
    if (fontPath.empty() || indexPath.empty() || namePath.empty())
        return;
    try {
        plat::AtomicFile::WriteWhole(fontPath, entry.font.data(), entry.font.size());
        plat::AtomicFile::WriteWhole(indexPath, entry.index.data(), entry.index.size());
    } catch (const plat::FileException&) {
        return;
    }
    plat::IniFile(namePath).WriteString(NameFileSection, entry.name,
                                        CleanDisplayName(entry.displayName, entry.name));
}

} // namespace

std::vector<SDoc::FontUse> SDoc::CollectFontUses(const ElementRefs& elements)
{
    std::vector<FontUse> uses;
    const auto addTextLine = [&uses](SElem* element) {
        if (element && element->IsTextLine())
            if (ETextLine* line = element->GetTextLine())
                AppendTextLineFonts(*line, uses);
    };
    // A shadow writes with the fonts of its source, also inside a group.
    std::function<void(SElem*)> addElement = [&](SElem* element) {
        if (!element)
            return;
        if (element->IsShadow()) {
            addElement(static_cast<CShadow&>(*element).GetSource());
        } else if (element->IsPicture()) {
            for (SElem* member : GroupMembers(*element)) {
                if (member->IsShadow())
                    addElement(member);
                else
                    addTextLine(member);
            }
        } else if (element->IsSuperPath() || element->IsLignesCotes()) {
            if (ETextLine* line = element->GetTextLine())
                AppendTextLineFonts(*line, uses);
        } else {
            addTextLine(element);
        }
    };
    for (SElem* element : elements) {
        if (!element || element->m_deleted)
            continue;
        // A placeholder's content counts as the element it holds; a text placeholder's is the
        // text line of its text.
        if (element->IsTemplate()) {
            auto& placeholder = static_cast<CTemplate&>(*element);
            if (placeholder.m_type == CTemplate::Text)
                placeholder.CreateContentElement();
            element = placeholder.m_content.get();
            if (!element)
                continue;
        }
        addElement(element);
    }
    return uses;
}

void SDoc::WriteStrokeFonts(const ElementRefs& elements, plat::Archive& archive)
{
    WriteStrokeFontSection(CollectFontUses(elements), archive);
}

void SDoc::WriteTrueTypeFonts(const ElementRefs& elements, plat::Archive& archive)
{
    WriteTrueTypeFontSection(CollectFontUses(elements), archive);
}

void SDoc::WriteStrokeFontSection(const std::vector<FontUse>& uses, plat::Archive& archive)
{
    std::vector<std::string> names;
    for (const FontUse& use : uses) {
        if (use.trueType)
            continue;
        const std::string name = plat::text::NameAfterLastSeparator(use.fontFile);
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return plat::text::EqualNoCase(n, name); }))
            names.push_back(name);
    }

    const std::string& folder = CurrentProgramFolders().StrokeFontFolder;
    const std::string namePath = folder.empty() ? std::string() : FindFileNoCase(folder, NameFileName);
    archive << static_cast<int32_t>(names.size());
    for (const std::string& name : names) {
        std::string fontPath, indexPath;
        if (!folder.empty() && IsPlainStrokeFontName(name)) {
            fontPath = FindFileNoCase(folder, name);
            indexPath = FindFileNoCase(folder, IndexFileName(name));
        }
        if (fontPath.empty() || indexPath.empty()) {
            archive << int32_t{0};
            continue;
        }
        const std::string displayName =
            namePath.empty() ? name : plat::IniFile(namePath).GetString(NameFileSection, name, name);
        archive << int32_t{1} << name << displayName;
        WriteFileBlock(archive, ReadWholeFile(fontPath));
        WriteFileBlock(archive, ReadWholeFile(indexPath));
    }
}

void SDoc::WriteTrueTypeFontSection(const std::vector<FontUse>& uses, plat::Archive& archive)
{
    struct Face {
        std::string name;
        plat::gdi::FontRecord logFont;
    };
    std::vector<Face> faces;
    for (const FontUse& use : uses) {
        if (!use.trueType)
            continue;
        const std::string name = plat::text::NameAfterLastSeparator(use.fontFile);
        if (std::none_of(faces.begin(), faces.end(),
                         [&](const Face& f) { return plat::text::EqualNoCase(f.name, name); }))
            faces.push_back({name, use.logFont});
    }

    struct Carried {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Carried> carried;
    for (const Face& face : faces) {
        // A face this machine does not have would be carried as some substitute under its
        // name: it is left out, as is a font whose licence forbids embedding. A font that came
        // with a document is carried on by the documents saved after it.
        std::optional<std::vector<uint8_t>> bytes = plat::fontservice::ReadFontData(face.logFont);
        if (!bytes || !plat::fontservice::AllowsEmbedding(*bytes))
            continue;
        carried.push_back({face.name, std::move(*bytes)});
    }

    archive << static_cast<int32_t>(carried.size());
    for (const Carried& font : carried) {
        archive << font.name << static_cast<uint32_t>(font.bytes.size());
        archive.WriteBytes(font.bytes.data(), font.bytes.size());
    }
}

void SDoc::ReadStrokeFonts(plat::Archive& archive)
{
    // The whole section is read before anything is installed: a damaged section installs
    // nothing.
    const int32_t count = ReadEntryCount(archive, 4);
    std::vector<StrokeFontEntry> entries;
    for (int32_t i = 0; i < count; ++i) {
        if (archive.ReadInt32() != 1)
            continue;
        StrokeFontEntry entry;
        entry.name = archive.ReadString();
        entry.displayName = archive.ReadString();
        entry.font = ReadFileBlock(archive);
        entry.index = ReadFileBlock(archive);
        entries.push_back(std::move(entry));
    }
    for (const StrokeFontEntry& entry : entries)
        OfferStrokeFont(entry);
}

void SDoc::ReadTrueTypeFonts(plat::Archive& archive)
{
    // Each entry holds at least an empty name and its size.
    const int32_t count = ReadEntryCount(archive, 1 + 4);
    if (count == 0)
        return;
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries;
    for (int32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = archive.ReadString();
        entry.bytes = archive.ReadByteBlock(archive.ReadUInt32());
        entries.push_back(std::move(entry));
    }

    const std::vector<std::string> installed = plat::fontservice::InstalledFontFullNames();
    for (const Entry& entry : entries) {
        if (std::any_of(installed.begin(), installed.end(),
                        [&](const std::string& name) { return plat::text::EqualNoCase(name, entry.name); }))
            continue;
        // Loaded for this process only; a font the font services cannot use is ignored.
        plat::fontservice::AddPrivateFont(entry.name, entry.bytes);
    }
}
