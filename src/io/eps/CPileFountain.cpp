// CorelDRAW fountain fills: the ramp is painted as the file's procedures paint it, in bands
// or rings of stepped colour clipped by the object's outline, one group per colour segment.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"
#include "io/eps/PsNumbers.h"

#include "platform/Errors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// More steps, stops or bands in one fill than any printer could show: such counts come from a
// damaged file.
constexpr double MaxFountainSteps = 100000;
constexpr int32_t MaxFountainStops = 1000;

// a b: keeps a when the comparison of a with b holds, b otherwise.
void KeepBy(CPile& p, bool (CPile::*compare)())
{
    p.Push("2");
    p.Copy();
    (p.*compare)();
    if (!PopIsTrue(p))
        p.Exch();
    p.Pop();
}

} // namespace

bool CPile::PushNff()
{
    PushVar("nff");
    return true;
}

bool CPile::Smaller()
{
    KeepBy(*this, &CPile::Le);
    return true;
}

bool CPile::Larger()
{
    KeepBy(*this, &CPile::Ge);
    return true;
}

bool CPile::Clamp()
{
    Push("3");
    Push("-1");
    Roll();
    Smaller();
    Larger();
    return true;
}

bool CPile::SquarePath()
{
    const std::string side = Top(0);
    Pop();
    const std::string negative = side[0] == '-' ? side.substr(1) : "-" + side;
    const std::pair<std::string, std::string> steps[] = {{side, "0"}, {"0", side}, {negative, "0"}};
    for (const auto& [dx, dy] : steps) {
        Push(dx);
        Push(dy);
        RLineTo();
    }
    ClosePath();
    return true;
}

bool CPile::CorelAutoSteps()
{
    // The point (72, 0) through an identity matrix, each coordinate as "%.2f".
    Push("72");
    Push("0");
    Matrix();
    PsMatrix matrix;
    ParseMatrix(Top(0), matrix);
    const double x = TopDouble(2);
    const double y = TopDouble(1);
    for (int i = 0; i < 3; ++i)
        Pop();
    double mappedX = 0;
    double mappedY = 0;
    TransformPoint(x, y, matrix, mappedX, mappedY);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mappedX);
    Push(text);
    std::snprintf(text, sizeof text, "%.2f", mappedY);
    Push(text);
    Exch();
    Dup();
    Mul();
    Exch();
    Dup();
    Mul();
    Add();
    Sqrt();
    CurrentScreen();
    Pop();
    Pop();
    Div();
    Dup();
    Mul();
    Push("1");
    Add();
    Cvi();
    Push("2");
    Push("256");
    Clamp();
    PushVar("$fsc");
    Push("1");
    Sub();
    Dup();
    Push("0");
    Gt();
    if (PopIsTrue(*this))
        Mul();
    else
        Pop();
    StoreTopAs("opt$fst");
    PushVar("AutoSteps");
    Dup();
    Push("1");
    Eq();
    Or();
    if (PopIsTrue(*this)) {
        PushVar("opt$fst");
        Dup();
        Dup();
    }
    return true;
}

namespace {

// Pushes the numbers of one colour stop (its array element interval), the array dropped.
void PushFountainStop(CPile& p, int32_t index, int32_t width)
{
    p.PushVar("$fsa");
    p.Push(std::to_string(index * width));
    p.Push(std::to_string(width));
    p.GetInterval();
    p.ALoad();
    p.Pop();
}

void StoreSegmentEnd(CPile& p)
{
    p.PushVar("$adj");
    p.Mul();
    p.Cvi();
    p.PushVar("$fss");
    p.Add();
    p.StoreTopAs("$fse");
}

void ReadFountainStops(CPile& p, int32_t stop)
{
    if (VarNumber(p, "$fsit") == 0) {
        PushFountainStop(p, stop - 1, 5);
        p.Pop();
        StoreTops(p, {"$frk", "$fry", "$frm", "$frc"});
        p.m_dict["$frn"] = "_";
        p.m_dict["$frt"] = "1";
        PushFountainStop(p, stop, 5);
        StoreSegmentEnd(p);
        StoreTops(p, {"$tok", "$toy", "$tom", "$toc"});
        p.m_dict["$ton"] = "_";
        p.m_dict["$tot"] = "1";
    } else {
        PushFountainStop(p, stop - 1, 7);
        p.Pop();
        StoreTops(p, {"$frt", "$frn", "$frk", "$fry", "$frm", "$frc"});
        PushFountainStop(p, stop, 7);
        StoreSegmentEnd(p);
        StoreTops(p, {"$tot", "$ton", "$tok", "$toy", "$tom", "$toc"});
    }
}

bool FountainSegmentPainted(CPile& p)
{
    p.PushVar("$fsit");
    p.Push("0");
    p.Eq();
    p.PushSepMode();
    p.Push("0");
    p.Eq();
    p.Or();
    p.Dup();
    p.Not();
    p.PushCurrentInkName();
    p.PushVar("$frn");
    p.Eq();
    p.And();
    p.Or();
    return PopIsTrue(p);
}

void PushBoxRectangle(CPile& p)
{
    // llx lly urx ury stay; the outline runs (urx, lly), (urx, ury), (llx, ury), (llx, lly).
    p.Push("1");
    p.Index();
    p.Push("3");
    p.Index();
    p.MoveTo();
    p.Push("2");
    p.Copy();
    p.LineTo();
    p.Push("3");
    p.Index();
    p.Push("1");
    p.Index();
    p.LineTo();
    p.Push("3");
    p.Index();
    p.Push("3");
    p.Index();
    p.LineTo();
    p.ClosePath();
}

} // namespace

