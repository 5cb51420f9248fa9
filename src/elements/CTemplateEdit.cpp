// Filling a template placeholder in place: the double-click editor of each type, in-place text
// editing, and the propagation to the placeholders with the same identification code.

#include "elements/CTemplate.h"

#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/ElementOwner.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>

namespace {

constexpr int IDS_BAD_FORMAT = 2467; // "Mauvais format de fichier."

// The smallest text size the quick text dialog may give a placeholder, in points.
constexpr int32_t SmallestFontSize = 3;

// Works on the whole text it is given, not on one line: newlines count as blanks, so "ab\n  "
// shrinks to "ab" and a text of blanks becomes empty.
void DropTrailingBlanks(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r' || text.back() == '\v' || text.back() == '\f'))
        text.pop_back();
}

} // namespace

// Splits at CR LF pairs only; a lone \r or \n stays inside its line. There is at least one line
// afterwards, even for an empty text: "a\r\nb" gives "a" and "b", and "a\r\n" gives "a" and an
// empty line.
void TemplateLineBox::SetText(const std::string& text)
{
    lines.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            line.push_back(text[i]);
        }
    }
    lines.push_back(line);
}

// ---- Double click --------------------------------------------------------------------------------

void CTemplate::EditContent(ViewMapping* view)
{
    // A lock protects only what is already filled in: an empty locked placeholder can still be
    // filled, and template edit mode overrides the lock.
    if (!CurrentSettings().TemplateEditMode && HasContent() && m_lock != 0)
        return;
    int32_t changed = 0;
    // Each editor returns 0 when it left the placeholder alone, so a cancelled dialog neither
    // marks the document modified nor reaches the other placeholders. An unknown type counts as
    // unchanged.
    switch (m_type) {
    case Image:
        changed = ChooseImage(view);
        break;
    case Text:
        changed = EditTextInDialog(view);
        break;
    case Drawing:
        changed = ChooseDrawing(view);
        break;
    case Choice:
        changed = ToggleChoice(view);
        break;
    default:
        break;
    }
    if (!changed)
        return;
    if (m_doc)
        ElementOwner(m_doc).SetModified(true);
    if (!m_idCode.empty() && HasContent())
        PropagateToSameCode(view);
}

