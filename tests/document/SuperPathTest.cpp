// The text-on-path composite: its record and raw stream, what it forwards to its parts, and
// the layout of the text along the path.

#include "elements/ElementSamples.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A square of 2 inches run clockwise from its top-left corner.
std::unique_ptr<EPath> SquarePath()
{
    // The fields are filled directly, so `Recalc` has to come last to bring the derived values in
    // line. The last point repeats the first, which makes the fourth side a segment of its own,
    // and `m_closed` is set besides. At 10000 units an inch each side is 20000 long.
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    path->m_points = {{0, 20000}, {20000, 20000}, {20000, 0}, {0, 0}, {0, 20000}};
    path->m_closed = 1;
    path->Recalc(1);
    return path;
}

// "ABC" 0.1 inch high in Arial along the square, the letters running with the path.
std::unique_ptr<CSuperPath> Composite(const std::string& text = "ABC")
{
    // The straight text holds the characters as typed, and the shown text is a copy whose
    // characters a layout places along the path. `m_optionM` is set before the copy so that both
    // texts start alike, and the composite is recalculated once all three parts are there.
    auto composite = std::make_unique<CSuperPath>();
    composite->m_path = SquarePath();
    composite->m_straightText = std::make_unique<ETextLine>();
    composite->m_straightText->SetText(text, 0.1, 0, 0, nullptr, nullptr, "Arial", 1, {}, 0);
    composite->m_straightText->m_optionM = 1;
    composite->m_shownText = std::make_unique<ETextLine>();
    composite->m_shownText->CopyFrom(*composite->m_straightText);
    composite->Recalc(1);
    return composite;
}

IPoint OriginOf(const CCaractere& c)
{
    // The last column of the matrix holds the translation, which is where the character's origin
    // stands. It is rounded to whole units so that it can be compared as a point.
    return {static_cast<int32_t>(std::lround(c.m_matrix.m02)),
            static_cast<int32_t>(std::lround(c.m_matrix.m12))};
}

class SuperPathRecord : public RecordSettings {};

// These layouts have no place for the composite, so storing must fail before the first byte is
// written. A class tag already in the file would leave a reader with nothing behind it.
TEST_F(SuperPathRecord, OlderFormatsNeverGetATagWithoutData)
{
    for (int32_t code : {71, 80, 90}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto composite = Composite();
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        EXPECT_THROW(composite->Serialize(archive), plat::ArchiveException);
        // The flush makes sure that an empty file means nothing was written, rather than something
        // still waiting in the archive.
        archive.Flush();
        EXPECT_TRUE(file.Data().empty());
    }
}

// The code is 105 here, not one of the older layouts, and a composite with no parts must still be
// refused.
TEST_F(SuperPathRecord, CompositeWithoutPartsIsNeverStored)
{
    EditRecordCodes().SaveAsCode = 105;
    CSuperPath empty;
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    EXPECT_THROW(empty.Serialize(archive), plat::ArchiveException);
}

TEST_F(SuperPathRecord, RecordWithoutItsPartsIsADamagedFile)
{
    for (int32_t schema : {90, 80, 108}) {
        SCOPED_TRACE(schema);
        // 108 is used only as the schema to read with; the shape's bytes for that case are stored
        // at 105.
        EditRecordCodes().SaveAsCode = schema == 108 ? 105 : schema;
        // Only the record of a plain shape is stored, so the composite's reader comes to the end
        // of the data where its parts should be.
        EShape shape;
        const std::vector<uint8_t> bytes = StoreRecord(shape);
        CSuperPath composite;
        composite.m_schemaRead = schema;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        // The exception is caught by hand, since its cause matters too: missing parts must be
        // reported as damage.
        try {
            composite.Serialize(archive);
            ADD_FAILURE() << "read without error";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.cause(), plat::ArchiveException::Cause::Damaged);
        }
        // A failed read must not leave a half-built composite behind.
        EXPECT_FALSE(composite.HasParts());
    }
}

TEST_F(SuperPathRecord, ClipboardStreamWithoutPartsIsRefusedOnReading)
{
    EditRecordCodes().SaveAsCode = 90;
    auto composite = Composite();
    plat::MemoryFile file;
    // At 90 the raw stream is written without an error even though the composite has its parts,
    // but the parts are not in it.
    composite->WriteRawStream(file, 0);
    // After the shape's blocks, only the end marker.
    const std::vector<uint8_t>& data = file.Data();
    // The size is checked first because the next line steps back 6 bytes from the end.
    ASSERT_GE(data.size(), 6u);
    EXPECT_EQ(std::string(data.end() - 6, data.end()), "FINFIN");

    plat::MemoryFile in(data);
    CSuperPath copy;
    int32_t count = 0;
    // Reading such a stream throws instead of handing back a composite that has no parts.
    EXPECT_THROW(copy.ReadRawStream(in, count), plat::ArchiveException);
    EXPECT_FALSE(copy.HasParts());
}

