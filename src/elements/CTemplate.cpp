// The template placeholder: construction, copies and filling, information lines, transforms
// and the attributes it forwards to its content.

#include "elements/CTemplate.h"

#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>

// Holds the placeholder's state and decides which changes reach it and which reach the content
// element inside it. The bounds in document units and the rectangle in inches describe the same
// frame, so the transforms that act end by refreshing the second from the first. A text
// placeholder keeps its text in m_text and has its line rebuilt on demand, which is why copies and
// transforms pass over the content of that type. Attribute setters first ask whether the
// placeholder may change, then pick the content, the frame pen or the text colour by type.
PLAT_IMPLEMENT_SERIAL(CTemplate, 105 | plat::VersionableSchema)

TemplateEditBoxFactory& TemplateEditBoxMaker()
{
    // Built on the first call, so another static initialiser can already install a maker through
    // the returned reference. Until one is assigned the function object is empty, and callers have
    // to test for that.
    static TemplateEditBoxFactory maker;
    return maker;
}

namespace {

constexpr int IDS_IMAGE = 2360;          // "Image :"
constexpr int IDS_RESOLUTION = 2361;     // "Résolution de l'image -> X:  "
constexpr int IDS_BITS_PER_PIXEL = 2362; // "Nb. de bits par pixel :"
constexpr int IDS_GROUP_COUNT = 2408;    // "Nb d'éléments dans le groupe  :"
constexpr int IDS_TRUETYPE_FONT = 2480;  // "Police TrueType"
constexpr int IDS_FONT_NAME = 2650;      // "Nom de la police : "
constexpr int IDS_TEXT = 2676;           // "Texte"
constexpr int IDS_ID_CODE = 2872;        // "Code d'identification : "
constexpr int IDS_PROTECTION_ON = 2873;  // "La protection est activée."
constexpr int IDS_PROTECTION_OFF = 2874; // "La protection est désactivée."

// The information line shows this much of a text, up to its first line break.
constexpr std::size_t ExcerptLength = 15;

// The halves are truncated toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
IPoint CentreOf(const IRect& r)
{
    // In 64 bits: content scaled to fit may reach both ends of the coordinate range.
    return {static_cast<int32_t>((int64_t{r.left} + r.right) / 2), static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
}

// Cuts the " :" ending of a label, so "Image :" becomes "Image". The min keeps the erase position
// valid for a text shorter than two characters, which comes back empty.
std::string DropLastTwo(std::string text)
{
    text.erase(text.size() - std::min<std::size_t>(2, text.size()));
    return text;
}

} // namespace

CTemplate::CTemplate()
{
    // The size and the face name are kept beside the font record they come from, so code that
    // changes one of the three has to keep the others in step.
    m_textStyle.fontSize = CurrentTextSettings().CurrentTextFont.record.height;
    m_textStyle.logFont = CurrentTextSettings().CurrentTextFont.record;
    m_textStyle.faceName = CurrentTextSettings().CurrentTextFont.record.faceName;
}

CTemplate::CTemplate(double x1, double y1, double x2, double y2) : CTemplate()
{
    m_placeRect = {x1, y1, x2, y2};
    SetBoundRect({TruncateToInt(x1 * DocUnitsPerInch), TruncateToInt(y1 * DocUnitsPerInch),
                  TruncateToInt(x2 * DocUnitsPerInch), TruncateToInt(y2 * DocUnitsPerInch)});
}

CTemplate::~CTemplate() = default;

// For text only m_text counts: a line left in m_content does not make an empty text filled, and a
// text without a built line is still filled. For every other type, unset included, the content
// element decides.
bool CTemplate::HasContent() const
{
    if (m_type == Text)
        return !m_text.empty();
    return m_content != nullptr;
}

// The first kind that answers wins. Choice is never returned, and the -1 for other elements equals
// Unset.
int32_t CTemplate::TypeFilledBy(SElem& element)
{
    if (element.IsBitmap())
        return Image;
    if (element.IsTextLine())
        return Text;
    if (element.IsPicture())
        return Drawing;
    return -1;
}

// Each break character is converted by itself, so "A\r\nB" becomes "A\r\n\r\nB", with an empty
// line between. Converting a result again doubles its breaks, so pass text that still has
// single-character breaks.
std::string CTemplate::WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            out += "\r\n";
        else
            out.push_back(c);
    }
    return out;
}

// Type, protection, identification code and text settings stay, so the placeholder can be filled
// again in the same style.
void CTemplate::ClearContent()
{
    m_text.clear();
    m_content.reset();
}

bool CTemplate::NeedsSpecialOutput()
{
    if (m_type != Drawing || !m_content || !m_content->IsPicture())
        return false;
    auto* group = dynamic_cast<EPicture*>(m_content.get());
    return group && group->ContainsShadow();
}

