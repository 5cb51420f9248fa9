// The engraving commands: what the settings of the engraving dialog become in document units,
// what Cancel and an empty tool leave, and when the commands are offered.

#include "InchSquareFixture.h"
#include "support/ElementStates.h"
#include "cutting/window/Engraver.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using plat::ui::Dialog;

// Runs the engraving commands through the view with their dialog answered by a script, then reads
// the outcome from the document. A test first installs its answer, then calls view.Handle, and
// finally looks at the added contours, the element states or the undo level. The view, the
// document and the square come from the base fixture and are shared by these steps, so the
// selection must be set before the command runs.
constexpr int EngraveInside = 33116;
constexpr int EngraveOutside = 33117;

// The installed answer stays in force until the next call of Answer, so one call can serve several
// commands.
class EngraveCommands : public InchSquareTest {
protected:
    // Answers the engraving dialog: the style "None" and the values the test types, then OK
    // or Cancel.
    void Answer(std::function<void(Engraver&)> fill, bool accept = true)
    {
        // Captures fill by value because the runner is called later, from inside view.Handle. What
        // fill itself captures by reference must still be alive then.
        Dialog::SetModalRunner(Dialog::RunnerFor<Engraver>([fill, accept](Engraver& d) {
            // The dialog's initial values come first, then overlap and clean-up are switched off,
            // and fill runs last so that the values of the test win.
            d.OnInitDialog();
            d.CheckDlgButton(Engraver::IDC_OVERLAP, false);
            d.CheckDlgButton(Engraver::IDC_CLEAN_UP, false);
            fill(d);
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
    }
};

TEST_F(EngraveCommands, ToolSizeAndOverlapBecomeTheSpacingOfTheBoundary)
{
    struct Case {
        const char* name;
        int command;
        const char* tool;
        bool overlap;
        const char* percent;
        int32_t spacing; // document units between the square and its boundary contour
    };
    // One inch is 10000 units, so a tool of 0.1001 is 1001 units. Inside, 50 % of that is 500.5,
    // expected as 501; with the box unchecked the 50 is ignored. Outside, half of 1000 gives 500
    // whatever the box and the percentage say.
    const Case cases[] = {
        {"inside, the whole tool", EngraveInside, "0.1001", false, "50", 1001},
        {"inside, overlap 50 % of 1001 units leaves 501", EngraveInside, "0.1001", true, "50", 501},
        {"outside, half the tool", EngraveOutside, "0.1", false, "0", 500},
        {"outside, the overlap check box changes nothing", EngraveOutside, "0.1", true, "50", 500},
    };
    for (const Case& c : cases) {
        SelectOnlyTheSquare();
        Answer([&c](Engraver& d) {
            d.SetDlgItemText(Engraver::IDC_TOOL_SIZE, c.tool);
            d.CheckDlgButton(Engraver::IDC_OVERLAP, c.overlap);
            d.SetDlgItemText(Engraver::IDC_OVERLAP_PERCENT, c.percent);
            if (auto* styles = d.Item<QComboBox>(Engraver::IDC_FILL_STYLE))
                styles->setCurrentIndex(0);
        });
        view.Handle(c.command);
        const std::vector<IRect> added = Added();
        ASSERT_EQ(added.size(), 1u) << c.name << ": one boundary contour and nothing else";
        // Outside, the contour grows beyond the square, so the sign turns: a spacing of 500
        // expects left at -500 and right at 10500, where 1001 inside expects 1001 and 8999.
        const int32_t s = c.command == EngraveInside ? c.spacing : -c.spacing;
        EXPECT_NEAR(added[0].left, s, 30) << c.name;
        EXPECT_NEAR(added[0].right, 10000 - s, 30) << c.name;
    }
}

TEST_F(EngraveCommands, CancelAndAnEmptyToolWithTheOriginalPathsLeaveTheDrawingAlone)
{
    // This one cancelled answer serves both commands below.
    Answer([](Engraver& d) { d.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0.1"); }, false);
    view.Handle(EngraveInside);
    view.Handle(EngraveOutside);
    EXPECT_TRUE(Added().empty());

    // Accepted with OK this time, so it is the zero tool that leaves nothing to add.
    Answer([](Engraver& d) {
        d.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0");
        d.CheckDlgButton(Engraver::IDC_ORIGINAL_PATH, true);
    });
    view.Handle(EngraveInside);
    EXPECT_TRUE(Added().empty());
    EXPECT_TRUE(square->IsSelected());

    // With a tool, the square itself is hatched at half its size.
    Answer([](Engraver& d) {
        d.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0.2");
        d.CheckDlgButton(Engraver::IDC_ORIGINAL_PATH, true);
    });
    view.Handle(EngraveInside);
    ASSERT_EQ(Added().size(), 1u);
    // A tool of 0.2 inch is 2000 units, and half of it puts the left side at 1000.
    EXPECT_EQ(Added()[0].left, 1000);
}


// Each engraving, on a square, a ring and an ellipse selected with a square left out: undo of
// every level it opened gives the page back as it was, selection included, and redo the
// engraving, twice over.
TEST_F(EngraveCommands, UndoAndRedoOfAnEngravingGiveBackEveryElement)
{
    // The square alone, then the others added: a ring and an ellipse selected, a square apart.
    const auto fillPage = [this] {
        SelectOnlyTheSquare();
        const auto closed = [](std::vector<int32_t> kinds, PointList points) {
            auto path = std::make_unique<EPath>();
            path->SetPolyData(kinds, points);
            path->m_closed = 1;
            path->Recalc(0);
            return path;
        };
        // The second PathMoveTo starts the hole, whose points run the opposite way round to the
        // outer contour. Each contour repeats its first point at its end.
        doc.AddElement(closed({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, PathMoveTo, PathLineTo,
                               PathLineTo, PathLineTo, PathLineTo},
                              {{20000, 0}, {30000, 0}, {30000, 10000}, {20000, 10000}, {20000, 0}, {23000, 3000},
                               {23000, 7000}, {27000, 7000}, {27000, 3000}, {23000, 3000}}),
                       false);
        doc.elements.back()->Select(true);
        doc.AddElement(std::make_unique<EEllipse>(0, 30000, 12000, 20000), false);
        doc.elements.back()->Select(true);
        // Left unselected, so that the comparison of states also covers an element the engraving
        // was not asked to treat.
        doc.AddElement(closed({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo},
                              {{40000, 0}, {50000, 0}, {50000, 10000}, {40000, 10000}, {40000, 0}}),
                       false);
        // Select was called on the elements directly, so the document's record of the selected
        // kinds is brought up to date before the command runs.
        doc.RecomputeSelectionKinds(doc.elements);
    };
    struct Case {
        const char* name;
        int command;
        int style;
    };
    const Case cases[] = {
        {"inside, contours alone", EngraveInside, 0},
        {"inside, in lines", EngraveInside, 2},
        {"inside, linked lines", EngraveInside, 1},
        {"outside, in lines", EngraveOutside, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillPage();
        Answer([&c](Engraver& d) {
            d.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0.05");
            if (auto* styles = d.Item<QComboBox>(Engraver::IDC_FILL_STYLE))
                styles->setCurrentIndex(c.style);
        });
        // Taken with the default argument, as is the undone list below, while the lists after
        // engraving and after redo both pass false. Each comparison is thus between lists gathered
        // the same way.
        const std::vector<ElementState> before = ElementStates(doc);
        const int32_t level = doc.docUndoLevel;
        view.Handle(c.command);
        // Without a new level the undo and redo loops below would run zero times and prove nothing
        // about them.
        ASSERT_GT(doc.docUndoLevel, level);
        const std::vector<ElementState> after = ElementStates(doc, false);
        ASSERT_GT(after.size(), before.size()) << "the engraving adds its paths";
        // An engraving may open more than one undo level, so the number is measured and the loops
        // step through exactly that many.
        const int32_t opened = doc.docUndoLevel - level;
        // The second round undoes what was redone, which shows that redo leaves the history
        // usable.
        for (int round = 0; round < 2; ++round) {
            for (int32_t k = 0; k < opened; ++k)
                doc.Undo(&view, nullptr);
            std::vector<ElementState> undone = ElementStates(doc);
            // What the engraving added stays, deleted, for redo.
            undone.resize(before.size());
            // Cutting the list to its old length works because the added elements stand after the
            // earlier ones.
            EXPECT_TRUE(undone == before) << "undo, round " << round;
            for (int32_t k = 0; k < opened; ++k)
                doc.Redo(&view, nullptr);
            EXPECT_TRUE(ElementStates(doc, false) == after) << "redo, round " << round;
        }
        // The last round ended with a redo, so the engraving is taken back once more before the
        // next case fills the page.
        for (int32_t k = 0; k < opened; ++k)
            doc.Undo(&view, nullptr);
    }
}

TEST_F(EngraveCommands, CommandsWaitForASelection)
{
    // Asks the view as a menu would: a fresh CommandUI carries the command's number in, and Update
    // leaves its verdict in enabled.
    const auto enabled = [this](int id) {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.enabled;
    };
    EXPECT_TRUE(enabled(EngraveInside));
    EXPECT_TRUE(enabled(EngraveOutside));
    doc.DeselectAllElements();
    // The kinds are recomputed after deselecting, so that the commands are judged on the empty
    // selection.
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(enabled(EngraveInside));
    EXPECT_FALSE(enabled(EngraveOutside));
}

} // namespace
