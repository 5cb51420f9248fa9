// The dispatcher of Illustrator files and of the content streams inflated from them.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"
#include "io/eps/PsNumbers.h"

#include "elements/EPicture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

using namespace std::string_view_literals;

// Operators are names of a few letters: a plain multiply-and-add hash spreads them as well as
// the library's byte hash, for a fraction of its work on every token.
struct OperatorHash {
    std::size_t operator()(std::string_view name) const
    {
        std::size_t hash = name.size();
        for (const char c : name)
            hash = hash * 131 + static_cast<unsigned char>(c);
        return hash;
    }
};

using Operation = void (*)(CPile&);
using Table = std::unordered_map<std::string_view, Operation, OperatorHash>;

// Longest operator the dispatcher looks at: anything longer is stray data.
constexpr size_t MaxOperatorLength = 45;

void GradientInstance(CPile& p)
{
    if (p.m_top < 14) {
        p.Trace("Bg Pile error ");
        return;
    }
    // ty first, down to the x origin.
    for (int i = 9; i >= 0; --i) {
        p.m_gradientInstance[static_cast<size_t>(i)] = ps::ToDouble(p.Top(0));
        p.Pop();
    }
    p.m_gradientAngle = p.m_gradientInstance[2];
    p.m_gradientName = p.Top(0);
    p.Pop();
    p.Pop();
    p.Pop();
    p.m_gradientFillActive = true;
    p.m_currentGradient = p.FindGradient(p.m_gradientName);
}

// A number cut in two by the end of one content stream and the start of the next is joined
// back onto the entries it was cut from.
void JoinSplitNumber(CPile& p, const std::string& token)
{
    if (p.m_splitIndex >= 0 && p.m_splitIndex < p.m_top) {
        p.m_stack[static_cast<size_t>(p.m_splitIndex)] += token;
        p.m_streamStart = false;
    }
    p.m_splitIndex = -1;
    if (p.m_top >= 0 && p.IsNumber(p.Top(0)))
        p.m_stack[static_cast<size_t>(p.m_top)] += token;
    p.m_streamStart = false;
}

void ScanVecPaint(CPile& p, char letter, const std::function<void()>& paint)
{
    if (p.m_scanVecProducer == 1 && p.m_deferralDepth > 0)
        p.m_pendingPaint = letter;
    else
        paint();
}

void FillFromConverted(CPile& p)
{
    p.m_fillColor = p.m_convertedColor;
    p.m_current.m_fillColor = p.m_convertedColor;
}

void StrokeFromConverted(CPile& p)
{
    p.m_strokeColor = p.m_convertedColor;
    p.m_current.m_strokeColor = p.m_convertedColor;
}

void SetRgbBoth(CPile& p)
{
    p.RgbToColor();
    p.m_fillColor = p.m_convertedColor;
    p.m_strokeColor = p.m_convertedColor;
}

void PopTimes(CPile& p, int count)
{
    for (int i = 0; i < count; ++i)
        p.Pop();
}

