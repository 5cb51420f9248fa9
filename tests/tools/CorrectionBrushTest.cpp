// The correction brush on real pictures through the view's mouse and keys: the retouch clones
// a source spot into the picture under the brush only, follows the brush during a stroke and
// goes back at the release, can be dragged or fixed; the soften mode smooths a disc and nothing
// else; each stroke is one undo level that gives the pixels back.

#include "PictureToolFixtures.h"
#include "document/KindProbe.h"

#include "platform/settings/Profile.h"
#include "tools/CDlgAdoucir.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolCorrectVisual.h"
#include "tools/SToolSel.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using picture_test::PictureToolTest;
using plat::gdi::Color;
using plat::gdi::MakeColor;

constexpr Color DarkGreen = MakeColor(0, 160, 0);

// The stored sizes are set afresh for each test, and the key test that one of them replaces is put
// back at the end, because both the brush and that hook are shared beyond the fixture.
class CorrectionBrush : public PictureToolTest {
protected:
    void SetUp() override
    {
        PictureToolTest::SetUp();
        plat::Profile& profile = plat::Profile::Application();
        profile.WriteInt("Preference", "S_C_I", 5);
        profile.WriteInt("Preference", "S_OB_I", 3);
        profile.WriteInt("Preference", "S_DB_I", 9);
        // ControlKeyDown is a static function pointer. It is saved here because a test may point
        // it at its own function, which would otherwise still answer in later tests.
        savedControl_ = SToolSel::ControlKeyDown;
    }
    void TearDown() override
    {
        SToolSel::ControlKeyDown = savedControl_;
        // Released while the base class's document and view are still there, since the brush
        // itself lives on in the tool list.
        brush().ReleaseImages();
        PictureToolTest::TearDown();
    }
    static SToolCorrectVisual& brush()
    {
        return *ToolList::FindAs<SToolCorrectVisual>(SToolCorrectVisual::Id);
    }
    // The picture: red on the left half, blue on the right, green along the top rows.
    EBitmap* AddHalves()
    {
        return AddPicture(40, 40, 24, [](int32_t x, int32_t y) {
            return y < 4 ? DarkGreen : x < 20 ? Red : Blue;
        });
    }
    IPoint At(EBitmap& picture, int32_t x, int32_t y) { return ClientOfPixel(picture, x, y); }

