// Graphics state, colour and matrix operators.

#include "io/eps/CPile.h"

#include "colours/elements/ColourConversions.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/eps/PsNumbers.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <cmath>

namespace {

// A component 0..1 to a byte: truncated, low 8 bits kept.
uint32_t UnitToByte(double c)
{
    // 0.5 becomes 127.5 and is cut to 127. The clamp keeps a huge component within what int64_t
    // can hold, as converting a double beyond that range is undefined.
    return static_cast<uint32_t>(static_cast<int64_t>(std::clamp(c * 255.0, -1e9, 1e9))) & 0xFF;
}

uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    // Red takes the lowest byte: 0x11, 0x22 and 0x33 pack to 0x332211.
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

std::size_t CoordinatesOf(const ListChemin& list)
{
    std::size_t count = 0;
    // The flat 16 gives each path a cost of its own, so a great many very short paths still count
    // towards the limit in GSave.
    for (const PostscriptChemin& path : list.m_paths)
        count += path.m_coords.size() + 16;
    return count;
}

std::size_t CoordinatesOf(const GraphicState& state)
{
    return CoordinatesOf(state.m_pending) + CoordinatesOf(state.m_clip);
}

} // namespace

std::string CPile::FormatMatrix(const PsMatrix& m)
{
    // "%f" keeps six decimals, so a matrix passed through the stack as text is rounded: 0.0000001
    // returns as 0. ParseMatrix reads the blanks inside the brackets without gaining an element.
    return plat::text::Format("[ %f %f %f %f %f %f ]", m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// ---- Save and restore -------------------------------------------------------------------------

bool CPile::GSave()
{
    // A path under construction joins the pending list before the snapshot, so the saved state
    // includes it. One with fewer than two segments stays in m_current.
    if (m_current.m_kinds.size() >= 2) {
        m_pending.m_paths.push_back(m_current);
        m_current.Reset();
    }
    m_scratchState.m_matrix = m_matrix;
    m_scratchState.m_fillColor = m_fillColor;
    m_scratchState.m_strokeColor = m_strokeColor;
    m_scratchState.m_convertedColor = m_convertedColor;
    m_scratchState.m_lineWidth = m_lineWidth;
    m_scratchState.m_pending = m_pending;
    m_scratchState.m_clip = m_clipPaths;
    // Every save copies the pending subpaths: bound what the stack may hold.
    m_savedCoordinates += CoordinatesOf(m_scratchState);
    // A running total over every state on the stack. GRestore takes the same measure off again, so
    // both sides must keep using CoordinatesOf.
    if (m_savedCoordinates > MaxSavedCoordinates)
        Damaged("graphics states too large");
    m_stateStack.Push(m_scratchState);
    return true;
}

bool CPile::GRestore()
{
    // The open group is handed over first, while the clip and graphics state in force are still in
    // place; everything below replaces them.
    if (m_currentGroup || m_clipGroup)
        HandCurrentGroupToDocument();
    m_clipActive = false;
    // With no saved state the values below come from m_scratchState as the last save or restore
    // left it. Clearing the two lists means that such a restore ends with no pending paths and no
    // clip.
    m_scratchState.m_pending.m_paths.clear();
    m_scratchState.m_clip.m_paths.clear();
    if (!m_stateStack.m_states.empty()) {
        // Measured before Pop takes the state away. The minimum stops the unsigned total from
        // wrapping below zero.
        m_savedCoordinates -= std::min(m_savedCoordinates, CoordinatesOf(m_stateStack.m_states.back()));
        m_stateStack.Pop(m_scratchState);
    }
    m_pending = m_scratchState.m_pending;
    m_clipPaths = m_scratchState.m_clip;
    // The outlines are derived from m_clipPaths, so they are rebuilt whenever it is replaced. A
    // path that BuildElementPath rejects is left out, and the two lists therefore need not share
    // indices.
    m_clipOutlines.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(m_clipPaths.m_paths.size()); ++i) {
        if (BuildElementPath(i, *m_workPath, m_clipPaths)) {
            // m_workPath is reused on every turn of the loop, so each outline needs a copy of its
            // own.
            auto copy = std::make_unique<EPath>();
            copy->CopyFrom(*m_workPath);
            m_clipOutlines.push_back(std::move(copy));
        }
    }
    m_fillColor = m_scratchState.m_fillColor;
    m_strokeColor = m_scratchState.m_strokeColor;
    m_convertedColor = m_scratchState.m_convertedColor;
    m_lineWidth = m_scratchState.m_lineWidth;
    m_matrix = m_scratchState.m_matrix;
    return true;
}

bool CPile::EndOfInput()
{
    // A last restore hands any group still open to the document, and it works with an empty state
    // stack too.
    return GRestore();
}

// ---- Line attributes ------------------------------------------------------------------------

bool CPile::SetLineWidth()
{
    if (m_stack.empty())
        return Trace(" Error Pile setlinewidth/n");
    m_lineWidth = TopDouble();
    // The path being built carries its own width, so it is updated along with the state that GSave
    // records.
    m_current.m_lineWidth = m_lineWidth;
    Pop();
    return true;
}

bool CPile::SetLineCap()
{
    if (m_stack.empty())
        return Trace("Error Pile setlinecap\n");
    const int32_t n = TopInt();
    Pop();
    // The operand codes 0, 1 and 2 are renumbered for m_lineCap; any other value is stored as it
    // came.
    m_lineCap = n == 0 ? 1 : (n == 1 ? 2 : (n == 2 ? 0 : n));
    return true;
}

bool CPile::SetLineJoin()
{
    if (m_stack.empty())
        return Trace("Error Pile setlinejoin\n");
    const int32_t n = TopInt();
    Pop();
    // Renumbered like the cap, with codes outside 0..2 passing through unchanged.
    m_lineJoin = n == 0 ? 8192 : (n == 1 ? 0 : (n == 2 ? 4096 : n));
    return true;
}

bool CPile::SetMiterLimit()
{
    if (m_stack.empty())
        return Trace("Error Pile setmiterlimit\n");
    m_miterLimit = TopDouble();
    Pop();
    return true;
}

bool CPile::SetWinDingMode()
{
    if (m_stack.empty())
        return Trace("Error Pile SetWinDingMode\n");
    // m_windingMode is set by two different rules. While flattening, operand 1 selects EvenOdd and
    // anything else NonZero; otherwise 0 is stored as 1 and anything else as 0.
    if (m_ghostscriptFlattening)
        m_windingMode = TopInt() == 1 ? EPicture::EvenOdd : EPicture::NonZero;
    else
        m_windingMode = TopInt() == 0 ? 1 : 0;
    Pop();
    return true;
}

bool CPile::SetDash()
{
    if (StackSize() < 2)
        return Trace("Error Pile Set Dash Top <1 /n");
    // Outside this mode the operands are only dropped, and m_dash and m_dashOffset keep their
    // values.
    if (m_ghostscriptFlattening) {
        // "[ on off ... ] offset": the array is one token.
        m_dash.clear();
        std::string array = Top(1);
        std::replace(array.begin(), array.end(), '[', ' ');
        std::replace(array.begin(), array.end(), ']', ' ');
        std::istringstream values(array);
        // The classic locale fixes the point as decimal separator whatever the global locale is.
        // Reading stops at the first text that is no number, or at 64 values.
        values.imbue(std::locale::classic());
        double value = 0.0;
        while (values >> value && m_dash.size() < 64)
            m_dash.push_back(value);
        double total = 0.0;
        for (double v : m_dash)
            total += v;
        // A pattern with no length or with a negative entry is dropped whole. The tests are
        // written in the negative so that NaN, which fails every comparison, is caught as well.
        if (!(total > 0.0) || std::any_of(m_dash.begin(), m_dash.end(), [](double v) { return !(v >= 0.0); }))
            m_dash.clear();
        double offset = 0.0;
        m_dashOffset = plat::text::ParseDouble(Top(0), offset) && std::isfinite(offset) ? offset : 0.0;
    }
    Pop();
    Pop();
    return true;
}

bool CPile::SetOverprint()
{
    if (m_stack.empty())
        return Trace("Error Pile setoverprint\n");
    // Both branches balance out to the loss of just the operand. With "$op" defined, two texts are
    // pushed and three popped; without it, one is pushed and two are popped.
    const auto found = m_dict.find("$op");
    if (found != m_dict.end()) {
        Push(found->second);
        Push("true");
    } else {
        Push("false");
    }
    if (TopIs("true"))
        Pop();
    Pop();
    Pop();
    return true;
}

bool CPile::CurrentOverprint()
{
    // The first call stores "$op" as false, with Exch putting the name under the value as Def
    // expects. The flag keeps later calls from overwriting a value defined since. The answer
    // pushed is false either way.
    if (!m_overprintDefined) {
        Push("false");
        Push("$op");
        Exch();
        Def();
    }
    Push("false");
    m_overprintDefined = true;
    return true;
}

// ---- Colours ------------------------------------------------------------------------------------

namespace {

bool PopRgb(CPile& pile, uint32_t& colour, const char* tooFew)
{
    if (pile.StackSize() < 3)
        return pile.Trace(tooFew);
    // Blue was pushed last and so lies on top. The colour is written only on success; with too few
    // operands it keeps its value.
    const uint32_t blue = UnitToByte(pile.TopDouble(0));
    const uint32_t green = UnitToByte(pile.TopDouble(1));
    const uint32_t red = UnitToByte(pile.TopDouble(2));
    pile.Pop();
    pile.Pop();
    pile.Pop();
    colour = Rgb(red, green, blue);
    return true;
}

// A custom colour: tint and name on top of c m y k; the colour, lightened by the tint.
bool PopCustomColour(CPile& pile, uint32_t& colour, const char* tooFew)
{
    if (pile.StackSize() < 2)
        return pile.Trace(tooFew);
    const double tint = pile.TopDouble();
    pile.Pop();
    pile.Pop();
    // The four components are optional. With fewer than four values left, the colour last held in
    // m_convertedColor is used again.
    if (pile.StackSize() >= 4) {
        const double k = pile.TopDouble(0);
        const double y = pile.TopDouble(1);
        const double m = pile.TopDouble(2);
        const double c = pile.TopDouble(3);
        for (int i = 0; i < 4; ++i)
            pile.Pop();
        pile.CmykValuesToColor(c, m, y, k);
    }
    colour = pile.m_convertedColor;
    // Dividing by the tint raises the lightness: 0.4 at tint 0.5 gives 0.8, and at 0.25 it gives
    // 1.6, which is held at 1. A tint of 0 skips the division.
    if (tint != 0.0) {
        double hue, lightness, saturation;
        RgbToHls(colour, hue, lightness, saturation);
        colour = HlsToRgb(hue, std::clamp(lightness / tint, 0.0, 1.0), saturation);
    }
    return true;
}

} // namespace

bool CPile::SetRgbFill()
{
    return PopRgb(*this, m_fillColor, "ERROR Pile Xa\n");
}

bool CPile::SetRgbStroke()
{
    return PopRgb(*this, m_strokeColor, "ERROR Pile XA\n");
}

bool CPile::SetCustomFill()
{
    return PopCustomColour(*this, m_fillColor, "ERROR Pile Aix");
}

bool CPile::SetCustomStroke()
{
    return PopCustomColour(*this, m_strokeColor, "ERROR Pile AiX\n");
}

bool CPile::SetBeginLayer()
{
    if (StackSize() < 9)
        return Trace("ERROR Pile SetBeginLayer\n");
    for (int i = 0; i < 7; ++i)
        Pop();
    if (StackSize() < 3)
        Trace("ERROR Pile SetBeginLayer\n");
    // These components are used without the scaling by 255 that UnitToByte applies; Rgb then keeps
    // the low 8 bits of each.
    const auto byte = [this](int32_t depth) {
        return static_cast<uint32_t>(static_cast<int64_t>(std::clamp(TopDouble(depth), -1e9, 1e9)));
    };
    const uint32_t blue = byte(0);
    const uint32_t green = byte(1);
    const uint32_t red = byte(2);
    Pop();
    Pop();
    Pop();
    // The colour goes to three places: the base that custom colours fall back on, the fill state,
    // and the path under construction.
    m_convertedColor = Rgb(red, green, blue);
    m_fillColor = m_convertedColor;
    m_current.m_fillColor = m_convertedColor;
    return true;
}

// ---- Matrices -----------------------------------------------------------------------------------

bool CPile::Matrix()
{
    // The identity as array text. It has no blank before the closer, so ParseMatrix picks up the
    // sixth number after its loop.
    Push("[1.0 0.0 0.0 1.0 0.0 0.0]");
    return true;
}

bool CPile::Rotate()
{
    if (m_stack.empty())
        Trace("Error Pile rotate\n");
    PsMatrix rotation;
    // With an array on top, the operator only builds a matrix: the array is replaced by the
    // rotation and m_matrix stays untouched. Its contents are not read.
    if (IsArrayLiteral(Top())) {
        MakeRotation(TopDouble(1), rotation);
        Pop();
        Pop();
        Push(FormatMatrix(rotation));
        return true;
    }
    MakeRotation(TopDouble(), rotation);
    // The new matrix is the first factor here, in Scale and in Concat, and swapping the two
    // changes the result. m_matrix is both input and output, so MultiplyMatrix has to cope with
    // that overlap.
    MultiplyMatrix(rotation, m_matrix, m_matrix);
    Pop();
    return true;
}

bool CPile::Scale()
{
    if (m_stack.empty())
        return Trace("Error Pile scale\n");
    PsMatrix scaling;
    if (IsArrayLiteral(Top())) {
        if (StackSize() < 3)
            return false;
        // The array on top shifts the factors one place down: x is at depth 2 and y at depth 1.
        // Without the array they are at 1 and 0.
        MakeScaling(TopDouble(2), TopDouble(1), scaling);
        Pop();
        Pop();
        Pop();
        Push(FormatMatrix(scaling));
        return true;
    }
    if (StackSize() < 2)
        return false;
    MakeScaling(TopDouble(1), TopDouble(0), scaling);
    Pop();
    Pop();
    MultiplyMatrix(scaling, m_matrix, m_matrix);
    return true;
}

bool CPile::Concat()
{
    if (m_stack.empty())
        Trace("Error Pile concat\n");
    PsMatrix m;
    ParseMatrix(Top(), m);
    MultiplyMatrix(m, m_matrix, m_matrix);
    Pop();
    return true;
}

bool CPile::ConcatMatrix()
{
    if (StackSize() < 3)
        return Trace("Error Pile concatmatrix\n");
    PsMatrix m1, m2, product;
    // The top operand is the array to be replaced and is never read; the two factors lie beneath
    // it, the first one deepest.
    ParseMatrix(Top(2), m1);
    ParseMatrix(Top(1), m2);
    Pop();
    Pop();
    Pop();
    MultiplyMatrix(m1, m2, product);
    Push(FormatMatrix(product));
    return true;
}

bool CPile::SetMatrix()
{
    if (m_stack.empty())
        return Trace("Error de Pile setmatrix Top <-0\n");
    // Parses straight into the current matrix: a text that is no array leaves it as it was, and a
    // wrong element count resets it to the default.
    ParseMatrix(Top(), m_matrix);
    Pop();
    return true;
}

bool CPile::CurrentMatrix()
{
    // The operand only reserves a place for the result, so it is dropped unread.
    Pop();
    Push(FormatMatrix(m_matrix));
    return true;
}
