// The CorelDRAW procedure set: colours, screens, pens, object boxes and matrices, fills and
// outlines, emulated under the procedure set's own variable names.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"

bool CPile::CorelBoundingBox()
{
    // Four operands or the import ends: the box is read before anything is stored.
    Top(3);
    StoreTops(*this, {"Bbury", "Bburx", "Bblly", "Bbllx"});
    return true;
}

bool CPile::SetOverprintVar()
{
    StoreTopAs("$O");
    return true;
}

bool CPile::CorelOverprintR()
{
    SetOverprintVar();
    return true;
}

bool CPile::CorelTm()
{
    PushVar("$ctm");
    CurrentMatrix();
    StoreTopAs("$ctm");
    Concat();
    return true;
}

bool CPile::CorelSm()
{
    PushVar("$ctm");
    CurrentMatrix();
    return true;
}

namespace {

void CorelScreen(CPile& p, const char* defined, std::initializer_list<const char*> values)
{
    p.Push("1");
    p.Eq();
    p.Dup();
    p.StoreTopAs(defined);
    if (PopIsTrue(p))
        StoreTops(p, values);
}

} // namespace

bool CPile::CorelFillScreen()
{
    CorelScreen(*this, "$sdf", {"$scp", "$sca", "$scf"});
    return true;
}

bool CPile::CorelStrokeScreen()
{
    CorelScreen(*this, "$SDF", {"$SCP", "$SCA", "$SCF"});
    return true;
}

bool CPile::CorelFountainParams()
{
    m_dict["$fil"] = "2";
    StoreTops(*this, {"$fmp", "$roy", "$rox", "$pad", "$fty", "$fan"});
    PushVar("$fty");
    Push("1");
    Eq();
    if (PopIsTrue(*this))
        m_dict["$fan"] = "0";
    StoreTops(*this, {"$frb", "$fst", "$fsc", "$fsa", "$fsit"});
    Push("1");
    Def();
    return true;
}

bool CPile::CorelTrap()
{
    Exch();
    Pop();
    Push("5");
    Push("1");
    Roll();
    CorelApplyTint();
    return true;
}

bool CPile::CorelLineCap()
{
    SetLineCap();
    return true;
}

bool CPile::CorelLineJoin()
{
    SetLineJoin();
    return true;
}

bool CPile::CorelDash()
{
    SetDash();
    return true;
}

namespace {

void CorelColor(CPile& p, bool fill)
{
    p.Push("1");
    p.Index();
    p.Type();
    p.Push("/stringtype");
    p.Eq();
    const char* const tint = fill ? "$t" : "$T";
    const char* const name = fill ? "$n" : "$N";
    if (PopIsTrue(p)) {
        if (fill) {
            DefineTop(p, tint);
            DefineTop(p, name);
        } else {
            StoreTops(p, {tint, name});
        }
    } else {
        p.m_dict[tint] = "0";
        p.m_dict[name] = "_";
    }
    if (fill)
        StoreTops(p, {"$k", "$y", "$m", "$c"});
    else
        StoreTops(p, {"$K", "$Y", "$M", "$C"});
    if (fill)
        p.m_dict["$fil"] = "0";
}

} // namespace

bool CPile::CorelFillColor()
{
    CorelColor(*this, true);
    return true;
}

bool CPile::CorelStrokeColor()
{
    CorelColor(*this, false);
    return true;
}

bool CPile::CorelPenTransform()
{
    Matrix();
    Rotate();
    StoreTopAs("$ptm");
    Matrix();
    Scale();
    PushVar("$ptm");
    Dup();
    ConcatMatrix();
    StoreTopAs("$ptm");
    Push("1");
    Eq();
    if (PopIsTrue(*this)) {
        PushVar("$ptm");
        Exch();
        Dup();
        ConcatMatrix();
        StoreTopAs("$ptm");
    }
    Push("1");
    SetLineWidth();
    return true;
}

namespace {

bool FillTypeIs(CPile& p, const char* kind)
{
    p.PushVar("$fil");
    p.Push(kind);
    p.Eq();
    return PopIsTrue(p);
}

} // namespace

bool CPile::CorelFill(bool fill)
{
    (void)fill;
    Matrix();
    CurrentMatrix();
    PushVar("$sdf");
    if (PopIsTrue(*this)) {
        PushVar("$scf");
        PushVar("$sca");
        PushVar("$scp");
        CorelSetScreen();
    }
    if (FillTypeIs(*this, "1")) {
        Trace("pf() not implanter");
        return true;
    }
    if (FillTypeIs(*this, "2")) {
        CorelFountainFill();
        m_fillColor = m_convertedColor;
        return true;
    }
    if (FillTypeIs(*this, "3")) {
        Trace("Error @Pf n'on implanter\n");
        return false;
    }
    if (FillTypeIs(*this, "4")) {
        Trace("CorelShfillDoFill pas implanter");
    } else {
        for (const char* name : {"$t", "$c", "$m", "$y", "$k", "$n", "$o"})
            PushVar(name);
        CorelSetColor();
        m_fillColor = m_convertedColor;
        if (PopIsTrue(*this))
            CorelPaintFill();
        else
            NewPath();
    }
    PushVar("$sdf");
    if (PopIsTrue(*this)) {
        PushVar("$dsa");
        PushVar("$dsp");
        CorelSetScreen();
    }
    SetMatrix();
    m_fillColor = m_convertedColor;
    return true;
}

bool CPile::CorelFillStroke()
{
    const uint32_t fillColour = m_fillColor;
    GSave();
    CorelFill(true);
    GRestore();
    m_fillColor = fillColour;
    CorelStroke(true);
    return true;
}
