// The take-colour tool: its modes, the clicked region traced into a path placed beside or over
// the picture, the messages of a click beside a picture, and the Photo Cut bands.

#include "TracingFixtures.h"
#include "document/KindProbe.h"

#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::gdi::Color;
using plat::gdi::MakeColor;
using tracing_test::Square;
using tracing_test::TracingTest;

class TakeColourTool : public TracingTest {};

TEST_F(TakeColourTool, ModeNamesAreComparedWithoutCaseAndAnyOtherNameIsThePlainMode)
{
    const struct {
        const char* name;
        int32_t mode;
    } cases[] = {{"Plane", SToolTakeColBmp::Plain},     {"MOYENNE", SToolTakeColBmp::Average},
                 {"moyenne", SToolTakeColBmp::Average}, {"Coupe", SToolTakeColBmp::PhotoCut},
                 {"Tout", SToolTakeColBmp::Plain},      {"", SToolTakeColBmp::Plain}};
    for (const auto& c : cases) {
        tool().mode = SToolTakeColBmp::Nothing;
        tool().SetMode(c.name, 12.5);
        EXPECT_EQ(tool().mode, c.mode) << c.name;
        EXPECT_EQ(tool().tolerance, 12.5);
    }
}

TEST_F(TakeColourTool, EscapeAloneRaisesTheCancelFlag)
{
    tool().OnKeyUp(&view, nullptr, ToolKey::Return, 1, 0);
    EXPECT_EQ(tool().cancelFlag, 0);
    tool().OnKeyUp(&view, nullptr, ToolKey::Escape, 1, 0);
    EXPECT_EQ(tool().cancelFlag, 1);
}

// A red square of 10 x 10 pixels in a white picture of 30 x 30 pixels of 100 units each.
TEST_F(TakeColourTool, ClickedRegionBecomesAClosedPathBesideOrOverThePicture)
{
    const struct {
        const char* name;
        int32_t mode;
        int32_t vectorOn;
        int32_t shift; // where the path lies, from the picture's own place
    } cases[] = {
        {"plain colour, beside the picture", SToolTakeColBmp::Plain, 0, 3000},
        {"plain colour, over the picture", SToolTakeColBmp::Plain, 1, 0},
        {"tolerance, beside the picture", SToolTakeColBmp::Average, 0, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(30, 30, 24, Square(10, 10, 19, 19, Red, White));
        ToolOptions.vectorOn = c.vectorOn;
        tool().SetMode(c.mode == SToolTakeColBmp::Average ? "Moyenne" : "Plane", 30.0);
        const int32_t levels = doc.docUndoLevel;
        Click(ClientOfPixel(*picture, 12, 14));

        const std::vector<EPath*> paths = Paths();
        ASSERT_EQ(paths.size(), 1u);
        EPath& path = *paths[0];
        EXPECT_EQ(path.m_closed, 1);
        EXPECT_EQ(path.GetBrushColor(), Red);
        EXPECT_EQ(path.GetPenColor(), CurrentSettings().currentPenColour);
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        // The square covers x 2000..3000 and y 2000..3000 on the picture (rows count down
        // from its upper edge at y 4000); the outline follows pixel corners.
        const IRect r = path.GetBoundRect(false);
        EXPECT_NEAR(r.left, 2000 + c.shift, 150);
        EXPECT_NEAR(r.right, 3000 + c.shift, 150);
        EXPECT_NEAR(std::min(r.top, r.bottom), 2000, 150);
        EXPECT_NEAR(std::max(r.top, r.bottom), 3000, 150);
    }
}

TEST_F(TakeColourTool, ToleranceDecidesHowFarTheRegionReaches)
{
    // Two reds 20 apart, side by side: one region at tolerance 30, two at tolerance 10.
    const Color dark = MakeColor(200, 0, 0), light = MakeColor(220, 0, 0);
    EBitmap* picture = AddPicture(40, 30, 24, [&](int32_t x, int32_t y) {
        if (y < 8 || y > 21 || x < 6 || x > 33)
            return White;
        return x < 20 ? dark : light;
    });
    for (const auto& [tolerance, width] : {std::pair{30.0, 2800}, std::pair{10.0, 1400}}) {
        for (EPath* path : Paths())
            path->m_deleted = 1;
        tool().SetMode("Moyenne", tolerance);
        Click(ClientOfPixel(*picture, 8, 14));
        const std::vector<EPath*> paths = Paths();
        ASSERT_EQ(paths.size(), 1u) << tolerance;
        const IRect r = paths[0]->GetBoundRect(false);
        EXPECT_NEAR(r.right - r.left, width, 200) << tolerance;
    }
}

TEST_F(TakeColourTool, TheTopmostOfTwoOverlappingPicturesIsTraced)
{
    AddPicture(30, 30, 24, Square(0, 0, 29, 29, Blue, Blue));
    EBitmap* top = AddPicture(30, 30, 24, Square(10, 10, 19, 19, Red, White));
    Click(ClientOfPixel(*top, 15, 15));
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetBrushColor(), Red);
}

