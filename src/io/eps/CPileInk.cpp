// Colour conversions and the separation, ink, outline and fill procedures that CorelDRAW
// files call by name, built in as fixed sequences of interpreter operations.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"
#include "io/eps/PsNumbers.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The low eight bits of the value truncated toward zero; a value beyond any integer gives 0.
uint32_t LowByte(double value)
{
    // Written as a negated less-than so that NaN, which fails the comparison, also ends here;
    // casting NaN or an out-of-range value to int32_t would be undefined.
    if (!(std::fabs(value) < 2147483647.0))
        return 0;
    // The result wraps instead of clamping: 256.0 gives 0 and -1.0 gives 255.
    return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFF;
}

// Red sits in the lowest byte, so pure red is 255 and pure blue is 0xFF0000. Nothing is masked
// here: each argument must already fit in eight bits.
uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

double Number(const std::string& text)
{
    return ps::ToDouble(text);
}

} // namespace

bool CPile::GrayToColor()
{
    if (m_top < 0)
        return true;
    const double grey = Number(Top(0));
    Pop();
    // A grey of 0.5 becomes 50 percent, then 127.5, which LowByte cuts to 127.
    const uint32_t level = LowByte((100.0 - (1.0 - grey) * 100.0) * 255.0 / 100.0);
    m_convertedColor = Rgb(level, level, level);
    return true;
}

bool CPile::RgbToColor()
{
    const double blue = Number(Top(0));
    const double green = Number(Top(1));
    const double red = Number(Top(2));
    Pop();
    Pop();
    Pop();
    m_convertedColor = Rgb(LowByte(red * 255.0), LowByte(green * 255.0), LowByte(blue * 255.0));
    return true;
}

// Needs four operands, black on top. With fewer it leaves the stack and m_convertedColor
// untouched; SetCmykColor ignores that result, so the previous colour then stays in use.
bool CPile::CmykToColor()
{
    if (m_top < 3)
        return false;
    const double black = Number(Top(0));
    const double yellow = Number(Top(1));
    const double magenta = Number(Top(2));
    const double cyan = Number(Top(3));
    for (int i = 0; i < 4; ++i)
        Pop();
    CmykValuesToColor(cyan, magenta, yellow, black);
    return true;
}

bool CPile::SetCmykColor()
{
    CmykToColor();
    return true;
}

bool CPile::CmykToRgb()
{
    for (int i = 0; i < 3; ++i) {
        Dup();
        Push("5");
        Push("-1");
        // Lifts the deepest remaining component above a second copy of k. Each pass leaves its
        // result just under k, so three passes give r g b k.
        Roll();
        Add();
        Push("1");
        Exch();
        Sub();
        Dup();
        Push("0");
        Lt();
        if (PopIsTrue(*this)) {
            Pop();
            Push("0");
        }
        Exch();
    }
    Pop();
    return true;
}

namespace {

// A missing variable is stored in m_dict as well as pushed, so later lookups find the same
// default; a value already set wins.
void PushDefaulted(CPile& p, const char* name, const char* absent)
{
    if (p.m_dict.find(name) == p.m_dict.end())
        p.m_dict[name] = absent;
    p.PushVar(name);
}

} // namespace

bool CPile::PushSepMode()
{
    PushDefaulted(*this, "SepMode_5", "0");
    return true;
}

bool CPile::PushInkIndex()
{
    PushDefaulted(*this, "$ink_5", "-1");
    return true;
}

bool CPile::PushCurrentInkName()
{
    PushDefaulted(*this, "CurrentInkName_5", "(Composite)");
    return true;
}

bool CPile::MakeArray5()
{
    Push("5");
    Array();
    AStore();
    return true;
}

bool CPile::PopN()
{
    // The count is not part of what it counts, and a zero or negative one removes nothing more.
    const int count = ps::ToInt(Top(0));
    Pop();
    // A count from the file beyond the stack pops what there is, not billions of times.
    for (int i = 0; i < count && m_top >= 0; ++i)
        Pop();
    return true;
}

namespace {

bool SeparationComposite(CPile& p)
{
    p.PushSepMode();
    p.Push("0");
    p.Eq();
    return PopIsTrue(p);
}

} // namespace

