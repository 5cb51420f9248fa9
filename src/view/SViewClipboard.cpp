// Cut, copy and paste of the view: the program's exchange file named on the desktop clipboard,
// metafiles and rich or plain text from other programs, and the in-memory holder.

#include "view/SView.h"

#include "document/Clipboard.h"
#include "document/MetafileImport.h"
#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/metafile/MetafileClipboard.h"
#include "platform/system/RichText.h"
#include "platform/system/SystemClipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "view/StashedDrawing.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t IDS_UNDO_CUT = 2636;        // "&Annule   Couper vers le presse-papiers\tCtrl+Z"
constexpr uint32_t IDS_COPY_PROGRESS = 2763;   // "Transfert vers le presse-papiers..."
constexpr uint32_t IDS_UNDO_PASTE_TEXT = 2702; // "&Annule   Transformation sur le texte\tCtrl+Z"
constexpr const char* HtmlMimeType = "text/html";
constexpr const char* TextMimeType = "text/plain";

// Rich text lines are broken at a space once a line would pass this many characters.
constexpr std::size_t WrapColumn = 80;

// One code point of the pasted text and the run whose style it takes.
struct StyledChar {
    std::string utf8;
    std::size_t run;
};

std::vector<StyledChar> SplitRuns(const std::vector<plat::system::RichTextRun>& runs)
{
    std::vector<StyledChar> chars;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            length = std::min(length, text.size() - i);
            const std::string piece = text.substr(i, length);
            i += length;
            // Tabs and line feeds are not typed; a carriage return starts a new line.
            if (piece == "\t" || piece == "\n")
                continue;
            chars.push_back({piece, r});
        }
    }
    while (!chars.empty() && chars.back().utf8 == "\r")
        chars.pop_back();
    return chars;
}

// Breaks after a space when the next space lies more than WrapColumn characters after the
// last line break.
void WrapLongLines(std::vector<StyledChar>& chars)
{
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].utf8 == "\r") {
            lineStart = i + 1;
            continue;
        }
        if (chars[i].utf8 != " ")
            continue;
        std::size_t next = i + 1;
        while (next < chars.size() && chars[next].utf8 != " " && chars[next].utf8 != "\r")
            ++next;
        if (next < chars.size() && chars[next].utf8 == " " && next - lineStart > WrapColumn) {
            chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(i) + 1, StyledChar{"\r", chars[i].run});
            lineStart = i + 2;
            ++i;
        }
    }
}

plat::gdi::FontRecord FontOfRun(const plat::system::RichTextRun& run)
{
    plat::gdi::FontRecord font;
    const std::string face = run.face.empty() ? std::string("Times New Roman") : run.face;
    std::strncpy(font.faceName, face.c_str(), sizeof font.faceName - 1);
    font.height = static_cast<int32_t>((run.pointSize > 0.0 ? run.pointSize : 25.0) * 20.0); // twips
    font.weight = run.bold ? 700 : 400;
    font.italic = run.italic ? 1 : 0;
    font.underline = run.underline ? 1 : 0;
    font.strikeOut = run.strikeOut ? 1 : 0;
    font.outPrecision = 4;
    font.quality = 2;
    return font;
}

double HeightInInches(const plat::system::RichTextRun& run)
{
    return (run.pointSize > 0.0 ? run.pointSize : 25.0) / 72.0;
}

} // namespace

void SView::RegisterClipboardCommands()
{
    On(cmd::EditCopy, [this] { OnEditCopy(); });
    OnUpdate(cmd::EditCopy, [this](plat::ui::CommandUI& ui) { OnUpdateEditCopy(ui); });
    On(cmd::EditCut, [this] { OnEditCut(); });
    OnUpdate(cmd::EditCut, [this](plat::ui::CommandUI& ui) { OnUpdateEditCut(ui); });
    On(cmd::EditPaste, [this] { OnEditPaste(); });
    OnUpdate(cmd::EditPaste, [this](plat::ui::CommandUI& ui) { OnUpdateEditPaste(ui); });
}