bool CPile::CorelFountainFill()
{
    PushVar("$fst");
    StoreTopAs("old$fst");
    m_dict["$adj"] = "1";
    m_dict["$fss"] = "0";
    PushVar("$o");
    Push("1");
    Eq();
    SetOverprint();
    PushVar("AutoSteps");
    Push("0");
    Gt();
    if (PopIsTrue(*this))
        CorelAutoSteps();
    const int32_t stops = ps::ToInt(m_dict["$fsc"]);
    if (stops > MaxFountainStops)
        Damaged("fountain stops");
    for (int32_t i = 1; i <= stops - 1; ++i) {
        ReadFountainStops(*this, i);
        if (FountainSegmentPainted(*this)) {
            CorelSaveState();
            PushVar("$ctm");
            SetMatrix();
            ClipGroup();
            for (const char* name : {"Bbllx", "Bblly", "Bburx", "Bbury"})
                PushVar(name);
            const double shape = VarNumber(*this, "$fty");
            if (shape != 2) {
                PushBoxRectangle(*this);
                if (shape == 1 || shape == 3) {
                    FountainRadial();
                } else {
                    for (int k = 0; k < 4; ++k)
                        Pop();
                    PushVar("$fan");
                    Rotate();
                    PathBBox();
                    FountainLinear();
                }
            }
            GRestore();
            m_dict["$fss"] = m_dict["$fse"];
        } else {
            for (const char* value : {"1", "0", "0", "0", "0", "_"})
                Push(value);
            PushVar("$o");
            CorelSetColor();
            if (PopIsTrue(*this))
                CorelPaintFill();
        }
    }
    NewPath();
    m_dict["$fst"] = m_dict["old$fst"];
    return true;
}

namespace {

void PushRampColour(CPile& p, const char* tint, std::initializer_list<const char*> cmyk)
{
    p.PushVar(tint);
    p.Dup();
    for (const char* name : cmyk)
        p.PushVar(name);
    p.CorelApplyTint();
}

// An increment over no step at all is no increment: a segment of one step or none keeps
// its colour instead of dividing by zero.
void DivideOrZero(CPile& p, double divisor)
{
    if (divisor == 0) {
        p.Pop();
        p.Push("0");
        return;
    }
    p.PushReal(divisor);
    p.Div();
}

} // namespace

bool CPile::FountainSegment()
{
    PushVar("$fse");
    PushVar("$fss");
    Sub();
    Dup();
    StoreTopAs("nff");
    const double steps = VarNumber(*this, "nff");
    if (!std::isfinite(steps) || std::fabs(steps) > MaxFountainSteps)
        Damaged("fountain steps");
    m_fountainBands += steps > 0 ? static_cast<int64_t>(steps) + 1 : 1;
    if (m_fountainBands > MaxFountainBandsPerFile)
        throw BudgetReached("les dégradés du fichier demandent plus de " +
                            std::to_string(MaxFountainBandsPerFile) + " bandes");
    PushVar("$fmp");
    Mul();
    PushVar("$fmp");
    Add();
    Push("100");
    Div();
    Round();
    Cvi();
    Dup();
    Push("0");
    Le();
    if (PopIsTrue(*this)) {
        Pop();
        Push("1");
    }
    StoreTopAs("$fco");
    m_dict["$fi"] = "0";
    // Hue blends are painted as CMYK blends between the same stops: the ramp then at least
    // runs between the colours the file gives.
    PushRampColour(*this, "$frt", {"$frc", "$frm", "$fry", "$frk"});
    Push("5");
    Copy();
    PushRampColour(*this, "$tot", {"$toc", "$tom", "$toy", "$tok"});
    for (const char* window : {"5", "6", "7", "8", "9"}) {
        Push(window);
        Push("1");
        Roll();
    }
    FountainIncrements();
    return true;
}

