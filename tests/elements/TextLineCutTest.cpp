// The text line as paths and on the cutter: the whole line and one character as outline paths,
// the cut output against a recording cut engine (colours, router depth passes, the line's own
// depth kept), and the character colours and cut preparation of the cut-by-colour lists. In
// Arial (the font service finds Liberation Sans) and in the stroke fonts the program ships.

#include "PathFixtures.h"
#include "support/PlainColours.h"
#include "support/RecordingCutOutput.h"
#include "TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

namespace gdi = plat::gdi;

using Paths = std::vector<std::unique_ptr<EPath>>;

// Turns lines of text into contours, either as outline paths or as output to a recording cut
// engine, and checks their order, place, colour and depth. A test builds a line with Make, may
// hang outlines on its characters with Attach, and then sends it under the settings in job or asks
// it for paths. CharacterOf leads a recorded output back to the character it lies on, which lets
// the tests check the order. Outputs pile up in engine and settings stay in job between calls of
// one test, so a second run has to clear the one and set the other again.
class TextLineCut : public ::testing::Test {
protected:
    // `height` inches high, the first baseline starting at (1000, 1000); every character has a
    // red pen and a green fill.
    std::unique_ptr<ETextLine> Make(const std::string& text, bool stroke = false, double height = 0.1)
    {
        // A stroke line comes from the helper with its text already set; the other kind starts
        // empty and gets its text from SetText below.
        std::unique_ptr<ETextLine> line =
            stroke ? StrokeLine(folder, text, height, 1000, 1000) : std::make_unique<ETextLine>();
        if (!stroke)
            line->SetText(text, height, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 0);
        // The loop also colours the end character, which is why the colour lists further down
        // count one entry more than there are letters.
        for (CCaractere& c : line->m_chars) {
            // Pen and fill differ, so a result shows which of the two was used.
            c.m_penColor = Red;
            c.m_brushColor = Green;
            c.m_penStyle = static_cast<int32_t>(gdi::pen::Solid);
        }
        return line;
    }

    // A square of character units attached to a character, in the given pen.
    static void Attach(CCaractere& c, gdi::Color pen, int32_t side = 8000)
    {
        // Five points with the last on the first, in character units; the side reaches the
        // document only through the character's scale.
        auto outline = MakePolyline({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}, true);
        outline->m_pen = {gdi::pen::Solid, 1, 0, pen};
        // The fill takes the pen's colour, so the outline stands for a single colour unless a test
        // changes it.
        outline->m_brush = {gdi::brush::Solid, pen, 0};
        // The character stores its own copy of the path. Its box does not take the outline in
        // until the line is recalculated.
        c.m_attachedPaths.push_back(*outline);
    }

    static bool Inside(const IRect& inner, const IRect& outer, int32_t slack = 2)
    {
        // Rectangles may come with their edges in either order, so both are normalized before the
        // edges are compared.
        const IRect a = NormalizedRect(inner.left, inner.top, inner.right, inner.bottom);
        const IRect b = NormalizedRect(outer.left, outer.top, outer.right, outer.bottom);
        return a.left >= b.left - slack && a.right <= b.right + slack && a.top >= b.top - slack &&
               a.bottom <= b.bottom + slack;
    }

