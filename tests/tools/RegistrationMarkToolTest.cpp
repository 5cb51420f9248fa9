// The registration-mark tool through the view: one mark per click, five around the selection
// for S and for a double click, the figure chosen by Tab or the dialog and kept in the profile.

#include "ToolTestSupport.h"

#include "cutting/CRegistre.h"
#include "dialogs/CDlgRegistre.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/settings/Profile.h"
#include "tools/SToolRegistre.h"
#include "tools/ToolList.h"

#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int32_t MarkToolId = 54;

class MarkTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolRegistre>(MarkToolId);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(tool, nullptr);
        // The tool comes from the tool list and is not built here, so it is put on a known figure
        // instead of relying on the one it holds.
        tool->SetMarkType(1);
        Choose(MarkToolId);
    }

    // The centres of the live marks, in list order.
    std::vector<IPoint> MarkCentres()
    {
        std::vector<IPoint> centres;
        // Other elements, such as the rectangle the marks surround, are passed over, so the result
        // can be compared directly with the expected marks.
        for (SElem* element : Live())
            if (element->IsRegistre()) {
                const IRect b = element->GetBoundRect(false);
                centres.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
            }
        return centres;
    }
    void Key(uint32_t key) { view.OnKeyDown(key, 1, 0); }
    void DoubleClick(IPoint at)
    {
        // The first press and release are a complete click and place a mark of their own before
        // the double click is reported. The tool has to deal with that mark.
        view.OnLButtonDown(MouseFlag::LButton, at);
        view.OnLButtonUp(0, at);
        view.OnLButtonDblClk(MouseFlag::LButton, at);
        view.OnLButtonUp(0, at);
    }

    SToolRegistre* tool = nullptr;
};

// The corners of a 20000 by 10000 rectangle at the origin, then its middle. The order counts,
// because the lists are compared element by element.
const std::vector<IPoint> FiveAroundTwoByOne = {
    {0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}, {10000, 5000}};

} // namespace

TEST_F(MarkTool, ClickPlacesOneMarkCentredOnTheRelease)
{
    Click(At({10000, 10000}));
    ASSERT_EQ(MarkCentres().size(), 1u);
    // A mark is 5000 units wide and high, so it reaches 2500 to each side of the release point.
    EXPECT_EQ(Live().back()->GetBoundRect(false), (IRect{7500, 7500, 12500, 12500}));
    EXPECT_TRUE(Live().back()->IsSelected());
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(MarkCentres().empty());
}

TEST_F(MarkTool, DragLandsTheMarkWhereTheButtonIsReleased)
{
    Drag(At({1000, 1000}), At({6000, 4000}));
    EXPECT_EQ(MarkCentres(), (std::vector<IPoint>{{6000, 4000}}));
}

