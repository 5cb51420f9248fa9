// The values the cutting panel works out before it talks to the cutter.

#include "cutting/CutActionSteps.h"
#include "cutting/ZelkoraUsb.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelJobs, FlagsAndAdvancesFollowTheSelection)
{
    struct Case {
        std::vector<int32_t> panels;
        std::vector<int32_t> nextPanel;
        std::vector<int32_t> advance;
    };
    const Case cases[] = {
        // 102 is followed by 201, which is not the panel to its right.
        {{101, 102, 201}, {1, 0, 0}, {1, 1, 7}},
        {{101, 102, 103}, {1, 1, 0}, {1, 1, 7}},
        {{102, 101}, {0, 0}, {1, 7}},
        {{301}, {0}, {7}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.panels));
        const std::vector<PanelJob> jobs = PlanPanelJobs(c.panels, 7);
        ASSERT_EQ(jobs.size(), c.panels.size());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            EXPECT_EQ(jobs[i].panelNumber, c.panels[i]);
            EXPECT_EQ(jobs[i].nextPanel, c.nextPanel[i]) << i;
            EXPECT_EQ(jobs[i].advance, c.advance[i]) << i;
        }
    }
}

TEST(PanelJobs, ElevenSelectedPanelsGiveElevenJobsTheLastTakingTheUsersAdvance)
{
    // A panel beyond the tenth holds part of the drawing too: none is left uncut.
    std::vector<int32_t> panels;
    for (int32_t i = 0; i < 11; ++i)
        panels.push_back(101 + i);
    const std::vector<PanelJob> jobs = PlanPanelJobs(panels, 0);
    ASSERT_EQ(jobs.size(), 11u);
    EXPECT_EQ(jobs.back().panelNumber, 111);
    EXPECT_EQ(jobs.back().nextPanel, 0);
    EXPECT_EQ(jobs.back().advance, 0);
    EXPECT_EQ(jobs[9].nextPanel, 1);
    EXPECT_EQ(jobs[9].advance, 1);
}

TEST(PanelJobs, RowsAfterTheFirstMoveUpByOneOverlapPerRow)
{
    const struct {
        int32_t panel;
        double overlap;
        int32_t shift;
    } cases[] = {{101, 0.25, 0},    {199, 0.25, 0}, {201, 0.25, 2500},
                 {305, 0.25, 5000}, {201, 0.0, 0},  {201, 0.33333, 3333}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelRowShift(c.panel, c.overlap), c.shift) << c.panel << " " << c.overlap;
}

TEST(DeviceCommands, JogArrowsMoveHalfAStepEachWay)
{
    const struct {
        bool vertical;
        int code;
        const char* command;
    } cases[] = {
        {true, 0, ";:H A L0 ECN U V10 U0,500 U F @ "},
        {true, 2, ";:H A L0 ECN U V10 U0,500 U F @ "},
        {true, 1, ";:H A L0 ECN U V10 U0,-500 U F @ "},
        {true, 3, ";:H A L0 ECN U V10 U0,-500 U F @ "},
        {false, 0, ";:H A L0 ECN U V10 U500,0 U F @ "},
        {false, 1, ";:H A L0 ECN U V10 U-500,0 U F @ "},
        {false, 2, ""},
        {true, 8, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JogCommand(c.vertical, c.code), c.command) << c.vertical << " " << c.code;
}

TEST(DeviceCommands, MarkDistancesGoInFortiethsOfAMillimetreTruncated)
{
    EXPECT_EQ(MarkDistanceCommand(100000, 50000), "\x1b.D1;10160;5080:");
    EXPECT_EQ(MarkDistanceCommand(78740, 39370), "\x1b.D1;7999;3999:");
    EXPECT_EQ(MarkDistanceCommand(0, 0), "\x1b.D1;0;0:");
}

TEST(DeviceCommands, ZelkoraPressureIsHeldInRangeAndScaled)
{
    const struct {
        double field;
        int32_t pressure;
        int32_t device;
    } cases[] = {{0, 1, 33}, {-5, 1, 33}, {1, 1, 33}, {60.9, 60, 40}, {1999.5, 1999, 255}, {2500, 2000, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampZelkoraPressure(c.field), c.pressure) << c.field;
        EXPECT_EQ(ZelkoraPressureValue(c.field), c.device) << c.field;
    }
    // A report of 40 shows 60, which goes back to the device as 40.
    EXPECT_EQ(PressureFromZelkora(40), 60);
    EXPECT_EQ(ZelkoraPressureValue(double(PressureFromZelkora(40))), 40);
}

} // namespace
