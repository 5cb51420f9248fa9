// The token dispatchers of the CorelDRAW, Illustrator-3 and Flash producers, and the
// evaluation of array literals. Each producer's abbreviations map onto the interpreter's own
// operators; a file's own procedure definitions are never run.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

using Operation = std::function<void(CPile&)>;
using Table = std::unordered_map<std::string_view, Operation>;

void DefineNotZero(CPile& p, const std::string& name)
{
    p.Push("0");
    p.NotEqual();
    p.Push(name);
    p.Exch();
    p.Def();
}

void Ai3CurveFromCurrent(CPile& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", p.m_currentX);
    p.Push(text);
    std::snprintf(text, sizeof text, "%f", p.m_currentY);
    p.Push(text);
    p.Push("6");
    p.Push("2");
    p.Roll();
    p.CurveTo();
}

// Commas stand for decimal points in some producers' numbers ("0,5"). A string literal keeps
// its commas: gradient names such as "(Black, White)" must still match their definitions.
std::string WithPoints(std::string token)
{
    if (!CPile::IsStringLiteral(token))
        std::replace(token.begin(), token.end(), ',', '.');
    return token;
}

void SetBothColours(CPile& pile)
{
    pile.m_fillColor = pile.m_convertedColor;
    pile.m_strokeColor = pile.m_convertedColor;
}

const Table& CorelTable()
{
    static const Table table = {
        {"m", [](CPile& p) { p.MoveTo(); }},
        {"L", [](CPile& p) { p.LineTo(); }},
        {"l", [](CPile& p) { p.LineTo(); }},
        {"C", [](CPile& p) { p.CurveTo(); }},
        {"c", [](CPile& p) { p.CurveTo(); }},
        {"@c", [](CPile& p) { p.ClosePath(); }},
        {"cp", [](CPile& p) { p.ClosePath(); }},
        {"N", [](CPile& p) { p.NewPath(); }},
        {"n", [](CPile& p) { p.NewPath(); }},
        {"@np", [](CPile& p) { p.NewPath(); }},
        {"arc", [](CPile& p) { p.Arc(); }},
        {"arcn", [](CPile& p) { p.ArcN(); }},
        {"F", [](CPile& p) { p.CorelFill(true); }},
        {"f", [](CPile& p) { p.CorelFill(true); }},
        {"S", [](CPile& p) { p.CorelStroke(true); }},
        {"s",
         [](CPile& p) {
             p.ClosePath();
             p.Stroke();
         }},
        {"B", [](CPile& p) { p.CorelFillStroke(); }},
        {"@B", [](CPile& p) { p.CorelFillStroke(); }},
        {"e", [](CPile& p) { p.CorelApplyUniformFill(); }},
        {"wclip", [](CPile& p) { p.ClipGroup(); }},
        // Embedded bitmaps are not imported.
        {"@BMP", [](CPile& p) { p.m_unrecognised = true; }},
        {"k", [](CPile& p) { p.CorelFillColor(); }},
        {"x", [](CPile& p) { p.CorelFillColor(); }},
        {"K", [](CPile& p) { p.CorelStrokeColor(); }},
        {"X", [](CPile& p) { p.CorelStrokeColor(); }},
        {"@g", [](CPile& p) { p.CorelFillScreen(); }},
        {"@G", [](CPile& p) { p.CorelStrokeScreen(); }},
        {"@x", [](CPile& p) { p.CorelFountainParams(); }},
        {"@k", [](CPile& p) { p.CorelFountainSetup(); }},
        {"@trp", [](CPile& p) { p.CorelTrap(); }},
        {"O", [](CPile& p) { p.SetOverprintVar(); }},
        {"R", [](CPile& p) { p.CorelOverprintR(); }},
        {"setrgbcolor",
         [](CPile& p) {
             p.RgbToColor();
             SetBothColours(p);
         }},
        {"w", [](CPile& p) { p.SetLineWidth(); }},
        {"J", [](CPile& p) { p.CorelLineCap(); }},
        {"j", [](CPile& p) { p.CorelLineJoin(); }},
        {"d", [](CPile& p) { p.CorelDash(); }},
        {"@w", [](CPile& p) { p.CorelPenTransform(); }},
        {"@tm", [](CPile& p) { p.CorelTm(); }},
        {"@sm", [](CPile& p) { p.CorelSm(); }},
        {"&sm", [](CPile& p) { p.CorelSm(); }},
        {"@E", [](CPile& p) { p.CorelBoundingBox(); }},
        {"@gs", [](CPile& p) { p.GSave(); }},
        {"@gr", [](CPile& p) { p.GRestore(); }},
        {"@rs", [](CPile& p) { p.EndOfInput(); }},
        {"@sv", [](CPile& p) { p.CorelSaveState(); }},
        {"T", [](CPile& p) { p.CorelRestoreMatrix(); }},
        {"def", [](CPile& p) { p.Def(); }},
        {"o", [](CPile& p) { p.Pop(); }},
        {"t", [](CPile& p) { p.Pop(); }},
    };
    return table;
}