// An empty placeholder gives false even in the template edit mode. The setters below rely on this:
// their second branch, taken in that mode, is reached only by an empty placeholder and sets the
// look it will have later.
bool CTemplate::MayChange() const
{
    return HasContent() && (m_lock == 0 || CurrentSettings().TemplateEditMode);
}

// Works from the inches and not from the bounds. Normalising is needed because m_placeRect may
// still hold its corners in the order they were given.
IRect CTemplate::PlaceRectUnits() const
{
    return NormalizedRect(
        TruncateToInt(m_placeRect.x1 * DocUnitsPerInch), TruncateToInt(m_placeRect.y1 * DocUnitsPerInch),
        TruncateToInt(m_placeRect.x2 * DocUnitsPerInch), TruncateToInt(m_placeRect.y2 * DocUnitsPerInch));
}

// Call it after the base class has changed the bounds; called earlier, it would store the old
// rectangle. Fractions of a unit in the original inches are gone after the first call.
void CTemplate::RefreshPlaceRect()
{
    const IRect bounds = GetBoundRect(false);
    m_placeRect = {bounds.left / DocUnitsPerInch, bounds.top / DocUnitsPerInch, bounds.right / DocUnitsPerInch,
                   bounds.bottom / DocUnitsPerInch};
}

// TextStyle owns its edit box through a unique_ptr and so cannot be assigned whole. The fields are
// copied one by one and the box stays behind, which means a field added to TextStyle must be added
// here too.
void CTemplate::CopyTextSettings(const CTemplate& other)
{
    m_textStyle.logFont = other.m_textStyle.logFont;
    m_textStyle.trueType = other.m_textStyle.trueType;
    m_textStyle.lineSpacing = other.m_textStyle.lineSpacing;
    m_textStyle.alignment = other.m_textStyle.alignment;
    m_textStyle.fontSize = other.m_textStyle.fontSize;
    m_textStyle.textColor = other.m_textStyle.textColor;
    m_textStyle.faceName = other.m_textStyle.faceName;
    m_framePen = other.m_framePen;
    m_text = other.m_text;
}

// ---- Copies and filling -------------------------------------------------------------------------

std::unique_ptr<SElem> CTemplate::Clone()
{
    // The constructor derives the copy's bounds from the inches, so the bounds are not copied
    // separately.
    auto copy = std::make_unique<CTemplate>(m_placeRect.x1, m_placeRect.y1, m_placeRect.x2, m_placeRect.y2);
    copy->CopyTextSettings(*this);
    copy->m_type = m_type;
    copy->m_lock = m_lock;
    copy->m_idCode = m_idCode;
    // A text placeholder's text line is rebuilt from its text whenever it is needed.
    if (m_content && m_type != Text)
        copy->m_content = m_content->Clone();
    copy->Select(false);
    copy->m_deleted = m_deleted;
    // The copy starts with no undo marking of its own, whatever this element carries.
    copy->m_undoLevel = 0;
    copy->m_undoAction = 0;
    return copy;
}

void CTemplate::CopyFrom(const SElem& other)
{
    // Copying from itself would otherwise close the open edit box and clear the undo marking.
    if (&other == this)
        return;
    // The kind queries are not const members, hence the cast.
    auto& source = const_cast<SElem&>(other);
    if (source.IsTemplate()) {
        const auto* placeholder = dynamic_cast<const CTemplate*>(&other);
        if (!placeholder)
            return;
        // An open edit box shows the text about to be replaced, so it goes first.
        m_textStyle.editWindow.reset();
        SetBoundRect(source.GetBoundRect(false));
        Select(false);
        CopyTextSettings(*placeholder);
        m_deleted = placeholder->m_deleted;
        m_placeRect = placeholder->m_placeRect;
        m_type = placeholder->m_type;
        m_lock = placeholder->m_lock;
        m_idCode = placeholder->m_idCode;
        // A text source leaves no content here; the line is built again from the copied text when
        // output asks for it.
        m_content =
            placeholder->m_content && placeholder->m_type != Text ? placeholder->m_content->Clone() : nullptr;
        m_undoAction = 0;
        m_undoLevel = 0;
        return;
    }
    // This branch and the text line branch below replace the content only: type, protection, code
    // and frame stay as they are.
    if (source.IsPicture() || source.IsBitmap()) {
        m_content = source.Clone();
        const IRect frame = GetBoundRect(false);
        const IRect inner = m_content->GetBoundRect(false);
        const int32_t w = inner.right - inner.left;
        const int32_t h = inner.bottom - inner.top;
        // Content without width or height has no fitting factor: it keeps its size.
        if (w != 0 && h != 0) {
            const double sx = static_cast<double>(frame.right - frame.left) / w;
            const double sy = static_cast<double>(frame.bottom - frame.top) / h;
            // The smaller factor is used, so the content fits both ways and keeps its proportions.
            // A frame of 400 by 300 and content of 200 by 100 give 2 and 3; scaling by 2 makes it
            // 400 by 200.
            m_content->ScaleAbout(inner.left, inner.top, sy < sx ? sy : sx, 1);
        }
        // The bounds are read again because scaling about the corner has moved the centre.
        const IPoint from = CentreOf(m_content->GetBoundRect(false));
        const IPoint to = CentreOf(frame);
        m_content->Move(from.x, from.y, to.x, to.y);
        return;
    }
    if (source.IsTextLine()) {
        // A line built from the former text would be stale. Only the characters are taken over;
        // font, colour and alignment remain the placeholder's own.
        m_content.reset();
        if (const auto* line = dynamic_cast<const ETextLine*>(&other))
            m_text = line->GetPlainText();
    }
}

