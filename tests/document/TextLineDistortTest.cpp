// The text line under the envelope distortion: its attached outlines and glyphs handed over as
// paths and groups, bent by the tool, then applied into the document or taken back.

#include "elements/TextLineSamples.h"
#include "elements/EPath.h"
#include "support/FixedViewMapping.h"
#include "support/FontFaces.h"
#include "support/StrokeFontFolderScope.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/DistortionEnvelope.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace gdi = plat::gdi;

// Takes text lines into the envelope distortion and out again, alone and inside a group.
// DistortSaveState comes first: it empties m_chars, keeps one saved state in m_distortStart and
// fills m_distorted with paths and groups. From there DistortApply bends these and DistortReplace
// puts them into the document, or DistortEnd brings the text back. Both ways out leave m_distorted
// and m_distortStart empty. Box sorts the sides of an element's bounds, so that rectangles can be
// compared whichever way up they come.
IRect Box(SElem& element)
{
    const IRect r = element.GetBoundRect(false);
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

class TextDistortion : public ::testing::Test {
protected:
    static std::unique_ptr<ETextLine> TrueType(const std::string& text)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, 1000, 2000, nullptr, nullptr, "Liberation Sans", 1, Face("Liberation Sans"),
                      1);
        // Pen and brush get different colours, so a mix-up of outline and fill would show in the
        // working elements.
        for (CCaractere& c : line->m_chars) {
            c.m_penColor = 0x00FF00;
            c.m_penStyle = static_cast<int32_t>(gdi::pen::Solid);
            c.m_penWidth = 20;
            c.m_brushColor = 0x0000FF;
            c.m_brushStyle = static_cast<int32_t>(gdi::brush::Solid);
        }
        // The styles are written straight into the characters, so Recalc comes last and works from
        // the final values.
        line->Recalc(1);
        return line;
    }
    std::unique_ptr<ETextLine> Stroke(const std::string& text)
    {
        auto line = StrokeLine(folder, text, 1.0, 1000, 2000);
        line->Recalc(1);
        return line;
    }
    // An attached outline of the level around the first character, in its own units.
    static void Attach(ETextLine& line, int32_t level, gdi::Color colour)
    {
        // The fifth point repeats the first and closes the square. Its coordinates are relative to
        // the character, whose matrix places them on the page.
        EPath ring;
        ring.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        ring.m_points = {{-1000, -1000}, {9000, -1000}, {9000, 9000}, {-1000, 9000}, {-1000, -1000}};
        ring.m_closed = 1;
        ring.m_level = level;
        ring.m_pen.color = colour;
        // The ring is stored by value on the first character, so the line must have at least one.
        line.m_chars[0].m_attachedPaths.push_back(ring);
    }

    // Stroke lines take their font from this folder, which is set up before each test body runs;
    // TrueType lines do without it.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST_F(TextDistortion, GlyphsBecomePathsOrGroupsInTheLettersColours)
{
    auto line = TrueType("O I");
    line->DistortSaveState(0, 0, nullptr);
    EXPECT_TRUE(line->m_chars.empty());
    EXPECT_TRUE(line->IsSelected());
    // The size checks stop the test before an index could reach past the end.
    ASSERT_EQ(line->m_distortStart.size(), 1u);
    ASSERT_EQ(line->m_distorted.size(), 2u) << "O and I; the space gives nothing";

    auto* o = dynamic_cast<EPicture*>(line->m_distorted[0].get());
    ASSERT_NE(o, nullptr) << "a letter of two contours is a group";
    EXPECT_EQ(o->GetChildCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        // The colours are read from each contour and not from the group, since the contours are
        // what gets painted.
        SElem& contour = *o->GetChild(i);
        EXPECT_EQ(contour.GetBrushColor(), 0x0000FFu);
        EXPECT_EQ(contour.GetPenColor(), 0x00FF00u);
        EXPECT_EQ(contour.GetPenWidth(), 20);
    }
    auto* i = dynamic_cast<EPath*>(line->m_distorted[1].get());
    ASSERT_NE(i, nullptr) << "a letter of one contour is a path";
    EXPECT_EQ(i->GetBrushColor(), 0x0000FFu) << "a lone contour is in its letter's colours too";
    EXPECT_EQ(i->GetPenColor(), 0x00FF00u);
    EXPECT_EQ(i->GetPenWidth(), 20);
    // Every working element keeps its own state for the tool.
    EXPECT_EQ(line->m_distorted[1]->m_distortStart.size(), 1u);

    auto stroke = Stroke("I");
    stroke->DistortSaveState(0, 0, nullptr);
    ASSERT_EQ(stroke->m_distorted.size(), 1u);
    EXPECT_NE(dynamic_cast<EPath*>(stroke->m_distorted[0].get()), nullptr) << "one stroke, one path";
}

