// The dimension line's construction, copies, font, initialisers and property lines.

#include "elements/CLignesCotes.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "elements/RulerMode.h"
#include "elements/ViewMapping.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <cmath>

PLAT_IMPLEMENT_SERIAL(CLignesCotes, 105 | plat::VersionableSchema)

CLignesCotes::CLignesCotes()
{
    m_bounds = {};
    m_scaleUnit = m_unit;
    m_matrix.SetIdentity();
}

CLignesCotes::CLignesCotes(int32_t left, int32_t top, int32_t right, int32_t bottom) : CLignesCotes()
{
    m_bounds = {left, top, right, bottom};
}

CLignesCotes::~CLignesCotes() = default;

void CLignesCotes::StoreDefinition(IPoint a, IPoint c, IPoint b, IPoint d, int32_t unit, int32_t addUnit,
                                   int32_t precision, int32_t dynamic)
{
    m_dynamic = dynamic;
    m_addUnit = addUnit;
    m_unit = unit;
    m_c = c;
    m_a = a;
    m_b = b;
    m_d = d;
    m_precision = precision;
}

void CLignesCotes::SetLinear(int32_t ax, int32_t ay, int32_t cx, int32_t cy, int32_t bx, int32_t by,
                             int32_t dx, int32_t dy, int32_t unit, int32_t addUnit, int32_t precision,
                             int32_t dynamic)
{
    StoreDefinition({ax, ay}, {cx, cy}, {bx, by}, {dx, dy}, unit, addUnit, precision, dynamic);
    m_measure = std::hypot(static_cast<double>(bx) - ax, static_cast<double>(by) - ay);
    m_t = {ax + (bx - ax) / 2, ay + (by - ay) / 2};
    if (RulerModeScale > 0.0) {
        m_scaleUnit = RulerModeUnit;
        m_scaleFactor = RulerModeScale;
        m_measure *= RulerModeScale;
    }
    Recalc(0);
}

void CLignesCotes::SetAngular(int32_t ox, int32_t oy, int32_t ax, int32_t ay, int32_t cx, int32_t cy,
                              int32_t bx, int32_t by, int32_t dx, int32_t dy, int32_t unit, int32_t addUnit,
                              int32_t precision, int32_t dynamic, int32_t arcDirection)
{
    m_kind = Angular;
    StoreDefinition({ax, ay}, {cx, cy}, {bx, by}, {dx, dy}, unit, addUnit, precision, dynamic);
    m_o = {ox, oy};
    m_arcDirection = arcDirection;
    m_measure = 180.0 - RadiansToDegrees(TurnAngle(ax, ay, ox, oy, bx, by));

    PointList samples;
    ArcCenterToPoints(m_o, m_a, m_b, m_arcDirection, samples, 20);
    if (!samples.empty()) {
        m_t = samples[samples.size() / 2];
    } else {
        const double angleC = VectorAngle(ox, oy, cx, cy);
        const double angleD = VectorAngle(ox, oy, dx, dy);
        double sweep = std::fmod(angleD - angleC, 2.0 * Pi);
        if (sweep < 0.0)
            sweep += 2.0 * Pi;
        double direction = sweep > Pi ? (2.0 * Pi - sweep) / 2.0 + angleD : angleC + sweep / 2.0;
        direction = std::fmod(direction, 2.0 * Pi);
        const double radius = PointDistance(ox, oy, ax, ay);
        m_t = {TruncateToInt(ox + radius * std::cos(direction)),
               TruncateToInt(oy + radius * std::sin(direction))};
    }
    Recalc(0);
}

void CLignesCotes::SetTextFont(int32_t trueType, const std::string& fontName,
                               const plat::gdi::FontRecord& font)
{
    m_trueType = trueType;
    m_fontName = fontName;
    m_font = font;
    if (m_textLine) {
        m_measureText = m_textLine->GetPlainText();
        m_textLine.reset();
    }
}

namespace {

std::unique_ptr<ETextLine> CloneText(ETextLine* line)
{
    if (!line)
        return nullptr;
    std::unique_ptr<SElem> copy = line->Clone();
    auto* text = dynamic_cast<ETextLine*>(copy.get());
    if (!text)
        return nullptr;
    copy.release();
    return std::unique_ptr<ETextLine>(text);
}

} // namespace

void CLignesCotes::CopyFields(const CLignesCotes& from)
{
    m_dynamic = from.m_dynamic;
    m_arcDirection = from.m_arcDirection;
    m_t = from.m_t;
    m_a = from.m_a;
    m_b = from.m_b;
    m_c = from.m_c;
    m_d = from.m_d;
    m_o = from.m_o;
    m_precision = from.m_precision;
    m_kind = from.m_kind;
    m_addUnit = from.m_addUnit;
    m_unit = from.m_unit;
    m_measure = from.m_measure;
    m_matrix = from.m_matrix;
    m_textHeight = from.m_textHeight;
    m_trueType = from.m_trueType;
    m_fontName = from.m_fontName;
    m_scaleFactor = from.m_scaleFactor;
    m_scaleUnit = from.m_scaleUnit;
    m_font = from.m_font;
    m_measureText = from.m_measureText;
}

