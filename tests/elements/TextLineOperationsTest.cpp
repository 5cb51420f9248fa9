// The element operations of a text line laid out in a shipped stroke font: geometry on every
// character, the setters following the typed selection, the description, knife cuts, hits and
// the measures between characters.

#include "TextLineSamples.h"
#include "elements/EPath.h"
#include "support/CurrentToolScope.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the element operations of a text line on short samples in a stroke font and compares each
// character with its state before the call. Make builds the sample at x 500, y 7000, and Typing
// puts a line into the state in which the setters look at the selection. That state lies partly in
// the line and partly in the current tool of the shared DocumentHost, so the fixture holds a tool
// scope. Messages shown to the user end up in responder_, where the knife test reads them.
class Operations : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        return StrokeLine(folder, text, 1.0, 500, 7000);
    }
    static IPoint Origin(const CCaractere& c)
    {
        return {static_cast<int32_t>(std::lround(c.m_matrix.m02)),
                static_cast<int32_t>(std::lround(c.m_matrix.m12))};
    }
    // The text tool types in the line, with characters first to last selected (-1: none).
    void Typing(ETextLine& line, int32_t first, int32_t last)
    {
        DocumentHost::Get().SetCurrentTool(tool::Text);
        line.m_textEditFlag = 1;
        // Both ends belong to the selection: 2 to 4 in ABCDEF takes C, D and E.
        line.m_selectionFirst = first;
        line.m_selectionLast = last;
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    plat::ui::ScriptedResponder responder_;

private:
    ScopedCurrentTool tool_;
};

TEST_F(Operations, MoveTakesEveryPartOfTheText)
{
    auto line = Make("AB\rC");
    // The circle centre gets known values to follow the move: 10 + 100 = 110 and 20 - 50 = -30.
    line->m_circleCenterX = 10.0;
    line->m_circleCenterY = 20.0;
    const auto before = line->m_chars;
    const IRect bounds = line->GetBoundRect(false);
    const IPoint origin = line->m_origin;
    // The offset is in the last two arguments. Matrices, boxes, bounds, origin and circle centre
    // must shift together, or the boxes would no longer fit the glyphs.
    line->Move(0, 0, 100, -50);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Origin(line->m_chars[i]).x, Origin(before[i]).x + 100);
        EXPECT_EQ(Origin(line->m_chars[i]).y, Origin(before[i]).y - 50);
        EXPECT_EQ(line->m_chars[i].m_box.left, before[i].m_box.left + 100);
        EXPECT_EQ(line->m_chars[i].m_box.top, before[i].m_box.top - 50);
    }
    EXPECT_EQ(line->GetBoundRect(false).left, bounds.left + 100);
    EXPECT_EQ(line->GetBoundRect(false).bottom, bounds.bottom - 50);
    EXPECT_EQ(line->m_origin.x, origin.x + 100);
    EXPECT_EQ(line->m_circleCenterX, 110.0);
    EXPECT_EQ(line->m_circleCenterY, -30.0);
}

TEST_F(Operations, ScaleWithPenScalingSetsTheScaledWidthOnEveryCharacter)
{
    auto line = Make("AB");
    line->SetScalePenWidth(true);
    line->m_pen.width = 3;
    // Only the size of the factor counts for the pen: 3 * 2 = 6 although the factor is negative.
    // The width is taken from the line's own pen and set on each character.
    line->ScaleAbout(0, 0, -2.0, 1);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_penWidth, 6);
}

