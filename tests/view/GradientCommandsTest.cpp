// The view's gradient commands, with the gradient editor answered by a runner that uses its
// strip and controls as the user would.

#include "tools/GradientCommands.h"
#include "dialogs/CColor.h"
#include "elements/EPath.h"
#include "elements/SGradient.h"
#include "generated/CommandIds.h"
#include "platform/ui/Dialog.h"
#include "support/ScriptedFileDialog.h"
#include "support/TestFolder.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolColGradient.h"
#include "tools/ToolList.h"
#include "view/TwoRectangles.h"

#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the gradient commands on the document's two rectangles while a modal runner stands in for
// the user at the editor. A test selects a shape, hands Editor its edits, sends the command
// through the view, then reads the result from the shape, the tool or the undo level. The tool
// comes from the shared tool list and outlives each test, so its gradient is cleared both before
// and after.
class GradientCommands : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        tool = ToolList::FindAs<SToolColGradient>(SToolColGradient::Id);
        ASSERT_NE(tool, nullptr);
        tool->SetGradient(nullptr);
    }
    void TearDown() override
    {
        // The runner holds this fixture's pointer, so it must be gone before the fixture is.
        plat::ui::Dialog::SetModalRunner(nullptr);
        tool->SetGradient(nullptr);
        // The gradient tool command changes the current tool, which is global state; the next test
        // should find the selection tool.
        SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
        TwoRectangles::TearDown();
    }
    // The editor runs `edit` after it opens and ends with OK when it answers true.
    void Editor(std::function<bool(CColor&)> edit)
    {
        // The runner stays installed until another replaces it, so a single call answers every
        // later opening of the editor, and each opening adds to `runs`.
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CColor>([this, edit](CColor& editor) {
            ++runs;
            // The runner takes the place of the modal loop, so the dialog has to be initialised by
            // hand before `edit` touches its controls.
            editor.OnInitDialog();
            if (!edit(editor)) {
                editor.OnCancel();
                return plat::ui::Dialog::IDCANCEL;
            }
            editor.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }
    EPath* Path(SElem* element) { return dynamic_cast<EPath*>(element); }
    // Turns a percentage into a point at mid-height of the strip, then presses and releases there
    // without moving, so that it counts as a click and not a drag.
    static void ClickStrip(CColor& editor, double percent)
    {
        const plat::Rect strip = editor.StripRect();
        const plat::Point at{editor.StopX(percent), (strip.top + strip.bottom) / 2};
        editor.OnLButtonDown(MouseFlag::LButton, at);
        editor.OnLButtonUp(0, at);
    }

    // Borrowed from the tool list, not owned.
    SToolColGradient* tool = nullptr;
    int runs = 0;
};

TEST_F(GradientCommands, EditedGradientGoesToTheSelectionInOneUndoLevel)
{
    SelectFirst(true);
    Editor([](CColor& editor) {
        ClickStrip(editor, 25);
        editor.SetDlgItemText(CColor::IDC_ANGLE, "45");
        editor.Item<QComboBox>(CColor::IDC_MODEL)->setCurrentIndex(CColor::Rectangular);
        return true;
    });
    // Read after the selection is made, so that the difference counts the command alone.
    const int32_t level = doc.docUndoLevel;
    view.Handle(cmd::GradientSelection);
    EXPECT_EQ(runs, 1);
    EPath* path = Path(first);
    ASSERT_TRUE(path->m_gradient);
    EXPECT_EQ(path->m_gradientFlag, 1);
    EXPECT_EQ(path->m_gradient->stops.size(), 4u);
    // The click goes through a pixel of the strip, so the position comes back only near 25.
    EXPECT_NEAR(path->m_gradient->stops[1].position, 25, 0.5);
    EXPECT_EQ(path->m_gradient->angle, 45);
    EXPECT_EQ(path->m_gradient->model, 4);
    EXPECT_EQ(path->m_gradientRect, path->GetBoundRect(false));
    EXPECT_FALSE(Path(doc.elements.back().get())->m_gradient) << "not selected";
    EXPECT_EQ(doc.docUndoLevel, level + 1);

    doc.Undo(&view, nullptr);
    // Looked up in the document again, so the check does not rely on `first` still being the live
    // element after the undo.
    EXPECT_FALSE(Path(doc.elements.front().get())->m_gradient);
}

TEST_F(GradientCommands, AnnulerChangesNothing)
{
    SelectFirst(true);
    Editor([](CColor& editor) {
        ClickStrip(editor, 60);
        return false;
    });
    const int32_t level = doc.docUndoLevel;
    view.Handle(cmd::GradientSelection);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Path(first)->m_gradient);
    EXPECT_EQ(doc.docUndoLevel, level);
    // SetUp left the tool without a gradient, and a cancelled edit must not leave one behind.
    EXPECT_EQ(tool->Gradient(), nullptr);
}

