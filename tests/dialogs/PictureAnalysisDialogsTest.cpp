// The histogram window (level figures per channel, tinted planes, stepping through pictures,
// the graph's lines, the small analysed copies the command hands it) and the colour
// separation choice kept in the profile.

#include "dialogs/CDlgColorSepare.h"
#include "dialogs/CDlgHistogramme.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/LevelFigures.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;
using plat::ui::Dialog;

// A 24-bit picture, its left half of one colour and its right half of another.
imaging::Bitmap TwoColours(int32_t width, int32_t height, Color left, Color right)
{
    // Width / 2 is a whole number, so an odd width gives the right colour the extra column: at
    // width 5 the left has 2 columns and the right 3.
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, x < width / 2 ? left : right);
    return bitmap;
}

std::vector<std::string> ShownFigures(const CDlgHistogramme& d)
{
    // Reads the texts back from the dialog in the order lowest, highest, median, peak. The
    // expected lists in the tests below depend on that order.
    std::vector<std::string> texts;
    for (int id : {CDlgHistogramme::IDC_LOWEST, CDlgHistogramme::IDC_HIGHEST, CDlgHistogramme::IDC_MEDIAN,
                   CDlgHistogramme::IDC_PEAK})
        texts.push_back(d.GetDlgItemText(id));
    return texts;
}