bool CPile::CorelSetScreen()
{
    // Looks at the deepest of three entries without removing it. When it is 0 the rolls put $dsf
    // in its place: 0 45 p with $dsf at 60 becomes 60 45 p.
    Push("2");
    Index();
    Push("0");
    Eq();
    if (PopIsTrue(*this)) {
        PushVar("$dsf");
        Push("3");
        Push("1");
        Roll();
        Push("4");
        Push("-1");
        Roll();
        Pop();
    }
    Exch();
    PushVar("$Scra");
    Add();
    Exch();
    return true;
}

bool CPile::CorelApplyTint()
{
    Push("5");
    Push("-1");
    Roll();
    Dup();
    Push("1");
    Ge();
    if (PopIsTrue(*this)) {
        Pop();
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        // The product uses up one copy of the tint; the other goes back on top for the next
        // component.
        Dup();
        Push("6");
        Push("-1");
        Roll();
        Mul();
        Exch();
    }
    Pop();
    return true;
}

bool CPile::CorelProcessInk()
{
    if (SeparationComposite(*this)) {
        SetCmykColor();
        return true;
    }
    // The extra 0 stands for an ink outside the four. Ink 0 gives index 4, cyan; ink 3 gives index
    // 1, black; ink 4 gives index 0, this zero.
    Push("0");
    Push("4");
    PushInkIndex();
    Sub();
    Index();
    Exch();
    Pop();
    Push("5");
    Push("1");
    Roll();
    for (int i = 0; i < 4; ++i)
        Pop();
    Push("true");
    Eq();
    if (PopIsTrue(*this)) {
        PushInkIndex();
        Push("3");
        Gt();
        if (PopIsTrue(*this)) {
            Push("1");
            Sub();
            Neg();
        } else {
            Push("0");
            Push("0");
            Push("0");
            Push("4");
            PushInkIndex();
            Roll();
            SetCmykColor();
        }
    } else {
        Push("1");
        Sub();
        Neg();
    }
    return true;
}

bool CPile::CorelSpotInk()
{
    Exch();
    ALoad();
    Pop();
    if (SeparationComposite(*this)) {
        Pop();
        CorelApplyTint();
        CorelProcessInk();
        return true;
    }
    PushCurrentInkName();
    Eq();
    // The stack holds t c m y k here, so index 4 is the tint: the plate of this ink takes it, and
    // another plate takes 0.
    if (PopIsTrue(*this)) {
        Push("4");
        Index();
    } else {
        Push("0");
    }
    Push("6");
    Push("1");
    Roll();
    Push("5");
    PopN();
    Push("1");
    Sub();
    Neg();
    Pop();
    return true;
}

bool CPile::CorelSetColor()
{
    Dup();
    Type();
    // Either branch must use up both the type name and the flag, or the ink name would not be on
    // top for the next test.
    if (Top(0) == "/booleantype") {
        Pop();
        Dup();
        CurrentOverprint();
        NotEqual();
        if (PopIsTrue(*this))
            SetOverprint();
        else
            Pop();
    } else {
        Pop();
        Push("1");
        Eq();
        SetOverprint();
    }
    Dup();
    Push("_");
    Eq();
    if (PopIsTrue(*this)) {
        Pop();
        CorelProcessInk();
        // CorelProcessInk does not use the tint in composite mode, so it is still on the stack.
        // The spot branch needs no such Pop, as CorelApplyTint consumes it.
        Pop();
    } else {
        MakeArray5();
        Exch();
        CorelSpotInk();
    }
    // Leaves a boolean for the caller: CorelStroke paints only if it is true,
    // CorelApplyUniformFill drops it.
    if (SeparationComposite(*this)) {
        Push("true");
    } else {
        Push("1");
        Eq();
    }
    return true;
}

bool CPile::CorelStroke(bool stroke)
{
    Matrix();
    CurrentMatrix();
    PushVar("$ctm");
    SetMatrix();
    PushVar("$SDF");
    if (PopIsTrue(*this)) {
        PushVar("$SCF");
        PushVar("$SCA");
        PushVar("$SCP");
        CorelSetScreen();
    }
    // The order is a contract with CorelSetColor, which expects the overprint flag on top, the ink
    // name next and the tint deepest.
    for (const char* name : {"$T", "$C", "$M", "$Y", "$K", "$N", "$O"})
        PushVar(name);
    CorelSetColor();
    m_strokeColor = m_convertedColor;
    m_current.m_strokeColor = m_convertedColor;
    if (PopIsTrue(*this)) {
        Matrix();
        CurrentMatrix();
        PushVar("$ptm");
        Concat();
        // Stroke scales pen width and dashes by the matrix but converts the stored path points
        // without it, so $ptm shapes the pen and not the path.
        if (stroke)
            Stroke();
        SetMatrix();
    } else {
        NewPath();
    }
    PushVar("$SDF");
    if (m_top >= 0 && PopIsTrue(*this)) {
        PushVar("$dsf");
        PushVar("$dsa");
        PushVar("$dsp");
        CorelSetScreen();
    }
    SetMatrix();
    return true;
}