TEST_F(GradientCommands, PictureModelCarriesItsPictureAndMosaic)
{
    TestFolder folder("gradient-commands");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const std::string file = (folder / "tile.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    // The edit below never names a file: the picture's path comes from this scripted answer, which
    // must be in place before the command runs.
    ScriptedFileDialog files(file);
    SelectFirst(true);
    Editor([](CColor& editor) {
        editor.Item<QComboBox>(CColor::IDC_MODEL)->setCurrentIndex(CColor::Picture);
        editor.ClickButton(CColor::IDC_MOSAIC);
        return true;
    });
    view.Handle(cmd::GradientSelection);
    EPath* path = Path(first);
    ASSERT_TRUE(path->m_gradient);
    EXPECT_EQ(path->m_gradient->model, 5);
    EXPECT_EQ(path->m_gradient->mosaic, 0);
    EXPECT_TRUE(path->m_gradient->image.allocated);
    EXPECT_EQ(path->m_gradient->image.width, 8);
    // Green 200 is 0xC8 in the middle byte, giving 0x00C800 whichever way round red and blue are
    // stored.
    EXPECT_EQ(path->m_gradient->image.GetPixelColor(3, 2), 0x00C800u);
    EXPECT_GT(path->m_gradient->tileWidth, 0);
}

TEST_F(GradientCommands, ToolButtonEditsTheSelectedShapesGradientAndCancelRestoresTheToolsOwn)
{
    // The two gradients are told apart by their angles: 77 is the tool's own, 12 the shape's.
    auto own = std::make_unique<SGradient>();
    own->angle = 77;
    tool->SetGradient(std::move(own));
    auto lent = std::make_unique<SGradient>();
    lent->stops = {{0, 0x0000FF, 0}, {100, 0x00FF00, 0}};
    lent->angle = 12;
    Path(first)->m_gradient = std::move(lent);
    Path(first)->m_gradientFlag = 1;
    SelectFirst(true);

    std::vector<SGradient::ColorDisplay> shown;
    Editor([&shown](CColor& editor) {
        // Copies the stops the editor opened with; two of them, the first 0x0000FF, show that it
        // was given the shape's gradient.
        shown = editor.stops;
        return false;
    });
    EXPECT_EQ(State(cmd::GradientTool).checked, 0);
    view.Handle(cmd::GradientTool);
    EXPECT_EQ(CurrentToolId, SToolColGradient::Id);
    EXPECT_EQ(State(cmd::GradientTool).checked, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].color, 0x0000FFu);
    ASSERT_NE(tool->Gradient(), nullptr);
    EXPECT_EQ(tool->Gradient()->angle, 77) << "Annuler gives the tool its own gradient back";

    // Nothing is edited this time, so an angle of 12 can only have come from the selected shape.
    Editor([](CColor&) { return true; });
    view.Handle(cmd::GradientTool);
    ASSERT_NE(tool->Gradient(), nullptr);
    EXPECT_EQ(tool->Gradient()->angle, 12) << "OK keeps the edited gradient";
}

TEST_F(GradientCommands, SettingsEditTheToolsGradient)
{
    EXPECT_TRUE(State(cmd::GradientSettings).enabled);
    EXPECT_TRUE(State(cmd::GradientSelection).enabled);
    Editor([](CColor& editor) {
        editor.SetDlgItemText(CColor::IDC_ANGLE, "90");
        return true;
    });
    // The tool starts with no gradient here, so accepting the editor has to give it one.
    view.Handle(cmd::GradientSettings);
    ASSERT_NE(tool->Gradient(), nullptr);
    EXPECT_EQ(tool->Gradient()->angle, 90);
    // The settings command stops at the tool; the shape is left without a gradient.
    EXPECT_FALSE(Path(first)->m_gradient);
}

} // namespace
