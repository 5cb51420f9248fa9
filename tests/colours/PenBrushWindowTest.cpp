// The pen and brush window: the current settings it edits, and its changes of the selection,
// each of which can be undone and marks the document modified.

#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSetupPenBrush.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/DocCommandStrings.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

// Fixes the pen and brush settings at known values and puts the changed globals back afterwards.
// The window is opened by each test and not by SetUp, and the view becomes active only when a test
// asks for it. This lets tests choose settings before the window reads them, and compare its
// behaviour with and without a document.
class PenBrushWindow : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The values are matched to the members of saved_ by position, so this list and that
        // struct have to keep the same order.
        saved_ = {CurrentSettings().CurrentBrushStyle,
                  CurrentSettings().CurrentBrushHatch,
                  CurrentLineCap,
                  CurrentLineJoin,
                  CurrentMiterLimit,
                  CurrentGeometrySettings().MeasureUnit};
        EditSettings().currentPenStyle = 0;
        EditSettings().currentPenWidth = 30;
        EditSettings().CurrentBrushStyle = 0;
        EditSettings().CurrentBrushHatch = 0;
        CurrentLineCap = 0;
        CurrentLineJoin = 0;
        CurrentMiterLimit = 10.0f;
        EditGeometrySettings().MeasureUnit = 1;
        // Both profile entries are cleared because tests read them back with -1 as the fallback: a
        // value left by an earlier run would look like one written by the window.
        plat::Profile::Application().DeleteSection("Settings");
        plat::Profile::Application().DeleteKey("Preference", "DefaultPenSize");
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        // The window goes before the settings are restored, so nothing it does while being
        // destroyed can overwrite the restored values.
        window.reset();
        EditSettings().CurrentBrushStyle = saved_.brushStyle;
        EditSettings().CurrentBrushHatch = saved_.hatch;
        CurrentLineCap = saved_.cap;
        CurrentLineJoin = saved_.join;
        CurrentMiterLimit = saved_.miter;
        ViewDocumentTest::TearDown();
    }
    // The window takes the current settings when it is created, so a test that needs another
    // starting value has to set it before this call.
    void Open()
    {
        window = std::make_unique<CSetupPenBrush>();
        ASSERT_TRUE(window->CreatePanel());
    }
    // Gives the rectangle a solid pen and a solid green fill, the state that the undo checks
    // expect to find again. It is selected from the start, but changes reach it only once the test
    // has made the view active.
    EPath* AddSelected()
    {
        auto rect = MakeRect(1000, 1000, 2000, 2000);
        rect->m_pen = {plat::gdi::pen::Solid, 10, 10, 0};
        rect->m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
        rect->Select(true);
        return Add(std::move(rect));
    }
    // Setting the selection on this list acts like a choice by the user: the current style, and
    // the selection if a view is active, have changed by the time SetCurSel returns.
    plat::ui::ListBox* StyleList() { return window->Item<plat::ui::ListBox>(CSetupPenBrush::IDC_STYLE_LIST); }

    plat::ui::TimerDriver driver;
    std::unique_ptr<CSetupPenBrush> window;

private:
    // Filled in declaration order by the braces in SetUp.
    struct {
        uint32_t brushStyle;
        int32_t hatch, cap, join;
        float miter;
        int unit;
    } saved_{};
    ScopedGeometrySettings geometry_;
};

// The list shows the styles in its own order, so item and style numbers differ: item 1 is style 5,
// the Null pen, and item 4 is style 1, the dashed one. Both directions are checked for all nine
// items. A style that is not in the table falls back to item 0.
TEST_F(PenBrushWindow, StyleListMapsItemsToPenStyles)
{
    const int items[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t styles[] = {0, 5, 7, 8, 1, 2, 3, 4, 6};
    for (int i : items) {
        EXPECT_EQ(CSetupPenBrush::StyleOfItem(i), styles[i]);
        EXPECT_EQ(CSetupPenBrush::ItemOfStyle(styles[i]), i);
    }
    EXPECT_EQ(CSetupPenBrush::ItemOfStyle(42), 0);
    // Style 8 stands at index 3 of the table, so the opened window has to select item 3.
    EditSettings().currentPenStyle = 8;
    Open();
    EXPECT_EQ(StyleList()->GetCurSel(), 3);
    EXPECT_EQ(StyleList()->GetCount(), 9);
}

TEST_F(PenBrushWindow, TransparentPenTellsThePanelAndIsOneUndoStep)
{
    // The panel is only constructed, never created as a window; that is enough for it to hold the
    // transparent state.
    CDlgColorSetting panel;
    ColorPanel = &panel;
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    const int32_t level = doc.docUndoLevel;
    StyleList()->SetCurSel(1);
    EXPECT_EQ(CurrentSettings().currentPenStyle, plat::gdi::pen::Null);
    EXPECT_TRUE(panel.IsPenTransparent());
    EXPECT_TRUE(path->IsPenNull());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_PEN_APPEARANCE));
    EXPECT_TRUE(doc.IsModified());
    StyleList()->SetCurSel(4);
    EXPECT_FALSE(panel.IsPenTransparent());
    // Two choices were made, so two undo steps lead back to the visible pen: the first takes back
    // the dashed style, the second the Null style.
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(path->IsPenNull());
    // The panel is a local object, so the global pointer has to be cleared before the function
    // ends.
    ColorPanel = nullptr;
}