const Table& AiTable()
{
    static const Table table = {
        {"L", [](CPile& p) { p.LineTo(); }},
        {"l", [](CPile& p) { p.LineTo(); }},
        {"li", [](CPile& p) { p.LineTo(); }},
        {"m", [](CPile& p) { p.MoveTo(); }},
        {"mo", [](CPile& p) { p.MoveTo(); }},
        {"C", [](CPile& p) { p.CurveTo(); }},
        {"c", [](CPile& p) { p.CurveTo(); }},
        {"cv", [](CPile& p) { p.CurveTo(); }},
        {"v", [](CPile& p) { p.CurveToV(); }},
        {"V", [](CPile& p) { p.CurveToV(); }},
        {"y", [](CPile& p) { p.CurveToY(); }},
        {"Y", [](CPile& p) { p.CurveToY(); }},
        {"arcn", [](CPile& p) { p.ArcN(); }},
        {"arc", [](CPile& p) { p.Arc(); }},
        {"cp", [](CPile& p) { p.ClosePath(); }},
        {"*",
         [](CPile& p) {
             if (p.m_top >= 0) {
                 const std::string& top = p.Top(0);
                 if (top == "(N)" || top == "(S)" || top == "(F)")
                     p.m_current.Reset();
             }
         }},
        {"W", [](CPile& p) { p.ClipToPath(); }},
        {"n",
         [](CPile& p) {
             if (p.m_current.m_kinds.size() >= 2)
                 p.m_current.Reset();
         }},
        {"N", [](CPile& p) { p.m_current.Reset(); }},
        {"b",
         [](CPile& p) {
             p.ClosePath();
             p.FillStroke(0);
         }},
        {"B", [](CPile& p) { p.FillStroke(0); }},
        {"F", [](CPile& p) { p.Fill(1); }},
        {"f",
         [](CPile& p) {
             if (p.m_scanVecProducer == 1) {
                 ScanVecPaint(p, 'f', [&p] { p.Fill(1); });
                 return;
             }
             p.ClosePath();
             p.Fill(1);
         }},
        {"eofill", [](CPile& p) { p.EoFill(); }},
        {"ef", [](CPile& p) { p.EoFill(); }},
        {"S", [](CPile& p) { ScanVecPaint(p, 'S', [&p] { p.Stroke(); }); }},
        {"s", [](CPile& p) { ScanVecPaint(p, 's', [&p] { p.CloseStroke(); }); }},
        {"e", [](CPile& p) { p.CorelApplyUniformFill(); }},
        {"g",
         [](CPile& p) {
             p.GrayToColor();
             FillFromConverted(p);
         }},
        {"G",
         [](CPile& p) {
             p.GrayToColor();
             StrokeFromConverted(p);
         }},
        {"k",
         [](CPile& p) {
             p.CmykToColor();
             FillFromConverted(p);
         }},
        {"K",
         [](CPile& p) {
             p.CmykToColor();
             StrokeFromConverted(p);
             p.m_gradientFillActive = false;
         }},
        {"@",
         [](CPile& p) {
             p.CmykToColor();
             StrokeFromConverted(p);
             p.m_gradientFillActive = false;
         }},
        {"x",
         [](CPile& p) {
             PopTimes(p, 2);
             p.CmykToColor();
             p.m_fillColor = p.m_convertedColor;
         }},
        {"X",
         [](CPile& p) {
             PopTimes(p, 2);
             p.CmykToColor();
             p.m_strokeColor = p.m_convertedColor;
         }},
        {"cmyk",
         [](CPile& p) {
             p.CmykToColor();
             p.m_fillColor = p.m_convertedColor;
             p.m_strokeColor = p.m_convertedColor;
         }},
        {"setrgbcolor", SetRgbBoth},
        {"Xa", [](CPile& p) { p.SetRgbFill(); }},
        {"XA", [](CPile& p) { p.SetRgbStroke(); }},
        {"XR",
         [](CPile& p) {
             if (p.m_top < 0) {
                 p.Trace("XR pas encore implanter");
                 return;
             }
             p.m_windingMode = p.Top(0) == "0" ? 2 : 1;
             if (p.m_currentGroup)
                 p.m_currentGroup->SetGroupKind(p.m_windingMode);
             p.Pop();
         }},
        {"w", [](CPile& p) { p.SetLineWidth(); }},
        {"lw", [](CPile& p) { p.SetLineWidth(); }},
        {"J", [](CPile& p) { p.CorelLineCap(); }},
        {"j", [](CPile& p) { p.CorelLineJoin(); }},
        {"d", [](CPile& p) { p.CorelDash(); }},
        {"M", [](CPile& p) { p.SetMiterLimit(); }},
        {"D", [](CPile& p) { p.SetWinDingMode(); }},
        {"CalquerixPicture", [](CPile& p) { p.PlacePicture(); }},
        {"O", [](CPile& p) { p.SetOverprintVar(); }},
        {"R", [](CPile& p) { p.CorelOverprintR(); }},
        {"T", [](CPile& p) { p.CorelRestoreMatrix(); }},
        {"Lb", [](CPile& p) { p.SetBeginLayer(); }},
        {"gsave", [](CPile& p) { p.GSave(); }},
        {"def", [](CPile& p) { p.Def(); }},
        {"Bb", [](CPile&) {}},
        {"BB",
         [](CPile& p) {
             p.Pop();
             p.m_gradientFillActive = false;
         }},
        {"Bg", [](CPile& p) { GradientInstance(p); }},
        {"Xm", [](CPile& p) { PopTimes(p, 6); }},
        {"A", [](CPile& p) { p.Pop(); }},
        {"Ap", [](CPile& p) { p.Pop(); }},
        {"xt", [](CPile& p) { p.Pop(); }},
        {"XT", [](CPile& p) { PopTimes(p, 2); }},
        {"LB", [](CPile&) {}},
        {"Ln", [](CPile&) {}},
    };
    return table;
}

} // namespace

