/*
 * Splits a text into tokens and feeds them one by one to a CPile, which holds all the state
 * between them. Run cuts the whole text with Tokens first, then RunToken either pushes a token on
 * the pile or looks it up in the table from Operators and calls the matching method. Stack then
 * turns the operands left on the pile into one string that a test can compare.
 */
#pragma once
// Runs PostScript text through the interpreter's operators by their PostScript names, for the
// interpreter's tests and its fuzz target: numbers, "[...]" and "(...)" literals (read whole,
// nesting counted) are pushed, "/name" pushes the name, a known operator runs, and anything
// else is dropped. "true" and "false" are pushed as the booleans they are. The producers' own dispatchers are
// not involved.

#include "io/eps/CPile.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pstest {

// Maps each operator name to a call on the pile it is given. The lambdas capture nothing, so one
// table serves every pile. Names are case-sensitive: "s" closes and strokes, while "S" only
// strokes.
inline const std::map<std::string, std::function<void(CPile&)>>& Operators()
{
    // Built on the first call and kept for the rest of the run. A name listed twice would keep its
    // first entry, because std::map ignores later duplicates in an initializer list.
    static const std::map<std::string, std::function<void(CPile&)>> table{
        // Path construction
        {"moveto", [](CPile& p) { p.MoveTo(); }},
        {"lineto", [](CPile& p) { p.LineTo(); }},
        {"rlineto", [](CPile& p) { p.RLineTo(); }},
        {"curveto", [](CPile& p) { p.CurveTo(); }},
        {"rcurveto", [](CPile& p) { p.RCurveTo(); }},
        {"v", [](CPile& p) { p.CurveToV(); }},
        {"y", [](CPile& p) { p.CurveToY(); }},
        {"closepath", [](CPile& p) { p.ClosePath(); }},
        {"newpath", [](CPile& p) { p.NewPath(); }},
        {"arc", [](CPile& p) { p.Arc(); }},
        {"arcn", [](CPile& p) { p.ArcN(); }},
        // The short names of the program's own PostScript writer
        {"m", [](CPile& p) { p.MoveTo(); }},
        {"l", [](CPile& p) { p.LineTo(); }},
        {"c", [](CPile& p) { p.CurveTo(); }},
        {"f", [](CPile& p) { p.Fill(1); }},
        {"S", [](CPile& p) { p.Stroke(); }},
        // Painting and groups
        {"fill", [](CPile& p) { p.Fill(1); }},
        {"eofill", [](CPile& p) { p.EoFill(); }},
        {"stroke", [](CPile& p) { p.Stroke(); }},
        {"s", [](CPile& p) { p.CloseStroke(); }},
        {"B", [](CPile& p) { p.FillStroke(0); }},
        {"*u", [](CPile& p) { p.OpenGroupToken(true); }},
        {"u", [](CPile& p) { p.OpenGroupToken(false); }},
        {"*U", [](CPile& p) { p.CloseGroupToken(true); }},
        {"U", [](CPile& p) { p.CloseGroupToken(false); }},
        // Graphics state, colours, matrices
        {"gsave", [](CPile& p) { p.GSave(); }},
        {"grestore", [](CPile& p) { p.GRestore(); }},
        {"setlinewidth", [](CPile& p) { p.SetLineWidth(); }},
        {"setlinecap", [](CPile& p) { p.SetLineCap(); }},
        {"setlinejoin", [](CPile& p) { p.SetLineJoin(); }},
        {"setmiterlimit", [](CPile& p) { p.SetMiterLimit(); }},
        {"setdash", [](CPile& p) { p.SetDash(); }},
        {"setoverprint", [](CPile& p) { p.SetOverprint(); }},
        {"currentoverprint", [](CPile& p) { p.CurrentOverprint(); }},
        {"D", [](CPile& p) { p.SetWinDingMode(); }},
        {"Xa", [](CPile& p) { p.SetRgbFill(); }},
        {"XA", [](CPile& p) { p.SetRgbStroke(); }},
        {"x", [](CPile& p) { p.SetCustomFill(); }},
        {"X", [](CPile& p) { p.SetCustomStroke(); }},
        {"Lb", [](CPile& p) { p.SetBeginLayer(); }},
        {"matrix", [](CPile& p) { p.Matrix(); }},
        {"rotate", [](CPile& p) { p.Rotate(); }},
        {"scale", [](CPile& p) { p.Scale(); }},
        {"translate", [](CPile& p) { p.Translate(); }},
        {"concat", [](CPile& p) { p.Concat(); }},
        {"concatmatrix", [](CPile& p) { p.ConcatMatrix(); }},
        {"setmatrix", [](CPile& p) { p.SetMatrix(); }},
        {"currentmatrix", [](CPile& p) { p.CurrentMatrix(); }},
        // Stack, arithmetic, comparison, logic, arrays
        {"pop", [](CPile& p) { p.Pop(); }},
        {"exch", [](CPile& p) { p.Exch(); }},
        {"dup", [](CPile& p) { p.Dup(); }},
        {"roll", [](CPile& p) { p.Roll(); }},
        {"index", [](CPile& p) { p.Index(); }},
        {"copy", [](CPile& p) { p.Copy(); }},
        {"add", [](CPile& p) { p.Add(); }},
        {"sub", [](CPile& p) { p.Sub(); }},
        {"mul", [](CPile& p) { p.Mul(); }},
        {"div", [](CPile& p) { p.Div(); }},
        {"sqrt", [](CPile& p) { p.Sqrt(); }},
        {"round", [](CPile& p) { p.Round(); }},
        {"cvi", [](CPile& p) { p.Cvi(); }},
        {"neg", [](CPile& p) { p.Neg(); }},
        {"eq", [](CPile& p) { p.Eq(); }},
        {"ne", [](CPile& p) { p.NotEqual(); }},
        {"lt", [](CPile& p) { p.Lt(); }},
        {"le", [](CPile& p) { p.Le(); }},
        {"gt", [](CPile& p) { p.Gt(); }},
        {"ge", [](CPile& p) { p.Ge(); }},
        {"not", [](CPile& p) { p.Not(); }},
        {"or", [](CPile& p) { p.Or(); }},
        {"and", [](CPile& p) { p.And(); }},
        {"type", [](CPile& p) { p.Type(); }},
        {"def", [](CPile& p) { p.Def(); }},
        {"array", [](CPile& p) { p.Array(); }},
        {"astore", [](CPile& p) { p.AStore(); }},
        {"aload", [](CPile& p) { p.ALoad(); }},
        {"getinterval", [](CPile& p) { p.GetInterval(); }},
        {"pathbbox", [](CPile& p) { p.PathBBox(); }},
        {"currentscreen", [](CPile& p) { p.CurrentScreen(); }},
    };
    // Returned by reference, so a lookup for each token does not copy the table.
    return table;
}

