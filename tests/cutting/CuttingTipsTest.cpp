// The cutting tips: shown by themselves the first three times the panel opens, never again
// once the check box was clicked.

#include "cutting/window/ZelkoraTips.h"
#include "platform/settings/Profile.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::ui::Dialog;

int Counter()
{
    return plat::Profile::Application().GetInt("PREFERENCE", "ZelkoraTips", -1);
}

class CuttingTips : public ::testing::Test {
protected:
    void SetUp() override { plat::Profile::Application().DeleteKey("PREFERENCE", "ZelkoraTips"); }
    void TearDown() override { Dialog::SetModalRunner(nullptr); }

    // Every showing is counted; `act` may click in the dialog before OK.
    void Answer(std::function<void(ZelkoraTips&)> act = {})
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<ZelkoraTips>([this, act](ZelkoraTips& tips) {
            ++shown;
            tips.OnInitDialog();
            if (act)
                act(tips);
            tips.ClickButton(Dialog::IDOK);
            return tips.GetResult();
        }));
    }
    int shown = 0;
};

TEST_F(CuttingTips, TheFirstThreeOpeningsShowTheTips)
{
    Answer();
    for (int opening = 0; opening < 5; ++opening)
        ZelkoraTips::ShowOnPanelOpening(nullptr);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Counter(), 3);
}

TEST_F(CuttingTips, TheCheckBoxEndsTheAutomaticShowing)
{
    Answer([](ZelkoraTips& tips) {
        auto* box = tips.Item<QCheckBox>(ZelkoraTips::IDC_SHOW_TIPS);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        box->click();
        // The box is not read back: a second click writes 3 again.
        plat::Profile::Application().WriteInt("PREFERENCE", "ZelkoraTips", 1);
        box->click();
    });
    ZelkoraTips::ShowOnPanelOpening(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Counter(), 3) << "the click is not undone by the count of this showing";
    ZelkoraTips::ShowOnPanelOpening(nullptr);
    EXPECT_EQ(shown, 1);
}

TEST_F(CuttingTips, OnDemandTheCounterIsLeftAloneUnlessTheBoxIsClicked)
{
    plat::Profile::Application().WriteInt("PREFERENCE", "ZelkoraTips", 1);
    Answer();
    ZelkoraTips onDemand;
    EXPECT_EQ(onDemand.DoModal(), Dialog::IDOK);
    EXPECT_EQ(Counter(), 1);

    Answer([](ZelkoraTips& tips) { tips.Item<QCheckBox>(ZelkoraTips::IDC_SHOW_TIPS)->click(); });
    ZelkoraTips clicked;
    clicked.DoModal();
    EXPECT_EQ(Counter(), 3);
    ZelkoraTips::ShowOnPanelOpening(nullptr);
    EXPECT_EQ(shown, 2) << "the panel no longer shows them by itself";
}

} // namespace