TEST_F(MarkTool, KeySPlacesFiveMarksInOneUndoLevel)
{
    AddRectangle(0, 0, 20000, 10000, true);
    // 83 is the key code of S.
    Key(83);
    EXPECT_EQ(MarkCentres(), FiveAroundTwoByOne);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(MarkCentres().empty());
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(MarkTool, NothingSelectedNothingPlacedByS)
{
    AddRectangle(0, 0, 20000, 10000, false);
    Key(83);
    EXPECT_TRUE(MarkCentres().empty());
}

TEST_F(MarkTool, DoubleClickPlacesTheFiveMarksOnly)
{
    AddRectangle(0, 0, 20000, 10000, true);
    // The click is far from the rectangle. A placed mark is selected, so if the first one were
    // still counted, the bounds would stretch to 52500 by 32500 and the five would be misplaced.
    DoubleClick(At({50000, 30000}));
    // The first click's mark neither stays nor widens the bounds of the five.
    EXPECT_EQ(MarkCentres(), FiveAroundTwoByOne);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(MarkCentres().empty());
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(MarkTool, DoubleClickWithNothingSelectedKeepsOneMark)
{
    DoubleClick(At({50000, 30000}));
    // Without a selection there is nothing to surround: the first click's mark stays, and the
    // double click adds no second one at the same spot.
    EXPECT_EQ(MarkCentres(), (std::vector<IPoint>{{50000, 30000}}));
}

TEST_F(MarkTool, TabCyclesTheFigureAndKeepsItInTheProfile)
{
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        Key(ToolKey::Tab);
        seen.push_back(tool->GetMarkType());
    }
    // Starting from figure 1, five presses go through all the figures and wrap from 5 back to 1.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5, 1}));
    EXPECT_EQ(plat::Profile::Application().GetInt("Cut", "Reg", 0), 1);
    Key(ToolKey::Tab);
    Key(ToolKey::Tab);
    EXPECT_EQ(plat::Profile::Application().GetInt("Cut", "Reg", 0), 3);
    // The next mark has the hexagon's twelve points.
    Click(At({10000, 10000}));
    EXPECT_EQ(dynamic_cast<CRegistre&>(*Live().back()).m_outlinePoints.size(), 12u);
}

TEST_F(MarkTool, StoredTypeAboveFiveBecomesOne)
{
    const struct {
        // Only values above the range are replaced; 0 is kept as given.
        int32_t given, kept;
    } cases[] = {{6, 1}, {99, 1}, {5, 5}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        tool->SetMarkType(c.given);
        EXPECT_EQ(tool->GetMarkType(), c.kept) << c.given;
    }
}

TEST_F(MarkTool, RightButtonChoosesTheFigureInTheDialog)
{
    tool->SetMarkType(2);
    int shown = -1;
    auto previous =
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgRegistre>([&](CDlgRegistre& d) {
            d.OnInitDialog();
            const int ids[] = {CDlgRegistre::IDC_SHAPE1, CDlgRegistre::IDC_SHAPE2, CDlgRegistre::IDC_SHAPE3,
                               CDlgRegistre::IDC_SHAPE4, CDlgRegistre::IDC_SHAPE5};
            // The ids are listed in figure order, so the checked button's index plus one is the
            // figure the dialog shows. It stays -1 if none is checked.
            for (int i = 0; i < 5; ++i)
                if (d.Item<QRadioButton>(ids[i])->isChecked())
                    shown = i + 1;
            d.Item<QRadioButton>(CDlgRegistre::IDC_SHAPE4)->setChecked(true);
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    view.OnRButtonDown(MouseFlag::RButton, At({0, 0}));
    // The runner refers to the local `shown`, so the previous one is put back before the test
    // ends.
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(tool->GetMarkType(), 4);
    EXPECT_EQ(plat::Profile::Application().GetInt("Cut", "Reg", 0), 4);
}

TEST_F(MarkTool, FeedbackSquareFollowsThePointerAndIsErased)
{
    plat::gdi::RecordingDC dc;
    const IPoint press = At({2000, 2000}), moved = At({4000, 3000});
    // The handlers are called directly, not through the view, so that the drawing goes to the
    // recording context.
    tool->OnLButtonDown(&view, &dc, MouseFlag::LButton, press.x, press.y);
    tool->OnMouseMove(&view, &dc, MouseFlag::LButton, moved.x, moved.y);
    tool->OnLButtonUp(&view, &dc, 0, moved.x, moved.y);
    const auto squares = dc.CallsNamed("Rectangle");
    // Drawn at the press; erased and drawn at the move; erased at the release.
    ASSERT_EQ(squares.size(), 4u);
    // Erasing repeats the very same rectangle, so the calls must match in pairs: the first with
    // the second, the third with the fourth. Any difference would leave traces on the screen.
    EXPECT_EQ(squares[0].arguments, squares[1].arguments);
    EXPECT_NE(squares[1].arguments, squares[2].arguments);
    EXPECT_EQ(squares[2].arguments, squares[3].arguments);
    // The square is 2500 units to each side of (4000, 3000), the same size as the placed mark. Top
    // and bottom are sorted below because y can run the other way in client coordinates.
    const IRect half = view.DocRectToClient({1500, 500, 6500, 5500});
    EXPECT_EQ(squares[3].arguments,
              std::to_string(half.left) + "," + std::to_string(std::min(half.top, half.bottom)) + "," +
                  std::to_string(half.right) + "," + std::to_string(std::max(half.top, half.bottom)));
    EXPECT_EQ(MarkCentres(), (std::vector<IPoint>{{4000, 3000}}));
}