    // The pixels that differ between two states of a 40 x 40 picture, as (x, y).
    static std::set<std::pair<int32_t, int32_t>> Changed(const std::vector<Color>& a,
                                                         const std::vector<Color>& b)
    {
        std::set<std::pair<int32_t, int32_t>> changed;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                changed.insert({static_cast<int32_t>(i % 40), static_cast<int32_t>(i / 40)});
        return changed;
    }
    // Installs a runner that answers the next number dialog instead of a user, so it must be
    // called before the double click. The text is captured by value because the runner is used
    // after this method has returned.
    void AnswerNumber(const std::string& typed)
    {
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<SDlgGetReal>([typed](SDlgGetReal& d) {
            d.OnInitDialog();
            d.SetDlgItemText(SDlgGetReal::IDC_VALUE, typed);
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }

private:
    bool (*savedControl_)() = nullptr;
};

TEST_F(CorrectionBrush, RetouchPaintsTheSourceUnderTheBrushOnlyInOneUndoLevel)
{
    EBitmap* picture = AddHalves();
    ASSERT_TRUE(view.Handle(33274));
    ASSERT_EQ(CurrentToolId, SToolCorrectVisual::Id);
    EXPECT_EQ(brush().mode, SToolCorrectVisual::Retouch);
    const std::vector<Color> start = Pixels(*picture);

    // The first click only picks the source.
    ClickAt(At(*picture, 10, 20));
    EXPECT_EQ(brush().sourceSet, 1);
    EXPECT_EQ(brush().sourceCentre, (IPoint{10, 20}));
    EXPECT_EQ(Pixels(*picture), start);
    EXPECT_EQ(doc.docUndoLevel, 0);

    // The click lies 20 pixels from the source centre, well outside its marker of half size 5; a
    // press inside the marker would drag the source instead of painting.
    ClickAt(At(*picture, 30, 20));
    const std::vector<Color> after = Pixels(*picture);
    const auto changed = Changed(start, after);
    ASSERT_FALSE(changed.empty());
    for (const auto& [x, y] : changed) {
        // Half size 5 around (30, 20) covers columns 25 to 34 and rows 15 to 24.
        EXPECT_TRUE(x >= 25 && x < 35 && y >= 15 && y < 25) << x << ", " << y;
    }
    // Full weight at the middle of the brush, none in its corners.
    EXPECT_GT(plat::gdi::RedOf(PixelAt(*picture, 30, 20)), 200);
    EXPECT_LT(plat::gdi::BlueOf(PixelAt(*picture, 30, 20)), 60);
    // Both corners lie inside the square but get no weight, so they must keep the exact blue.
    EXPECT_EQ(PixelAt(*picture, 25, 15), Blue);
    EXPECT_EQ(PixelAt(*picture, 34, 24), Blue);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pixels(*picture), start);
}

TEST_F(CorrectionBrush, TheSourceFollowsAStrokeAndReturnsToItsStart)
{
    EBitmap* picture = AddHalves();
    ASSERT_TRUE(view.Handle(33274));
    ClickAt(At(*picture, 10, 20));
    const std::vector<Color> start = Pixels(*picture);

    // The press fixes the distance between brush and source. The ten moves then carry the brush
    // from 25 to 35, and the source goes the same 10 pixels, from (10, 20) to (20, 20).
    Press(At(*picture, 25, 30));
    for (int32_t x = 26; x <= 35; ++x)
        MoveTo(At(*picture, x, 30));
    EXPECT_EQ(brush().sourceCentre, (IPoint{20, 20}));
    Release(At(*picture, 35, 30));
    EXPECT_EQ(brush().sourceCentre, (IPoint{10, 20}));
    // The whole stroke is one level.
    EXPECT_EQ(doc.docUndoLevel, 1);
    const auto changed = Changed(start, Pixels(*picture));
    for (const auto& [x, y] : changed) {
        // The stamps reach 5 pixels to each side of the path: from 25 - 5 = 20 up to 35 + 5 = 40,
        // the upper end excluded.
        EXPECT_TRUE(x >= 20 && x < 40 && y >= 25 && y < 35) << x << ", " << y;
    }
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pixels(*picture), start);

    // With Insert the source stays where it is for the whole stroke.
    view.OnKeyDown(45, 1, 0);
    EXPECT_EQ(brush().fixedSource, 1);
    // Same stroke as before, on restored pixels. The fixed spot spans columns 5 to 14 and rows 15
    // to 24, which is red throughout.
    Press(At(*picture, 25, 30));
    for (int32_t x = 26; x <= 35; ++x)
        MoveTo(At(*picture, x, 30));
    EXPECT_EQ(brush().sourceCentre, (IPoint{10, 20}));
    Release(At(*picture, 35, 30));
    // Every stamp took the red of the same spot.
    EXPECT_GT(plat::gdi::RedOf(PixelAt(*picture, 33, 30)), 200);
}

