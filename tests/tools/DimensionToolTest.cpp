// The dimension-line tool through the view: linear and angular gestures, node snapping, the
// straightening of nearly upright diagonal dimensions, and its settings in the profile.

#include "ToolTestSupport.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/CLignesCotes.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/settings/Profile.h"
#include "tools/SToolMarkerDim.h"
#include "tools/ToolList.h"

#include <cmath>
#include <cstring>

namespace {

// Tests press points in document units and then look up the dimension lines that resulted. The
// tool is shared by the program, so its font and format are set again before each test.
class DimensionTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolMarkerDim>(SToolMarkerDim::Id);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // tool without checking it.
        ASSERT_NE(tool, nullptr);
        Choose(SToolMarkerDim::Id);
        // Loading comes first, so the fixed font and format below replace whatever the profile
        // held.
        tool->LoadSettings();
        tool->m_font.trueType = 0;
        tool->m_font.name = folder.path + "/HELVE.VEX";
        // The first value is the precision and the second the unit: two decimals in unit 1.
        tool->m_format = {2, 1, 1, 1};
    }
    void TearDown() override
    {
        // These hooks are global, and the font hook set in a test refers to the fixture, so they
        // must not outlive it.
        AskDimensionFormat = nullptr;
        AskDimensionFont = nullptr;
        ToolFixture::TearDown();
    }

    // Presses at document points, with a move to each before its press.
    void Presses(std::initializer_list<IPoint> points)
    {
        for (IPoint p : points) {
            view.OnMouseMove(0, At(p));
            Click(At(p));
        }
    }
    // Collects from the live elements each time, in their order, so a later gesture's line comes
    // after an earlier one's. The pointers remain the document's.
    std::vector<CLignesCotes*> Dimensions()
    {
        std::vector<CLignesCotes*> found;
        for (SElem* element : Live())
            if (auto* line = dynamic_cast<CLignesCotes*>(element))
                found.push_back(line);
        return found;
    }

    // As a member it exists before SetUp runs, which needs its path for the font.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    SToolMarkerDim* tool = nullptr;
};

} // namespace

