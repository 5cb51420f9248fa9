// The picture tools within reach: the main window's menus and toolbars, as built for the
// program, hold the bitmap edit palette, Contour Cut, Photo cut and its settings, and the
// oil-paint effect; each is enabled where it should be, and pressing it does its work.

#include "../tools/TracingFixtures.h"

#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "dialogs/CDlgOilyField.h"
#include "dialogs/CDlgPhotoCut.h"
#include "dialogs/CEditionBitmap.h"
#include "dialogs/MagicContour.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CurrentTool.h"
#include "tools/SToolColBmp.h"
#include "tools/SToolFillBmp.h"
#include "tools/SToolTransBmp.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::gdi::MakeColor;
using tracing_test::OutlinesOf;
using tracing_test::Square;
using tracing_test::TracingTest;
using plat::ui::Dialog;

class PictureToolPlaces : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        plat::Profile::Application().DeleteSection("Preference");
        router_.SetChain({&view, &frame_});
        // The toolbars and the layout of a first start.
        ASSERT_TRUE(frame_.OnCreate(true));
        SetActiveView(&view);
    }
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        // The tool windows the test's main window owns go with it, as the main window's close
        // box takes them: a window kept for the next test would have lost its Qt window.
        DestroyBitmapEditPalette();
        DestroyContourCutWindow();
        SetActiveView(nullptr);
        TracingTest::TearDown();
    }

    // The menu of the menu bar, or the submenu on the way, whose title is `path`'s last.
    QMenu* Menu(const std::vector<QString>& path)
    {
        QList<QAction*> actions = frame_.menuBar()->actions();
        QMenu* menu = nullptr;
        for (const QString& title : path) {
            menu = nullptr;
            for (QAction* action : actions)
                if (action->menu() && action->text().remove('&') == title)
                    menu = action->menu();
            if (!menu)
                return nullptr;
            actions = menu->actions();
        }
        return menu;
    }
    // The command's item as the user finds it in the menu: the menu shown first, so that its
    // items take their state.
    QAction* MenuItem(const std::vector<QString>& path, int id)
    {
        QMenu* menu = Menu(path);
        if (!menu)
            return nullptr;
        emit menu->aboutToShow();
        QAction* action = frame_.Action(id);
        return menu->actions().contains(action) ? action : nullptr;
    }
    QAction* ToolbarButton(int bar, int id, bool shown = true)
    {
        QToolBar* toolbar = frame_.ControlBar(bar);
        if (!toolbar || frame_.IsControlBarShown(bar) != shown)
            return nullptr;
        QAction* action = frame_.Action(id);
        frame_.UpdateCommands();
        return toolbar && toolbar->actions().contains(action) ? action : nullptr;
    }

    // A click of the view's current tool, as the mouse gives it.
    void Press(EBitmap& picture, int32_t x, int32_t y)
    {
        const IPoint client = ClientOfPixel(picture, x, y);
        view.ClickAt(client.x, client.y);
    }

    plat::ui::CommandRouter router_;
    CMainFrame frame_{router_};
};

TEST_F(PictureToolPlaces, ThePaletteIsInTheBitmapMenuAndOnTheToolsBarAndReachesItsTools)
{
    for (QAction* item : {MenuItem({"Bitmap"}, 33127), ToolbarButton(2952, 33127)}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->text().toStdString(), "Édition");
    }
    MenuItem({"Bitmap"}, 33127)->trigger();
    ASSERT_NE(BitmapEditWindow, nullptr);
    EXPECT_EQ(BitmapEditWindow->Caption(), "Édition");
    // The drawing tool first, then the colour replacement and the take-colour tools in their modes.
    EXPECT_EQ(CurrentToolId, SToolFillBmp::Id);
    const auto choose = [](int list, const char* text) {
        auto* box = BitmapEditWindow->Item<QComboBox>(list);
        box->setCurrentIndex(box->findText(text));
        BitmapEditWindow->OnListKillFocus(list);
    };
    BitmapEditWindow->ClickButton(CEditionBitmap::IDC_REPLACE);
    choose(CEditionBitmap::IDC_REPLACE_MODE, "TOUT");
    EXPECT_EQ(CurrentToolId, SToolColBmp::Id);
    EXPECT_EQ(ToolList::FindAs<SToolColBmp>(SToolColBmp::Id)->mode, SToolColBmp::WholeImage);
    BitmapEditWindow->ClickButton(CEditionBitmap::IDC_TAKE);
    choose(CEditionBitmap::IDC_TAKE_MODE, "PLANE");
    EXPECT_EQ(CurrentToolId, SToolTakeColBmp::Id);
    EXPECT_EQ(tool().mode, SToolTakeColBmp::Plain);
    // The check mark follows the palette.
    frame_.UpdateCommands();
    EXPECT_TRUE(frame_.Action(33127)->isChecked());
}