TEST_F(CorrectionBrush, APressInsideTheSourceMarkerDragsTheSourceWithoutPainting)
{
    EBitmap* picture = AddHalves();
    ASSERT_TRUE(view.Handle(33274));
    ClickAt(At(*picture, 10, 20));
    const std::vector<Color> start = Pixels(*picture);

    // The press is on the source centre itself, so the moves carry the centre to the pointer's
    // last position, 4 pixels right and 6 down.
    Press(At(*picture, 10, 20));
    EXPECT_EQ(brush().sourceDrag, 1);
    MoveTo(At(*picture, 12, 22));
    MoveTo(At(*picture, 14, 26));
    Release(At(*picture, 14, 26));
    EXPECT_EQ(brush().sourceCentre, (IPoint{14, 26}));
    EXPECT_EQ(Pixels(*picture), start);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(CorrectionBrush, TheSourceSpotIsShiftedInsideThePicture)
{
    EBitmap* picture = AddHalves();
    ASSERT_TRUE(view.Handle(33274));
    const struct {
        // With half size 5 in a 40 x 40 picture the centre can lie between 5 and 35 on each axis,
        // so (38, 2) becomes (35, 5). The last case is already inside and must not move.
        IPoint click, centre;
    } cases[] = {{{1, 1}, {5, 5}}, {{38, 2}, {35, 5}}, {{20, 39}, {20, 35}}, {{12, 12}, {12, 12}}};
    for (const auto& c : cases) {
        // Control makes each click choose a new source. After the first case a plain click outside
        // the marker would paint instead.
        ClickAt(At(*picture, c.click.x, c.click.y), MouseFlag::Control);
        EXPECT_EQ(brush().sourceCentre, c.centre) << c.click.x << ", " << c.click.y;
        const IRect r = brush().sourceRect;
        // The width of 10 shows that the spot is moved whole, not cut off at the picture's edge.
        EXPECT_EQ(r.right - r.left, 10);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.bottom, 40);
    }
}

TEST_F(CorrectionBrush, ABrushLargerThanThePicturePaintsNothing)
{
    EBitmap* picture = AddHalves();
    // Written before the command, because the brush takes its size from the profile then.
    plat::Profile::Application().WriteInt("Preference", "S_C_I", 30);
    ASSERT_TRUE(view.Handle(33274));
    // The size itself is accepted, with no limit from the picture. Its spot would be 60 x 60 and
    // fits nowhere in 40 x 40, so the stroke has nothing to clone.
    EXPECT_EQ(brush().halfSize, (IPoint{30, 30}));
    ClickAt(At(*picture, 10, 20));
    const std::vector<Color> start = Pixels(*picture);
    ClickAt(At(*picture, 30, 20));
    EXPECT_EQ(Pixels(*picture), start);
}

TEST_F(CorrectionBrush, SoftenSmoothsTheDiscUnderTheBrushOnly)
{
    // A checkerboard: every smoothing shows.
    EBitmap* picture =
        AddPicture(40, 40, 24, [](int32_t x, int32_t y) { return (x + y) % 2 ? Black : White; });
    ASSERT_TRUE(view.Handle(33298));
    EXPECT_EQ(brush().mode, SToolCorrectVisual::Soften);
    EXPECT_EQ(brush().dimension, 9);
    // Cleared so that the later check of the flag depends on the stroke and not on how the picture
    // was added.
    doc.SetModifiedFlag(false);
    const std::vector<Color> start = Pixels(*picture);

    // The soften mode has no source to pick, so the first click already changes pixels.
    ClickAt(At(*picture, 20, 20));
    const auto changed = Changed(start, Pixels(*picture));
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(changed.count({20, 20}));
    // A dimension of 9 softens the 8 x 8 square (16 ... 23), inside its disc.
    for (const auto& [x, y] : changed) {
        // Distances are taken from the pixel centres to the point (20, 20), with radius 4 squared
        // and half a unit of margin. Pixel (18, 16) gives 2.25 + 12.25 = 14.5 and may change; the
        // corner (16, 16) gives 24.5 and may not.
        const double dx = x + 0.5 - 20, dy = y + 0.5 - 20;
        EXPECT_TRUE(x >= 16 && x < 24 && y >= 16 && y < 24) << x << ", " << y;
        EXPECT_LE(dx * dx + dy * dy, 16.5) << x << ", " << y;
    }
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pixels(*picture), start);

    // A drag softens along its way, still in one level.
    Press(At(*picture, 10, 10));
    MoveTo(At(*picture, 12, 10));
    MoveTo(At(*picture, 14, 10));
    Release(At(*picture, 14, 10));
    EXPECT_EQ(doc.docUndoLevel, 1);
    // The centres run from 10 to 14 with 4 pixels on each side, hence columns 6 to 17 and rows 6
    // to 13.
    for (const auto& [x, y] : Changed(start, Pixels(*picture)))
        EXPECT_TRUE(x >= 6 && x < 18 && y >= 6 && y < 14) << x << ", " << y;
}