TEST_F(PenBrushWindow, CapAndJoinChoicesCanBeUndone)
{
    EPath* path = AddSelected();
    auto unselected = MakeRect(3000, 3000, 4000, 4000);
    EPath* other = Add(std::move(unselected));
    SetActiveView(&view);
    Open();
    const int32_t level = doc.docUndoLevel;
    window->Item<QRadioButton>(CSetupPenBrush::IDC_CAP_FLAT)->click();
    // The stored cap and join values are the GDI extended pen flags, 0x200 for a flat cap and
    // 0x1000 for a bevel join, not the index of the button.
    EXPECT_EQ(CurrentLineCap, 0x200);
    EXPECT_EQ(path->GetLineCap(), 0x200);
    EXPECT_EQ(other->GetLineCap(), 0);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    window->Item<QRadioButton>(CSetupPenBrush::IDC_JOIN_BEVEL)->click();
    EXPECT_EQ(path->GetLineJoin(), 0x1000);
    // Cap and join are separate undo levels. The first undo restores the join and leaves the flat
    // cap in place; the second restores the cap.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetLineJoin(), 0);
    EXPECT_EQ(path->GetLineCap(), 0x200);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetLineCap(), 0);
}

TEST_F(PenBrushWindow, MiterLimitAppliesOneSecondAfterTheLastKeystroke)
{
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    auto* miter = window->Item<QLineEdit>(CSetupPenBrush::IDC_MITER);
    miter->setText("4");
    // The second text arrives 600 ms after the first and restarts the wait. At 600 + 999 = 1599 ms
    // the limit is still 10; a timer that counted from the first text would have fired at 1000.
    driver.Advance(600);
    miter->setText("4.5");
    driver.Advance(999);
    EXPECT_FLOAT_EQ(path->GetMiterLimit(), 10.0f);
    driver.Advance(1);
    EXPECT_FLOAT_EQ(CurrentMiterLimit, 4.5f);
    EXPECT_FLOAT_EQ(path->GetMiterLimit(), 4.5f);
    EXPECT_FALSE(window->IsMiterTimerRunning());
}

TEST_F(PenBrushWindow, ApplyStoresTheWidthTruncatedAndWritesTheDefaultOnlyWithADocument)
{
    // With this unit the stored widths fit 393.7 internal units to one: 0.5 gives 196.85 and 1
    // gives 393.7. They are cut to 196 and 393, where rounding would store 197 and 394.
    EditGeometrySettings().MeasureUnit = 5;
    Open();
    window->Item<QLineEdit>(CSetupPenBrush::IDC_WIDTH)->setText("0.5");
    window->ClickButton(CSetupPenBrush::IDC_APPLY);
    EXPECT_EQ(CurrentSettings().currentPenWidth, 196);
    // No view is active yet, so the current width changes but the default is not written; -1 is
    // the fallback for an absent key.
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "DefaultPenSize", -1), -1);

    EPath* path = AddSelected();
    SetActiveView(&view);
    const int32_t level = doc.docUndoLevel;
    window->Item<QLineEdit>(CSetupPenBrush::IDC_WIDTH)->setText("1");
    window->ClickButton(CSetupPenBrush::IDC_APPLY);
    EXPECT_EQ(CurrentSettings().currentPenWidth, 393);
    EXPECT_EQ(path->m_pen.width, 393);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "DefaultPenSize", -1), 393);
    EXPECT_EQ(doc.docUndoLevel, level + 1); // width, miter, cap and join are one step
    // The key lives in the application profile, which TearDown does not restore, so it is removed
    // here.
    plat::Profile::Application().DeleteKey("Preference", "DefaultPenSize");
}

TEST_F(PenBrushWindow, HatchChoiceHatchesTheSelectionInOneStep)
{
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    // The hatch patterns can be chosen only while the brush is hatched, so the Hatched button has
    // to be clicked first.
    EXPECT_FALSE(window->IsItemEnabled(CSetupPenBrush::IDC_HATCH_CROSS));
    const int32_t level = doc.docUndoLevel;
    window->Item<QRadioButton>(CSetupPenBrush::IDC_HATCHED)->click();
    EXPECT_TRUE(window->IsItemEnabled(CSetupPenBrush::IDC_HATCH_CROSS));
    window->Item<QRadioButton>(CSetupPenBrush::IDC_HATCH_CROSS)->click();
    EXPECT_EQ(CurrentSettings().CurrentBrushStyle, plat::gdi::brush::Hatched);
    EXPECT_EQ(CurrentSettings().CurrentBrushHatch, 4);
    EXPECT_EQ(path->GetBrushHatch(), 4);
    EXPECT_EQ(path->m_brush.style, plat::gdi::brush::Hatched);
    // The switch to a hatched brush and the choice of the pattern are one level each, so it takes
    // two undo steps to get back to the solid fill.
    EXPECT_EQ(doc.docUndoLevel, level + 2);
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->m_brush.style, plat::gdi::brush::Solid);
}

