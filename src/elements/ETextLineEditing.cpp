// The editing side of the text line: deleting a range of characters, the text tool's key
// characters and editing keys, the text read back, lines broken at a width and the refresh of
// one character's box.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

// Edits a text line in place and keeps its characters, caret and screen area in step. The
// characters sit in m_chars, each with its own matrix; code 13 breaks a line and code 1 marks an
// end. Edits work at m_caretIndex, which the wrapping walk and the text replacement therefore set
// before each character. A deletion moves the later characters to close the gap, collects the
// boxes it touches, and finally repaints them and refreshes the bounding rectangle.
constexpr int32_t KeyEnd = 0x23, KeyHome = 0x24, KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27,
                  KeyDown = 0x28, KeyDelete = 0x2E;

// Puts the edges in order after the mapping to client coordinates, because on a flipped axis the
// growth would otherwise shrink the area. {10, 20, 30, 40} grown by 5 becomes {5, 15, 35, 45}.
void InvalidateGrown(ViewMapping* view, const IRect& area, int32_t grow)
{
    if (!view || textline::IsEmptyRect(area))
        return;
    const IRect client = textline::Normalized(view->DocRectToClient(area));
    view->InvalidateArea({client.left - grow, client.top - grow, client.right + grow, client.bottom + grow},
                         true);
}

} // namespace

// Deletes first to last, both included, and leaves the caret at first, clamped to what remains.
// The walk runs from the back, so an erase never changes an index still to be visited. The last
// entry of m_chars is skipped even when the range reaches it.
void ETextLine::DeleteRange(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last)
{
    if (m_chars.empty())
        return;
    IRect area{0, 0, 0, 0};
    for (int32_t k = last; k >= first; --k) {
        m_caretIndex = k;
        StoreTextOrigin();
        const int32_t n = static_cast<int32_t>(m_chars.size());
        if (k >= n - 1)
            continue;
        // The kerning of the pairs around character k goes: the pairs are about to change.
        if (k > 0)
            area = textline::Unite(area, ShiftLineLocal(GetKerningAt(k - 1, dc), k));
        area = textline::Unite(area, ShiftLineLocal(GetKerningAt(k, dc), k + 1));
        CCaractere removed = At(k);
        if (removed.m_code == 13) {
            // Two lines become one: the next line moves up to where the break stood, the lines
            // after it one line pitch upward.
            area = textline::Unite(area, GetCharactersBox(k + 1, 0, 0));
            int32_t unused = 0;
            const double pitch =
                GetLineScale(k == 0 ? 1 : GetLineOfCharacter(k + 1) + 1, unused) * m_lineSpacing * GlyphUnits;
            area = textline::Unite(area, RespaceLinesAfterJoin(view, dc, k + 1));
            // The respacing may have moved characters, so the copy is read again before the
            // origins are compared.
            removed = At(k);
            double bx = 0.0, by = 0.0, nx = 0.0, ny = 0.0;
            GetCharacterOrigin(removed, bx, by);
            GetCharacterOrigin(At(k + 1), nx, ny);
            // With two breaks in a row the second is erased and the first keeps its place, so no
            // line has to be carried up to it here.
            if (At(k + 1).m_code == 13) {
                m_chars.erase(m_chars.begin() + k + 1);
            } else {
                m_chars.erase(m_chars.begin() + k);
                bool joined = true;
                // If the break stood at (500, 900) and the next line began at (100, 700), that
                // line moves by (400, 200), up to and including its own break or terminator. The
                // lines after it move by the pitch alone.
                for (int32_t j = k; j < static_cast<int32_t>(m_chars.size()); ++j) {
                    CCaractere c = At(j);
                    area = textline::Unite(area, c.m_box);
                    if (joined)
                        TranslateCharacter(c, bx - nx, by - ny);
                    else
                        TranslateCharacter(c, 0.0, pitch);
                    ClearCharacterPaths(c);
                    area = textline::Unite(area, c.m_box);
                    StoreCharacter(j, c);
                    if (joined && (c.m_code == 13 || c.m_code == 1))
                        joined = false;
                }
            }
            // The joined lines repaint at once, a little wider than the characters.
            area = textline::Unite(area, At(std::max(0, m_caretIndex - 1)).m_box);
            InvalidateGrown(view, area, 5);
        } else {
            area = textline::Unite(area, RespaceLinesAfterRemoval(view, dc, k, removed));
            const double advance = GetPlainAdvance(removed.m_code, dc, view, removed);
            area = textline::Unite(area, removed.m_box);
            m_chars.erase(m_chars.begin() + k);
            // The new pair (k-1, k) is kerned as typing would have kerned it.
            const double kerning = k > 0 ? GetKerningAt(k - 1, dc) : 0.0;
            if (m_circleRadius != 0.0) {
                // Along the circle the rest of the line moves back by the removed advance.
                area = textline::Unite(area, GetCharactersBox(k, 1, 1));
                MoveLineRestBy(-GetBaselineLength(advance + kerning, removed), k);
                area = textline::Unite(area, GetCharactersBox(k, 1, 1));
            } else {
                // An advance of 600 and a kerning of 40 move the rest of the line back by 640
                // local units.
                area = textline::Unite(area, ShiftLineLocal(-(advance + kerning), k));
            }
            for (int32_t j = k; j < static_cast<int32_t>(m_chars.size()); ++j) {
                CCaractere& c = At(j);
                c.m_attachedPaths.clear();
                if (c.m_code == 13 || c.m_code == 1)
                    break;
            }
        }
        SyncTerminators();
    }
    InvalidateGrown(view, area, 6);
    SetBoundRect(GetCharactersBox(0, 0, 0));
    if (m_fontSelected)
        ReleaseTextFont(dc);
    m_caretIndex = std::max(0, std::min(first, static_cast<int32_t>(m_chars.size()) - 1));
}