TEST_F(TakeColourTool, AClickBesideEveryPictureOrOnAGroupIsAnsweredAndAddsNothing)
{
    const std::string clickAPicture = "Appuyez sur une image pour effectuer cette opération.";
    EBitmap* picture = AddPicture(30, 30, 24, Square(10, 10, 19, 19, Red, White));
    {
        plat::ui::ScriptedResponder messages;
        Click(ClientOfPixel(*picture, 40, 15));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{clickAPicture});
    }
    // A group over the picture stops the search.
    Add(std::make_unique<KindProbe>(KindProbe::Picture, IRect{1000, 1000, 4000, 4000}));
    plat::ui::ScriptedResponder messages;
    Click(ClientOfPixel(*picture, 15, 15));
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_NE(messages.Texts()[0].find("dégrouper"), std::string::npos);
    EXPECT_EQ(messages.Texts()[1], clickAPicture);
    EXPECT_TRUE(Paths().empty());
}

TEST_F(TakeColourTool, ARunReachingTheRightEdgeStartsInTheLastColumn)
{
    // The red band reaches the right edge: its trace is the band, not the picture.
    EBitmap* picture = AddPicture(30, 30, 24, Square(12, 10, 29, 19, Red, White));
    Click(ClientOfPixel(*picture, 14, 15));
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    const IRect r = paths[0]->GetBoundRect(false);
    EXPECT_NEAR(r.left, 2200 + 3000, 150);
    EXPECT_NEAR(r.right, 4000 + 3000, 150);
}

class PhotoCut : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        tool().SetMode("Coupe", 0.0);
        plat::Profile::Application().DeleteSection("Preference");
    }
};

TEST_F(PhotoCut, TheBandsAreOneUndoStepWhetherOrNotPictureChangesAreUndone)
{
    EBitmap* picture = AddPicture(40, 40, 8, [](int32_t x, int32_t) {
        const auto level = static_cast<uint8_t>(x * 6);
        return MakeColor(level, level, level);
    });
    for (int32_t undo : {1, 0}) {
        EditSettings().bitmapUndoEnabled = undo;
        for (EPath* path : Paths())
            path->m_deleted = 1;
        const int32_t levels = doc.docUndoLevel;
        Click(ClientOfPixel(*picture, 20, 20));
        EXPECT_EQ(Paths().size(), 1u) << undo;
        EXPECT_EQ(doc.docUndoLevel, levels + 1) << undo;
    }
}

TEST_F(PhotoCut, TheSideOfTheConnectingEdgeComesFromTheProfile)
{
    EBitmap* picture = AddPicture(40, 40, 8, [](int32_t x, int32_t) {
        const auto level = static_cast<uint8_t>(x * 6);
        return MakeColor(level, level, level);
    });
    const IRect placed = picture->m_placementRect;
    // Default: the edge half an inch left of the picture; "SideCut" 0: right of it.
    for (const int32_t side : {-1, 0}) {
        if (side >= 0)
            plat::Profile::Application().WriteInt("Preference", "SideCut", side);
        for (EPath* path : Paths())
            path->m_deleted = 1;
        Click(ClientOfPixel(*picture, 20, 20));
        ASSERT_EQ(Paths().size(), 1u) << side;
        const IRect r = Paths()[0]->GetBoundRect(false);
        if (side < 0)
            EXPECT_NEAR(r.left, placed.left - 5000, 1);
        else
            EXPECT_NEAR(r.right, placed.right + 5000, 1);
    }
}

TEST_F(PhotoCut, AColourPictureIsRefused)
{
    EBitmap* picture = AddPicture(40, 40, 24, Square(10, 10, 19, 19, Red, White));
    plat::ui::ScriptedResponder messages;
    Click(ClientOfPixel(*picture, 20, 20));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Noir et Blanc"), std::string::npos);
    EXPECT_TRUE(Paths().empty());
}

} // namespace

namespace {

// The font finder's road: the tool asks before it vectorises a clicked picture, and a "No"
// leaves the page as it was; leaving the tool makes clicks direct again for the other roads.
TEST_F(TakeColourTool, WithoutTheDirectOptionAClickAsksFirst)
{
    EBitmap* picture = AddPicture(30, 30, 24, Square(10, 10, 19, 19, Red, White));
    tool().SetMode("Moyenne", 30.0);
    tool().vectorizeDirectly = false;
    plat::ui::ScriptedResponder answers({plat::ui::Answer::No, plat::ui::Answer::Yes});
    Click(ClientOfPixel(*picture, 12, 14));
    ASSERT_EQ(answers.Texts(), std::vector<std::string>{"Voulez-vous vectoriser cette image?"});
    EXPECT_EQ(answers.Requests()[0].buttons, plat::ui::Buttons::YesNo);
    EXPECT_TRUE(Paths().empty()) << "answered No";
    Click(ClientOfPixel(*picture, 12, 14));
    EXPECT_EQ(answers.Texts().size(), 2u);
    EXPECT_EQ(Paths().size(), 1u) << "answered Yes";

    tool().Deactivate(&view, nullptr);
    EXPECT_TRUE(tool().vectorizeDirectly);
    Click(ClientOfPixel(*picture, 12, 14));
    EXPECT_EQ(answers.Texts().size(), 2u) << "a direct click asks nothing";
}

} // namespace