// The picture beside the style list shows the current pen style inside a sunken frame, none
// for the kiss-cut styles; a left click on it puts the current style on the selection, as
// one undo step.
TEST_F(PenBrushWindow, TheStylePictureShowsTheCurrentStyleAndItsClickAppliesItToTheSelection)
{
    // Opened without an active view, so the style choices in the first part change only the
    // current setting.
    Open();
    QWidget* picture = window->GetDlgItem(CSetupPenBrush::IDC_STYLE_PICTURE);
    ASSERT_NE(picture, nullptr);
    // The comparison below cuts 4 pixels from each side; this width makes sure that something is
    // left between them.
    ASSERT_GE(picture->width(), 20);
    // The frame is 2 pixels thick, and another 2 pixels are left out so that only the inside of
    // the picture is compared.
    const QRect middle = picture->rect().adjusted(4, 4, -4, -4);
    // Grabs the widget afresh at each call, because the picture changes with the style. Both sides
    // of the comparison use the same pixel format, so that differences come from the drawing
    // alone.
    const auto shown = [&] { return picture->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Each style's picture, by the number the list's style gives.
    const struct {
        int item;
        int picture;
    } pictures[] = {{0, 2098}, {4, 2093}, {5, 2095}, {6, 2092}, {7, 2094}, {1, 2097}, {8, 2096}};
    std::vector<QImage> seen;
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.item);
        StyleList()->SetCurSel(c.item);
        EXPECT_EQ(CSetupPenBrush::StylePictureOf(CurrentSettings().currentPenStyle), c.picture);
        const QImage image = shown();
        // The frame: grey and white outside, black and grey inside.
        EXPECT_EQ(image.pixel(0, 0), qRgb(128, 128, 128));
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(128, 128, 128));
        // Inside, the style's own picture as the resources give it.
        QImage expected(picture->size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is copied and compared.
            QPainter painter(&expected);
            QIcon(":/icons/" + QString::number(c.picture))
                .paint(&painter, picture->rect().adjusted(2, 2, -2, -2));
        }
        EXPECT_EQ(image.copy(middle), expected.copy(middle));
        seen.push_back(image.copy(middle));
    }
    // A missing icon would leave both the widget and the expected image blank, and they would
    // still match. Requiring every pair of pictures to differ catches that.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << i << " " << j;
    // The kiss-cut styles have no picture: the frame's inside stays plain.
    for (int item : {2, 3}) {
        StyleList()->SetCurSel(item);
        EXPECT_EQ(CSetupPenBrush::StylePictureOf(CurrentSettings().currentPenStyle), 0);
        // Each pixel is compared with the first one, so the inside has to be uniform while its
        // colour is left open.
        const QImage inside = shown().copy(middle);
        for (int y = 0; y < inside.height(); ++y)
            for (int x = 0; x < inside.width(); ++x)
                ASSERT_EQ(inside.pixel(x, y), inside.pixel(0, 0)) << item;
    }

    // The dash style chosen while nothing is open, then a path selected: the click puts it on.
    StyleList()->SetCurSel(4);
    // Added after the dashed style was chosen, so it still has its solid pen and only the click
    // can change it.
    EPath* path = AddSelected();
    auto other = MakeRect(3000, 3000, 4000, 4000);
    other->m_pen = {plat::gdi::pen::Solid, 10, 10, 0};
    EPath* unselected = Add(std::move(other));
    SetActiveView(&view);
    const int32_t level = doc.docUndoLevel;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(picture->width() / 2, picture->height() / 2),
                      picture->mapToGlobal(QPointF(picture->width() / 2, picture->height() / 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the result can be checked on the next
    // line without running an event loop.
    QCoreApplication::sendEvent(picture, &press);
    EXPECT_EQ(path->m_pen.style, plat::gdi::pen::Dash);
    EXPECT_EQ(unselected->m_pen.style, plat::gdi::pen::Solid);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->m_pen.style, plat::gdi::pen::Solid);
}

TEST_F(PenBrushWindow, ReopensWhereItWasClosed)
{
    Open();
    window->Window()->move(123, 77);
    // Cancelling stores the position too. The values chosen for x and y differ, so swapped
    // coordinates would be noticed.
    window->OnCancel();
    EXPECT_EQ(plat::Profile::Application().GetInt("Settings", "SEE_X_PB", -1), 123);
    EXPECT_EQ(plat::Profile::Application().GetInt("Settings", "SEE_Y_PB", -1), 77);
}

} // namespace