// ---- Forwarding to the parts ----------------------------------------------------------------

TEST(SuperPath, PenColourGoesOnlyToTheSelectedPart)
{
    auto composite = Composite();
    composite->m_path->Select(true);
    // The two texts get a known colour first, so that any change to either would show.
    composite->m_shownText->m_pen.color = 0x111111;
    composite->m_straightText->m_pen.color = 0x111111;
    composite->SetPenColor(0x0000FF, 0);
    EXPECT_EQ(composite->m_path->m_pen.color, 0x0000FFu);
    EXPECT_EQ(composite->m_shownText->m_pen.color, 0x111111u);
    EXPECT_EQ(composite->m_straightText->m_pen.color, 0x111111u);
    // The composite's own pen takes the colour as well, whichever part is selected.
    EXPECT_EQ(composite->m_pen.color, 0x0000FFu);

    // The straight text is not selected itself; it takes the colour along with the shown text, so
    // that the two stay alike.
    composite->m_path->Deselect();
    composite->m_shownText->Select(true);
    composite->SetBrushColor(0x00FF00, 1);
    EXPECT_EQ(composite->m_shownText->m_brush.color, 0x00FF00u);
    EXPECT_EQ(composite->m_straightText->m_brush.color, 0x00FF00u);
    EXPECT_NE(composite->m_path->m_brush.color, 0x00FF00u);
}

// `IsSelectedIn` does more than answer: when only the text is selected it also adds a copy of the
// path to the document. Callers have to expect the element list to grow.
TEST(SuperPath, SelectingOnlyTheTextLeavesACopyOfThePathOnThePage)
{
    SDoc doc;
    auto composite = Composite();
    EXPECT_FALSE(composite->IsSelectedIn(&doc));

    composite->m_shownText->Select(true);
    EXPECT_TRUE(composite->IsSelectedIn(&doc));
    ASSERT_EQ(doc.elements.size(), 1u);
    EXPECT_TRUE(doc.elements.front()->IsPath());
    EXPECT_EQ(doc.elements.front()->GetBoundRect(false), composite->m_path->GetBoundRect(false));

    composite->m_path->Select(true);
    EXPECT_TRUE(composite->IsSelectedIn(&doc));
    // The count is still 1 from the call before: with the path selected too, no further copy is
    // added.
    EXPECT_EQ(doc.elements.size(), 1u);
}

TEST(SuperPath, BoundsAreTheUnionOfTheScaledParts)
{
    auto composite = Composite();
    const IRect before = composite->GetBoundRect(false);
    // Scaling reaches the parts, but the composite's bounds are kept from the last calculation
    // until `Recalc` joins the parts' rectangles again. The square of 20000 then measures 40000.
    composite->ScaleAbout(0, 0, 2.0, 0);
    EXPECT_EQ(composite->GetBoundRect(false), before) << "the bounds wait for the recalculation";
    composite->Recalc(1);
    const IRect path = composite->m_path->GetBoundRect(false);
    const IRect text = composite->m_shownText->GetBoundRect(false);
    EXPECT_EQ(path, (IRect{0, 0, 40000, 40000}));
    EXPECT_EQ(composite->GetBoundRect(false), UnionRects(path, text));
}

TEST(SuperPath, MoveAndCloneTakeAllParts)
{
    auto composite = Composite();
    const IRect before = composite->GetBoundRect(false);
    // Unlike scaling, a move shifts the composite's bounds at once, without a `Recalc`.
    composite->Move(0, 0, 500, 700);
    EXPECT_EQ(composite->m_path->GetBoundRect(false), (IRect{500, 700, 20500, 20700}));
    EXPECT_EQ(composite->GetBoundRect(false),
              (IRect{before.left + 500, before.top + 700, before.right + 500, before.bottom + 700}));

    std::unique_ptr<SElem> clone = composite->Clone();
    auto& copy = static_cast<CSuperPath&>(*clone);
    ASSERT_TRUE(copy.HasParts());
    EXPECT_NE(copy.m_path.get(), composite->m_path.get());
    EXPECT_EQ(copy.m_path->m_points, composite->m_path->m_points);
    // Three letters give four characters, as the line keeps one more after the text.
    EXPECT_EQ(copy.m_straightText->m_chars.size(), 4u);
    EXPECT_EQ(copy.GetTextLine(), copy.m_shownText.get());
    EXPECT_TRUE(copy.IsSuperPath());

    // Cloning must also cope with a composite whose parts are all null, and the clone has none
    // either.
    CSuperPath empty;
    std::unique_ptr<SElem> emptyClone = empty.Clone();
    EXPECT_FALSE(static_cast<CSuperPath&>(*emptyClone).HasParts());
}