// The median is the first level, counted from the bottom, at which the running total reaches half
// of all counts.
TEST(LevelFigures, LowestHighestMedianAndPeakOfCounts)
{
    struct Case {
        const char* name;
        // Only the levels that occur are listed; the rest of the 256 counters stay 0.
        std::map<int, uint32_t> counts;
        imaging::LevelFigures expected;
    };
    // With 40 pixels at 0 and 40 at 255, half of 80 is reached at level 0 already, so the median
    // is 0 and not a value in between. An empty histogram gives -1 for each figure, which cannot
    // be mistaken for a level.
    const Case cases[] = {
        {"one level", {{77, 500}}, {77, 77, 77, 77}},
        {"half black, half full", {{0, 40}, {255, 40}}, {0, 255, 0, 0}},
        // Half of 8 is reached at level 20; the peak is the level with 5.
        {"skewed", {{10, 1}, {20, 5}, {30, 2}}, {10, 30, 20, 20}},
        // Equal highest counts: the lower level is the peak.
        {"tie", {{60, 3}, {50, 3}}, {50, 60, 50, 50}},
        // Half of 1 is 0: the single pixel's own level, not the count.
        {"single pixel", {{200, 1}}, {200, 200, 200, 200}},
        {"nothing", {}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed for each case, so counts from the case before do not remain.
        uint32_t counts[256] = {};
        for (const auto& [level, count] : c.counts)
            counts[level] = count;
        const imaging::LevelFigures f = imaging::FiguresOf(counts);
        EXPECT_EQ(f.lowest, c.expected.lowest);
        EXPECT_EQ(f.highest, c.expected.highest);
        EXPECT_EQ(f.median, c.expected.median);
        EXPECT_EQ(f.peak, c.expected.peak);
    }
}

// The longer side is brought down to 75 and the other follows in proportion, without its fraction
// but never below 1. Pictures that already fit keep their size.
TEST(LevelFigures, ReducedCopyKeepsProportionsRoundedDown)
{
    struct Case {
        int32_t width, height, reducedWidth, reducedHeight;
    };
    // 300x150 gives 150 * 75 / 300 = 37.5, so 37. 40x90 is limited by its height and gives 40 * 75
    // / 90 = 33. For 1000x2 the height would come to 0 and is raised to 1.
    const Case cases[] = {
        {300, 150, 75, 37}, {75, 75, 75, 75}, {40, 90, 33, 75}, {1000, 2, 75, 1}, {10, 20, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // One colour throughout, so the result does not depend on how the reduction samples its
        // source.
        const imaging::Bitmap source = TwoColours(c.width, c.height, MakeColor(9, 9, 9), MakeColor(9, 9, 9));
        imaging::Bitmap reduced;
        ASSERT_EQ(imaging::ReduceToSide(reduced, source, 75), imaging::status::Success);
        EXPECT_EQ(reduced.width, c.reducedWidth);
        EXPECT_EQ(reduced.height, c.reducedHeight);
        // Reading the last pixel shows that the copy is filled right to its far corner.
        EXPECT_EQ(reduced.GetPixelColor(reduced.width - 1, reduced.height - 1), MakeColor(9, 9, 9));
    }
    // A source without pixels must be reported by its status, and the target must stay
    // unallocated.
    imaging::Bitmap reduced;
    EXPECT_EQ(imaging::ReduceToSide(reduced, imaging::Bitmap{}, 75), imaging::status::NotAllocated);
    EXPECT_FALSE(reduced.allocated);
}

// The picture has 16 pixels of each colour. In red, 10 and 200 are equally frequent, so 10 is both
// peak and median, as half of 32 is reached there.
TEST(HistogramDialog, EachChannelShowsItsFiguresPictureAndRamp)
{
    CDlgHistogramme d;
    d.AddImage(TwoColours(8, 4, MakeColor(200, 100, 50), MakeColor(10, 100, 250)));
    ASSERT_TRUE(d.OnInitDialog());
    struct Case {
        int button;
        std::vector<std::string> figures;
        Color leftPixel, ramp;
    };
    // For all channels together there are 96 counts: 16 each at 10, 50, 200 and 250, and 32 at
    // 100. The running total goes 16, 32, 64 and passes half, 48, at level 100. The pixel shown
    // for a single channel keeps that channel's level and has the other two at 0.
    const Case cases[] = {
        {CDlgHistogramme::IDC_RED, {"10", "200", "10", "10"}, MakeColor(200, 0, 0), MakeColor(255, 0, 0)},
        {CDlgHistogramme::IDC_GREEN,
         {"100", "100", "100", "100"},
         MakeColor(0, 100, 0),
         MakeColor(0, 255, 0)},
        {CDlgHistogramme::IDC_BLUE, {"50", "250", "50", "50"}, MakeColor(0, 0, 50), MakeColor(0, 0, 255)},
        // Every channel counted together: 100 holds a third of all counts and reaches half.
        {CDlgHistogramme::IDC_ALL,
         {"10", "250", "100", "100"},
         MakeColor(200, 100, 50),
         MakeColor(255, 255, 255)},
    };
    // The red channel is shown from the start.
    EXPECT_EQ(ShownFigures(d), cases[0].figures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The radio mark is set first and the click then runs the button's handler, so the mark
        // and the displayed channel agree.
        d.CheckRadioButton(CDlgHistogramme::IDC_RED, CDlgHistogramme::IDC_ALL, c.button);
        d.ClickButton(c.button);
        EXPECT_EQ(ShownFigures(d), c.figures);
        const imaging::Bitmap* shown = d.ShownPicture();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetPixelColor(0, 0), c.leftPixel);
        EXPECT_EQ(d.RampColour(), c.ramp);
    }
}

// The position stops at both ends without wrapping round, and the two step buttons appear only
// when there are at least two pictures.
TEST(HistogramDialog, StepButtonsFollowThePicturesAndTheEnds)
{
    struct Case {
        int pictures;
        std::vector<int> clicks;
        // Index of the picture shown, or -1 when the dialog has none.
        int32_t current;
        bool shown, previous, next;
    };
    constexpr int Next = CDlgHistogramme::IDC_NEXT;
    constexpr int Previous = CDlgHistogramme::IDC_PREVIOUS;
    const Case cases[] = {
        {0, {}, -1, false, false, false},
        {1, {}, 0, false, false, false},
        {2, {}, 0, true, false, true},
        {2, {Next}, 1, true, true, false},
        {3, {Next}, 1, true, true, true},
        {3, {Next, Next, Next}, 2, true, true, false},
        {3, {Next, Previous, Previous}, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pictures << " pictures, " << c.clicks.size() << " clicks");
        CDlgHistogramme d;
        // Every picture has its own width, 4 + k, and its own red level, 50 * k, so both the
        // record and the figures show which one is current.
        for (int k = 0; k < c.pictures; ++k)
            d.AddImage(TwoColours(4 + k, 4, MakeColor(k * 50, 0, 0), MakeColor(k * 50, 0, 0)));
        ASSERT_TRUE(d.OnInitDialog());
        for (int id : c.clicks)
            d.ClickButton(id);
        EXPECT_EQ(d.Current(), c.current);
        // isHidden reports whether the button itself was hidden. isVisible would be of no use
        // here, because the window is never shown.
        EXPECT_EQ(!d.GetDlgItem(Next)->isHidden(), c.shown);
        EXPECT_EQ(!d.GetDlgItem(Previous)->isHidden(), c.shown);
        EXPECT_EQ(d.IsItemEnabled(Previous), c.previous);
        EXPECT_EQ(d.IsItemEnabled(Next), c.next);
        if (c.pictures > 0) {
            // The figures are those of the picture stepped to.
            const std::string level = std::to_string(c.current * 50);
            // A picture of one colour has the same level for all four figures, and red is the
            // channel shown at the start.
            EXPECT_EQ(ShownFigures(d), (std::vector<std::string>{level, level, level, level}));
            EXPECT_EQ(d.CurrentRecord()->picture.width, 4 + c.current);
        } else {
            // Without pictures the fields show 0, not the -1 that empty counts give in the figures
            // themselves.
            EXPECT_EQ(ShownFigures(d), (std::vector<std::string>{"0", "0", "0", "0"}));
            EXPECT_EQ(d.ShownPicture(), nullptr);
        }
    }
}

// An unallocated bitmap adds no record, so Count covers only pictures that can be analysed. After
// OK the records are gone, and CurrentRecord must return null rather than an old pointer.
TEST(HistogramDialog, UnallocatedPicturesAreIgnoredAndClosingFreesTheRecords)
{
    CDlgHistogramme d;
    d.AddImage(imaging::Bitmap{});
    EXPECT_EQ(d.Count(), 0);
    d.AddImage(TwoColours(4, 4, 0, 0));
    d.AddImage(TwoColours(4, 4, 0, 0));
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_EQ(d.Count(), 2);
    // The click goes through the dialog's own OK handling, which both sets the result and frees
    // the records.
    d.ClickButton(Dialog::IDOK);
    EXPECT_EQ(d.GetResult(), Dialog::IDOK);
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.CurrentRecord(), nullptr);
}