TEST_F(Operations, ResizeIsUniformWhenTheFactorsAreWithinAHundredth)
{
    struct Case {
        double sx, sy;
        bool uniform;
    };
    // The factors 2.0 and 2.005 differ by 0.005 and count as one; 2.0 and 2.02 differ by 0.02 and
    // stay apart.
    for (const Case& k : {Case{2.0, 2.005, true}, Case{2.0, 2.02, false}}) {
        SCOPED_TRACE(k.sy);
        auto line = Make("AB");
        const double scaleB = line->m_scaleB;
        const double m00 = line->m_chars[0].m_matrix.m00, m11 = line->m_chars[0].m_matrix.m11;
        const IRect b = line->GetBoundRect(false);
        line->ResizeToRect(b.left, b.top, b.left + 2 * (b.right - b.left), b.top + 2 * (b.bottom - b.top),
                           k.sx, k.sy, 0);
        const CCaractere& c = line->m_chars[0];
        if (k.uniform) {
            // A uniform resize uses sy on both axes, so m00 grows by 2.005 and not by 2.0. The
            // factor goes into m_scaleB, and the character's own m_scaleX stays 1.
            EXPECT_NEAR(c.m_matrix.m00, m00 * k.sy, 1e-9);
            EXPECT_NEAR(c.m_matrix.m11, m11 * k.sy, 1e-9);
            EXPECT_NEAR(line->m_scaleB, scaleB * k.sy, 1e-12);
            EXPECT_EQ(c.m_scaleX, 1.0);
        } else {
            EXPECT_NEAR(c.m_matrix.m00, m00 * k.sx, 1e-9);
            EXPECT_NEAR(c.m_matrix.m11, m11 * k.sy, 1e-9);
            // With separate factors m_scaleB is left alone, and each character records them in
            // m_scaleX and m_scaleY.
            EXPECT_EQ(line->m_scaleB, scaleB);
            EXPECT_EQ(c.m_scaleX, k.sx);
            EXPECT_EQ(c.m_scaleY, k.sy);
        }
    }
}

TEST_F(Operations, RotateMirrorAndCentre)
{
    auto line = Make("A");
    const double rotation = line->m_rotation;
    // Rotate takes radians while m_rotation is kept in degrees, so a quarter turn adds 90.
    line->Rotate(0, 0, Pi / 2);
    EXPECT_NEAR(line->m_rotation, rotation + 90.0, 1e-9);

    auto mirrored = Make("A");
    mirrored->m_chars[0].m_matrix.m02 = 400.0;
    // The axis is the vertical line x = 500, so x 400 goes to 2 * 500 - 400 = 600.
    mirrored->Mirror(500, 0, 500, 100, 0, 0);
    EXPECT_NEAR(mirrored->m_chars[0].m_matrix.m02, 600.0, 1e-9);
    EXPECT_LT(mirrored->m_chars[0].m_matrix.m00, 0.0) << "the glyph is reflected";

    auto centred = Make("A");
    // The bounds are set by hand to get an odd width with a negative side. Whole-number division
    // cuts -1.5 to -1, so the move is 100 + 1 = 101; rounding down would give 102.
    centred->SetBoundRect({-3, 0, 0, 10});
    const double x = centred->m_chars[0].m_matrix.m02;
    centred->AlignCenterX(100);
    EXPECT_NEAR(centred->m_chars[0].m_matrix.m02, x + 101.0, 1e-9) << "the centre of -3..0 is -1";
}

TEST_F(Operations, PenColourOnAnEmptyLineChangesNothing)
{
    ETextLine line;
    line.m_pen.color = 0x123456;
    // Without characters the setter leaves both the line's pen and m_penColor as they were.
    line.SetPenColor(0x0000FF, 0);
    EXPECT_EQ(line.m_pen.color, 0x123456u);
    EXPECT_NE(line.m_penColor, 0x0000FFu);
}

TEST_F(Operations, SettersFollowTheTypedSelection)
{
    auto line = Make("ABCDEF");
    // While typing with nothing selected, the setter changes only the style for the next character
    // typed.
    Typing(*line, -1, -1);
    line->SetPenStyle(2, 0);
    EXPECT_EQ(line->m_currentPenStyle, 2);
    for (const CCaractere& c : line->m_chars)
        EXPECT_NE(c.m_penStyle, 2);

    // Cleared so that a 2 left from the step above cannot pass for a new change: with a selection,
    // the current style must stay.
    line->m_currentPenStyle = 0;
    Typing(*line, 2, 4);
    line->SetPenStyle(2, 0);
    EXPECT_EQ(line->m_currentPenStyle, 0);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(line->m_chars[static_cast<std::size_t>(i)].m_penStyle == 2, i >= 2 && i <= 4) << i;

    // The tool is still Text and the selection still says 2 to 4. Clearing the edit flag is enough
    // to make the setter reach every character.
    line->m_textEditFlag = 0;
    line->SetPenStyle(3, 0);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_penStyle, 3) << "not typed: every character";
}

