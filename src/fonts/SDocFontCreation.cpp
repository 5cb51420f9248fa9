// Storing drawn paths as a character of a stroke font (a new font is made from the template
// on first use) and keeping a stroke font's kerning table.

#include "document/SDoc.h"

#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/StrokeFont.h"
#include "fonts/StrokeFontCreation.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <filesystem>
#include <memory>

namespace {

constexpr int IDS_NOTHING_SELECTED = 2442; // "Aucun élément en sélection!"
constexpr int IDS_CANNOT_OPEN_FILE = 2443; // "Impossible d'ouvrir le fichier."
constexpr uint32_t IDS_UNDO_TEXT_TRANSFORM = 2702;

constexpr const char* Section = "Preference";
constexpr const char* LastFontKey = "Fonte Creation";
constexpr const char* LastCharacterKey = "LastCar";

// Document units to glyph units: one inch (10000 units) is 1219.6 glyph units and the
// document origin lands on the glyph origin.
constexpr double GlyphScale = 12196.0 / (10000.0 * 10.0);

// The first byte of a text in the font files' code page.
int FirstByte(const std::string& utf8)
{
    const std::string bytes = plat::text::Utf8ToCp1252(utf8);
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

} // namespace

void SDoc::StorePathsAsFontCharacter(ViewMapping* view)
{
    (void)view;
    std::vector<std::unique_ptr<EPath>> glyphPaths;
    for (const auto& element : elements) {
        if (!element->IsPath() || element->m_selected == 0 || element->m_deleted != 0)
            continue;
        auto* source = dynamic_cast<EPath*>(element.get());
        if (!source)
            continue;
        auto working = std::make_unique<EPath>();
        working->m_points = source->m_points;
        working->m_kinds = source->m_kinds;
        working->RebuildSegments();
        working->ScaleAbout(0, 0, GlyphScale, 0);
        working->Move(0, 0, strokefont::OriginX, strokefont::OriginY);
        working->Recalc(0);
        glyphPaths.push_back(std::move(working));
    }
    if (glyphPaths.empty()) {
        plat::ui::ShowMessage(IDS_NOTHING_SELECTED);
        return;
    }

    plat::Profile& profile = plat::Profile::Application();
    GlyphPlaceQuestion dialog;
    dialog.fontName = profile.GetString(Section, LastFontKey, "");
    const int next = FirstByte(profile.GetString(Section, LastCharacterKey, "A")) + 1;
    dialog.character = plat::text::Cp1252ToUtf8(std::string(1, static_cast<char>(next & 0xFF)));
    dialog.characterCode = std::to_string(next);
    if (!DocumentHost::Get().AskGlyphPlace(dialog))
        return;

    const std::string name = dialog.fontName;
    const std::string fontFileName = name + ".Vex";
    // The name becomes a file of the stroke-font folder and nothing else.
    if (!strokefont::IsPlainFontName(name)) {
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_CANNOT_OPEN_FILE) + fontFileName);
        return;
    }
    std::string fontPath = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, fontFileName);
    if (fontPath.empty()) {
        fontPath = PathInFolder(CurrentProgramFolders().StrokeFontFolder, fontFileName);
        const std::string indexPath =
            PathInFolder(CurrentProgramFolders().StrokeFontFolder, name + "ind.Vex");
        if (!strokefont::CreateFontFromTemplate(fontPath, fontFileName, indexPath))
            return;
    }
    profile.WriteString(Section, LastFontKey, name);

    std::vector<const EPath*> paths;
    for (const auto& path : glyphPaths)
        paths.push_back(path.get());
    ETextLine writer;
    writer.ReplaceFontGlyph(fontPath, static_cast<uint8_t>(FirstByte(dialog.character)), paths);
    profile.WriteString(Section, LastCharacterKey, dialog.character);
}

void SDoc::StoreKerningPairs()
{
    if (!AnyTextLineActive())
        return;
    for (const auto& element : elements)
        if (element->m_deleted == 0 && element->IsTextLine())
            if (ETextLine* line = element->GetTextLine())
                line->WriteKerningPair();
}

void SDoc::ResetFontKerning(ViewMapping* view)
{
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    bool firstSnapshot = true;
    for (const auto& element : elements) {
        if (element->m_selected == 0 || element->m_deleted != 0 || !element->IsTextLine())
            continue;
        ETextLine* line = element->GetTextLine();
        if (!line)
            continue;
        // The layout is reset too: one undo level brings every line back.
        SaveUndoState(element.get(), false, IDS_UNDO_TEXT_TRANSFORM, firstSnapshot);
        firstSnapshot = false;
        if (!line->m_chars.empty() && line->m_chars.front().m_fontKind == 0)
            line->ClearFontKerning(line->m_chars.front().m_fontFile);
        line->ResetTransformation(dc.get(), view);
        SetModified(true);
    }
}