// The tokens of the text: white space separates, literals are read up to their balanced end.
inline std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    // Each pass either skips one white-space character or takes a token of at least one character,
    // so the loop always ends and no token is empty.
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        // Only the kind of bracket that opened the literal is counted. For "[1 [2 3] 4]" the depth
        // goes 1, 2, 1, 0 and the whole text is one token; a parenthesis inside an array leaves
        // the depth alone.
        if (c == '[' || c == '(') {
            const char close = c == '[' ? ']' : ')';
            int depth = 0;
            for (; end < text.size(); ++end) {
                if (text[end] == c)
                    ++depth;
                else if (text[end] == close && --depth == 0)
                    break;
            }
            // On a balanced literal, end stands on the closing character and moves one past it to
            // include it. A literal that is never closed has already run to the end of the text
            // and takes all the rest as one token.
            end = end < text.size() ? end + 1 : end;
        } else {
            // Only white space ends an ordinary token, so a bracket or slash needs a space before
            // it: "2[3 4]" gives "2[3" and "4]". After a literal no space is needed, and "[3 4]0"
            // gives "[3 4]" and "0".
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\r' &&
                   text[end] != '\t')
                ++end;
        }
        tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// Handles one token as cut by Tokens. The order of the tests matters: operands first, then names,
// and the operator table last.
inline void RunToken(CPile& pile, const std::string& token)
{
    // Literals are pushed with their brackets, as one operand holding the text as written.
    if (CPile::IsNumber(token) || CPile::IsArrayLiteral(token) || CPile::IsStringLiteral(token) ||
        token == "true" || token == "false") {
        pile.Push(token);
        return;
    }
    if (token[0] == '/') {
        // The slash is dropped, so "/moveto" pushes the text "moveto" and does not run the
        // operator.
        pile.Push(token.substr(1));
        return;
    }
    const auto& table = Operators();
    // A name missing from the table leaves the pile as it was, with no error reported.
    if (const auto found = table.find(token); found != table.end())
        found->second(pile);
}

// The pile keeps its state between calls, so a test can run a text in several pieces, provided no
// token is split between them.
inline void Run(CPile& pile, const std::string& text)
{
    for (const std::string& token : Tokens(text))
        RunToken(pile, token);
}

// The operand stack bottom first, entries separated by "|".
inline std::string Stack(const CPile& pile)
{
    std::string joined;
    // The separator goes before an entry once there is text to separate, so entries 1 and 2 give
    // "1|2". An empty stack gives an empty string.
    for (const std::string& entry : pile.m_stack)
        joined += (joined.empty() ? "" : "|") + entry;
    return joined;
}

} // namespace pstest