// The 256 levels are spread over 260 slots with four left free at the start. Level 3 therefore
// lands at 10 + 7 = 17 and level 255 at 269, the last column inside the area.
TEST(HistogramDialog, GraphLinesScaleToTheHighestCountAndKeepOnePixel)
{
    const plat::Rect area{10, 20, 270, 120}; // 260 wide: one slot per pixel, 100 high
    uint32_t counts[256] = {};
    counts[3] = 1000;
    counts[10] = 1;
    counts[255] = 500;
    const std::vector<CDlgHistogramme::GraphLine> lines = CDlgHistogramme::GraphLines(counts, area);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x, 17);
    EXPECT_EQ(lines[0].top, 20); // the highest count fills the height
    EXPECT_EQ(lines[1].x, 24);
    EXPECT_EQ(lines[1].top, 119); // 1 of 1000 in 100 pixels still shows
    EXPECT_EQ(lines[2].x, 269);
    // Half of the highest count takes half of the height: 120 - 500 * 100 / 1000 = 70.
    EXPECT_EQ(lines[2].top, 70);
    // With all counts at 0 there is no highest count to scale by, so the result must be empty.
    const uint32_t none[256] = {};
    EXPECT_TRUE(CDlgHistogramme::GraphLines(none, area).empty());
}