std::unique_ptr<SElem> CLignesCotes::Clone()
{
    auto copy = std::make_unique<CLignesCotes>();
    copy->SetBoundRect(GetBoundRect(false));
    copy->CopyFields(*this);
    copy->m_textLine = CloneText(m_textLine.get());
    return copy;
}

void CLignesCotes::CopyFrom(const SElem& other)
{
    auto* from = dynamic_cast<const CLignesCotes*>(&other);
    if (!from || from == this)
        return;
    SetBoundRect(from->m_bounds);
    CopyFields(*from);
    m_textLine = CloneText(from->m_textLine.get());
}

std::string CLignesCotes::UnitText(const std::string& scaleSuffix) const
{
    if (m_scaleFactor == 0.0) {
        if (m_kind != Angular)
            return GetUnitName(m_unit);
        return m_trueType ? "°" : " ";
    }
    if (CurrentRecordCodes().SaveAsCode <= 102)
        return GetUnitName(m_unit);
    return scaleSuffix;
}

void CLignesCotes::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    static const char* const titles[] = {"Ligne-cote horizontale", "Ligne-cote verticale",
                                         "Ligne-cote diagonale", "Ligne-cote angulaire"};
    if (m_kind < 0 || m_kind > Angular)
        return;
    lines.push_back(titles[m_kind]);
    lines.push_back(m_trueType ? "Police TrueType" : "Police de découpe");
    const std::string name = plat::text::NameAfterLastSeparator(m_fontName);
    std::string display = name;
    if (!m_trueType) {
        const std::string nameFile = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "WinFile.NAM");
        display = nameFile.empty() ? name : plat::IniFile(nameFile).GetString("FILE", name, name, 256);
        const std::size_t period = display.find('.');
        display = period == std::string::npos ? std::string() : display.substr(0, period);
    }
    lines.push_back("Nom de la police : " + display);
    SElem::GetDescription(view, lines);
    if (m_kind == Angular) {
        lines.push_back("Angle : " + FormatNumber(m_measure, m_precision) + " Degrée");
        return;
    }
    const double shown =
        m_scaleFactor == 0.0 ? InternalToUnit(m_measure, DocUnitsPerInch, m_unit) : m_measure;
    lines.push_back("Distance : " + FormatNumber(shown, m_precision) + " " + GetUnitName(m_unit));
}

// ---- Small overrides ----------------------------------------------------------------------------

bool CLignesCotes::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsLignesCotes();
}

bool CLignesCotes::IsLignesCotes()
{
    return true;
}

bool CLignesCotes::IsSelected()
{
    return m_selected != 0;
}

ETextLine* CLignesCotes::GetTextLine()
{
    return m_textLine.get();
}

bool CLignesCotes::IsPointInside(int32_t, int32_t)
{
    return false;
}

bool CLignesCotes::IsPenNull()
{
    return m_textLine && m_textLine->IsPenNull();
}

bool CLignesCotes::IsBrushNull()
{
    return m_textLine && m_textLine->IsBrushNull();
}

void CLignesCotes::SetPenColor(plat::gdi::Color colour, int32_t flag)
{
    if (m_textLine)
        m_textLine->SetPenColor(colour, flag);
}

void CLignesCotes::SetBrushColor(plat::gdi::Color colour, int32_t flag)
{
    if (m_textLine)
        m_textLine->SetBrushColor(colour, flag);
}

void CLignesCotes::SetPenStyle(uint32_t style, int32_t flag)
{
    if (m_textLine)
        m_textLine->SetPenStyle(style, flag);
}

void CLignesCotes::SetBrushStyle(uint32_t style, int32_t flag)
{
    if (m_textLine)
        m_textLine->SetBrushStyle(style, flag);
}

plat::gdi::Color CLignesCotes::GetPenColor()
{
    return m_textLine ? m_textLine->GetCharacterPenColor(0) : 0;
}

plat::gdi::Color CLignesCotes::GetBrushColor()
{
    return m_textLine ? m_textLine->GetCharacterBrushColor(0) : 0;
}

uint32_t CLignesCotes::GetPenStyle()
{
    return m_textLine ? m_textLine->GetPenStyle() : 0;
}

uint32_t CLignesCotes::GetBrushStyle()
{
    return 0;
}

int32_t CLignesCotes::GetPenWidth()
{
    return 1;
}

void CLignesCotes::SetPenWidth(int32_t, int32_t) {}

void CLignesCotes::DivideAndOffset(int32_t, int32_t, double) {}

void CLignesCotes::Slant(int32_t, int32_t, double, int32_t, int32_t) {}

void CLignesCotes::WritePostScriptPaint(PostScriptOutput*, int32_t) {}