bool CPile::ClipGroup()
{
    // From here on Fill takes its group route even for a single path.
    m_clipActive = true;
    m_current.m_clip = 1;
    m_current.m_brushStyle = 1;
    m_current.m_penStyle = 5;
    if (m_pending.m_paths.empty() && m_current.m_kinds.size() >= 2)
        m_pending.m_paths.push_back(m_current);
    for (PostscriptChemin& path : m_pending.m_paths)
        path.m_clip = 1;
    // The open group must reach the document before StartClipGroup begins another.
    if (m_currentGroup)
        HandCurrentGroupToDocument();
    EPicture* group = StartClipGroup(m_newGroupKind);
    for (size_t i = 0; i < m_pending.m_paths.size(); ++i) {
        if (BuildElementPath(static_cast<int32_t>(i), *m_workPath, m_pending)) {
            m_workPath->m_whiteMask = 1;
            CountElement();
            group->AddChildCopy(*m_workPath, nullptr);
        }
        m_pending.m_paths[i].m_clip = 1;
        // The last pending path ends up as the current one, with its clip flag set.
        m_current = m_pending.m_paths[i];
    }
    return true;
}

bool CPile::CorelPaintFill()
{
    // The value 1 selects group kind 2 and anything else kind 1, by way of EoFill. Fill uses the
    // kind only for a temporary group it creates itself.
    Push("1");
    PushVar("$fm");
    Eq();
    if (PopIsTrue(*this))
        Fill(2);
    else
        EoFill();
    return true;
}

bool CPile::CorelSaveState()
{
    GSave();
    PushVar("$ctm");
    Pop();
    return true;
}

bool CPile::CorelRestoreMatrix()
{
    NewPath();
    PushVar("$ctm");
    SetMatrix();
    m_dict["$ttm"] = "[1.0 0.0 0.0 1.0 0.0 0.0]";
    return true;
}

bool CPile::CorelApplyUniformFill()
{
    if (m_adobeProducer)
        return false;
    if (m_top == 0)
        Matrix();
    Matrix();
    CurrentMatrix();
    // Keeps the saved matrix under the caller's top entry. With $sdf false, the Pop after the
    // colour step removes that entry and the closing SetMatrix finds the matrix.
    Exch();
    PushVar("$sdf");
    if (PopIsTrue(*this)) {
        PushVar("$scf");
        PushVar("$sca");
        PushVar("$scp");
        CorelSetScreen();
    }
    bool other = false;
    for (const char* kind : {"1", "2", "3"}) {
        PushVar("$fil");
        Push(kind);
        Eq();
        // PopIsTrue comes first so that the short circuit cannot skip it and leave a comparison
        // result on the stack.
        other = PopIsTrue(*this) || other;
    }
    if (!other) {
        for (const char* name : {"$t", "$c", "$m", "$y", "$k", "$n", "$o"})
            PushVar(name);
        CorelSetColor();
        m_fillColor = m_convertedColor;
        Pop();
    }
    Pop();
    PushVar("$sdf");
    if (m_top < 0)
        return false;
    if (PopIsTrue(*this)) {
        PushVar("$dsf");
        PushVar("$dsa");
        PushVar("$dsp");
        CorelSetScreen();
    }
    SetMatrix();
    return true;
}

bool CPile::CorelFountainSetup()
{
    // Kind 2 makes CorelApplyUniformFill leave m_fillColor alone.
    m_dict["$fil"] = "2";
    for (const char* name : {"$fmp", "$roy", "$rox", "$pad", "$fty", "$fan"})
        DefineTop(*this, name);
    // Must follow the first loop, which defines both variables; type 1 discards the angle just
    // read.
    if (ps::ToDouble(m_dict["$fty"]) == 1.0)
        m_dict["$fan"] = "0";
    for (const char* name : {"$frb", "$fst", "$fsc", "$fsa"})
        DefineTop(*this, name);
    m_dict["$fsit"] = "0";
    return true;
}

bool CPile::SetAi3Gray()
{
    DefineTop(*this, "_gf");
    Push("_fc");
    return true;
}
