// The frame chooser: the folder's pictures listed by file name with the first one picked, the
// row picked given back on OK, and a refused setting keeping both the dialog and the pick.

#include "dialogs/CDlgAddFrame.h"
#include "document/ThumbnailList.h"
#include "platform/ui/ScriptedResponder.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using plat::ui::Dialog;

ThumbnailList ThreeEntries()
{
    ThumbnailList list;
    const char* paths[] = {"/pictures/oak.png", "/pictures/gold.jpg", "/pictures/slate.bmp"};
    for (int k = 0; k < 3; ++k) {
        plat::imaging::CreateBitmap(list.entries[k].bitmap, 8 + k, 8, 24);
        list.entries[k].path = paths[k];
    }
    list.count = 3;
    return list;
}

TEST(AddFrameDialog, ListsTheEntriesAndGivesBackThePick)
{
    const ThumbnailList list = ThreeEntries();
    struct Case {
        int row; // -1 leaves the pick alone, -2 clears it
        std::string typed;
        bool accepted;
        int32_t chosen;
        int32_t value;
    };
    const Case cases[] = {
        {-1, "7", true, 0, 7}, // the first picture unless another is picked
        {2, "7", true, 2, 7},
        {-2, "7", true, -1, 7},
        {1, "70", false, 0, 0}, // out of range: refused, the pick and the value kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        plat::ui::ScriptedResponder responder;
        CDlgAddFrame dialog("Frame", {{"Largeur :", 0, 50, 0}}, list);
        ASSERT_TRUE(dialog.OnInitDialog());
        auto* shown = dialog.Item<QListWidget>(CDlgAddFrame::IDC_THUMBNAILS);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->count(), 3);
        EXPECT_EQ(shown->item(1)->text().toStdString(), "gold.jpg");
        EXPECT_EQ(shown->currentRow(), 0);
        if (c.row != -1)
            shown->setCurrentRow(c.row == -2 ? -1 : c.row);
        dialog.SetDlgItemText(CDlgPictureEffect::FirstEditId, c.typed);
        EXPECT_EQ(dialog.OnOK(), c.accepted);
        EXPECT_EQ(dialog.GetResult(), c.accepted ? Dialog::IDOK : 0);
        EXPECT_EQ(responder.Texts().size(), c.accepted ? 0u : 1u);
        EXPECT_EQ(dialog.Chosen(), c.chosen);
        EXPECT_EQ(dialog.Value(0), c.value);
    }
}

} // namespace