// The picture is scaled to touch the area on its tighter side and centred on the other. 300x150
// becomes 100x50 with 15 pixels free above and below, and 60x60 is enlarged to 80x80.
TEST(HistogramDialog, PictureFitsCentredInItsArea)
{
    struct Case {
        int32_t width, height;
        plat::Rect expected;
    };
    const plat::Rect area{10, 10, 110, 90}; // 100 x 80
    const Case cases[] = {
        {300, 150, {10, 25, 110, 75}},
        {50, 100, {40, 10, 80, 90}},
        {60, 60, {20, 10, 100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const plat::Rect r = CDlgHistogramme::FitPicture(area, c.width, c.height);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

// Samples single pixels of the painted window, so the positions are worked out from the real
// widget sizes rather than written as fixed numbers.
TEST(HistogramDialog, PaintsGraphPictureAndRampWhereTheAreasAre)
{
    CDlgHistogramme d;
    d.AddImage(TwoColours(8, 4, MakeColor(90, 0, 0), MakeColor(200, 0, 0)));
    ASSERT_TRUE(d.OnInitDialog());
    // The window is shown and its events are processed first, so the layout is settled before
    // positions are read.
    d.Window()->show();
    QCoreApplication::processEvents();
    const QImage shot = d.Window()->grab().toImage();
    // The screenshot covers the whole window, so each area's own coordinates have to be mapped to
    // the window's before they can index it.
    const auto areaOf = [&](int id) {
        const QWidget* area = d.GetDlgItem(id);
        return QRect(area->mapTo(d.Window(), QPoint(0, 0)), area->size());
    };
    // Allows 3 levels of difference per channel, enough for rounding in the drawing but not for a
    // different colour.
    const auto near = [&](QPoint p, Color expected) {
        const QColor c = shot.pixelColor(p);
        return std::abs(c.red() - plat::gdi::RedOf(expected)) <= 3 &&
               std::abs(c.green() - plat::gdi::GreenOf(expected)) <= 3 &&
               std::abs(c.blue() - plat::gdi::BlueOf(expected)) <= 3;
    };
    // Level 200 holds as many pixels as level 90: a full-height line of the red channel's
    // colour, clear of the median marker at 90.
    const QRect graph = areaOf(CDlgHistogramme::IDC_GRAPH);
    // The same slot rule as in the graph test above, with the four free slots at the start, scaled
    // to the width the widget really has.
    const int x200 = (200 + 4) * graph.width() / 260 + graph.left();
    // This is the row just below the area, one further than QRect::bottom() would give.
    const int bottom = graph.top() + graph.height();
    EXPECT_TRUE(near({x200, bottom}, MakeColor(128, 0, 0)));
    EXPECT_TRUE(near({x200, graph.top() + 1}, MakeColor(128, 0, 0)));
    EXPECT_FALSE(near({x200, graph.top()}, MakeColor(128, 0, 0)));
    // Level 200 is the highest that occurs, so two pixels to the right of its line there must be
    // nothing drawn in its colour.
    EXPECT_FALSE(near({x200 + 2, bottom - 1}, MakeColor(128, 0, 0)));
    EXPECT_TRUE(near({graph.left() - 2, bottom}, MakeColor(0, 0, 0))); // the axis

    // The red plane fills the fitted rectangle: its left half at 90, its right half at 200.
    const plat::Rect fitted = d.PictureRect();
    const int middle = (fitted.top + fitted.bottom) / 2;
    EXPECT_TRUE(near({fitted.left + fitted.Width() / 8, middle}, MakeColor(90, 0, 0)));
    // The right edge is exclusive, so 1 is subtracted to reach the last column. The eighth keeps
    // both samples well away from the border between the two halves.
    EXPECT_TRUE(near({fitted.right - 1 - fitted.Width() / 8, middle}, MakeColor(200, 0, 0)));

    const QRect ramp = areaOf(CDlgHistogramme::IDC_RAMP);
    const int rampMiddle = ramp.top() + ramp.height() / 2;
    EXPECT_TRUE(near({ramp.left(), rampMiddle}, MakeColor(0, 0, 0)));
    // The ramp runs from black to the full colour, which must be reached in the very last column.
    EXPECT_TRUE(near({ramp.left() + ramp.width() - 1, rampMiddle}, MakeColor(255, 0, 0)));
    d.Window()->hide();
}

// Runs the histogram through the view's command handling instead of creating the dialog directly,
// so the choice of pictures is tested as well.
class HistogramCommand : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        // The runner is shared by all dialogs and holds references to a test's local variables, so
        // it must be removed before the next test opens a dialog.
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        auto picture = std::make_unique<EBitmap>();
        picture->m_imageData->bitmap = TwoColours(width, height, MakeColor(90, 0, 0), MakeColor(90, 0, 0));
        picture->m_imageData->imagePixelSize = {width, height};
        picture->SetPlacementRect({0, 0, width * 10, height * 10});
        // The element is handed over here and only the plain pointer remains, so it is selected
        // once it is in the document.
        EBitmap* raw = Add(std::move(picture));
        raw->Select(true);
        return raw;
    }
};

// Of the five elements only the first picture may reach the dialog. One is deleted, one is not
// selected, and two are groups.
TEST_F(HistogramCommand, HandsReducedSelectedPicturesAndSkipsGroupsOnce)
{
    AddPicture(300, 150);
    AddPicture(20, 30)->m_deleted = 1;
    AddPicture(40, 30)->Select(false);
    // Two groups are needed: with a single one, a message per group could not be told from one
    // message for all.
    for (int k = 0; k < 2; ++k) {
        auto group = std::make_unique<EPicture>();
        EPath path;
        path.m_points = {{0, 0}, {100, 0}, {100, 100}};
        // All three points are set to lines first, then the first is turned into the move that
        // starts the path.
        path.m_kinds.assign(3, PathLineTo);
        path.m_kinds[0] = PathMoveTo;
        path.Recalc(1);
        group->AddChildCopy(path, nullptr);
        group->Recalc(1);
        Add(std::move(group))->Select(true);
    }
    // The elements were added and their flags changed directly, so the document's summary of what
    // is selected is brought up to date before the command relies on it.
    doc.RecomputeSelectionKinds(doc.elements);

    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<std::string> figures;
    // Takes the place of the modal loop: the command calls this function with its dialog, which is
    // driven by hand and then reports IDOK.
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgHistogramme>([&](CDlgHistogramme& d) {
        d.OnInitDialog();
        // OnNext also runs after the last picture, where it has no effect, so the loop ends on the
        // last one.
        for (int k = 0; k < d.Count(); ++k, d.OnNext())
            sizes.emplace_back(d.CurrentRecord()->picture.width, d.CurrentRecord()->picture.height);
        d.OnPrevious();
        // The figures have to be read before OnOK, which frees the records.
        figures = ShownFigures(d);
        d.OnOK();
        return Dialog::IDOK;
    }));
    // Must exist before the command runs, so that it receives the message about the groups.
    plat::ui::ScriptedResponder responder;
    view.Handle(33216);
    // 300x150 arrives as 75x37, so the command hands over the reduced copy and not the picture
    // itself.
    EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{75, 37}}));
    EXPECT_EQ(figures, (std::vector<std::string>{"90", "90", "90", "90"}));
    EXPECT_EQ(responder.Requests().size(), 1u);
}

