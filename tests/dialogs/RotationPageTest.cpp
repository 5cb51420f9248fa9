// The "Rotation 3D" command and its page: the selection hidden behind its outline, the page's
// window beside the effect sheet turning it, OK keeping the turned outlines as one undo level and
// leaving the window bringing the elements back.

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/ui/CommandRouter.h"
#include "tools/CurrentTool.h"
#include "tools/SToolRotation3d.h"
#include "tools/ToolList.h"
#include "view/TwoRectangles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <cstdint>
#include <numbers>

namespace {

// The tests send this id to the view, as a menu would, and ask State whether it is enabled.
constexpr int Rotation3dCommand = 33343;

// Gives each test two rectangles, a main frame and the rotation tool. A test selects, sends the
// command to the view, and then works the page as a user would, by moving sliders, pressing OK or
// leaving the window. The result is read from the document's elements and from the tool, which
// both outlive the window.
class RotationPage : public TwoRectangles {
protected:
    // The base class comes first, since the view made active here belongs to it. The tool is
    // looked up by the id that CurrentToolId takes once the command has run.
    void SetUp() override
    {
        TwoRectangles::SetUp();
        frame = std::make_unique<CMainFrame>(router);
        SetActiveView(&view);
        tool = ToolList::FindAs<SToolRotation3d>(56);
        ASSERT_NE(tool, nullptr);
    }
    // The active view is cleared before the frame goes. Qt carries out deleteLater only when an
    // event loop handles it, and none runs here, so the pending deletions are sent by hand while
    // the document and view still exist.
    void TearDown() override
    {
        SetActiveView(nullptr);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TwoRectangles::TearDown();
    }
    void SelectBoth()
    {
        for (auto& element : doc.elements)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }
    // To be called only once the frame has its property frame, which the tests get by sending the
    // command first. The check is an EXPECT because ASSERT macros work only in functions returning
    // void.
    CMyPropertyRotation3D& Page()
    {
        CPropertyFrame* sheetFrame = frame->GetPropertyFrame();
        EXPECT_NE(sheetFrame, nullptr);
        return sheetFrame->Sheet()->Rotation();
    }
    QSlider* Slider(int id) { return Page().Item<QSlider>(id); }
    // Hidden elements stay in the document's list with m_deleted set, so they are filtered here
    // and not missing from it. The pointers keep the list's order, which lets tests compare two
    // results for the very same objects.
    std::vector<SElem*> Visible()
    {
        std::vector<SElem*> visible;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                visible.push_back(element.get());
        return visible;
    }
    // Delivers the deactivation directly, so no other window has to take the focus. sendEvent
    // returns after the event is handled and does not take ownership, so the event may live on the
    // stack.
    void LoseActivation()
    {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(Page().Window(), &deactivate);
    }

