// The progress window of the folder thumbnails: "Annuler" pressed while it shows stops the
// loading without a message (the thumbnails themselves: tests/document/FolderThumbnailsTest).

#include "dialogs/CProgressDlg.h"
#include "document/FolderPictures.h"
#include "document/SDoc.h"
#include "document/ThumbnailList.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace imaging = plat::imaging;

using folder_pictures::WritePicture;

TEST(FolderThumbnails, AnnulerStopsTheLoadingSilently)
{
    TestFolder folder("thumbnails");
    for (const char* name : {"a.png", "b.png", "c.png"})
        WritePicture(folder, name, 300, 300);
    // The press arrives as soon as the window shows, while the loading handles the waiting
    // events.
    bool pressed = false;
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible())
                for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
                    button->click();
                    pressed = true;
                    press.stop();
                }
    });
    press.start();
    plat::ui::ScriptedResponder responder;
    ThumbnailList list;
    EXPECT_EQ(SDoc::LoadFolderThumbnails(folder.Path().string(), list, true), 0);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(list.count, 0);
    EXPECT_TRUE(responder.Texts().empty());
}

} // namespace