// The profile is shared by the whole application, so the keys are removed both before and after
// each test; nothing stored earlier gets in and nothing is left behind.
class ColourSeparationDialog : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        plat::Profile::Application().DeleteKey("Preference", "ColorSpace");
        plat::Profile::Application().DeleteKey("Preference", "KeepColor");
    }
    static int32_t Stored(const char* key)
    {
        // The default of -99 is a value none of these tests stores, so a missing key cannot pass
        // for a real choice.
        return plat::Profile::Application().GetInt("Preference", key, -99);
    }
};

// The stored number and the separation code are different scales: stored 0, 1 and 2 stand for
// codes 0, 4 and 1. Anything else falls back to RGB.
TEST_F(ColourSeparationDialog, OpensOnTheStoredModelWithItsCode)
{
    struct Case {
        int32_t stored; // -1: nothing stored
        int checked;
        int32_t code;
    };
    const Case cases[] = {
        {-1, CDlgColorSepare::IDC_RGB, 0},
        {1, CDlgColorSepare::IDC_CMY, 4},
        {2, CDlgColorSepare::IDC_CMYK, 1},
        {7, CDlgColorSepare::IDC_RGB, 0}, // a damaged value opens on a real choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the value of the case before, since -1 means that the key must really be absent.
        Clear();
        if (c.stored >= 0)
            plat::Profile::Application().WriteInt("Preference", "ColorSpace", c.stored);
        CDlgColorSepare d;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_TRUE(d.IsDlgButtonChecked(c.checked));
        EXPECT_EQ(d.separationCode, c.code);
        // The keep-colour key is never written in this test, so the box must open unchecked.
        EXPECT_FALSE(d.IsDlgButtonChecked(CDlgColorSepare::IDC_KEEP_COLOUR));
    }
}

TEST_F(ColourSeparationDialog, AcceptStoresTheChoiceAndCancelKeepsTheProfile)
{
    struct Case {
        int button;
        bool keep, accept;
        int32_t code, storedModel, storedKeep;
    };
    // The starting state is model 1 without keeping the colour. The last case picks other values
    // but cancels, so the profile must still hold 1 and 0; its code column is not checked.
    const Case cases[] = {
        {CDlgColorSepare::IDC_CMYK, true, true, 1, 2, 1},
        {CDlgColorSepare::IDC_CMY, false, true, 4, 1, 0},
        {CDlgColorSepare::IDC_RGB, true, true, 0, 0, 1},
        {CDlgColorSepare::IDC_CMYK, true, false, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both keys are written again for every case, because an accepted case overwrites them.
        plat::Profile::Application().WriteInt("Preference", "ColorSpace", 1);
        plat::Profile::Application().WriteInt("Preference", "KeepColor", 0);
        CDlgColorSepare d;
        ASSERT_TRUE(d.OnInitDialog());
        d.CheckRadioButton(CDlgColorSepare::IDC_RGB, CDlgColorSepare::IDC_CMYK, c.button);
        d.CheckDlgButton(CDlgColorSepare::IDC_KEEP_COLOUR, c.keep);
        d.ClickButton(c.accept ? Dialog::IDOK : Dialog::IDCANCEL);
        EXPECT_EQ(d.GetResult(), c.accept ? Dialog::IDOK : Dialog::IDCANCEL);
        // The members are compared only after OK, as a cancelled dialog makes no promise about
        // them here.
        if (c.accept) {
            EXPECT_EQ(d.separationCode, c.code);
            EXPECT_EQ(d.keepColour, c.keep ? 1 : 0);
        }
        EXPECT_EQ(Stored("ColorSpace"), c.storedModel);
        EXPECT_EQ(Stored("KeepColor"), c.storedKeep);
    }
}

} // namespace