namespace {

// The text tool while it is current: copy, cut and paste then work on its characters.
ViewTextTool* TypingTool()
{
    return CurrentToolId == tool::Text ? ToolService::Get().TextTool() : nullptr;
}

} // namespace

void SView::OnUpdateEditCopy(plat::ui::CommandUI& ui)
{
    if (ViewTextTool* tool = TypingTool())
        ui.Enable(tool->HasSelection());
    else
        ui.Enable(m_doc && m_doc->HasSelection());
}

void SView::OnUpdateEditPaste(plat::ui::CommandUI& ui)
{
    ui.Enable(ClipboardOffersExchangeFile() ||
              plat::metafile::ClipboardOfferedMetafile() != plat::metafile::ClipboardMetafile::None ||
              plat::system::ClipboardHasData(HtmlMimeType) || plat::system::ClipboardHasData(TextMimeType) ||
              HeldClipboard != nullptr);
}

void SView::ClearClipboard()
{
    HeldClipboard.reset();
    plat::system::ClearClipboard();
}

namespace {

// How writing the clones into the exchange file ended.
enum class CloneWriting { Written, Cancelled, Failed };

// Writes the clones into the exchange file under a progress dialog the user may cancel; on a
// file error they go into the holder instead and the error goes to the event log. The clones
// are deleted in every case.
CloneWriting WriteClones(SElem::ElemList& clones, std::string& path)
{
    CloneWriting result = CloneWriting::Failed;
    try {
        plat::ui::WaitCursor wait;
        ProgressWindow progress(IDS_COPY_PROGRESS);
        progress.SetRange(0, static_cast<int32_t>(clones.size()) + 1);
        progress.SetStep(1);
        // Without a window the copy still runs; it can then only run to its end.
        progress.Create(nullptr);
        const int32_t written = WriteExchangeFile(clones, [&progress](bool startingElement) {
            if (startingElement)
                progress.StepIt();
            return !progress.CheckCancelButton();
        });
        progress.StepIt();
        progress.DestroyWindow();
        if (written >= 0) {
            path = ExchangeFilePath().string();
            result = CloneWriting::Written;
        } else {
            LogEvent("Clipboard annuler par l'usager");
            result = CloneWriting::Cancelled;
        }
    } catch (const plat::FileException& error) {
        LogEvent(std::string(error.what()).substr(0, 255));
        HeldClipboard = std::make_unique<Clipboard>();
        for (auto& clone : clones)
            if (clone && clone->m_deleted == 0 && clone->IsSelected())
                HeldClipboard->AddCopy(*clone);
    }
    SDoc::FreeList(clones);
    return result;
}

} // namespace

std::optional<std::string> SView::CopyToExchangeFile()
{
    if (!m_doc)
        return std::nullopt;
    SElem::ElemList clones;
    if (ViewTextTool* tool = TypingTool())
        tool->CopySelection(clones);
    else
        m_doc->CloneSelection(clones);
    if (clones.empty())
        return std::nullopt;
    std::string path;
    if (WriteClones(clones, path) != CloneWriting::Written)
        return std::nullopt;
    return path;
}

std::optional<std::string> SView::CutToExchangeFile()
{
    if (!m_doc)
        return std::nullopt;
    SElem::ElemList clones;
    ViewTextTool* tool = TypingTool();
    if (tool)
        tool->CopySelection(clones);
    else
        m_doc->CloneSelection(clones);
    if (clones.empty())
        return std::nullopt;
    if (tool) {
        // Cutting characters removes them from the line being typed, not the line itself; the
        // line's earlier state is kept so that Undo brings them back.
        if (ETextLine* line = tool->LiveLine())
            m_doc->SaveUndoState(line, false, IDS_UNDO_CUT, true);
        auto dc = CreateClientDC();
        tool->DeleteSelection(this, dc.get());
        m_doc->SetModified(true);
    }
    std::string path;
    const CloneWriting written = WriteClones(clones, path);
    if (tool)
        return written == CloneWriting::Written ? std::optional<std::string>(path) : std::nullopt;
    // A cancelled cut deletes nothing; after a file error the cut elements wait in the holder.
    if (written == CloneWriting::Cancelled)
        return std::nullopt;
    m_doc->SaveUndoSelection(true, IDS_UNDO_CUT, true);
    m_doc->HideTracker(this);
    m_doc->RecomputeSelectionKinds(m_doc->elements);
    m_doc->SetModified(true);
    if (written != CloneWriting::Written)
        return std::nullopt;
    return path;
}

