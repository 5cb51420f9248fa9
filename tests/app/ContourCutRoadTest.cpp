// The Contour Cut window in the started program with two documents open, opened while the
// other one was active: the clicks on the picture, "Add path" and the sliders stay on the
// picture's document.

#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/MagicContour.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

#include "support/StartedProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class ContourCutRoad : public StartedProgramFixture {
protected:
    void TearDown() override
    {
        DestroyContourCutWindow();
        StartedProgramFixture::TearDown();
    }
    CancelledDialogs cancelled_;
};

TEST_F(ContourCutRoad, ClicksAfterAddPathStayOnThePicturesDocument)
{
    SDoc* pictured = app.NewDocument();
    SDoc* other = app.NewDocument();
    ASSERT_TRUE(pictured && other);
    // The window is opened on the other document, then the user goes to the first one.
    plat::ui::ScriptedResponder messages;
    ASSERT_TRUE(app.router.Execute(33448)); // Contour Cut
    Pump();
    ASSERT_NE(ContourCutWindow, nullptr);
    ASSERT_TRUE(app.router.Execute(65280));
    Pump();
    ASSERT_EQ(GetActiveView()->GetDocument(), pictured);
    auto picture = std::make_unique<EBitmap>();
    plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
    ASSERT_EQ(plat::imaging::CreateBitmap(image, 40, 30, 24), plat::imaging::status::Success);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            image.SetPixelColor(x, y, (y >= 8 && y <= 20 && x >= 4 && x <= 30) ? 0x0000FF : 0xFFFFFF);
    picture->m_imageData->imagePixelSize = {40, 30};
    picture->SetPlacementRect({1000, 1000, 1000 + 40 * 500, 1000 + 30 * 500});
    picture->Recalc(1);
    EBitmap* placed = picture.get();
    pictured->AddElement(std::move(picture), false);
    SView* view = GetActiveView();
    view->InvalidateAll(true);
    Pump();

    QWidget* target = nullptr;
    for (QMdiSubWindow* window : app.MainFrame()->DocumentWindows())
        if (window->isVisible() && window == app.MainFrame()->ActiveChild())
            target = window->widget();
    ASSERT_NE(target, nullptr);
    // The view window inside the child frame.
    QWidget* drawing = nullptr;
    for (QWidget* child : target->findChildren<QWidget*>())
        if (child->inherits("CViewWindow") || QString(child->metaObject()->className()) == "CViewWindow")
            drawing = child;
    if (!drawing)
        for (QWidget* child : target->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus && child->width() > 200)
                drawing = child;
    ASSERT_NE(drawing, nullptr);

    const auto clickAt = [&](IPoint client) {
        const QPoint p(client.x, client.y);
        QMouseEvent press(QEvent::MouseButtonPress, p, drawing->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(drawing, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, drawing->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(drawing, &release);
        Pump();
    };
    const IPoint red = view->DocToClient(placed->PixelToDoc({10, 12}));
    clickAt(red);
    EXPECT_EQ(GetActiveView()->GetDocument(), pictured);
    auto* add = ContourCutWindow->Item<QAbstractButton>(MagicContour::IDC_ADD_PATH);
    ASSERT_NE(add, nullptr);
    // The press on the window's button makes the window the active one; the next click on the
    // drawing makes the main window active again.
    ContourCutWindow->Window()->activateWindow();
    Pump();
    add->setFocus();
    add->click();
    Pump();
    app.MainFrame()->activateWindow();
    Pump();
    const IPoint again = view->DocToClient(placed->PixelToDoc({25, 12}));
    clickAt(again);
    // A slider move traces the last click again, on the picture.
    ContourCutWindow->OnSliderMoved(MagicContour::IDC_TOLERANCE, 40);
    Pump();
    EXPECT_EQ(app.MainFrame()->ActiveChild()->widget(), target) << "the window stays on the picture's document";
    EXPECT_EQ(GetActiveView()->GetDocument(), pictured);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
    // The path kept by "Add path" and the live one.
    int paths = 0;
    for (const auto& element : pictured->elements)
        paths += !element->m_deleted && element->IsPath();
    EXPECT_EQ(paths, 2);
    for (const auto& element : other->elements)
        EXPECT_TRUE(element->m_deleted || !element->IsPath()) << "nothing is traced on the other document";
}

} // namespace