    plat::ui::CommandRouter router;
    std::unique_ptr<CMainFrame> frame;
    SToolRotation3d* tool = nullptr;
};

TEST_F(RotationPage, CommandHidesTheSelectionAndShowsThePageBesideTheTabs)
{
    SelectBoth();
    ASSERT_TRUE(State(Rotation3dCommand).enabled);
    view.Handle(Rotation3dCommand);
    EXPECT_EQ(CurrentToolId, 56);
    CPropertyFrame* sheetFrame = frame->GetPropertyFrame();
    ASSERT_NE(sheetFrame, nullptr);
    CMyPropertySheet* sheet = sheetFrame->Sheet();
    EXPECT_EQ(sheet->GetPageCount(), 2) << "the rotation page is no tab";
    EXPECT_EQ(sheet->GetActiveIndex(), CMyPropertySheet::ContourTab);
    CMyPropertyRotation3D& page = sheet->Rotation();
    ASSERT_TRUE(page.IsWindowShown());
    EXPECT_TRUE(page.Window()->isWindow()) << "a window of its own";
    EXPECT_EQ(page.Window()->parentWidget(), sheetFrame);
    // Hiding is done with the deletion mark plus a tag of the tool's own, which tells these
    // elements from ones the user deleted.
    for (auto& element : doc.elements) {
        EXPECT_EQ(element->m_deleted, 1);
        EXPECT_EQ(element->m_tag, SToolRotation3d::HiddenTag);
    }
    EXPECT_EQ(tool->Pictures.size(), 2u);

    // The controls the window opens with.
    const std::pair<int, int> positions[] = {{CMyPropertyRotation3D::IDC_SLIDER_X, 0},
                                             {CMyPropertyRotation3D::IDC_SLIDER_Y, 0},
                                             {CMyPropertyRotation3D::IDC_SLIDER_Z, 0},
                                             {CMyPropertyRotation3D::IDC_CAMERA, 50}};
    for (const auto& [id, position] : positions) {
        ASSERT_NE(Slider(id), nullptr) << id;
        EXPECT_EQ(Slider(id)->value(), position) << id;
    }
    EXPECT_EQ(Slider(CMyPropertyRotation3D::IDC_SLIDER_Z)->maximum(), 360);
    EXPECT_EQ(Slider(CMyPropertyRotation3D::IDC_CAMERA)->minimum(), 1);
    EXPECT_EQ(page.GetToolTip(CMyPropertyRotation3D::IDC_CAMERA), "Position de la caméra en Z");
}

TEST_F(RotationPage, WindowStandsUnderTheSheetInsideTheScreen)
{
    SelectBoth();
    view.Handle(Rotation3dCommand);
    CPropertyFrame* sheetFrame = frame->GetPropertyFrame();
    ASSERT_NE(sheetFrame, nullptr);
    const QRect screen = sheetFrame->screen()->availableGeometry();
    const QSize sheet = sheetFrame->frameGeometry().size();
    // QRect::right() is the last column inside, hence the + 1: on a screen from 0 to 1919, a sheet
    // 300 wide placed at 1620 ends exactly at the edge. The second position leaves no room below
    // the sheet, and the third puts half of it off the left side, so there the window must shift
    // to stay visible.
    const struct {
        QPoint sheetAt;
        bool fitsUnder;
    } cases[] = {{{screen.right() + 1 - sheet.width(), screen.top()}, true},
                 {{screen.left(), screen.bottom() - sheet.height()}, false},
                 {{screen.left() - sheet.width() / 2, screen.top() + 10}, false}};
    for (const auto& c : cases) {
        // Hidden first, so that each round shows the window anew and has it placed for the sheet's
        // new position.
        Page().Window()->hide();
        sheetFrame->move(c.sheetAt);
        ASSERT_TRUE(sheetFrame->Sheet()->ShowRotationPage());
        const QRect sheetArea = sheetFrame->frameGeometry();
        const QRect window = Page().Window()->frameGeometry();
        EXPECT_TRUE(screen.contains(window)) << c.sheetAt.x() << "," << c.sheetAt.y();
        if (c.fitsUnder) {
            // The window touches the sheet without overlapping: a sheet covering rows 0 to 399 has
            // bottom() 399, and the window starts at 400.
            EXPECT_EQ(window.top(), sheetArea.bottom() + 1);
            EXPECT_EQ(window.right(), sheetArea.right());
        }
    }
}

TEST_F(RotationPage, SlidersTurnTheOutlineAndOkKeepsItAsOneUndoLevel)
{
    SelectBoth();
    const int32_t levels = doc.docUndoLevel;
    view.Handle(Rotation3dCommand);
    // Going to 30 and back must leave exactly 0, which shows that a slider sets the angle and does
    // not add to the last one.
    Slider(CMyPropertyRotation3D::IDC_SLIDER_Y)->setValue(30);
    Slider(CMyPropertyRotation3D::IDC_SLIDER_Y)->setValue(0);
    Slider(CMyPropertyRotation3D::IDC_SLIDER_X)->setValue(90);
    // The tool keeps radians while the page keeps the degrees of the slider.
    EXPECT_DOUBLE_EQ(tool->AngleX, std::numbers::pi / 2);
    EXPECT_EQ(tool->AngleY, 0.0);
    EXPECT_EQ(Page().degreesX, 90);
    EXPECT_EQ(Page().GetDlgItemText(CMyPropertyRotation3D::IDC_DEGREES_X), "90");
    Slider(CMyPropertyRotation3D::IDC_CAMERA)->setValue(100);
    EXPECT_DOUBLE_EQ(tool->Depth, -1500.0) << "the camera at 100 is half as far as the bounds are wide";
    Slider(CMyPropertyRotation3D::IDC_CAMERA)->setValue(50);
    EXPECT_DOUBLE_EQ(tool->Depth, -3000.0);

    // Moved from 90 to 60; the outline must end up turned by 60 in all, as the points below are
    // computed for that angle.
    Slider(CMyPropertyRotation3D::IDC_SLIDER_X)->setValue(60);
    Page().ClickButton(plat::ui::Dialog::IDOK);
    EXPECT_FALSE(Page().IsWindowShown());
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    std::vector<std::pair<int32_t, int32_t>> spans;
    const std::vector<SElem*> visible = Visible();
    ASSERT_EQ(visible.size(), 2u);
    for (SElem* element : visible) {
        auto* group = dynamic_cast<EPicture*>(element);
        ASSERT_NE(group, nullptr);
        // Turned 60 degrees about X round the centre (y 2500) and seen from 3000 units: y becomes
        // 2500 + 3000 * 0.5 * dy / (3000 - 0.866 * dy), dy = y - 2500.
        ASSERT_EQ(group->m_children.size(), 1u);
        auto* path = dynamic_cast<EPath*>(group->m_children.front().get());
        ASSERT_NE(path, nullptr);
        ASSERT_GE(path->m_points.size(), 4u);
        // Starts inside out, so the first point replaces all four sides.
        IRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const IPoint& point : path->m_points)
            box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                   std::max(box.bottom, point.y)};
        spans.push_back({box.top, box.bottom});
    }
    ASSERT_EQ(spans.size(), 2u);
    // The rectangles span y 1000 to 2000 and 3000 to 4000. For y = 4000, dy is 1500 and the result
    // is 2500 + 2250000 / (3000 - 1299) = 3823; for y = 1000 it is 2500 - 2250000 / 4299 = 1977.
    // The side turned towards the viewer grows and the other shrinks. A tolerance of 2 leaves room
    // for rounding to whole units.
    const std::pair<int32_t, int32_t> expected[] = {{1977, 2282}, {2792, 3823}};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].first, expected[i].first, 2) << i;
        EXPECT_NEAR(spans[i].second, expected[i].second, 2) << i;
    }
    // Leaving the window after OK brings nothing back.
    LoseActivation();
    EXPECT_EQ(Visible(), visible);

    // One undo must both bring back the paths and remove the groups, so exactly two visible
    // elements remain, each with its old height of 1000.
    doc.Undo(&view, nullptr);
    const std::vector<SElem*> restored = Visible();
    ASSERT_EQ(restored.size(), 2u);
    for (SElem* element : restored) {
        ASSERT_TRUE(element->IsPath());
        const IRect bounds = element->GetBoundRect(false);
        EXPECT_EQ(std::abs(bounds.bottom - bounds.top), 1000);
    }
}

