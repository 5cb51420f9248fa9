// The pie-chart command: the chart replaces each selected circle in one undo level, or stands
// beside the drawing in a circle of its own that never enters the page.

#include "support/ViewDocumentFixtures.h"
#include "elements/ECircle.h"
#include "platform/ui/Dialog.h"
#include "tools/CDlgMakeTarte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using plat::ui::Dialog;

// Runs the pie-chart command on a document with the dialog answered by the test. A test places its
// circles, calls Answer, then handles the command, and judges the result by the elements that are
// still live.
class PieChartCommand : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }
    // The dialog gets these values and is accepted, or cancelled.
    void Answer(std::vector<const char*> typed, bool accept = true)
    {
        // The values are copied into the runner, which is called later; the pointers themselves
        // must stay valid until then, as string literals do.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgMakeTarte>([typed, accept](CDlgMakeTarte& d) {
            d.OnInitDialog();
            // Wedges only: no value labels beside them.
            d.CheckDlgButton(CDlgMakeTarte::IDC_INCLUDE_VALUES, false);
            // Each value is typed and added by its own click, so {"1", "3"} enters two values.
            for (const char* value : typed) {
                d.SetDlgItemText(CDlgMakeTarte::IDC_VALUE, value);
                d.ClickButton(CDlgMakeTarte::IDC_ADD);
            }
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            // The result is the one the clicked button left in the dialog, so its own handling of
            // OK and Cancel is what counts.
            return d.GetResult();
        }));
    }
    // Deleted elements stay in doc.elements with m_deleted set, so the list's size alone does not
    // tell what is on the page. The pointers returned are still owned by the document.
    std::vector<SElem*> Live()
    {
        std::vector<SElem*> live;
        for (auto& element : doc.elements)
            if (element->m_deleted == 0)
                live.push_back(element.get());
        return live;
    }
    bool HasCircle()
    {
        const std::vector<SElem*> live = Live();
        return std::any_of(live.begin(), live.end(), [](SElem* e) { return e->IsCircle(); });
    }
    ECircle* SelectedCircle()
    {
        ECircle* circle = Add(std::make_unique<ECircle>(0, 0, 20000, 20000), true);
        circle->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return circle;
    }
};

} // namespace

TEST_F(PieChartCommand, TheChartReplacesTheSelectedCircleAndOneUndoBringsItBack)
{
    ECircle* circle = SelectedCircle();
    Answer({"1", "3"});
    view.Handle(33282);
    EXPECT_FALSE(HasCircle());
    EXPECT_GE(Live().size(), 2u);
    // The replaced circle can still be read because it is only marked as deleted.
    EXPECT_NE(circle->m_deleted, 0);

    doc.Undo(&view, nullptr);
    // Compares pointers: the undo must bring back the same circle object and leave no wedge live.
    EXPECT_EQ(Live(), std::vector<SElem*>{circle});
}

TEST_F(PieChartCommand, WithoutASelectedCircleTheChartStandsTwoInchesRightOfTheDrawing)
{
    Add(std::make_unique<ECircle>(0, 0, 10000, 10000))->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    // Marks where the chart's elements start in the list.
    const std::size_t before = doc.elements.size();
    Answer({"2", "2"});
    view.Handle(33282);
    const std::vector<SElem*> live = Live();
    ASSERT_GT(live.size(), 1u);
    // The one circle is the drawing's own; the chart's must not be left on the page.
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](SElem* e) { return e->IsCircle(); }), 1);
    IRect chart{};
    bool first = true;
    for (auto it = std::next(doc.elements.begin(), static_cast<long>(before)); it != doc.elements.end();
         ++it) {
        const IRect b = (*it)->GetBoundRect(false);
        // The first element starts the union; starting from the empty rectangle would pull in the
        // origin.
        chart = first ? b
                      : IRect{std::min(chart.left, b.left), std::min(chart.top, b.top),
                              std::max(chart.right, b.right), std::max(chart.bottom, b.bottom)};
        first = false;
    }
    // The wedges' arcs are measured on their samples: a few units inside the square.
    const IRect square{30000, 10000, 50000, 30000};
    // The drawing ends at 10000, and two inches further is 10000 + 2 x 10000 = 30000.
    EXPECT_NEAR(chart.left, square.left, 10);
    EXPECT_NEAR(chart.top, square.top, 10);
    EXPECT_NEAR(chart.right, square.right, 10);
    EXPECT_NEAR(chart.bottom, square.bottom, 10);
}

TEST_F(PieChartCommand, CancelOrNoValuesLeaveTheCircle)
{
    ECircle* circle = SelectedCircle();
    Answer({"1"}, false);
    view.Handle(33282);
    // The second run accepts the dialog without any value, which must change nothing either.
    Answer({});
    view.Handle(33282);
    EXPECT_EQ(Live(), std::vector<SElem*>{circle});
    plat::ui::CommandUI ui;
    ui.id = 33282;
    view.Update(ui);
    EXPECT_TRUE(ui.enabled);
}