bool CPile::FountainIncrements()
{
    const double steps = VarNumber(*this, "nff");
    const bool even = VarNumber(*this, "$fmp") == 50;
    double beforeMidpoint = VarNumber(*this, "$fco");
    if (!even && beforeMidpoint >= steps) {
        beforeMidpoint = steps - 1;
        SetVarNumber(*this, "$fco", beforeMidpoint);
    }
    for (const char* component : {"k", "y", "m", "c", "t"}) {
        const std::string name = std::string("$d") + component;
        Sub();
        Neg();
        if (even) {
            DivideOrZero(*this, steps > 1 ? steps - 1 : steps);
            StoreTopAs(name);
        } else {
            Push("2");
            Div();
            Dup();
            DivideOrZero(*this, beforeMidpoint);
            StoreTopAs(name);
            DivideOrZero(*this, steps - beforeMidpoint);
            StoreTopAs(name + "2");
        }
    }
    return true;
}

bool CPile::FountainStepColor()
{
    Push("5");
    Copy();
    if (VarNumber(*this, "$fsit") == 0) {
        Push("1");
        Push("5");
        Push("1");
        Roll();
        Push("_");
        Push("false");
        CorelSetColor();
        StoreTopAs("$ffpnt");
        Pop();
        return true;
    }
    PushSepMode();
    Push("0");
    NotEqual();
    if (PopIsTrue(*this)) {
        PushVar("$frn");
        MakeArray5();
        Exch();
        CorelSpotInk();
    } else {
        // Every step of a composite ink segment takes the segment's start colour, with the
        // step's tint.
        for (int i = 0; i < 4; ++i)
            Pop();
        for (const char* name : {"$frc", "$frm", "$fry", "$frk", "$frn"})
            PushVar(name);
        MakeArray5();
        Exch();
        CorelSpotInk();
    }
    return true;
}

namespace {

void FountainPaintBand(CPile& p)
{
    p.PushVar("$ffpnt");
    if (PopIsTrue(p)) {
        p.m_fillColor = p.m_convertedColor;
        p.Fill(1);
    } else {
        p.NewPath();
    }
}

} // namespace

bool CPile::FountainNextColor()
{
    SetVarNumber(*this, "$fi", VarNumber(*this, "$fi") + 1);
    const bool early = VarNumber(*this, "$fi") < VarNumber(*this, "$fco") || VarNumber(*this, "$fmp") == 50;
    for (const char* component : {"k", "y", "m", "c", "t"}) {
        PushVar(std::string("$d") + component + (early ? "" : "2"));
        Add();
        Push("5");
        Push("1");
        Roll();
    }
    return true;
}

namespace {

void FountainRectangle(CPile& p, double width, double height)
{
    p.NewPath();
    const double corners[][2] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    bool first = true;
    for (const auto& corner : corners) {
        p.PushReal(corner[0]);
        p.PushReal(corner[1]);
        if (first)
            p.MoveTo();
        else
            p.LineTo();
        first = false;
    }
    p.ClosePath();
}

void FountainTranslate(CPile& p, double x, double y)
{
    p.PushReal(x);
    p.PushReal(y);
    p.Translate();
}

} // namespace

