// The template layout commands: the selected pictures, groups and text lines written as the
// placeholders of a layout file, and a layout file's placeholders put in place of the page's.

#include "geometry/Units.h"
#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "geometry/FileUtil.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/DC.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/TemplateLayoutFile.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Converts between page elements and a layout whose measures are in inches. Writing filters the
// selected elements into entries, serialises them in memory and then writes the file in one go.
// Reading parses the file first, then retires the page's placeholders and adds the new ones under
// a single undo level. The menu handlers only ask for a path and pass it on.
constexpr uint32_t IDS_UNDO_INSERT = 2438;
constexpr uint32_t IDS_BAD_FORMAT = 2467;

std::string TemplateFolder()
{
    // The path is built afresh from the current program folder at each call, and nothing is
    // created here: both menu handlers make sure that the directory exists before they show their
    // dialog.
    return CurrentProgramFolders().ProgramFolder + "/Template";
}

// The font of a text placeholder whose entry names none: the first style of Arial, else the
// first installed font, else the current text font.
TemplateLayoutFont FallbackFont()
{
    std::vector<plat::fontservice::EnumRecord> styles;
    // `front()` needs at least one style, hence the count test. The kind 1 given here, like any
    // nonzero kind, later makes the placeholder's style TrueType.
    if (ViewWindowHost::Get().EnumerateFontFamily("ARIAL", styles) > 0)
        return {1, styles.front().logFont.faceName, styles.front().logFont};
    plat::fontservice::EnumRecord entry;
    if (ViewWindowHost::Get().GetFontEntry(0, entry))
        return {1, entry.logFont.faceName, entry.logFont};
    return {CurrentTextSettings().CurrentTextFont.kind, CurrentTextSettings().CurrentTextFont.name,
            CurrentTextSettings().CurrentTextFont.record};
}

bool WritesEntry(SElem& element)
{
    // Deleted elements stay in the document's list, so the flag has to be tested as well as the
    // selection. The three kinds must match those in EntryOf, which returns nothing for any other.
    return element.m_deleted == 0 && element.IsSelected() &&
           (element.IsBitmap() || element.IsPicture() || element.IsTextLine());
}

// Only selected pictures, groups and text lines become entries; the lower edge is written as y.
std::optional<TemplateLayoutEntry> EntryOf(SElem& element, double left, SView& view)
{
    TemplateLayoutEntry entry;
    if (element.IsBitmap())
        entry.kind = TemplateLayoutEntry::Image;
    else if (element.IsPicture())
        entry.kind = TemplateLayoutEntry::Drawing;
    else if (element.IsTextLine())
        entry.kind = TemplateLayoutEntry::Text;
    else
        return std::nullopt;
    const IRect r = element.GetBoundRect(false);
    // Document y grows upward and a bounding rectangle may have its edges in either order, so the
    // edges are sorted before use; otherwise a width or height could come out negative.
    const int32_t low = std::min(r.top, r.bottom);
    const int32_t high = std::max(r.top, r.bottom);
    const int32_t l = std::min(r.left, r.right);
    const int32_t h = std::max(r.left, r.right);
    entry.x = l / DocUnitsPerInch - left / DocUnitsPerInch;
    entry.y = low / DocUnitsPerInch;
    entry.width = (h - l) / DocUnitsPerInch;
    entry.height = (high - low) / DocUnitsPerInch;
    // The lock comes from the program's display mode, not from the element. A placeholder read
    // back with a nonzero lock is passed over by the Dissociate command.
    entry.lock = FullDisplayMode ? 1 : 0;

    ETextLine* line = element.GetTextLine();
    // Pictures and groups end here with only their box. So does a text line without characters,
    // because the font, size and colour below are taken from its first character.
    if (entry.kind != TemplateLayoutEntry::Text || !line || line->m_chars.empty())
        return entry;
    CCaractere& first = line->m_chars.front();
    entry.size = ETextLine::GetCharacterScale(first);
    // With this option at 0 the character's scale is taken as a visible height and converted to an
    // em height, which needs a device context to measure the font.
    if (CurrentSettings().TrueTypeHeightOption == 0) {
        std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
        entry.size = line->VisibleHeightToEmHeight(dc.get(), first, entry.size);
    }
    entry.font.kind = first.m_fontKind;
    entry.font.name = FileNameFromPath(first.m_fontFile);
    entry.font.logFont = line->m_logFont;
    // The size travels in `entry.size`, so the font record carries no height of its own.
    entry.font.logFont.height = 0;
    // The font record counts angles in tenths of a degree. The fraction is dropped before
    // multiplying: a rotation of 30.7 becomes 30 and is stored as 300.
    const int32_t tenths = static_cast<int32_t>(std::trunc(line->m_rotation)) * 10;
    entry.font.logFont.escapement = entry.font.logFont.orientation = tenths;
    entry.alignment = 0;
    entry.text = line->GetText();
    entry.colour = line->GetCharacterBrushColor(0);
    return entry;
}

} // namespace