int32_t CTemplate::ChooseImage(ViewMapping* view)
{
    // Null when there is no content or it is not a bitmap; the dialog then starts without a
    // current picture.
    const auto* current = dynamic_cast<const EBitmap*>(m_content.get());
    plat::imaging::Bitmap picture;
    bool fixedSize = false;
    if (!DocumentHost::Get().AskPlaceholderPicture(
            GetBoundRect(false), current ? &current->m_imageData->bitmap : nullptr, picture, fixedSize))
        return 0;
    // The new bitmap is prepared apart from m_content, which is replaced only after the checks
    // below. A picture that fails them leaves the previous content in place.
    auto made = std::make_unique<EBitmap>();
    made->m_imageData->bitmap = std::move(picture);
    if (!made->m_imageData->bitmap.allocated || made->SetupFromImage(view) != 1 || !made->HasPixels()) {
        plat::ui::ShowMessage(IDS_BAD_FORMAT, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return 0;
    }
    if (fixedSize) {
        made->SetPlacementRect(GetBoundRect(false));
        m_content = std::move(made);
    } else {
        // Fitted into the placeholder and centred in it.
        CopyFrom(*made);
    }
    InvalidateClientRect(view);
    return 1;
}

int32_t CTemplate::ChooseDrawing(ViewMapping* view)
{
    int32_t changed = 0;
    // The callback captures the local result by reference, so it has to run before PickLibraryLogo
    // returns. If it does not run, the result stays 0 and EditContent sees no change.
    DocumentHost::Get().PickLibraryLogo(view, [&](SElem& logo) {
        logo.RebuildSegments();
        logo.Recalc(1);
        CopyFrom(logo);
        if (m_doc)
            ElementOwner(m_doc).SetModified(true);
        InvalidateClientRect(view);
        changed = 1;
    });
    return changed;
}

int32_t CTemplate::EditTextInDialog(ViewMapping* view)
{
    DocumentHost::PlaceholderTextQuestion dialog;
    // 72 points make an inch, so 12 points become 0.1667 before rounding to the displayed
    // decimals.
    double inches = m_textStyle.fontSize / 72.0;
    RoundToDecimals(inches, CurrentSettings().displayPrecision);
    dialog.height = inches;
    dialog.alignment = m_textStyle.alignment;
    dialog.fontName = m_textStyle.faceName;
    dialog.font = m_textStyle.logFont;
    dialog.font.height = m_textStyle.fontSize;
    dialog.font.width = 0;
    dialog.colour = m_textStyle.textColor;
    dialog.text = WithCrLf(m_text);
    dialog.textRect = GetBoundRect(false);
    dialog.heightPoints = m_textStyle.fontSize;
    // Up to here only the question has been filled in, so a refused dialog leaves the placeholder
    // as it was.
    if (!DocumentHost::Get().AskPlaceholderText(dialog))
        return 0;

    plat::ui::WaitCursor wait;
    // The size is taken back only if the user edited it, because the rounded height does not
    // survive the round trip: 11 points shown with two decimals is 0.15 inch, which would return
    // as 10.8 and be truncated to 10.
    if (dialog.heightEdited)
        m_textStyle.fontSize = std::max(
            SmallestFontSize,
            TruncateToInt(UnitToInternal(dialog.height, 1.0, CurrentGeometrySettings().MeasureUnit) * 72.0));
    m_textStyle.alignment = dialog.alignment;
    m_text = dialog.text;
    m_textStyle.logFont = dialog.font;
    m_textStyle.faceName = dialog.fontName;
    m_textStyle.textColor = dialog.colour;
    if (m_doc)
        ElementOwner(m_doc).SetModified(true);
    InvalidateClientRect(view);
    return 1;
}

int32_t CTemplate::ToggleChoice(ViewMapping* view)
{
    // The presence of content is the ticked state itself; no separate flag has to be kept in step
    // with it.
    if (m_content) {
        m_content.reset();
    } else {
        const IRect b = GetBoundRect(false);
        const int32_t left = b.left, right = b.right;
        const int32_t low = b.top, high = b.bottom;
        auto mark = std::make_unique<EPath>();
        // Kinds and points run in parallel, one kind for each point. In a box from 0 to 100 across
        // and 0 to 80 in height the points are (100, 80), (50, 0), (0, 40), (50, 20) and again
        // (100, 80).
        mark->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        mark->m_points = {{right, high},
                          {right - (right - left) / 2, low},
                          {left, low + (high - low) / 2},
                          {right - (right - left) / 2, low + (high - low) / 4},
                          {right, high}};
        mark->m_closed = 1;
        mark->SetBrushColor(plat::gdi::MakeColor(128, 0, 0), 0);
        // Without a pen only the filled shape shows, and no outline widens it.
        mark->SetPenStyle(plat::gdi::pen::Null, 0);
        mark->SetBrushStyle(plat::gdi::brush::Solid, 0);
        mark->Recalc(1);
        m_content = std::move(mark);
    }
    InvalidateClientRect(view);
    return 1;
}

// ---- Propagation ---------------------------------------------------------------------------------

void CTemplate::PropagateToSameCode(ViewMapping* view)
{
    if (!m_doc)
        return;
    for (auto& element : ElementOwner(m_doc).Elements()) {
        if (element.get() == this || element->m_deleted || !element->IsTemplate())
            continue;
        auto* other = dynamic_cast<CTemplate*>(element.get());
        if (!other || other->m_idCode != m_idCode || other->m_type != m_type)
            continue;
        // Template edit mode does not lift this lock, unlike in EditContent: a filled, locked
        // placeholder keeps its own content.
        if (other->HasContent() && other->m_lock != 0)
            continue;
        // Has to come before ToggleChoice below, which would untick a box that still had content
        // instead of ticking it.
        other->m_content.reset();
        // The style is copied field by field because it also owns the edit box through editWindow,
        // which must stay with its own placeholder.
        other->m_textStyle.fontSize = m_textStyle.fontSize;
        other->m_textStyle.faceName = m_textStyle.faceName;
        other->m_textStyle.logFont = m_textStyle.logFont;
        other->m_textStyle.trueType = m_textStyle.trueType;
        other->m_textStyle.alignment = m_textStyle.alignment;
        other->m_textStyle.textColor = m_textStyle.textColor;
        other->m_framePen = m_framePen;
        other->m_text = m_text;
        // A text placeholder's line may be older than its text: the others keep the text.
        // A ticked box ticks the others in their own rectangles.
        if (m_type == Choice && m_content)
            other->ToggleChoice(nullptr);
        else if (m_type != Text && m_content)
            other->CopyFrom(*m_content);
        ElementOwner(m_doc).InvalidateArea(view, other->GetBoundRect(true));
        ElementOwner(m_doc).SetModified(true);
    }
}

// ---- In-place text editing ---------------------------------------------------------------------

void CTemplate::BeginTextEdit(ViewMapping* view)
{
    // A set editWindow means that editing is already under way; a second start would replace the
    // box and lose what was typed in it.
    if (m_type != Text || m_deleted || !view || m_textStyle.editWindow)
        return;
    if (HasContent() && m_lock != 0 && !CurrentSettings().TemplateEditMode)
        return;
    // The mapping to client coordinates may turn an axis round, so the corners are put in order
    // before the box is made from them.
    const IRect units = PlaceRectUnits();
    const IRect client = NormalizedRect(view->DocToClientX(units.left), view->DocToClientY(units.top),
                                        view->DocToClientX(units.right), view->DocToClientY(units.bottom));
    plat::gdi::FontRecord font = m_textStyle.logFont;
    font.height = ClientFontHeight(view, 1);
    font.width = 0;
    std::unique_ptr<TemplateEditBox> box;
    if (TemplateEditBoxMaker())
        box = TemplateEditBoxMaker()(view, client, m_textStyle.alignment, font);
    // Used both when no maker is installed and when the maker returns nothing, so editWindow is
    // set from here on and EndTextEdit has lines to read.
    if (!box)
        box = std::make_unique<TemplateLineBox>();
    // EndTextEdit stores lines parted by a bare \n, while TemplateLineBox splits at CR LF only.
    box->SetText(WithCrLf(m_text));
    m_textStyle.editWindow = std::move(box);
    InvalidateClientRect(view);
}

void CTemplate::EndTextEdit(ViewMapping* view)
{
    if (m_type != Text || !m_textStyle.editWindow)
        return;
    if (m_doc)
        ElementOwner(m_doc).SetModified(true);
    const std::vector<std::string> lines = m_textStyle.editWindow->Lines();
    std::string text;
    // Empty lines are dropped and trailing blanks are cut after each line, so "ab ", "" and " c"
    // become "ab\n c". A later line holding only blanks loses its separator too, since that
    // newline is then at the end of the text.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        if (i != 0)
            text.push_back('\n');
        for (char c : lines[i])
            if (c != '\r')
                text.push_back(c);
        DropTrailingBlanks(text);
    }
    // Has to be stored before the propagation, which hands m_text to the others.
    m_text = text;
    m_textStyle.editWindow.reset();
    InvalidateClientRect(view);
    // There is no test for content here as there is in EditContent: emptying the text also empties
    // it in the unlocked placeholders of the same code.
    if (!m_idCode.empty())
        PropagateToSameCode(view);
}