bool CPile::FountainLinear()
{
    const double ury = ps::ToDouble(Top(0));
    const double urx = ps::ToDouble(Top(1));
    const double lly = ps::ToDouble(Top(2));
    const double llx = ps::ToDouble(Top(3));
    const double width = urx - llx;
    SetVarNumber(*this, "$pdw", width * VarNumber(*this, "$pad"));
    const double stepCount = VarNumber(*this, "$fst");
    SetVarNumber(*this, "$wid", stepCount == 0 ? 0.0 : (width - 2 * VarNumber(*this, "$pdw")) / stepCount);
    SetVarNumber(*this, "$hei", ury - lly);
    Pop();
    Pop();
    Translate();
    FountainSegment();
    const auto steps = static_cast<int32_t>(VarNumber(*this, "nff"));
    const double pad = VarNumber(*this, "$pdw");
    const double height = VarNumber(*this, "$hei");
    const double band = VarNumber(*this, "$wid");
    if (VarNumber(*this, "$fss") == 0) {
        FountainStepColor();
        FountainRectangle(*this, pad, height);
        FountainPaintBand(*this);
    }
    FountainTranslate(*this, VarNumber(*this, "$fss") * band + pad, 0);
    for (int32_t i = 0; i < steps; ++i) {
        FountainStepColor();
        FountainRectangle(*this, band + 1, height + 1);
        FountainPaintBand(*this);
        FountainTranslate(*this, band, 0);
        FountainNextColor();
    }
    Push("5");
    PopN();
    PushRampColour(*this, "$tot", {"$toc", "$tom", "$toy", "$tok"});
    FountainStepColor();
    FountainRectangle(*this, pad, height);
    FountainPaintBand(*this);
    Push("5");
    PopN();
    return true;
}

namespace {

void FountainRing(CPile& p, bool square, double radius, bool fromCentre)
{
    if (square) {
        p.PushReal(-radius);
        p.PushReal(-radius);
        p.MoveTo();
        p.PushReal(2 * radius);
        p.SquarePath();
        return;
    }
    if (fromCentre) {
        p.Push("0");
        p.Push("0");
        p.MoveTo();
        p.Push("0");
        p.PushReal(radius);
    } else {
        p.PushReal(radius);
        p.Push("0");
    }
    p.MoveTo();
    for (const auto& [from, to] : {std::pair{"0", "180"}, std::pair{"180", "360"}}) {
        p.Push("0");
        p.Push("0");
        p.PushReal(radius);
        p.Push(from);
        p.Push(to);
        p.Arc();
    }
    p.ClosePath();
}

} // namespace

bool CPile::FountainRadial()
{
    const double ury = ps::ToDouble(Top(0));
    const double urx = ps::ToDouble(Top(1));
    const double lly = ps::ToDouble(Top(2));
    const double llx = ps::ToDouble(Top(3));
    const double width = urx - llx;
    const double height = ury - lly;
    const double offsetX = width * VarNumber(*this, "$rox");
    const double offsetY = height * VarNumber(*this, "$roy");
    SetVarNumber(*this, "$row", offsetX);
    SetVarNumber(*this, "$roh", offsetY);
    const double radius = std::sqrt(width / 2 * width / 2 + height / 2 * height / 2) +
                          std::sqrt(offsetX * offsetX + offsetY * offsetY);
    SetVarNumber(*this, "$hei", radius);
    const double stepCount = VarNumber(*this, "$fst");
    SetVarNumber(*this, "$wid", stepCount == 0 ? 0.0 : radius / stepCount);
    FountainTranslate(*this, llx + width / 2 + offsetX, lly + height / 2 + offsetY);
    PushVar("$fan");
    Rotate();
    for (int i = 0; i < 4; ++i)
        Pop();
    FountainSegment();
    const auto steps = static_cast<int32_t>(VarNumber(*this, "nff"));
    const bool square = VarNumber(*this, "$fty") == 3;
    if (VarNumber(*this, "$fss") == 0) {
        FountainStepColor();
        FountainRing(*this, square, VarNumber(*this, "$hei"), true);
        FountainPaintBand(*this);
    }
    const double scale = 1 - 2 * VarNumber(*this, "$pad");
    PushReal(scale);
    PushReal(scale);
    Scale();
    SetVarNumber(*this, "$hei",
                 VarNumber(*this, "$hei") - VarNumber(*this, "$fss") * VarNumber(*this, "$wid"));
    for (int32_t i = 0; i <= steps; ++i) {
        FountainStepColor();
        NewPath();
        FountainRing(*this, square, VarNumber(*this, "$hei"), false);
        FountainPaintBand(*this);
        SetVarNumber(*this, "$hei", VarNumber(*this, "$hei") - VarNumber(*this, "$wid"));
        FountainNextColor();
    }
    Push("5");
    PopN();
    return true;
}