    // Which drawn character of the line an output lies on; -1 for none.
    static int32_t CharacterOf(const ETextLine& line, const RecordingCutOutput::Output& output)
    {
        EPath path;
        path.m_kinds.assign(1, PathMoveTo);
        // Growing the list keeps the leading move and fills up with lines: four points give one
        // move and three lines. The number of kinds then matches the number of points.
        path.m_kinds.resize(output.points.size(), PathLineTo);
        path.m_points = output.points;
        // The path was filled by hand, so its box has to be computed before GetBoundRect is asked.
        path.Recalc(0);
        // The first character whose box holds the output wins, so the answer is clear only while
        // the boxes lie apart by more than the slack of 20.
        for (std::size_t i = 0; i < line.m_chars.size(); ++i)
            if (line.IsDrawableCharacter(line.m_chars[i]) &&
                Inside(path.GetBoundRect(false), line.m_chars[i].m_box, 20))
                return static_cast<int32_t>(i);
        return -1;
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    RecordingCutOutput engine;
    CCutInfo job;
};

TEST_F(TextLineCut, RouterPassesStepDownEveryContourAndSkipSpaces)
{
    for (bool stroke : {true, false}) {
        SCOPED_TRACE(stroke ? "stroke font" : "TrueType");
        auto line = Make("I I", stroke);
        line->SetEngraveDepth({0.3, 3, 0});
        // Outside router jobs each contour goes once, a stroke letter at the line's depth.
        engine.outputs.clear();
        job.routerMode = 0;
        line->AppendToCutJob(0, 0, &engine, &job);
        ASSERT_FALSE(engine.outputs.empty());
        // The count from the plain run is the measure for the router run, so the test need not
        // know how many contours a letter has in either font.
        const std::size_t contours = engine.outputs.size();
        for (const auto& output : engine.outputs)
            EXPECT_EQ(output.depth, stroke ? 0.3 : 0.0);

        engine.outputs.clear();
        job.routerMode = 1;
        // Without the override the line's own depth and passes count, here 0.3 in 3 passes.
        job.depthOverride = 0;
        line->AppendToCutJob(0, 0, &engine, &job);
        ASSERT_EQ(engine.outputs.size(), 3 * contours);
        for (std::size_t k = 0; k < engine.outputs.size(); ++k) {
            // All passes of a contour before the next one.
            EXPECT_NEAR(engine.outputs[k].depth, 0.1 * static_cast<double>(k % 3 + 1), 1e-12) << k;
            if (k % 3 != 0) {
                EXPECT_EQ(engine.outputs[k].points, engine.outputs[k - 1].points) << k;
            }
            // Character 1 is the space, which must send nothing.
            const int32_t at = CharacterOf(*line, engine.outputs[k]);
            EXPECT_TRUE(at == 0 || at == 2) << "output " << k << " lies on character " << at;
        }
        EXPECT_DOUBLE_EQ(line->GetEngraveDepth().depth, 0.3);
        EXPECT_EQ(line->GetEngraveDepth().passes, 3);

        // The job's depth and passes serve the job; the line keeps its own.
        engine.outputs.clear();
        // With the override set, 0.8 in 2 passes gives 0.4 and then 0.8, whatever the line itself
        // holds.
        job.depthOverride = 1;
        job.depth = 0.8;
        job.passes = 2;
        line->AppendToCutJob(0, 0, &engine, &job);
        ASSERT_FALSE(engine.outputs.empty());
        EXPECT_DOUBLE_EQ(engine.outputs[0].depth, 0.4);
        EXPECT_DOUBLE_EQ(engine.outputs[1].depth, 0.8);
        EXPECT_DOUBLE_EQ(line->GetEngraveDepth().depth, 0.3);
        EXPECT_EQ(line->GetEngraveDepth().passes, 3);
    }
}

TEST_F(TextLineCut, RouterJobWithoutPassesIsRefused)
{
    auto line = Make("I");
    Attach(line->m_chars[0], Red);
    job.routerMode = 1;
    // Only the pass count in charge matters. In the first case the line's own 0 counts and the
    // job's 3 does not help; in the second the job's 0 counts although the line has 3. A negative
    // count is refused like zero.
    struct Case {
        int32_t own, override, job;
    } cases[] = {{0, 0, 3}, {3, 1, 0}, {-1, 0, 1}};
    for (const Case& c : cases) {
        line->SetEngraveDepth({0.3, c.own, 0});
        job.depthOverride = c.override;
        job.passes = c.job;
        engine.outputs.clear();
        EXPECT_THROW(line->AppendToCutJob(0, 0, &engine, &job), plat::InvalidArgException);
        // The refusal has to come before the first contour goes out; otherwise a part of the line
        // would already be on the cutter.
        EXPECT_TRUE(engine.outputs.empty()) << "nothing of the line is sent";
    }
    // Nothing to cut in the job: nothing to refuse.
    auto blank = Make("  ");
    // A colour of -1 selects every colour, so the blank line passes because it has no contours and
    // not because of its colour.
    job.colour = -1;
    EXPECT_NO_THROW(blank->AppendToCutJob(0, 0, &engine, &job));
    // The line still has its refused count of -1, but its letter and its outline are both red, so
    // a blue job finds nothing and never gets as far as refusing.
    job.colour = static_cast<int32_t>(Blue);
    EXPECT_NO_THROW(line->AppendToCutJob(0, 0, &engine, &job));
    EXPECT_TRUE(engine.outputs.empty());
}

TEST_F(TextLineCut, ColourJobSendsOnlyItsCharactersThenTheirOutlinesOfThatColour)
{
    auto line = Make("II");
    line->m_chars[1].m_penColor = Blue;
    Attach(line->m_chars[1], Red, 2000);
    line->Recalc(0); // the outline widens its character's box
    line->SetEngraveDepth({0.5, 1, 0});
    // In the red job the first letter comes first and then the red outline on the blue second
    // letter. With -1 both letters precede the outline. Green is only the fill of the letters and
    // selects nothing.
    struct Case {
        int32_t colour;
        std::vector<int32_t> characters; // the character each output lies on, in order
    } cases[] = {{static_cast<int32_t>(Red), {0, 1}},
                 {static_cast<int32_t>(Blue), {1}},
                 {-1, {0, 1, 1}},
                 {static_cast<int32_t>(Green), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        engine.outputs.clear();
        job.colour = c.colour;
        line->AppendToCutJob(0, 0, &engine, &job);
        std::vector<int32_t> characters;
        for (const auto& output : engine.outputs) {
            characters.push_back(CharacterOf(*line, output));
            EXPECT_EQ(output.depth, 0.0) << "TrueType contours carry no depth outside router jobs";
        }
        // Comparing the whole lists checks the number of outputs as well as their order.
        EXPECT_EQ(characters, c.characters);
    }
}

TEST_F(TextLineCut, LineOfPathsHoldsUnderlinesThenOutlinesThenGlyphs)
{
    auto line = Make("II");
    for (CCaractere& c : line->m_chars)
        c.m_logFont.underline = 1;
    CCaractere& first = line->m_chars[0];
    Attach(first, Blue);
    first.m_attachedPaths.push_back(*MakePolyline({{100, 100}})); // a lone move
    // A quarter arc about (0, 0), clockwise; its direction item is not a point.
    first.m_attachedPaths.push_back(*MakePath({PathMoveTo, PathArc}, {{5000, 0}, {0, 0}, {1, 0}, {0, 5000}}));
    line->Recalc(0);
    // The selection is set before the conversion so that the paths can be seen to take it over.
    line->Select(true);

    IRect unused;
    PathArray bars;
    // With a path array and no device the bars are collected instead of drawn, which gives the bar
    // that ConvertToPaths has to deliver first.
    line->DrawUnderlines(unused, IRect{0, 0, 0, 0}, nullptr, nullptr, 0, 0, 1, &bars);
    ASSERT_EQ(bars.size(), 1u);

    Paths paths;
    // The last argument comes back as m_tag on the paths. The 0 before it asks for the glyphs too
    // and leaves the outlines on their characters.
    line->ConvertToPaths(nullptr, nullptr, paths, 1, 0, 7);
    // A bar, the square and the arc (the lone move is dropped), one contour per letter.
    ASSERT_EQ(paths.size(), 5u);
    auto at = [&](double x, double y) { return ETextLine::CharacterToDocumentPoint(line->m_chars[0], x, y); };
    EXPECT_EQ(paths[0]->m_points, bars[0].m_points);
    EXPECT_EQ(paths[1]->m_points.front(), at(0, 0)) << "character units to the character's place";
    EXPECT_EQ(paths[1]->m_points[2], at(8000, 8000));
    // This checks the size without the mapping function, which the comparisons above use on their
    // expected side.
    EXPECT_GT(paths[1]->m_points[2].x - paths[1]->m_points[0].x, 700);
    EXPECT_EQ(paths[1]->m_closed, 1);
    EXPECT_EQ(paths[1]->GetPenColor(), Blue);
    // The three real points are mapped, but {1, 0} must come through unchanged: scaling or moving
    // it would spoil the direction of the arc.
    EXPECT_EQ(paths[2]->m_points, (PointList{at(5000, 0), at(0, 0), {1, 0}, at(0, 5000)}));
    EXPECT_EQ(paths[2]->m_closed, 0);
    for (std::size_t k : {3u, 4u}) {
        // Paths 3 and 4 are the letters 0 and 1, hence k - 3.
        EXPECT_TRUE(Inside(paths[k]->GetBoundRect(false), line->m_chars[k - 3].m_box)) << k;
        EXPECT_EQ(paths[k]->GetPenColor(), Red) << "a one-contour glyph cuts in its character's pen";
        EXPECT_EQ(paths[k]->GetBrushColor(), Green);
    }
    for (const auto& path : paths) {
        EXPECT_EQ(path->m_tag, 7);
        EXPECT_TRUE(path->IsSelected());
    }
    EXPECT_EQ(line->m_chars[0].m_attachedPaths.size(), 3u) << "the line is left as it was";
}

TEST_F(TextLineCut, DetachingTakesTheOutlinesOffTheCharacters)
{
    auto line = Make("II");
    for (CCaractere& c : line->m_chars) {
        c.m_logFont.underline = 1;
        Attach(c, Blue);
    }
    Paths first, second;
    // A 1 in the fifth argument takes the outlines off the characters and leaves the glyphs out.
    line->ConvertToPaths(nullptr, nullptr, first, 1, 1, -1);
    // The second call finds no outlines any more. The bar comes again because it is made from the
    // underline setting, which detaching does not touch.
    line->ConvertToPaths(nullptr, nullptr, second, 1, 1, -1);
    ASSERT_EQ(first.size(), 3u) << "the bar and two outlines, no glyph";
    ASSERT_EQ(second.size(), 1u) << "the bar alone";
    EXPECT_EQ(second[0]->m_points, first[0]->m_points);
    EXPECT_EQ(line->HasCharacterPaths(), 0);
}

TEST_F(TextLineCut, CharacterPathsBySelector)
{
    auto line = Make("III");
    CCaractere& outlined = line->m_chars[1];
    Attach(outlined, Blue);
    outlined.m_attachedPaths.push_back(*MakePolyline({{100, 100}})); // a lone move: kept here
    // Selector 0 gives outlines and glyph, 1 the glyph alone, and 5 the outlines if the distance
    // is positive, else the glyph. The outlined character has the square and the lone move, so
    // selector 0 gives 2 + 1 = 3 paths. Under selector 5 a character without outlines gives its
    // glyph, unless the first character of the line has outlines: then it gives nothing and the
    // call still returns 1.
    struct Case {
        const char* what;
        int32_t index;
        double distance;
        bool firstOutlined;
        int32_t selector;
        std::size_t paths; // outlines then glyph contours
        int32_t taken;
    } cases[] = {
        {"both", 1, 500.0, false, 0, 3, 1},
        {"glyph only", 1, 500.0, false, 1, 1, 0},
        {"outside outlines", 1, 500.0, false, 5, 2, 1},
        {"inside outlines: the glyph", 1, -500.0, false, 5, 1, 0},
        {"no outlines", 0, 0.0, false, 5, 1, 0},
        {"no outlines, the first character outlined", 2, 0.0, true, 5, 0, 1},
        {"the end of the text", 3, 0.0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance whose sign selector 5 looks at is kept in m_valueC.
        outlined.m_valueC = c.distance;
        // The line is shared by all rows, so an outline that an earlier row put on the first
        // character has to go first.
        line->m_chars[0].m_attachedPaths.clear();
        if (c.firstOutlined)
            Attach(line->m_chars[0], Blue);
        Paths paths;
        EXPECT_EQ(line->GetCharacterPaths(nullptr, paths, 1, line->m_chars[c.index], c.selector, 1), c.taken);
        EXPECT_EQ(paths.size(), c.paths);
    }
}

TEST_F(TextLineCut, CharacterPathsKeepAnArcsDirection)
{
    auto line = Make("I");
    line->m_chars[0].m_attachedPaths.push_back(
        *MakePath({PathMoveTo, PathArc}, {{5000, 0}, {0, 0}, {1, 0}, {0, 5000}}));
    Paths paths;
    line->GetCharacterPaths(nullptr, paths, 1, line->m_chars[0], 0, 1);
    ASSERT_FALSE(paths.empty());
    auto at = [&](double x, double y) { return ETextLine::CharacterToDocumentPoint(line->m_chars[0], x, y); };
    // The outline comes before the glyph, so it is the first path.
    EXPECT_EQ(paths[0]->m_points, (PointList{at(5000, 0), at(0, 0), {1, 0}, at(0, 5000)}));
}

TEST_F(TextLineCut, CutColoursFollowEveryCharacterAndOutline)
{
    auto line = Make("II");
    for (CCaractere& c : line->m_chars)
        c.m_penStyle = static_cast<int32_t>(gdi::pen::Null);
    line->m_chars[1].m_brushColor = Blue;
    std::vector<gdi::Color> colours;
    line->CollectCutColors(colours);
    // A null pen makes the character count with its fill colour. Green stays in twice: the list is
    // not reduced to distinct colours.
    EXPECT_EQ(colours, (std::vector<gdi::Color>{Green, Blue, Green})) << "fill colours, the end included";

    Attach(line->m_chars[0], Red);
    Attach(line->m_chars[1], Blue);
    line->m_chars[1].m_attachedPaths[0].m_pen.style = gdi::pen::Null;
    line->m_chars[1].m_attachedPaths[0].m_brush.color = 0x123456;
    colours.clear();
    line->CollectCutColors(colours);
    // The outlines follow after all characters. The second one has a null pen and so counts with
    // its fill, 0x123456, and not with its blue pen.
    EXPECT_EQ(colours, (std::vector<gdi::Color>{Green, Blue, Green, Red, 0x123456}));
    // The getter returns the stored pen colour even though the pen style is null.
    EXPECT_EQ(line->GetCharacterPenColor(1), Red);
    EXPECT_EQ(line->GetCharacterBrushColor(1), Blue);
    // Two letters and the end character take the indices 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(line->GetCharacterPenColor(3), plat::InvalidArgException);
}

TEST_F(TextLineCut, CutPreparationLeavesNoNullPenAndNoFilledOutline)
{
    auto line = Make("II");
    line->m_pen.style = gdi::pen::Null;
    line->m_chars[0].m_penStyle = static_cast<int32_t>(gdi::pen::Null);
    line->m_chars[0].m_brushColor = Blue;
    Attach(line->m_chars[1], Red);
    EPath& outline = line->m_chars[1].m_attachedPaths[0];
    // A null pen with a width and a colour of its own: preparation has to replace all three,
    // taking the colour from the fill and setting the width to 1.
    outline.m_pen = {gdi::pen::Null, 30, 0, Red};
    outline.m_brush.color = Blue;
    line->PrepareOutlinesForCut();

    EXPECT_EQ(line->m_chars[0].m_penStyle, static_cast<int32_t>(gdi::pen::Solid));
    EXPECT_EQ(line->m_chars[0].m_penColor, Blue);
    EXPECT_EQ(line->m_pen.style, gdi::pen::Solid);
    EXPECT_EQ(line->m_pen.color, Blue) << "the first character decides the line's pen";
    const EPath& prepared = line->m_chars[1].m_attachedPaths[0];
    EXPECT_EQ(prepared.m_pen.style, gdi::pen::Solid);
    EXPECT_EQ(prepared.m_pen.color, Blue);
    EXPECT_EQ(prepared.m_pen.width, 1);
    EXPECT_EQ(prepared.m_brush.style, gdi::brush::Null);

    ETextLine empty;
    empty.m_pen.style = gdi::pen::Null;
    // Without text there is no first character to take a colour from, so the line's null pen
    // stays.
    empty.PrepareOutlinesForCut();
    EXPECT_EQ(empty.m_pen.style, gdi::pen::Null);
}

TEST_F(TextLineCut, ColourExtractionGivesOutlinesInPlaceThenTheLine)
{
    // The first letter red, the second blue with a blue outline.
    auto line = Make("II");
    line->m_chars[1].m_penColor = Blue;
    Attach(line->m_chars[1], Blue, 5000);
    line->m_undoLevel = 4;

    SElem::ElemList blues;
    line->ExtractCharacterPathsByColor(blues, Blue);
    // One outline, then one copy of the line.
    ASSERT_EQ(blues.size(), 2u);
    ASSERT_TRUE(blues[0]->IsPath());
    const EPath& outline = static_cast<EPath&>(*blues[0]);
    EXPECT_EQ(outline.m_points.front(), ETextLine::CharacterToDocumentPoint(line->m_chars[1], 0, 0));
    EXPECT_EQ(outline.m_points[2], ETextLine::CharacterToDocumentPoint(line->m_chars[1], 5000, 5000));
    // The first letter starts at x = 1000, so an outline left at the wrong letter would fail here.
    EXPECT_GT(outline.m_points.front().x, 1100) << "at the second letter";
    EXPECT_EQ(outline.m_closed, 1);
    EXPECT_EQ(outline.m_undoLevel, 0);
    // A line whose first character is of another colour still goes to this colour's cut.
    ETextLine* copy = blues[1]->GetTextLine();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_undoLevel, 0);
    // The outline is already in the list as a path of its own; left on the copy as well, it would
    // be there twice.
    EXPECT_EQ(copy->HasCharacterPaths(), 0);
    EXPECT_EQ(line->m_chars[1].m_attachedPaths.size(), 1u) << "the line keeps its outlines";

    SElem::ElemList reds, greens;
    line->ExtractCharacterPathsByColor(reds, Red);
    // The red list holds the line alone, since the only outline is blue.
    ASSERT_EQ(reds.size(), 1u);
    EXPECT_TRUE(reds[0]->IsTextLine());
    // The letters have solid pens, so their green fill does not bring the line into the green
    // list.
    line->ExtractCharacterPathsByColor(greens, Green);
    EXPECT_TRUE(greens.empty());
}

TEST_F(TextLineCut, OutlineQueries)
{
    // An outline on the end character counts for neither query. The second query asks for the
    // absence of a flagged outline, so it also answers 1 when there are no outlines at all.
    struct Case {
        const char* what;
        int32_t outlined; // the character given an outline, -1 for none
        int32_t flag;
        int32_t hasPaths, noneFlagged;
    } cases[] = {
        {"no outline", -1, 0, 0, 1},
        {"an outline", 1, 0, 1, 1},
        {"a flagged outline", 0, 1, 1, 0},
        {"an outline on the end of the text", 2, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = Make("II");
        if (c.outlined >= 0) {
            Attach(line->m_chars[static_cast<std::size_t>(c.outlined)], Red);
            // The flag is carried by the outline itself, in m_reserved.
            line->m_chars[static_cast<std::size_t>(c.outlined)].m_attachedPaths[0].m_reserved = c.flag;
        }
        EXPECT_EQ(line->HasCharacterPaths(), c.hasPaths);
        EXPECT_EQ(line->HasNoFlaggedCharacterPath(), c.noneFlagged);
    }
}

} // namespace