// ---- Information lines --------------------------------------------------------------------------

void CTemplate::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    lines.push_back(" ---- Gabarit ----");
    SElem::GetDescription(view, lines);
    switch (m_type) {
    case Image:
        lines.push_back("Type : " + DropLastTwo(plat::ui::LoadString(IDS_IMAGE)));
        // The cast also yields null for an empty placeholder, which then lists its type alone.
        if (const auto* bitmap = dynamic_cast<const EBitmap*>(m_content.get())) {
            const EBitmap::ImageData& data = *bitmap->m_imageData;
            lines.push_back("     " + data.sourceText);
            lines.push_back("     " + plat::ui::LoadString(IDS_BITS_PER_PIXEL) + " " +
                            std::to_string(data.bitmap.bitsPerPixel));
            lines.push_back("     " + plat::ui::LoadString(IDS_RESOLUTION) +
                            std::to_string(data.bitmap.xResolution) +
                            "  Y: " + std::to_string(data.bitmap.yResolution) + " Dpi");
        }
        break;
    case Text: {
        lines.push_back("Type : " + plat::ui::LoadString(IDS_TEXT));
        lines.push_back("    " + plat::ui::LoadString(IDS_TRUETYPE_FONT));
        lines.push_back("     " + plat::ui::LoadString(IDS_FONT_NAME) + m_textStyle.faceName);
        // Without a break the search gives npos, and substr then takes the whole text.
        const std::string firstLine = m_text.substr(0, m_text.find_first_of("\r\n"));
        lines.push_back(plat::ui::LoadString(IDS_TEXT) + ": " + firstLine.substr(0, ExcerptLength) +
                        "... --");
        break;
    }
    case Drawing:
        lines.push_back(" Type : Dessin");
        if (auto* group = dynamic_cast<EPicture*>(m_content.get()))
            lines.push_back("     " + plat::ui::LoadString(IDS_GROUP_COUNT) +
                            std::to_string(group->GetChildCount()));
        break;
    case Choice:
        lines.push_back(std::string(" Type : Choix ") + (HasContent() ? "ON" : "OFF"));
        break;
    default:
        break;
    }
    if (!m_idCode.empty())
        lines.push_back(plat::ui::LoadString(IDS_ID_CODE) + " " + m_idCode);
    lines.push_back(plat::ui::LoadString(m_lock != 0 ? IDS_PROTECTION_ON : IDS_PROTECTION_OFF));
}

// ---- Element operations -------------------------------------------------------------------------

bool CTemplate::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsTemplate();
}

bool CTemplate::IsTemplate()
{
    return true;
}

void CTemplate::WritePostScriptPath(PostScriptOutput*, int32_t) {}

void CTemplate::WritePostScriptPaint(PostScriptOutput*, int32_t) {}

plat::ClassInfo& CTemplate::SetSchema(uint32_t schema)
{
    // The base class always gets the schema, even when the content's class information is what is
    // returned. A text placeholder builds its line first so that the line gets the schema too;
    // with an empty text there is none and the own information is returned.
    plat::ClassInfo& own = SElem::SetSchema(schema);
    if (m_type == Text)
        CreateContentElement();
    if (m_content)
        return m_content->SetSchema(schema);
    return own;
}

// No point counts as inside; picking goes through HitTest, which tests the rectangle on the
// screen.
bool CTemplate::IsPointInside(int32_t, int32_t)
{
    return false;
}

// A text line is skipped because it is rebuilt from the text and would lose the setting.
void CTemplate::SetPrintable(bool printable)
{
    SElem::SetPrintable(printable);
    if (HasContent() && m_type != Text && m_content)
        m_content->SetPrintable(printable);
}

bool CTemplate::IsPrintable()
{
    return SElem::IsPrintable();
}