TEST_F(CorrectionBrush, SoftenOnAnotherElementDoesNothing)
{
    EBitmap* picture =
        AddPicture(40, 40, 24, [](int32_t x, int32_t y) { return (x + y) % 2 ? Black : White; });
    // A path over the picture's middle is hit first.
    Add(std::make_unique<KindProbe>(KindProbe::Path, IRect{2500, 2500, 3500, 3500}));
    ASSERT_TRUE(view.Handle(33298));
    const std::vector<Color> start = Pixels(*picture);
    // The brush softens only the element hit at the point and does not look for a picture beneath
    // it, so no undo level is opened either.
    ClickAt(At(*picture, 20, 20));
    EXPECT_EQ(Pixels(*picture), start);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(CorrectionBrush, PlusAndMinusKeepTheSoftenSizesInTheirBounds)
{
    AddHalves();
    ASSERT_TRUE(view.Handle(33298));
    // Static, so that the lambda below can read it without a capture; only a lambda without
    // captures converts to the plain function pointer that ControlKeyDown is.
    static bool control = false;
    SToolSel::ControlKeyDown = [] { return control; };
    const struct {
        bool quality;
        int32_t from;
        char key;
        int32_t to;
    } cases[] = {
        {false, 3, '-', 3}, {false, 4, '-', 3}, {false, 9, '+', 10}, {false, 40, '+', 41},
        {true, 3, '-', 3},  {true, 9, '+', 9},  {true, 5, '+', 6},   {true, 5, '-', 4},
    };
    for (const auto& c : cases) {
        control = c.quality;
        // A reference into the brush, so the start value is set in the tool directly and the
        // result is read from the same field after the key.
        int32_t& value = c.quality ? brush().quality : brush().dimension;
        value = c.from;
        view.OnChar(static_cast<uint32_t>(c.key), 1, 0);
        EXPECT_EQ(value, c.to) << c.quality << " " << c.from << c.key;
        const CDlgAdoucir& panel = *brush().dialog;
        // The panel must follow a change made by the keyboard, or it would go on showing the old
        // size.
        EXPECT_EQ(c.quality ? panel.quality : panel.dimension, c.to);
    }
    // In the retouch mode the keys change nothing.
    ASSERT_TRUE(view.Handle(33274));
    const IPoint half = brush().halfSize;
    view.OnChar('+', 1, 0);
    EXPECT_EQ(brush().halfSize, half);
}

TEST_F(CorrectionBrush, ADoubleClickAsksForTheSize)
{
    EBitmap* picture = AddHalves();
    ASSERT_TRUE(view.Handle(33274));
    ClickAt(At(*picture, 10, 20));
    AnswerNumber("0");
    view.OnLButtonDblClk(MouseFlag::LButton, At(*picture, 10, 20));
    EXPECT_EQ(brush().halfSize, (IPoint{1, 1}));
    // The held value is written back to the field here: the answer 0 shows as 1. Typing straight
    // into the panel leaves the typed text alone.
    EXPECT_EQ(brush().dialog->GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "1");

    ASSERT_TRUE(view.Handle(33298));
    // The earlier runner would still answer 0, so a new one is installed for the soften mode,
    // whose lower bound is 3 rather than 1.
    AnswerNumber("2");
    view.OnLButtonDblClk(MouseFlag::LButton, At(*picture, 10, 20));
    EXPECT_EQ(brush().dimension, 3);
    EXPECT_EQ(brush().dialog->GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "3");
}

} // namespace