TEST_F(PictureToolPlaces, ContourCutOnTheToolsBarTracesTheFirstClick)
{
    EBitmap* picture = AddInkPicture(trace_pictures::MaskOf(trace_pictures::DiscAndRing()), 24, 33);
    QAction* button = ToolbarButton(2952, 33448);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    ASSERT_NE(ContourCutWindow, nullptr);
    EXPECT_TRUE(ContourCutWindow->IsShown());
    EXPECT_EQ(CurrentToolId, SToolTakeColBmp::Id);
    frame_.UpdateCommands();
    EXPECT_TRUE(button->isChecked());
    Press(*picture, 90, 170);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(OutlinesOf(*Paths()[0]).size(), 3u);
}

TEST_F(PictureToolPlaces, PhotoCutNeedsAPictureAndCoversAGreyOneWithBands)
{
    QAction* item = MenuItem({"Bitmap", "Vectorisation"}, 33249);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled()) << "no picture on the page";
    // The bitmap tools bar, shown from the toolbar choice, has its button too.
    ASSERT_NE(ToolbarButton(2976, 33249, false), nullptr);
    EBitmap* picture = AddPicture(40, 40, 8, [](int32_t x, int32_t) {
        const auto level = static_cast<uint8_t>(x * 6);
        return MakeColor(level, level, level);
    });
    item = MenuItem({"Bitmap", "Vectorisation"}, 33249);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(CurrentToolId, SToolTakeColBmp::Id);
    EXPECT_EQ(tool().mode, SToolTakeColBmp::PhotoCut);
    EXPECT_TRUE(MenuItem({"Bitmap", "Vectorisation"}, 33249)->isChecked());
    Press(*picture, 20, 20);
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(PictureToolPlaces, PhotoCutSettingsOpenTheirDialogAndKeepWhatIsAccepted)
{
    QAction* item = MenuItem({"Bitmap", "Vectorisation"}, 33250);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    int shownLines = 0;
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPhotoCut>([&shownLines](CDlgPhotoCut& d) {
        d.OnInitDialog();
        shownLines = d.lines;
        d.SetDlgItemText(CDlgPhotoCut::IDC_LINES, "45");
        d.OnOK();
        return Dialog::IDOK;
    }));
    item->trigger();
    EXPECT_EQ(shownLines, 60);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "NbLine_PC", 0), 45);
}

TEST_F(PictureToolPlaces, TheOilPaintEffectAsksItsSizeOnAColourPictureAndRefusesAOneBitOne)
{
    QAction* item = MenuItem({"Bitmap", "Effets spéciaux"}, 33220);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(CurrentToolId, SToolTransBmp::Id);
    EXPECT_EQ(ToolList::FindAs<SToolTransBmp>(SToolTransBmp::Id)->mode, SToolTransBmp::OilPaint);

    EBitmap* colour = AddPicture(120, 90, 24, [](int32_t x, int32_t y) {
        return MakeColor(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), (x + y) % 7 == 0 ? 255 : 0);
    });
    const plat::imaging::Bitmap before = colour->m_imageData->bitmap;
    bool previewed = false;
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgOilyField>([&previewed](CDlgOilyField& d) {
        previewed = d.HasPreview();
        d.resultZone = 5;
        return Dialog::IDOK;
    }));
    const int32_t levels = doc.docUndoLevel;
    Press(*colour, 60, 45);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_NE(colour->m_imageData->bitmap.GetPixelColor(60, 45) == before.GetPixelColor(60, 45) &&
                  colour->m_imageData->bitmap.GetPixelColor(3, 3) == before.GetPixelColor(3, 3) &&
                  colour->m_imageData->bitmap.GetPixelColor(100, 70) == before.GetPixelColor(100, 70),
              true);

    colour->m_deleted = 1;
    EBitmap* oneBit = AddPicture(40, 40, 1, Square(10, 10, 29, 29, Black, White));
    plat::ui::ScriptedResponder messages;
    Press(*oneBit, 20, 20);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("16 bits"), std::string::npos);
}

} // namespace
