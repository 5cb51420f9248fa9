// The view's commands that copy the selection or work on its circles through a parameter
// dialog: what they make, what one undo takes back, and what they remember.

#include "elements/ECircle.h"
#include "geometry/GeoMath.h"
#include "geometry/SBezGen.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "tools/CBezConfig.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/CMultiplyDlg.h"
#include "tools/CurrentTool.h"
#include "tools/SCirConcDlg.h"
#include "tools/SToolPathToCircle.h"
#include "tools/ToolList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::ui::Dialog;

// The display unit is inches: 0.1 typed is 1000 document units.
class CopyCommands : public ViewDocumentTest {
protected:
    // The unit and five known preference values are set before each test, so a count or spacing
    // remembered by one test cannot become the starting value of the next.
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        plat::Profile& profile = plat::Profile::Application();
        for (const auto& [key, value] : Defaults)
            profile.WriteInt("Preference", key, value);
    }
    void TearDown() override
    {
        // The runner is static and holds the test's lambdas, so it is cleared before the fixture
        // goes away.
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // Answers the dialog of class D: fills it, then OK or Annuler.
    template <class D> void Answer(std::function<void(D&)> fill, bool accept = true)
    {
        // OnInitDialog runs before fill, so fill can read the starting texts and what it types is
        // not overwritten by them. The button click then decides the result that the command
        // receives.
        Dialog::SetModalRunner(Dialog::RunnerFor<D>([fill, accept](D& d) {
            d.OnInitDialog();
            fill(d);
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
    }

    // Deleted elements stay in doc.elements with m_deleted set, so counting the container would be
    // wrong. The result keeps document order, which lets tests index the copies after the original
    // at position 0.
    std::vector<SElem*> Live()
    {
        std::vector<SElem*> live;
        for (auto& element : doc.elements)
            if (element->m_deleted == 0)
                live.push_back(element.get());
        return live;
    }

    // The selection: one square, 1000 units wide, its corner at (1000, 1000).
    void SelectSquare()
    {
        // Select changes only the element, so the document's view of what is selected is
        // recomputed afterwards, before a command relies on it.
        Add(MakeRect(1000, 1000, 2000, 2000))->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    int32_t Remembered(const char* key)
    {
        // The fallback -99 matches none of the expected values, so a key that was never written
        // fails the comparison.
        return plat::Profile::Application().GetInt("Preference", key, -99);
    }

    // Lengths are in document units: 2500 shows as 0.25 inch and 100000 is 10 inches. SetUp writes
    // this table, and the cancel test compares against it again.
    static constexpr std::pair<const char*, int32_t> Defaults[] = {
        {"NBCp", 1}, {"SVCp", 2500}, {"SHCp", 2500}, {"ACp", 10}, {"RCp", 100000}};
    // As a member it is constructed before SetUp changes the unit and destroyed after TearDown.
    ScopedGeometrySettings geometry_;
};

TEST_F(CopyCommands, CopiesInARowKeepTheirSpacingAndAreRemembered)
{
    SelectSquare();
    Answer<CMultiplyDlg>([](CMultiplyDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(CMultiplyDlg::IDC_SPACING_X), "0.25");
        d.SetDlgItemText(CMultiplyDlg::IDC_COUNT, "3");
        d.SetDlgItemText(CMultiplyDlg::IDC_SPACING_X, "0.1");
        d.ClickButton(CMultiplyDlg::IDC_RIGHT);
    });
    view.Handle(33041);

    const std::vector<SElem*> live = Live();
    // The original counts too: one square plus three copies.
    ASSERT_EQ(live.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        const IRect bounds = live[static_cast<std::size_t>(i)]->GetBoundRect(false);
        // The step is the square's width plus the typed gap, 1000 + 1000 = 2000, so the copies'
        // left edges lie at 3000, 5000 and 7000.
        EXPECT_EQ(bounds.left, 1000 + 2000 * i) << i;
        // Taking the smaller of top and bottom keeps the check independent of which way the
        // rectangle's y axis runs.
        EXPECT_EQ(std::min(bounds.top, bounds.bottom), 1000) << i;
    }
    EXPECT_EQ(Remembered("NBCp"), 3);
    EXPECT_EQ(Remembered("SHCp"), 1000);
    // The vertical spacing and the angle were not typed, so they keep the values from SetUp.
    EXPECT_EQ(Remembered("SVCp"), 2500);
    EXPECT_EQ(Remembered("ACp"), 10);
}

TEST_F(CopyCommands, CircularCopiesTurnAboutAPointTheRadiusLeftOfTheSelection)
{
    SelectSquare();
    Answer<CMultiplyDlg>([](CMultiplyDlg& d) {
        d.SetDlgItemText(CMultiplyDlg::IDC_COUNT, "2");
        d.ClickButton(CMultiplyDlg::IDC_CIRCULAR);
        d.SetDlgItemText(CMultiplyDlg::IDC_ANGLE, "90");
        d.SetDlgItemText(CMultiplyDlg::IDC_RADIUS, "0.5");
    });
    view.Handle(33041);

    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    // The square's centre is (1500, 1500) and the radius 0.5 inch is 5000 units, which puts the
    // centre of rotation at (-3500, 1500).
    const double centreX = 1500 - 5000, centreY = 1500;
    for (std::size_t i = 1; i < live.size(); ++i) {
        const IRect bounds = live[i]->GetBoundRect(false);
        const double x = (bounds.left + bounds.right) / 2.0, y = (bounds.top + bounds.bottom) / 2.0;
        // Distances are measured between centres, because the bounding box of a turned copy may
        // have other edges. Two units are allowed for rounding.
        EXPECT_NEAR(std::hypot(x - centreX, y - centreY), 5000.0, 2.0) << i;
    }
    // Half a turn for the second copy: straight across the centre.
    const IRect last = live[2]->GetBoundRect(false);
    // Two steps of 90 degrees make 180, so this centre is expected at -3500 - 5000 = -8500.
    EXPECT_NEAR((last.left + last.right) / 2.0, centreX - 5000.0, 2.0);
    // A whole number of degrees comes back whole.
    EXPECT_EQ(Remembered("ACp"), 90);
    EXPECT_EQ(Remembered("RCp"), 5000);
}

TEST_F(CopyCommands, CancelledCopiesChangeNeitherTheDrawingNorWhatIsRemembered)
{
    SelectSquare();
    // The count is typed before Annuler is pressed, so the test shows that edited fields are
    // dropped, not merely that untouched ones stay the same.
    Answer<CMultiplyDlg>([](CMultiplyDlg& d) { d.SetDlgItemText(CMultiplyDlg::IDC_COUNT, "5"); }, false);
    view.Handle(33041);
    EXPECT_EQ(Live().size(), 1u);
    for (const auto& [key, value] : Defaults)
        EXPECT_EQ(Remembered(key), value) << key;
}

class CircleCopyCommands : public CopyCommands {
protected:
    void SetUp() override
    {
        CopyCommands::SetUp();
        // This box gives a circle of radius 2000 centred on (4000, 4000), already selected when
        // each test begins.
        circle = Add(std::make_unique<ECircle>(2000, 2000, 6000, 6000));
        circle->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }
    ECircle* circle = nullptr;
};

TEST_F(CircleCopyCommands, ConcentricCirclesGrowOutwardInOneUndoLevel)
{
    Answer<SCirConcDlg>([](SCirConcDlg& d) {
        d.SetDlgItemText(SCirConcDlg::IDC_THICKNESS, "0.1");
        d.SetDlgItemText(SCirConcDlg::IDC_COUNT, "2");
    });
    view.Handle(33115);

    std::vector<int32_t> radii;
    for (SElem* element : Live()) {
        const IRect bounds = element->GetBoundRect(false);
        radii.push_back((bounds.right - bounds.left) / 2);
    }
    // Sorting frees the check from the order in which the circles were added. A thickness of 0.1
    // inch adds 1000 to the radius each time: 2000, 3000, 4000.
    std::sort(radii.begin(), radii.end());
    EXPECT_EQ(radii, (std::vector<int32_t>{2000, 3000, 4000}));

    doc.Undo(&view, nullptr);
    ASSERT_EQ(Live().size(), 1u);
    // Comparing pointers shows that the original object itself survives, not an equal copy.
    EXPECT_EQ(Live()[0], circle);
}

TEST_F(CircleCopyCommands, BrokenCirclesAreUndoneInOneStep)
{
    ECircle* second = Add(std::make_unique<ECircle>(7000, 7000, 9000, 9000));
    second->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    Answer<CDlgBreakCercle>([](CDlgBreakCercle& d) {
        d.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, "4");
        d.SetDlgItemText(CDlgBreakCercle::IDC_SPACING, "0.1");
    });
    view.Handle(33281);

    const std::vector<SElem*> pieces = Live();
    // Two circles broken into four pieces each give eight paths, and neither circle remains live.
    ASSERT_EQ(pieces.size(), 8u);
    for (SElem* piece : pieces)
        EXPECT_TRUE(piece->IsPath());

    doc.Undo(&view, nullptr);
    // A single undo must bring back both circles, as the same objects and in the same order.
    EXPECT_EQ(Live(), (std::vector<SElem*>{circle, second}));
}

TEST_F(CircleCopyCommands, ACircleTooSmallForItsGapsStaysAsItWas)
{
    // The circumference is about 12566 units, while ten gaps of 2 inches would need 200000, so no
    // arc could be left between them.
    const IRect before = circle->GetBoundRect(false);
    Answer<CDlgBreakCercle>([](CDlgBreakCercle& d) {
        d.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, "10");
        d.SetDlgItemText(CDlgBreakCercle::IDC_SPACING, "2");
    });
    view.Handle(33281);
    ASSERT_EQ(Live(), (std::vector<SElem*>{circle}));
    EXPECT_EQ(circle->GetBoundRect(false), before);
}

TEST_F(CircleCopyCommands, CommandsWaitForWhatTheyWorkOn)
{
    // Each query uses a fresh CommandUI, so the state reported for one command cannot carry over
    // to the next.
    const auto enabled = [this](int id) {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.enabled;
    };
    EXPECT_TRUE(enabled(33115));
    EXPECT_TRUE(enabled(33041));
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(enabled(33115));
    EXPECT_FALSE(enabled(33041));
    // Unlike the two commands above, this one stays available with nothing selected.
    EXPECT_TRUE(enabled(33281));
    // The text tool is made current before this command's state is asked for.
    CurrentToolId = TextToolId;
    EXPECT_TRUE(enabled(33079));
}

TEST_F(CopyCommands, BezierSettingsAreWrittenBackOnOkOnly)
{
    const double savedTolerance = CurrentGeometrySettings().FitTolerance;
    const int savedIterations = CurrentGeometrySettings().FitIterations;
    // Annuler has to come first: after an OK the settings would already be 40 and 3, and the saved
    // values would no longer be the right comparison.
    for (bool accept : {false, true}) {
        Answer<CBezConfig>(
            [](CBezConfig& d) {
                d.SetDlgItemText(CBezConfig::IDC_RESOLUTION, "40");
                d.SetDlgItemText(CBezConfig::IDC_ITERATIONS, "3");
            },
            accept);
        view.Handle(33189);
        EXPECT_DOUBLE_EQ(CurrentGeometrySettings().FitTolerance, accept ? 40.0 : savedTolerance);
        EXPECT_EQ(CurrentGeometrySettings().FitIterations, accept ? 3 : savedIterations);
    }
}

TEST_F(CopyCommands, PathToCircleCommandChoosesTheToolInItsFirstMode)
{
    auto* tool = ToolList::FindAs<SToolPathToCircle>(34);
    ASSERT_NE(tool, nullptr);
    // The tool is put in another mode beforehand, so finding PathToCircle afterwards proves that
    // the command set it.
    tool->SetMode(SToolPathToCircle::ThreePoints);
    view.Handle(33171);
    EXPECT_EQ(CurrentToolId, 34);
    EXPECT_EQ(tool->GetMode(), SToolPathToCircle::PathToCircle);
    EXPECT_TRUE(tool->Points().empty());
    plat::ui::CommandUI ui;
    ui.id = 33171;
    view.Update(ui);
    // The command shows as checked once its tool is the current one.
    EXPECT_EQ(ui.checked, 1);
}

} // namespace