TEST(SuperPath, ResizeMapsEachPartWithinTheNewRectangle)
{
    auto composite = Composite();
    const IRect old = composite->GetBoundRect(false);
    const IRect oldText = composite->m_shownText->GetBoundRect(false);
    // The corners give the new rectangle and the two factors the stretch along x and y. Afterwards
    // the composite's bounds are exactly the rectangle passed in.
    composite->ResizeToRect(1000, 1000, 41000, 21000, 2.0, 1.0, 0);
    // Each part is mapped as the composite's own rectangle is: x doubled from its left edge,
    // y kept from its lower edge.
    const auto mapX = [&](int32_t x) { return 1000 + (x - old.left) * 2; };
    const auto mapY = [&](int32_t y) { return 1000 + (y - old.top); };
    EXPECT_EQ(composite->m_path->GetBoundRect(false), (IRect{mapX(0), mapY(0), mapX(20000), mapY(20000)}));
    const IRect text = composite->m_shownText->GetBoundRect(false);
    EXPECT_NEAR(text.left, mapX(oldText.left), 2);
    EXPECT_NEAR(text.right, mapX(oldText.right), 2);
    EXPECT_NEAR(text.top, mapY(oldText.top), 2);
    EXPECT_NEAR(text.bottom, mapY(oldText.bottom), 2);
    EXPECT_EQ(composite->GetBoundRect(false), (IRect{1000, 1000, 41000, 21000}));
}

TEST(SuperPath, GradientGoesToTheSelectedPartsOnly)
{
    auto composite = Composite();
    // The flag and the rectangle have to travel with the gradient, so all three get values that
    // differ from those of the unselected text checked below.
    composite->m_gradient = std::make_unique<SGradient>();
    composite->m_gradientFlag = 1;
    composite->m_gradientRect = {1, 2, 3, 4};
    composite->m_path->Select(true);
    composite->CopyGradientToParts();
    EXPECT_TRUE(composite->m_path->m_gradient);
    EXPECT_EQ(composite->m_path->m_gradientFlag, 1);
    EXPECT_EQ(composite->m_path->m_gradientRect, (IRect{1, 2, 3, 4}));
    EXPECT_FALSE(composite->m_shownText->m_gradient);
    EXPECT_EQ(composite->m_shownText->m_gradientFlag, 0);
}

// ---- Layout --------------------------------------------------------------------------------