bool SView::CreateTemplateLayout(const std::string& path)
{
    if (!m_doc)
        return false;
    // A page may have a negative width and then extends to the left of zero. With a width of
    // -1000, `left` is -1000, and an element starting at -800 is written 200 units from the page's
    // left edge; with a positive width `left` is 0.
    const int32_t left = std::min(0, m_doc->pageWidth);
    TemplateLayout layout;
    layout.pageWidth = std::abs(m_doc->pageWidth) / DocUnitsPerInch;
    layout.pageHeight = std::abs(m_doc->pageHeight) / DocUnitsPerInch;

    ProgressWindow progress;
    // The range counts all elements, written or not, because the bar takes a step for each one the
    // loop visits.
    progress.SetRange(0, static_cast<int32_t>(m_doc->elements.size()));
    progress.SetPos(0);
    progress.Create(nullptr);
    bool cancelled = progress.CheckCancelButton();
    for (auto& element : m_doc->elements) {
        if (cancelled)
            break;
        if (WritesEntry(*element))
            if (std::optional<TemplateLayoutEntry> entry = EntryOf(*element, left, *this))
                layout.entries.push_back(std::move(*entry));
        progress.StepIt();
        cancelled = progress.CheckCancelButton();
    }
    progress.DestroyWindow();
    // A cancelled layout leaves no file: nothing is written until the whole layout is known.
    if (cancelled)
        return false;
    try {
        // The layout is serialised into memory first, so an error while it is being built happens
        // before the target file is touched.
        plat::MemoryFile memory;
        plat::Archive archive(memory, plat::Archive::Mode::Store);
        WriteTemplateLayout(archive, layout);
        archive.Close();
        const std::vector<uint8_t> bytes = memory.Detach();
        plat::AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
    } catch (const plat::FileException&) {
        return false;
    }
    return true;
}

bool SView::OpenTemplateLayout(const std::string& path)
{
    if (!m_doc)
        return false;
    // The whole file is read before the page changes, so that a damaged file changes nothing.
    TemplateLayout layout;
    bool known = false;
    try {
        plat::DiskFile file(path, plat::DiskFile::Mode::Read);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        known = ReadTemplateLayout(archive, FallbackFont(), layout);
    } catch (const plat::Exception& error) {
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_BAD_FORMAT) + "\n" + error.what(),
                              plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return false;
    }

    // The tracker is hidden while the page is still unchanged, before the placeholders it may
    // surround are replaced.
    if (CurrentToolId == tool::Selection)
        m_doc->HideTracker(this);
    plat::ui::WaitCursor wait;
    IRect area{0, 0, 0, 0};
    const auto addToArea = [&area](const IRect& r) {
        area = UnionRects(area, NormalizedRect(r.left, r.top, r.right, r.bottom));
    };
    bool removed = false;
    for (auto& owned : m_doc->elements) {
        SElem* element = owned.get();
        if (element->m_deleted != 0 || !element->IsTemplate())
            continue;
        addToArea(element->GetBoundRect(false));
        // Only the first placeholder opens the undo level; `removed` then tells the insertion loop
        // below that a level is already open.
        m_doc->SaveUndoState(element, true, IDS_UNDO_INSERT, !removed);
        removed = true;
    }
    if (known) {
        // The file holds inches and the page whole document units, so the product is cut to an
        // integer.
        m_doc->pageWidth = static_cast<int32_t>(layout.pageWidth * DocUnitsPerInch);
        m_doc->pageHeight = static_cast<int32_t>(layout.pageHeight * DocUnitsPerInch);
        bool first = true;
        for (const TemplateLayoutEntry& entry : layout.entries) {
            const TemplateLayoutRect r = PlaceholderRect(layout, entry);
            auto placeholder = std::make_unique<CTemplate>(r.x1, r.y1, r.x2, r.y2);
            placeholder->m_type = entry.kind;
            placeholder->m_lock = entry.lock;
            placeholder->m_idCode = entry.idCode;
            if (!entry.text.empty())
                placeholder->m_text = entry.text;
            // Only text placeholders receive a style; the other kinds keep the one their
            // constructor gave them.
            if (entry.kind == TemplateLayoutEntry::Text) {
                CTemplate::TextStyle& style = placeholder->m_textStyle;
                style.trueType = entry.font.kind != 0 ? 1 : 0;
                style.faceName = entry.font.name;
                style.logFont = entry.font.logFont;
                style.fontSize = entry.pointSize;
                style.alignment = entry.alignment;
                style.textColor = entry.colour;
            }
            addToArea(placeholder->GetBoundRect(false));
            // The first new placeholder opens an undo level only if no old one did. With two old
            // and three new placeholders, the first old one opens it and the other four join it;
            // with no old ones, the first new one does.
            m_doc->AddElement(std::move(placeholder), !removed && first);
            first = false;
        }
    }
    // An area still all zero means that no placeholder was retired or added, so there is nothing
    // to repaint.
    if (area.left != 0 || area.top != 0 || area.right != 0 || area.bottom != 0)
        m_doc->InvalidateArea(this, area);
    return known;
}

void SView::OnTemplateCreate()
{
    EnsureDirectoryExists(TemplateFolder());
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.folder = TemplateFolder();
    request.filter = "Gabarit (*.tav)";
    request.defaultExtension = "tav";
    // A cancelled dialog gives no path, and then nothing is written.
    if (const std::optional<std::string> path = plat::ui::AskFileName(request))
        CreateTemplateLayout(*path);
}

void SView::OnTemplateOpen()
{
    EnsureDirectoryExists(TemplateFolder());
    plat::ui::FileDialogRequest request;
    request.folder = TemplateFolder();
    request.filter = "Template (*.tav)";
    request.defaultExtension = "tav";
    if (const std::optional<std::string> path = plat::ui::AskFileName(request))
        OpenTemplateLayout(*path);
}

void SView::RegisterTemplateLayoutCommands()
{
    On(cmd::TemplateCreate, [this] { OnTemplateCreate(); });
    // Deleted elements count: a page that held anything may be written, even as an empty layout.
    OnUpdate(cmd::TemplateCreate,
             [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && !m_doc->elements.empty()); });
    // Opening is offered even without a document; OpenTemplateLayout then returns false before it
    // reads anything.
    On(cmd::TemplateOpen, [this] { OnTemplateOpen(); });
    OnUpdate(cmd::TemplateOpen, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