TEST_F(RotationPage, LeavingTheWindowCancelsAndPutsTheSlidersBack)
{
    const std::vector<SElem*> originals = Visible();
    // Both ways of leaving run on the same document and page, so the second round also shows that
    // the command can start again after a cancel.
    for (const bool byCloseBox : {false, true}) {
        SelectBoth();
        view.Handle(Rotation3dCommand);
        // Nothing is visible in the document while turning: the outlines on show are held in the
        // tool's Pictures.
        ASSERT_TRUE(Visible().empty());
        Slider(CMyPropertyRotation3D::IDC_SLIDER_Z)->setValue(45);
        Slider(CMyPropertyRotation3D::IDC_CAMERA)->setValue(10);
        if (byCloseBox)
            Page().Window()->close();
        else
            LoseActivation();
        EXPECT_EQ(Visible(), originals) << byCloseBox;
        // Counts hidden elements as well, so an outline left behind with a deletion mark would be
        // noticed.
        EXPECT_EQ(doc.elements.size(), 2u) << byCloseBox;
        EXPECT_TRUE(tool->Pictures.empty()) << byCloseBox;
        EXPECT_FALSE(Page().IsWindowShown()) << byCloseBox;
        // The page object is kept between uses, so it has to return to its opening positions, or
        // the next turn would start from 45 degrees.
        EXPECT_EQ(Slider(CMyPropertyRotation3D::IDC_SLIDER_Z)->value(), 0) << byCloseBox;
        EXPECT_EQ(Slider(CMyPropertyRotation3D::IDC_CAMERA)->value(), 50) << byCloseBox;
        EXPECT_EQ(Page().angleZ, 0.0) << byCloseBox;
        EXPECT_EQ(Page().GetDlgItemText(CMyPropertyRotation3D::IDC_DEGREES_Z), "0") << byCloseBox;
    }
}

TEST_F(RotationPage, ClosingTheSheetWhileTurningBringsTheElementsBack)
{
    SelectBoth();
    view.Handle(Rotation3dCommand);
    frame->GetPropertyFrame()->close();
    // Runs the deletions that closing has queued, so the checks look at the document after the
    // sheet is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Visible().size(), 2u);
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(RotationPage, WithoutASelectionNothingIsHiddenOrAdded)
{
    SelectFirst(false);
    view.Handle(Rotation3dCommand);
    EXPECT_EQ(Visible().size(), 2u);
    // The page still opens, so moving a slider and pressing OK must cope with an empty set of
    // outlines.
    Slider(CMyPropertyRotation3D::IDC_SLIDER_X)->setValue(120);
    Page().ClickButton(plat::ui::Dialog::IDOK);
    EXPECT_EQ(Visible().size(), 2u);
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_FALSE(Page().IsWindowShown());
}

TEST(RotationCamera, DepthMovesAwayBelowTheMiddleAndCloserAbove)
{
    // The depth is -width * (150 - position) / 100: position 1 with a width of 4000 gives -4000 *
    // 1.49 = -5960, and position 100 gives half the width, -2000. A width of 0 gives a depth of 0.
    const struct {
        int position;
        int32_t width;
        double depth;
    } cases[] = {{50, 4000, -4000.0}, {1, 4000, -5960.0},   {25, 4000, -5000.0},
                 {75, 4000, -3000.0}, {100, 4000, -2000.0}, {100, 0, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CMyPropertyRotation3D::CameraDepthAt(c.position, c.width), c.depth) << c.position;
}

} // namespace