bool CorelIgnored(std::string_view token)
{
    static const std::string_view ignored[] = {
        "r", "@tr", "@rax", "@EndSysCorelDict", "end", "spg", "CADDDict", "begin", "u", "*u", "U", "*U"};
    return std::find(std::begin(ignored), std::end(ignored), token) != std::end(ignored);
}

void Ai3Fill(CPile& p)
{
    p.Fill(p.m_compoundCount == 0 ? 0 : 1);
}

const Table& Ai3Table()
{
    static const Table table = {
        {"C", [](CPile& p) { p.CurveTo(); }},
        {"c", [](CPile& p) { p.CurveTo(); }},
        {"L", [](CPile& p) { p.LineTo(); }},
        {"l", [](CPile& p) { p.LineTo(); }},
        {"m", [](CPile& p) { p.MoveTo(); }},
        {"v", [](CPile& p) { Ai3CurveFromCurrent(p); }},
        {"V", [](CPile& p) { Ai3CurveFromCurrent(p); }},
        {"y",
         [](CPile& p) {
             p.Push("2");
             p.Copy();
             p.CurveTo();
         }},
        {"Y",
         [](CPile& p) {
             p.Push("2");
             p.Copy();
             p.CurveTo();
         }},
        {"g", [](CPile& p) { p.SetAi3Gray(); }},
        {"Xa",
         [](CPile& p) {
             p.RgbToColor();
             SetBothColours(p);
         }},
        {"A", [](CPile& p) { p.Pop(); }},
        {"o", [](CPile& p) { p.Pop(); }},
        {"t", [](CPile& p) { p.Pop(); }},
        {"M", [](CPile& p) { p.SetMiterLimit(); }},
        {"k", [](CPile& p) { p.m_solidFillSeen = 1; }},
        {"b",
         [](CPile& p) {
             p.ClosePath();
             p.Fill(p.m_compoundCount > 0 ? 1 : 0);
         }},
        {"F", Ai3Fill},
        {"f",
         [](CPile& p) {
             if (p.m_solidFillSeen)
                 return;
             p.ClosePath();
             Ai3Fill(p);
         }},
        {"S", [](CPile& p) { p.CorelStroke(true); }},
        {"s",
         [](CPile& p) {
             p.ClosePath();
             p.Stroke();
         }},
        {"arc", [](CPile& p) { p.Arc(); }},
        {"J", [](CPile& p) { p.CorelLineCap(); }},
        {"T", [](CPile& p) { p.CorelRestoreMatrix(); }},
        {"j", [](CPile& p) { p.CorelLineJoin(); }},
        {"d", [](CPile& p) { p.CorelDash(); }},
        {"R", [](CPile& p) { DefineNotZero(p, "_os"); }},
        {"O", [](CPile& p) { p.SetOverprintVar(); }},
        {"e", [](CPile& p) { p.CorelApplyUniformFill(); }},
        {"@BMP", [](CPile& p) { p.m_unrecognised = true; }},
        {"w", [](CPile& p) { p.SetLineWidth(); }},
        {"wclip", [](CPile& p) { p.ClipGroup(); }},
        {"*u", [](CPile& p) { ++p.m_compoundCount; }},
        {"*U",
         [](CPile& p) {
             if (--p.m_compoundCount == 0)
                 p.Fill(1);
         }},
        {"XR", [](CPile& p) { DefineNotZero(p, "eof"); }},
    };
    return table;
}

bool Ai3Ignored(std::string_view token)
{
    static const std::string_view ignored[] = {"N",  "n",  "r",     "K",        "CADDDict", "u",   "U",  "Lb",
                                               "LB", "Ln", "gsave", "grestore", "showpage", "get", "put"};
    return std::find(std::begin(ignored), std::end(ignored), token) != std::end(ignored);
}