TEST_F(Operations, BrushColourFillsAttachedOutlinesWithTheirOwnPenColour)
{
    auto line = Make("AB");
    EPath outline;
    outline.m_kinds = {PathMoveTo, PathLineTo};
    outline.m_points = {{0, 0}, {100, 0}};
    // Pen, old brush and new brush have three different colours, so the result shows where the
    // fill came from.
    outline.m_pen.color = 0x0000FF;
    outline.m_brush.color = 0x00FF00;
    line->m_chars[0].m_attachedPaths.push_back(outline);
    line->m_chars[0].m_brushStyle = 1;
    line->SetBrushColor(0xFF0000, 0);
    EXPECT_EQ(line->m_chars[0].m_attachedPaths[0].m_brush.color, 0x0000FFu);
    EXPECT_EQ(line->m_chars[0].m_brushColor, 0xFF0000u);
    // Setting a brush colour also resets the brush style, here from 1 to 0.
    EXPECT_EQ(line->m_chars[0].m_brushStyle, 0);
}

TEST_F(Operations, PenIsNullOnlyWhenNoCharacterHasAPen)
{
    auto line = Make("AB");
    for (CCaractere& c : line->m_chars)
        c.m_penStyle = 5;
    EXPECT_TRUE(line->IsPenNull());
    // A single character with another pen style is enough to make the answer false.
    line->m_chars[1].m_penStyle = 0;
    EXPECT_FALSE(line->IsPenNull());
    // A line without characters counts as having no pen.
    EXPECT_TRUE(ETextLine().IsPenNull());
}

TEST_F(Operations, DescriptionShowsTheStartOfTheFirstLine)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // The description takes at most 15 characters, so 23 letters end at O, and it stops at a line
    // break. The dots follow in both cases, even when the first line is shown whole.
    for (const Case& k : {Case{"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNO"}, Case{"ABCDE\rFGH", "ABCDE"}}) {
        auto line = Make(k.text);
        std::vector<std::string> lines;
        line->GetDescription(nullptr, lines);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::string(" -- Texte: ") + k.shown + "... --");
        EXPECT_EQ(lines[1], "Police de découpe");
        // Finding the text at position 0 tests for a prefix; the font name after it is left open.
        EXPECT_EQ(lines[2].rfind("Nom de la police : ", 0), 0u);
    }
}

TEST_F(Operations, KnifeCutsReachingTheTextAreRefused)
{
    auto line = Make("A");
    const IRect b = line->GetBoundRect(false);
    // The result is 0 whether or not the cut reaches the text, so the message is the only sign of
    // a refusal.
    EXPECT_EQ(line->RefuseCutInRect({b.right + 10, b.top, b.right + 20, b.bottom}), 0);
    EXPECT_TRUE(responder_.Texts().empty());
    // The cut starts 2 units to the right of the bounds and is refused without touching them,
    // while 10 units away passes. The reach of the text goes a little beyond its box.
    EXPECT_EQ(line->RefuseCutInRect({b.right + 2, b.top, b.right + 20, b.bottom}), 0);
    ASSERT_EQ(responder_.Texts().size(), 1u);
    EXPECT_EQ(responder_.Texts()[0].rfind("Impossible de couper le texte", 0), 0u);
}

TEST_F(Operations, LockedTextIsNeverHit)
{
    auto line = Make("A");
    FixedViewMapping view;
    // The hit test takes client coordinates, so the document box goes through the same view first.
    // One point serves both checks, and only the lock changes.
    const IRect client = view.DocRectToClient(line->m_chars[0].m_box);
    const int32_t x = (client.left + client.right) / 2, y = (client.top + client.bottom) / 2;
    EXPECT_TRUE(line->HitTestCharacters(&view, x, y));
    line->m_locked = 1;
    EXPECT_FALSE(line->HitTestCharacters(&view, x, y));
}

TEST_F(Operations, AdvanceToNextMeasuresAlongTheBaseline)
{
    auto line = Make("AB");
    CCaractere& b = line->m_chars[1];
    b.m_matrix.m02 = line->m_chars[0].m_matrix.m02 + 3000.0;
    b.m_matrix.m12 = line->m_chars[0].m_matrix.m12 + 400.0; // above the baseline
    // The advance counts only the part along the baseline, 3000. The distance between origins is
    // the straight line, about 3026.5, and includes the 400 of height.
    EXPECT_NEAR(line->GetAdvanceToNext(0), 3000.0, 1.0);
    EXPECT_NEAR(ETextLine::GetOriginDistance(line->m_chars[0], b), std::hypot(3000.0, 400.0), 1e-9);
    // The last character has no next one, so its advance is 0.
    EXPECT_EQ(line->GetAdvanceToNext(static_cast<int32_t>(line->m_chars.size()) - 1), 0.0);
}

} // namespace