void SView::OnEditCopy()
{
    ClearClipboard();
    if (const std::optional<std::string> path = CopyToExchangeFile())
        OfferExchangeFile(*path);
}

void SView::OnEditCut()
{
    if (!m_doc)
        return;
    ClearClipboard();
    const IRect bounds = m_doc->GetSelectionBounds(false, 0, true);
    if (const std::optional<std::string> path = CutToExchangeFile())
        OfferExchangeFile(*path);
    if (bounds.left != bounds.right || bounds.top != bounds.bottom) {
        const IRect client = DocRectToClient(bounds);
        const IRect area = NormalizedRect(client.left, client.top, client.right, client.bottom);
        InvalidateArea({area.left - 20, area.top - 20, area.right + 20, area.bottom + 20}, true);
    }
}

void SView::OnEditPaste()
{
    if (!m_doc)
        return;
    SDoc& doc = *m_doc;
    if (PasteIntoTypedLine())
        return;
    doc.HideTracker(this);
    StashedDrawing stash(doc);

    SElem::ElemList pasted;
    if (ClipboardOffersExchangeFile()) {
        const std::optional<std::filesystem::path> path = ExchangeFileOnClipboard();
        if (!path) {
            plat::ui::ShowMessage("Le presse-papiers ne nomme pas un fichier d'échange de ce programme.");
            return;
        }
        try {
            pasted = ReadExchangeFile(*path, 0);
        } catch (const plat::Exception& error) {
            plat::ui::ShowMessage(error.what());
            return;
        }
    } else if (plat::metafile::ClipboardOfferedMetafile() == plat::metafile::ClipboardMetafile::Enhanced) {
        if (!PasteRichText())
            PasteEnhMetafile(this);
    } else if (plat::metafile::ClipboardOfferedMetafile() == plat::metafile::ClipboardMetafile::Windows) {
        PasteEnhMetafile(this);
    } else if (plat::system::ClipboardHasData(HtmlMimeType) || plat::system::ClipboardHasData(TextMimeType)) {
        if (!PasteRichText())
            PasteHolderOrText(0);
    } else if (HeldClipboard) {
        PasteHolderOrText(1);
    }
    if (!pasted.empty())
        doc.AddElements(std::move(pasted), true);

    // The pasted elements (the whole list while the drawing is aside) go, selected, with the
    // lower-left corner of their bounds to the middle of the visible area.
    const IRect client = ClientRectToDoc(GetClientRect());
    stash.Restore(true, NormalizedRect(client.left, client.top, client.right, client.bottom));
    doc.RefreshSelection(this);
    auto dc = CreateClientDC();
    doc.DrawTrackerXor(dc.get());
    InvalidateAll(true);
}