// Flash files paint with relative operators and two-letter state operators. Their colour
// operators set the fill and stroke colours as well as the converted colour: a drawing whose
// colours never reached its elements would come in all black.
const Table& FlashTable()
{
    static const Table table = {
        {"xd", [](CPile& p) { p.Exch(); }},
        {"G",
         [](CPile& p) {
             p.GrayToColor();
             SetBothColours(p);
         }},
        {"R",
         [](CPile& p) {
             p.RgbToColor();
             SetBothColours(p);
         }},
        {"_K",
         [](CPile& p) {
             p.Push("3");
             p.Index();
             p.Add();
             p.Neg();
             p.Dup();
             p.Push("0");
             p.Lt();
             if (p.Top(0) == "true") {
                 p.Pop();
                 p.Pop();
                 p.Push("0");
             } else {
                 p.Pop();
             }
             p.Push("3");
             p.Push("1");
             p.Roll();
             p.m_unrecognised = true;
         }},
        {"K", [](CPile&) {}},
        {"c", [](CPile& p) { p.RCurveTo(); }},
        {"l", [](CPile& p) { p.RLineTo(); }},
        {"M", [](CPile& p) { p.MoveTo(); }},
        {"cp", [](CPile& p) { p.ClosePath(); }},
        {"F", [](CPile& p) { p.Fill(1); }},
        {"S",
         [](CPile& p) {
             p.SetLineWidth();
             p.Stroke();
         }},
        {"IP",
         [](CPile& p) {
             p.Push("[]");
             p.Push("0");
             p.SetDash();
             p.Push("1");
             p.SetLineCap();
             p.Push("1");
             p.SetLineJoin();
         }},
        {"TL", [](CPile& p) { p.Translate(); }},
        {"CT", [](CPile& p) { p.Concat(); }},
        {"GS", [](CPile& p) { p.GSave(); }},
        {"GR", [](CPile& p) { p.EndOfInput(); }},
        {"B",
         [](CPile& p) {
             p.MoveTo();
             p.Exch();
             p.Dup();
             p.Push("0");
             p.RLineTo();
             p.Exch();
             p.Push("0");
             p.Exch();
             p.RLineTo();
             p.Neg();
             p.Push("0");
             p.RLineTo();
         }},
        {"CB", [](CPile&) {}},
    };
    return table;
}

bool Run(const Table& table, CPile& pile, const std::string& token)
{
    const auto found = table.find(token);
    if (found == table.end())
        return false;
    found->second(pile);
    return true;
}

} // namespace

namespace {

// The CorelDRAW and Illustrator-3 dispatchers share their order of tests; only their
// operator tables differ.
void ExecWithTable(CPile& pile, std::string token, const Table& table, bool (*ignored)(std::string_view))
{
    token = WithPoints(std::move(token));
    if (token.empty())
        return;
    if (CPile::IsNumber(token))
        pile.Push(token);
    else if (CPile::IsArrayLiteral(token))
        pile.ExecArrayToken(token);
    else if (token == "xd")
        pile.Exch();
    else if (CPile::IsStringLiteral(token))
        pile.Push(token);
    else if (pile.StrokeByFileDefinition(token) || Run(table, pile, token) || ignored(token))
        ;
    else if (token[0] == '/')
        pile.Push(token.substr(1));
    else if (token[0] != '%')
        Unrecognised(pile, true);
}

} // namespace

bool CPile::ExecCorelToken(std::string token)
{
    ExecWithTable(*this, std::move(token), CorelTable(), CorelIgnored);
    return true;
}

bool CPile::ExecAi3Token(std::string token)
{
    ExecWithTable(*this, std::move(token), Ai3Table(), Ai3Ignored);
    return true;
}

bool CPile::ExecFlashToken(std::string token)
{
    token = WithPoints(std::move(token));
    if (token.empty())
        return true;
    if (IsNumber(token) || IsArrayLiteral(token))
        Push(token);
    else if (!Run(FlashTable(), *this, token))
        Unrecognised(*this, false);
    return true;
}

bool CPile::ExecArrayToken(std::string token)
{
    Push("MarkType");
    m_elementScratch.clear();
    PushElemArray(token, &m_elementScratch);
    bool executed = false;
    // The element list is the interpreter's scratch, which an executed element may reuse.
    const std::vector<std::string> elements = m_elementScratch;
    for (const std::string& element : elements) {
        if (IsNumber(element) || IsStringLiteral(element) || IsArrayLiteral(element)) {
            Push(element);
        } else {
            ExecCorelToken(element);
            executed = true;
        }
    }
    if (!executed) {
        for (size_t i = 0; i <= elements.size(); ++i)
            Pop();
        Push(token);
        return true;
    }
    std::vector<std::string> collected;
    while (m_top >= 0 && Top(0) != "MarkType") {
        collected.push_back(Top(0));
        Pop();
    }
    Pop();
    std::string array = "[";
    for (auto entry = collected.rbegin(); entry != collected.rend(); ++entry)
        array += " " + *entry;
    array += "]";
    Push(array);
    return true;
}