bool CPile::ExecAiToken(const std::string& text)
{
    // A decimal comma reads as a point; a string literal keeps its commas (gradient names).
    std::string withPoints;
    // A plain scan: tokens are a few bytes, shorter than the library search's setting up.
    const bool commas = std::find(text.begin(), text.end(), ',') != text.end() && !IsStringLiteral(text);
    if (commas) {
        withPoints = text;
        std::replace(withPoints.begin(), withPoints.end(), ',', '.');
    }
    const std::string& token = commas ? withPoints : text;
    if (token == "scale"sv) {
        Scale();
        return true;
    }
    if (token == "/ASCII85Decode"sv) {
        m_firstFilterKind = true;
        return true;
    }
    if (token == "/ASCIIHexEncodeFilter"sv) {
        m_secondFilterKind = true;
        return true;
    }
    if (token == "img"sv) {
        m_dataFollows = true;
        return true;
    }
    if (token == "h"sv) {
        Trace("fonction h pas implenter");
        ++m_unrecognisedCount;
        return true;
    }
    if (token.empty())
        return true;
    if (IsNumber(token)) {
        if (m_streamStart)
            JoinSplitNumber(*this, token);
        else
            Push(token);
        return true;
    }
    if (IsArrayLiteral(token) || IsStringLiteral(token)) {
        Push(token);
        return true;
    }
    if (token == "endstream"sv) {
        m_splitIndex = m_top;
        return true;
    }
    m_streamStart = token == "stream"sv;
    if (token == "<<"sv)
        m_dictStart = m_top;
    if (token == ">>"sv && m_dictStart != -1) {
        if (m_dictStart < m_top) {
            while (m_top > m_dictStart)
                Pop();
            m_dictStart = -1;
        }
        return true;
    }
    if (token.size() > MaxOperatorLength)
        return true;
    if (token == "obj"sv) {
        Pop();
        Pop();
        return true;
    }
    if (token == "*u"sv || (token == "u"sv && m_currentGroup)) {
        OpenGroupToken(token == "*u"sv);
        return true;
    }
    if (token == "*U"sv || token == "U"sv) {
        CloseGroupToken(token == "*U"sv);
        return true;
    }
    if (m_scanVecProducer != 1 && StrokeByFileDefinition(token))
        return true;
    const auto found = AiTable().find(token);
    if (found != AiTable().end()) {
        found->second(*this);
        return true;
    }
    if (token == "q"sv && m_scanVecProducer == 1) {
        SetRgbBoth(*this);
        return true;
    }
    if (token == "q")
        return SaveClip();
    if (token == "Q")
        return RestoreClip();
    if (token[0] == '/')
        Push(token.substr(1));
    else if (token[0] != '%')
        Unrecognised(*this, true);
    return true;
}
