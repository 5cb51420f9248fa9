// The effect sheet: its two tabs, the page objects it keeps for the perspective tool, and the
// frame the main window opens for the view's contour command.

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"
#include "platform/ui/CommandRouter.h"
#include "view/TwoRectangles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(EffectSheet, ShowsTheContourAndShadowTabsOnlyAndIgnoresAnyOtherIndex)
{
    CMyPropertySheet sheet(nullptr);
    ASSERT_TRUE(sheet.OnInitDialog());
    ASSERT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetPage(0)->Caption(), "Contour");
    EXPECT_EQ(sheet.GetPage(1)->Caption(), "Ombrage");
    EXPECT_EQ(sheet.Caption(), "TransFormation");
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetDlgItem(plat::ui::Dialog::IDOK), nullptr) << "the pages carry their own buttons";
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_FALSE(sheet.SetActivePage(3)) << "the 3-D rotation tab is no tab";
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST(EffectSheet, PerspectivePageKeepsTruncatedSettings)
{
    CMyPropertySheet sheet(nullptr);
    CMyPropertyPerspective3d& page = sheet.Perspective();
    const std::pair<double, double> ratios[] = {{1.5, 1.0}, {0.457, 0.45}, {-0.2, 0.0}, {0.999, 0.99}};
    for (const auto& [given, kept] : ratios) {
        page.SetBackgroundRatio(given);
        EXPECT_DOUBLE_EQ(page.ratio, kept) << given;
    }
    page.SetVanishingPoint(1.23456, -0.0019);
    EXPECT_DOUBLE_EQ(page.x, 1.234);
    EXPECT_DOUBLE_EQ(page.y, -0.001);
}

class EffectFrame : public TwoRectangles {};

TEST_F(EffectFrame, ContourCommandOpensOneFrameAtTheContourTabUntilItCloses)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    SetActiveView(&view);
    EXPECT_EQ(frame.GetPropertyFrame(), nullptr);
    view.Handle(33098);
    CPropertyFrame* opened = frame.GetPropertyFrame();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    ASSERT_NE(opened->Sheet(), nullptr);
    ASSERT_TRUE(opened->Sheet()->SetActivePage(CMyPropertySheet::ShadowTab));
    view.Handle(33098);
    EXPECT_EQ(frame.GetPropertyFrame(), opened) << "made once";
    EXPECT_EQ(opened->Sheet()->GetActiveIndex(), CMyPropertySheet::ContourTab);

    opened->close();
    EXPECT_EQ(frame.GetPropertyFrame(), nullptr) << "closing makes the main window forget it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.Handle(33098);
    EXPECT_NE(frame.GetPropertyFrame(), nullptr) << "and the command opens a new one";
    SetActiveView(nullptr);
}

TEST_F(EffectFrame, FrameShowsEveryPageWhole)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    SetActiveView(&view);
    view.Handle(33098);
    CPropertyFrame* opened = frame.GetPropertyFrame();
    ASSERT_NE(opened, nullptr);
    const QSize opening = opened->size();
    // The shadow tab is made only when chosen, after the frame has taken its size.
    for (const int tab : {CMyPropertySheet::ContourTab, CMyPropertySheet::ShadowTab}) {
        ASSERT_TRUE(opened->Sheet()->SetActivePage(tab));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(opened->size(), opening) << tab;
        QWidget* page = opened->Sheet()->GetPage(tab)->Window();
        ASSERT_NE(page, nullptr);
        QList<QWidget*> shown = page->findChildren<QWidget*>();
        shown.append(page);
        for (QWidget* control : shown) {
            if (control->isHidden())
                continue;
            const QRect area(control->mapTo(opened, QPoint(0, 0)), control->size());
            EXPECT_TRUE(opened->rect().contains(area))
                << tab << " " << control->metaObject()->className() << " at " << area.x() << "," << area.y()
                << " " << area.width() << "x" << area.height() << " outside " << opening.width() << "x"
                << opening.height();
        }
    }
    opened->close();
    SetActiveView(nullptr);
}

} // namespace