bool SView::PasteRichText()
{
    const std::optional<std::vector<uint8_t>> bytes = plat::system::GetClipboardData(HtmlMimeType);
    if (!bytes || !m_doc)
        return false;
    plat::ui::WaitCursor wait;
    const std::vector<plat::system::RichTextRun> runs =
        plat::system::ReadHtmlRuns(std::string(bytes->begin(), bytes->end()));
    std::vector<StyledChar> chars = SplitRuns(runs);
    if (chars.empty())
        return false;
    WrapLongLines(chars);

    const plat::system::RichTextRun& first = runs[chars.front().run];
    const plat::gdi::FontRecord firstFont = FontOfRun(first);
    std::string text;
    for (const StyledChar& c : chars)
        text += c.utf8;

    EditTextSettings().CurrentTextFont.kind = 1;
    EditTextSettings().CurrentTextFont.record = firstFont;
    EditTextSettings().CurrentTextFont.name = firstFont.faceName;
    auto line = std::make_unique<ETextLine>();
    line->m_lineSpacing = 1.44;
    auto dc = CreateClientDC();
    line->SetText(text, HeightInInches(first), 0, 0, dc.get(), this, firstFont.faceName, 1, firstFont,
                  CurrentSettings().TrueTypeHeightOption);
    line->m_brushColor = first.colour.value_or(0);

    // Each character keeps the face, weight, slant, underline and colour of its own run.
    std::size_t next = 0;
    for (CCaractere& c : line->m_chars) {
        if (c.m_code == 1 || next >= chars.size())
            break;
        const plat::system::RichTextRun& run = runs[chars[next++].run];
        const plat::gdi::FontRecord font = FontOfRun(run);
        c.m_logFont = font;
        c.m_fontFile = font.faceName;
        c.m_fontKind = 1;
        c.m_brushColor = run.colour.value_or(0);
        c.m_penStyle = 5;
        // The glyphs and metrics of the first run's face are made again in the character's own.
        c.m_glyphPaths.clear();
        c.m_metricsReady = 0;
    }
    line->SetPenStyle(5, 0);
    line->Recalc(0);
    line->Select(true);
    m_doc->AddElement(std::move(line), true);
    return true;
}

bool SView::PasteHolderOrText(int32_t mode)
{
    if (!m_doc)
        return false;
    if (mode == 1) {
        if (!HeldClipboard)
            return true;
        for (int32_t i = 0; i <= HeldClipboard->GetUpperBound(); ++i) {
            std::unique_ptr<SElem> clone = HeldClipboard->GetAt(i)->Clone();
            if (!clone)
                continue;
            clone->Select(true);
            m_doc->AddElement(std::move(clone), true);
        }
        return true;
    }
    const std::optional<std::vector<uint8_t>> bytes = plat::system::GetClipboardData(TextMimeType);
    if (!bytes)
        return false;
    std::string text(bytes->begin(), bytes->end());
    text.resize(std::min(text.size(), text.find('\0')));
    std::erase(text, '\t');
    const auto first = text.find_first_not_of(" \r\n\f\v");
    if (first == std::string::npos)
        return true;
    text = text.substr(first, text.find_last_not_of(" \r\n\f\v") - first + 1);
    auto line = std::make_unique<ETextLine>();
    auto dc = CreateClientDC();
    line->SetText(text, CurrentTextSettings().CurrentTextStyle.height, 0, 0, dc.get(), this,
                  CurrentTextSettings().CurrentTextFont.name, CurrentTextSettings().CurrentTextFont.kind,
                  CurrentTextSettings().CurrentTextFont.record, CurrentSettings().TrueTypeHeightOption);
    line->Recalc(0);
    line->Select(true);
    m_doc->AddElement(std::move(line), true);
    return true;
}

bool SView::PasteIntoTypedLine()
{
    ViewTextTool* tool = TypingTool();
    ETextLine* line = tool ? tool->LiveLine() : nullptr;
    if (!line || !ClipboardOffersExchangeFile())
        return false;
    const std::optional<std::filesystem::path> path = ExchangeFileOnClipboard();
    if (!path)
        return false;
    SElem::ElemList pasted;
    try {
        pasted = ReadExchangeFile(*path, 0);
    } catch (const plat::Exception& error) {
        plat::ui::ShowMessage(error.what());
        return true;
    }
    // The characters of a copied text go into the line being typed, in its style.
    for (auto& element : pasted) {
        ETextLine* copied = element ? element->GetTextLine() : nullptr;
        if (!copied)
            continue;
        m_doc->SaveUndoState(line, false, IDS_UNDO_PASTE_TEXT, true);
        auto dc = CreateClientDC();
        tool->PasteText(this, dc.get(), copied->GetText());
        break;
    }
    SDoc::FreeList(pasted);
    return true;
}