TEST_F(DimensionTool, LinearModesPlaceTheDimensionLine)
{
    const struct {
        int32_t mode;
        IPoint third;
        int32_t kind;
        IPoint a, b;
    } cases[] = {
        {0, {5000, 30000}, 0, {10000, 30000}, {30000, 30000}},
        {1, {50000, 5000}, 1, {50000, 10000}, {50000, 20000}},
        {2, {5000, 30000}, 2, {10000, 10000}, {30000, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        tool->m_mode = c.mode;
        Presses({{10000, 10000}, {30000, 20000}, c.third});
        ASSERT_FALSE(Dimensions().empty());
        // The lines of earlier cases stay in the document, so the newest is the last. The checks
        // after the loop rely on this to find each case by its index.
        CLignesCotes* line = Dimensions().back();
        EXPECT_EQ(line->m_kind, c.kind);
        EXPECT_EQ(line->m_c, (IPoint{10000, 10000}));
        EXPECT_EQ(line->m_d, (IPoint{30000, 20000}));
        // The slanted line has no round end points to compare; its length is checked after the
        // loop instead.
        if (c.mode != 2) {
            EXPECT_EQ(line->m_a, c.a);
            EXPECT_EQ(line->m_b, c.b);
        }
        EXPECT_TRUE(line->IsSelected());
        EXPECT_EQ(tool->m_gesture, SToolMarkerDim::Gesture::Idle);
    }
    // 20000 document units read as 2.00 in unit 1, and the text ends in a space.
    EXPECT_EQ(Dimensions()[0]->m_measureText, "2.00 ");
    // The aligned one measures the slanted distance, its line parallel to the measured points.
    EXPECT_NEAR(Dimensions()[2]->m_measure, std::hypot(20000.0, 10000.0), 3.0);
}

TEST_F(DimensionTool, NearlyUprightDiagonalBecomesVerticalButTheToolStaysDiagonal)
{
    tool->m_mode = 2;
    // The points are 500 apart across and 20000 along, about 1.4 degrees off the vertical. The
    // line becomes vertical and keeps the measured heights of 10000 and 30000.
    Presses({{10000, 10000}, {10500, 30000}, {20000, 20000}});
    ASSERT_EQ(Dimensions().size(), 1u);
    EXPECT_EQ(Dimensions()[0]->m_kind, CLignesCotes::Vertical);
    EXPECT_EQ(Dimensions()[0]->m_a.y, 10000);
    EXPECT_EQ(Dimensions()[0]->m_b.y, 30000);
    // Only this line is straightened: the next gesture is diagonal again.
    EXPECT_EQ(tool->m_mode, 2);
}

TEST_F(DimensionTool, PressesSnapToTheFirstNodeInDocumentOrder)
{
    AddRectangle(10000, 10000, 20000, 20000);
    AddRectangle(10300, 10300, 20000, 20000);
    // Both corners are within reach. The second rectangle's is nearer, 100 away on each axis
    // against 400, yet the first in document order wins.
    EXPECT_EQ(SToolMarkerDim::SnapToNode(&view, {10400, 10400}), (IPoint{10000, 10000}));
    // No node is near, so the point comes back unchanged.
    EXPECT_EQ(SToolMarkerDim::SnapToNode(&view, {15000, 15000}), (IPoint{15000, 15000}));
}

TEST_F(DimensionTool, AngleFromFourPressesLeavesTheCurrentTextFont)
{
    // A copy, taken before the gesture. The tool's own weight of 700 must not remain in the font
    // used for ordinary text.
    const TextFontChoice saved = CurrentTextSettings().CurrentTextFont;
    tool->m_mode = 3;
    tool->m_font.record.weight = 700;
    Presses({{10000, 10000}, {30000, 10000}, {10000, 30000}, {20000, 20000}});
    ASSERT_EQ(Dimensions().size(), 1u);
    CLignesCotes* angle = Dimensions()[0];
    EXPECT_EQ(angle->m_kind, CLignesCotes::Angular);
    EXPECT_NEAR(angle->m_measure, 90.0, 1e-6);
    // The first press is the corner and the fourth sets the radius: from (10000, 10000) to (20000,
    // 20000) is 14142, which laid along the first arm gives x = 24142.
    EXPECT_EQ(angle->m_a, (IPoint{24142, 10000}));
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, saved.name);
    EXPECT_EQ(std::memcmp(&EditTextSettings().CurrentTextFont.record, &saved.record, sizeof saved.record), 0);
}

TEST_F(DimensionTool, DoubleClickDiscardsTheGesture)
{
    Presses({{10000, 10000}});
    EXPECT_EQ(tool->m_gesture, SToolMarkerDim::Gesture::First);
    view.OnLButtonDblClk(MouseFlag::LButton, At({30000, 20000}));
    EXPECT_EQ(tool->m_gesture, SToolMarkerDim::Gesture::Idle);
    EXPECT_TRUE(Dimensions().empty());
}

TEST_F(DimensionTool, SettingsGoToSelectedLinesAndTheProfile)
{
    tool->m_mode = 0;
    // The new line stays selected after the gesture, which is why the settings below act on it.
    Presses({{0, 0}, {10000, 0}, {5000, 5000}});
    ASSERT_EQ(Dimensions().size(), 1u);

    // Cancelled: nothing changes.
    AskDimensionFormat = [](const DimensionFormat&) { return std::optional<DimensionFormat>(); };
    tool->SetupFormat(&view);
    EXPECT_EQ(Dimensions()[0]->m_precision, 2);

    AskDimensionFormat = [](const DimensionFormat&) { return std::optional<DimensionFormat>({1, 5, 0, 1}); };
    tool->SetupFormat(&view);
    // The 10000 units measured would be 1.00 in unit 1; unit 5 with one decimal turns them into
    // 25.4. The text element must be rebuilt as well, not just the stored string.
    EXPECT_EQ(Dimensions()[0]->m_measureText, "25.4 ");
    EXPECT_EQ(Dimensions()[0]->GetTextLine()->GetPlainText(), "25.4 ");

    AskDimensionFont = [&](const DimensionFont& font) {
        // Starts from the font passed in, so the fields not set here keep their values.
        DimensionFont chosen = font;
        chosen.height = 0.5;
        chosen.trueType = 0;
        chosen.name = folder.path + "/HELVE.VEX";
        return std::optional<DimensionFont>(chosen);
    };
    tool->ChooseFont(&view);
    EXPECT_EQ(Dimensions()[0]->m_textHeight, 0.5);
    const plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetString("LineCote", "Name", ""), "HELVE.VEX");
    // The profile stores whole numbers, so the height of 0.5 is kept as 5000, and the font as a
    // bare file name without its folder.
    EXPECT_EQ(profile.GetInt("LineCote", "Dimension", 0), 5000);
    EXPECT_EQ(profile.GetInt("LineCote", "Unit", 0), 5);

    tool->LoadSettings();
    // On loading, the folder is put back from the program's settings and not from the path chosen
    // before.
    EXPECT_EQ(tool->m_font.name, CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX");
    EXPECT_EQ(tool->m_format.precision, 1);
    EXPECT_EQ(tool->m_font.height, 0.5);
}