TEST_F(TextDistortion, AttachedOutlinesComeFirstFromTheTopLevelDown)
{
    auto line = TrueType("I");
    // The levels are attached in rising order and come out falling, so the level decides the order
    // and not the sequence of attaching. The letter itself follows as the third element.
    Attach(*line, 1, 0x000001);
    Attach(*line, 2, 0x000002);
    line->DistortSaveState(0, 0, nullptr);
    ASSERT_EQ(line->m_distorted.size(), 3u);
    EXPECT_EQ(line->m_distorted[0]->GetPenColor(), 0x000002u);
    EXPECT_EQ(line->m_distorted[1]->GetPenColor(), 0x000001u);
    // Mapped to document units: around the letter, not around the origin of the page.
    const IRect letter = Box(*line->m_distorted[2]);
    const IRect outline = Box(*line->m_distorted[0]);
    // The ring starts at -1000 in its own units. Left unmapped it would lie across the page
    // origin, and the last check would fail.
    EXPECT_LT(outline.left, letter.left);
    EXPECT_GT(outline.right, letter.right);
    EXPECT_GT(outline.left, 0);
}

TEST_F(TextDistortion, ApplyingReplacesTheTextByTheBentOutlines)
{
    DistortionEnvelope envelope;
    // The grid reaches far beyond the text, which starts at (1000, 2000), so every outline point
    // falls inside it.
    envelope.SetRegularGrid({-100000, -100000, 100000, 100000});
    // Shifting all points of the regular grid by the same 500 makes the distortion a plain move to
    // the right. The expected result then follows from the text's bounds alone.
    for (auto& row : envelope.m_boxes[0].points)
        for (IPoint& p : row)
            p = {p.x + 500, p.y};

    SDoc doc;
    FixedViewMapping view;
    view.document = &doc;
    auto line = TrueType("OI");
    // Measured now, because the line gives up its characters in the next step.
    const IRect before = Box(*line);
    line->DistortSaveState(0, 0, nullptr);
    line->DistortApply(&envelope, 0);
    line->DistortReplace(&view);

    // The line object survives, marked as deleted; its outlines now belong to the document, one
    // element each for O and I.
    EXPECT_EQ(line->m_deleted, 1);
    EXPECT_TRUE(line->m_distorted.empty());
    EXPECT_TRUE(line->m_distortStart.empty());
    ASSERT_EQ(doc.elements.size(), 2u);
    // The union starts from the first element, because an empty rectangle would pull the left and
    // top sides to 0.
    IRect moved = Box(*doc.elements.front());
    for (auto& element : doc.elements) {
        const IRect r = Box(*element);
        moved = {std::min(moved.left, r.left), std::min(moved.top, r.top), std::max(moved.right, r.right),
                 std::max(moved.bottom, r.bottom)};
    }
    // 60 units leave room for rounding, yet are far less than the shift of 500, so a missing move
    // would still be noticed.
    EXPECT_NEAR(moved.left, before.left + 500, 60);
    EXPECT_NEAR(moved.right, before.right + 500, 60);
    EXPECT_NEAR(moved.bottom, before.bottom, 60);
}

TEST_F(TextDistortion, CancellingRestoresTheTextExactly)
{
    auto line = TrueType("Ab\rc");
    Attach(*line, 1, 0x000001);
    // The copy is made before the distortion starts and owns what original refers to, so it has to
    // live until the last comparison.
    auto saved = line->Clone();
    ETextLine& original = static_cast<ETextLine&>(*saved);
    line->DistortSaveState(0, 0, nullptr);
    line->DistortEnd();

    EXPECT_EQ(line->GetText(), original.GetText());
    EXPECT_EQ(line->GetBoundRect(false), original.GetBoundRect(false));
    ASSERT_EQ(line->m_chars.size(), original.m_chars.size());
    for (std::size_t i = 0; i < line->m_chars.size(); ++i) {
        EXPECT_EQ(line->m_chars[i].m_box, original.m_chars[i].m_box) << i;
        // Comparing bytes asks for the very same numbers: a matrix calculated back from the bent
        // outlines could differ in its last bits.
        EXPECT_EQ(std::memcmp(&line->m_chars[i].m_matrix, &original.m_chars[i].m_matrix, sizeof(Matrice)), 0)
            << i;
        EXPECT_EQ(line->m_chars[i].m_attachedPaths.size(), original.m_chars[i].m_attachedPaths.size()) << i;
    }
    EXPECT_TRUE(line->m_distorted.empty());
    EXPECT_TRUE(line->m_distortStart.empty());
}

TEST_F(TextDistortion, InsideAGroupTheLetterGroupsFollowTheTextLine)
{
    EPicture group;
    auto line = TrueType("OBI");
    // The group holds its own copy, so the results are read from its children and not from line.
    group.AddChildCopy(*line, nullptr);
    group.Recalc(0);
    group.DistortSaveState(0, 0, nullptr);
    // The text line, then O and B as groups after it; I (one contour) stays with the text line.
    ASSERT_EQ(group.GetChildCount(), 3);
    EXPECT_TRUE(group.GetChild(0)->IsTextLine());
    EXPECT_TRUE(group.GetChild(1)->IsPicture());
    EXPECT_TRUE(group.GetChild(2)->IsPicture());
    // O is an outer contour and one hole, B an outer contour and two holes, which gives 2 and 3
    // children.
    EXPECT_EQ(static_cast<EPicture*>(group.GetChild(1))->GetChildCount(), 2) << "O";
    EXPECT_EQ(static_cast<EPicture*>(group.GetChild(2))->GetChildCount(), 3) << "B";
    // The text line inside the group gives up its characters just as a line on its own does.
    EXPECT_TRUE(group.GetChild(0)->GetTextLine()->m_chars.empty());
}

} // namespace