// Types one code at the caret and repaints the area TypeCharacter reports, unless that is at most
// 1 high or 15 wide. The terminators are synchronised before the insertion style is set for the
// new caret index.
void ETextLine::TypeKey(ViewMapping* view, plat::gdi::DC* dc, int32_t code)
{
    IRect area;
    TypeCharacter(area, 1, view, dc, code, m_caretIndex, CurrentTextSettings().TextInsertToggle ? 1 : 0, 1,
                  1);
    if (area.bottom - area.top > 1) {
        area = textline::Normalized(area);
        if (view && area.right - area.left > 15)
            view->InvalidateArea(area, true);
    }
    SyncTerminators();
    SetInsertionStyle(m_caretIndex);
}

// Handles one editing key; unknown keys change nothing. The pen mode inverts the screen, so
// drawing the caret twice at one place removes it. The caller's mode is put back at the end.
void ETextLine::HandleEditKey(ViewMapping* view, plat::gdi::DC* dc, int32_t key, bool control)
{
    if (m_chars.empty())
        return;
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    const int oldRop = dc ? dc->SetROP2(plat::gdi::rop::NotXorPen) : 0;
    // The first ShowCaret must run while m_caretIndex still has its old value, or the old caret
    // would stay visible.
    const auto move = [&](auto change) {
        ShowCaret(view, dc, 0);
        change();
        ShowCaret(view, dc, 1);
        SetCurrentCharacter(m_caretIndex);
    };
    switch (key) {
    case KeyEnd:
        move([&] {
            if (control)
                m_caretIndex = last;
            else
                while (m_caretIndex < last && At(m_caretIndex).m_code != 13)
                    ++m_caretIndex;
        });
        break;
    case KeyHome:
        move([&] {
            if (control) {
                m_caretIndex = 0;
            } else {
                // The search starts before the caret, so a caret on a break goes to the start of
                // the line which that break ends. In the codes A B 13 C D, index 4 goes to 3 and
                // index 2 goes to 0.
                int32_t i = m_caretIndex - 1;
                while (i >= 0 && At(i).m_code != 13)
                    --i;
                m_caretIndex = i + 1;
            }
        });
        break;
    case KeyLeft:
        if (m_caretIndex > 0)
            move([&] { --m_caretIndex; });
        else
            SetCurrentCharacter(m_caretIndex);
        break;
    case KeyRight:
        if (m_caretIndex < last)
            move([&] { ++m_caretIndex; });
        else
            SetCurrentCharacter(m_caretIndex);
        break;
    case KeyUp:
        move([&] { MoveCaretUp({}, m_caretIndex); });
        break;
    case KeyDown:
        move([&] { MoveCaretDown({}, m_caretIndex); });
        break;
    case KeyDelete:
        move([&] {
            if (m_selectionFirst == -1) {
                DeleteRange(view, dc, m_caretIndex, m_caretIndex);
            } else {
                DeleteRange(view, dc, m_selectionFirst, m_selectionLast);
                m_selectionFirst = m_selectionLast = -1;
            }
            SyncTerminators();
        });
        break;
    default:
        break;
    }
    if (dc)
        dc->SetROP2(oldRop);
}