// Text needs no move of its own, since its line is placed from the bounds at each rebuild.
void CTemplate::MoveWithContent(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    SElem::Move(fromX, fromY, toX, toY);
    if (HasContent() && m_type != Text && m_content)
        m_content->Move(fromX, fromY, toX, toY);
    RefreshPlaceRect();
}

void CTemplate::ScaleAboutWithContent(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    if (HasContent() && m_type != Text && m_content)
        m_content->ScaleAbout(centreX, centreY, factor, flag);
    RefreshPlaceRect();
}

void CTemplate::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (!CurrentSettings().TemplateEditMode)
        return;
    if (HasContent() && m_type != Text && m_content)
        m_content->Move(fromX, fromY, toX, toY);
    SElem::Move(fromX, fromY, toX, toY);
    RefreshPlaceRect();
}

// Only the frame changes here; unlike ScaleAboutWithContent, the content keeps its size and place.
void CTemplate::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    if (!CurrentSettings().TemplateEditMode)
        return;
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    RefreshPlaceRect();
}

void CTemplate::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                             double factorY, int32_t flag)
{
    if (!CurrentSettings().TemplateEditMode)
        return;
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
    RefreshPlaceRect();
}

void CTemplate::DivideAndOffset(int32_t, int32_t, double) {}

// Slanting, mirroring and rotating do nothing: m_placeRect holds two corners and can describe only
// an upright rectangle.
void CTemplate::Slant(int32_t, int32_t, double, int32_t, int32_t) {}

void CTemplate::Mirror(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void CTemplate::Rotate(int32_t, int32_t, double) {}

// ---- Attributes ---------------------------------------------------------------------------------

void CTemplate::SetBrushColor(plat::gdi::Color colour, int32_t)
{
    // In a filled placeholder the colour goes to the text, or to the content of a drawing or
    // choice; an image ignores it.
    if (MayChange()) {
        if (m_type == Text)
            m_textStyle.textColor = colour;
        else if ((m_type == Drawing || m_type == Choice) && m_content)
            m_content->SetBrushColor(colour, 0);
    } else if (CurrentSettings().TemplateEditMode) {
        m_textStyle.textColor = colour;
    }
}

void CTemplate::SetPenColor(plat::gdi::Color colour, int32_t)
{
    // A drawing passes the pen on to its content, while a choice uses it for its own frame. The
    // pen style and width setters split the same way.
    if (MayChange()) {
        if (m_type == Drawing && m_content)
            m_content->SetPenColor(colour, 0);
        else if (m_type == Choice)
            m_framePen.color = colour;
    } else if (CurrentSettings().TemplateEditMode) {
        m_framePen.color = colour;
    }
}

void CTemplate::SetBrushStyle(uint32_t style, int32_t)
{
    // An empty placeholder has no field for a brush style, so there is no second branch for the
    // template edit mode.
    if (MayChange() && (m_type == Drawing || m_type == Choice) && m_content)
        m_content->SetBrushStyle(style, 0);
}

void CTemplate::SetPenStyle(uint32_t style, int32_t)
{
    if (MayChange()) {
        if (m_type == Drawing && m_content)
            m_content->SetPenStyle(style, 0);
        else if (m_type == Choice)
            m_framePen.style = style;
    } else if (CurrentSettings().TemplateEditMode) {
        m_framePen.style = style;
    }
}

void CTemplate::SetBrushHatch(int32_t hatch, int32_t)
{
    if (MayChange() && m_type == Drawing && m_content)
        m_content->SetBrushHatch(hatch, 0);
}

void CTemplate::SetPenWidth(int32_t width, int32_t)
{
    if (MayChange()) {
        if (m_type == Drawing && m_content)
            m_content->SetPenWidth(width, 0);
        else if (m_type == Choice)
            m_framePen.width = width, m_framePen.widthY = 0;
    } else if (CurrentSettings().TemplateEditMode) {
        m_framePen.width = width;
        m_framePen.widthY = 0;
    }
}

// A constant, whatever m_framePen holds. Of these five getters only GetBrushColor reads the
// placeholder's state.
plat::gdi::Color CTemplate::GetPenColor()
{
    return 0;
}

plat::gdi::Color CTemplate::GetBrushColor()
{
    return m_textStyle.textColor;
}

uint32_t CTemplate::GetBrushStyle()
{
    return 0;
}

uint32_t CTemplate::GetPenStyle()
{
    return 0;
}

int32_t CTemplate::GetPenWidth()
{
    return 1;
}

void CTemplate::ApplyGradient(const SGradient& gradient)
{
    if (!MayChange() || m_type != Drawing)
        return;
    if (auto* group = dynamic_cast<EPicture*>(m_content.get())) {
        group->ApplyGradient(gradient);
        // The children get the placeholder's bounds as their common fill rectangle, set after the
        // gradient itself.
        group->SetChildrenFillRect(GetBoundRect(false));
    }
}