class SuperPathLayout : public ::testing::Test {
protected:
    // The fixture's members exist before this runs, so `text_` has taken hold of the current text
    // settings before building the composite changes them.
    void SetUp() override
    {
        view.SetClientSize(400, 400);
        view.scaleX = view.scaleY = 100.0;
        composite = Composite();
    }
    FixedViewMapping view;
    std::unique_ptr<CSuperPath> composite;

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

TEST_F(SuperPathLayout, TextIsCentredOnTheTopOfTheGuide)
{
    composite->Layout(&view, 0);
    const auto& chars = composite->m_shownText->m_chars;
    ASSERT_EQ(chars.size(), 4u);
    // Each character's middle lies where it stands in the straight text, the straight text
    // centred on the middle of the top edge.
    ETextLine& straight = *composite->m_straightText;
    const IRect straightBounds = straight.GetBoundRect(false);
    // The top side runs from 0 to 20000, so its middle is 10000 and the text begins half its width
    // before that. A text 3000 wide would begin at 8500.
    const double start = 10000.0 - (straightBounds.right - straightBounds.left) / 2.0;
    for (int32_t i = 0; i < 4; ++i) {
        // `MeasureRange(i, i)` gives the width of one character and `MeasureLine(i)` the distance
        // from the start of the line to it. The middle of the character is what is placed on the
        // path.
        const double width = straight.MeasureRange(i, i, nullptr, &view);
        const double middle = start + straight.MeasureLine(i, nullptr, &view) + width / 2.0;
        // The point on the path is rounded to the nearest unit, the left edge then truncated.
        const IPoint origin = OriginOf(chars[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(origin.x, static_cast<int32_t>(middle - width / 2.0), 1) << i;
        EXPECT_EQ(origin.y, 20000) << i;
    }
    EXPECT_LT(OriginOf(chars[0]).x, OriginOf(chars[1]).x);
    EXPECT_LT(OriginOf(chars[1]).x, OriginOf(chars[2]).x);
    EXPECT_EQ(composite->m_shownText->m_optionO, 1);
    EXPECT_EQ(composite->m_straightText->m_optionO, 1);
    EXPECT_EQ(composite->GetBoundRect(false), UnionRects(composite->m_path->GetBoundRect(false),
                                                         composite->m_shownText->GetBoundRect(false)));
    // A layout must also ask the view for a repaint, or the moved letters would not appear.
    EXPECT_FALSE(view.GetPendingRepaint() == IRect{});
    // The path itself is never changed by a layout.
    EXPECT_EQ(composite->m_path->m_points.size(), 5u);
}

TEST_F(SuperPathLayout, CharactersBeforeTheStartWrapToTheEndOfAClosedGuide)
{
    ETextLine& straight = *composite->m_straightText;
    const IRect straightBounds = straight.GetBoundRect(false);
    const double start = 10000.0 - (straightBounds.right - straightBounds.left) / 2.0;
    const double width0 = straight.MeasureRange(0, 0, nullptr, &view);
    const double width1 = straight.MeasureRange(1, 1, nullptr, &view);
    // The first middle falls 100 units before the start of the guide.
    straight.m_valueA = -(start + width0 / 2.0) - 100.0;
    composite->Layout(&view, 0);
    const auto& chars = composite->m_shownText->m_chars;
    // It wraps to the left side going up, turned a quarter turn about its middle.
    const int32_t left = static_cast<int32_t>(-width0 / 2.0);
    const int32_t middle = static_cast<int32_t>(left + width0 / 2.0);
    EXPECT_EQ(OriginOf(chars[0]), (IPoint{middle, 19900 - (middle - left)}));
    // After a quarter turn the sine is 1, so this matrix entry equals the character's scale.
    EXPECT_NEAR(chars[0].m_matrix.m10, ETextLine::GetCharacterScale(straight.m_chars[0]), 1e-9);
    // The next one lies after the start, along the top.
    const double next = -100.0 - width0 / 2.0 + straight.MeasureLine(1, nullptr, &view) + width1 / 2.0;
    EXPECT_EQ(OriginOf(chars[1]), (IPoint{static_cast<int32_t>(next - width1 / 2.0), 20000}));
}

TEST_F(SuperPathLayout, LettersOutsideAClosedPathSitOneCharacterHeightAway)
{
    composite->m_straightText->m_optionM = 0;
    composite->m_straightText->m_optionN = 0;
    composite->Layout(&view, 0);
    // The scale is in inches and the page has 10000 units to the inch: a scale of 0.1 would put
    // the letters 1000 above the top side, at 21000.
    const double height = ETextLine::GetCharacterScale(composite->m_straightText->m_chars[0]) * 10000.0;
    for (const CCaractere& c : composite->m_shownText->m_chars)
        EXPECT_NEAR(c.m_matrix.m12, 20000.0 + height, 1.0);
}

TEST_F(SuperPathLayout, CaretFollowsTheStraightTextWhenAsked)
{
    composite->m_straightText->m_caretIndex = 1;
    composite->m_shownText->m_caretIndex = 3;
    // With 0 as the last argument the shown text keeps its own caret; with 1 it takes the caret
    // index of the straight text.
    composite->Layout(&view, 0);
    EXPECT_EQ(composite->m_shownText->m_caretIndex, 3);
    composite->Layout(&view, 1);
    EXPECT_EQ(composite->m_shownText->m_caretIndex, 1);
}

TEST_F(SuperPathLayout, EmptyTextChangesNothingAndALongTextLaysOutWhatFits)
{
    composite->Layout(&view, 0);
    const std::size_t shown = composite->m_shownText->m_chars.size();
    // This removes the character after the text as well, so the line is entirely empty. The layout
    // then has to leave the characters already shown as they are.
    composite->m_straightText->m_chars.clear();
    EXPECT_NO_THROW(composite->Layout(&view, 0));
    EXPECT_EQ(composite->m_shownText->m_chars.size(), shown);

    // Ten letters and the character after them make 11, too many for a guide of 3000 units. The
    // guide is also open, so there is no far end to wrap to.
    composite = Composite("ABCDEFGHIJ");
    composite->m_path->m_closed = 0;
    composite->m_path->m_kinds = {PathMoveTo, PathLineTo};
    composite->m_path->m_points = {{0, 0}, {3000, 0}};
    composite->m_path->Recalc(1);
    composite->m_straightText->m_flagB = 2;
    // Typing into it lays it out on every key: it must not fail.
    EXPECT_NO_THROW(composite->Layout(&view, 1));
    const auto& chars = composite->m_shownText->m_chars;
    // Checked before the loop, which would otherwise pass without having looked at a single
    // character.
    ASSERT_FALSE(chars.empty());
    EXPECT_LT(chars.size(), 11u);
    // What is laid out stands on the path, none of it past the path's end.
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(OriginOf(chars[i]).y, 0) << i;
        EXPECT_LE(OriginOf(chars[i]).x, 3000) << i;
    }
}

} // namespace