// Line breaks stay in the text as byte 13, while code 1 is left out. Only the low eight bits of a
// code survive.
std::string ETextLine::GetText() const
{
    std::string text;
    for (const CCaractere& c : m_chars)
        if (c.m_code != 1)
            text.push_back(static_cast<char>(static_cast<uint8_t>(c.m_code)));
    return text;
}

// Here x is a document coordinate, not a width from the line's start. With x at 5000, origins
// 4200, 5000 and 5600 put the break before the third character, whether or not a word ends there.
// The size is read on each pass because typing can change it.
void ETextLine::WrapAtWidth(ViewMapping* view, int32_t x, plat::gdi::DC* dc)
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()) - 1; ++i) {
        m_caretIndex = i;
        // A character that already starts its line stays: breaking before it would only push
        // it onto a new line that starts at the same x, and the walk would never end.
        const bool startsLine = i == 0 || At(i - 1).m_code == 13;
        if (!startsLine && TruncateToInt(At(i).m_matrix.m02) > x)
            TypeKey(view, dc, 13);
    }
}

// Works on a copy and stores it back. Characters that draw nothing keep their box, yet the
// bounding rectangle is refreshed for them too. An index out of range is ignored.
void ETextLine::RefreshCharacterBox(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_chars.size()))
        return;
    CCaractere c = At(index);
    if (IsDrawableCharacter(c)) {
        if (c.m_fontKind != 0)
            GetTrueTypeCharacterBox(c.m_code, c);
        else
            c.m_box = GetCharacterBox(c, c.m_code, nullptr, nullptr);
        if (!c.m_attachedPaths.empty())
            c.m_box = textline::Unite(c.m_box, GetAttachedPathsBox(c));
        StoreCharacter(index, c);
    }
    SetBoundRect(GetCharactersBox(0, 0, 0));
}

// The first character serves as the pattern for the new text, so the line must hold at least one.
// An empty text leaves a lone terminator with the caret on it.
void ETextLine::ReplaceText(const std::string& text, plat::gdi::DC* dc, ViewMapping* view, int32_t caret)
{
    CCaractere t = At(0);
    t.m_code = 1;
    m_chars.clear();
    m_chars.push_back(t);
    constexpr double TwoPi = 6.283185307179586;
    for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
        m_caretIndex = i;
        const int32_t b = static_cast<uint8_t>(text[static_cast<std::size_t>(i)]);
        if (m_circleRadius != 0.0) {
            t = At(i);
            t.m_code = b;
            CopyFontOfPreviousCharacter(t);
            ClearCharacterPaths(t);
            StoreCharacter(i, t);
            // The old terminator's slot now holds the typed code; t becomes the next terminator,
            // turned onward along the circle and appended.
            t.m_code = 1;
            CCaractere& placed = At(i);
            const double a = GetPlainAdvance(placed.m_code, dc, view, placed) - GetKerning(placed, t, dc);
            // Arc length becomes degrees: 500 on a radius of 1000 gives 500 * 360 / 6283.19, about
            // 28.65.
            const double angle = GetBaselineLength(a, placed) * 360.0 / (TwoPi * m_circleRadius);
            Matrice turn;
            turn.SetRotation(-angle);
            const Matrice about = textline::Translation(-m_circleCenterX, -m_circleCenterY)
                                      .Multiply(turn)
                                      .Multiply(textline::Translation(m_circleCenterX, m_circleCenterY));
            t.m_matrix = t.m_matrix.Multiply(about);
            AppendCharacter(view, t, dc, 1);
        } else if (b == 13) {
            InsertLineBreak(view, dc, At(static_cast<int32_t>(m_chars.size()) - 1));
        } else {
            PlaceTypedCharacter(view, dc, i, b);
        }
    }
    ReleaseTextFont(dc);
    m_caretIndex = std::min(static_cast<int32_t>(text.size()), static_cast<int32_t>(m_chars.size()) - 1);
    SetInsertionStyle(m_caretIndex);
    Recalc(1);
    ShowCaret(view, dc, caret);
    // Recalc and ShowCaret ran after the first release, so a font selected since then is released
    // here.
    if (m_fontSelected)
        ReleaseTextFont(dc);
}
