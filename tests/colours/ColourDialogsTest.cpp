// The smaller colour windows: the colour order dialog, the palette entry list, the colour
// read-out and the data list.

#include "colours/window/CColorListDlg.h"
#include "colours/window/CListColorPal.h"
#include "colours/window/CListCouleurCtl.h"
#include "colours/window/CSeeCmyk.h"
#include "colours/window/SSeeDataDlg.h"

#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> ListColours(CColorListDlg& dialog)
{
    std::vector<uint32_t> colours;
    for (int i = 0; i < dialog.List()->GetCount(); ++i)
        colours.push_back(dialog.List()->ColourAt(i));
    return colours;
}

TEST(ColourOrder, MovesColoursUnderAndOverAndResets)
{
    CColorListDlg dialog;
    dialog.colourOrder = {1, 2, 3, 4};
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.List()->SetCurSel(2);
    dialog.MoveUnder();
    EXPECT_EQ(dialog.colourOrder, (std::vector<uint32_t>{1, 3, 2, 4}));
    EXPECT_EQ(dialog.List()->GetCurSel(), 1);
    dialog.MoveUnder();
    dialog.MoveUnder(); // the first colour cannot go further under
    EXPECT_EQ(dialog.colourOrder, (std::vector<uint32_t>{3, 1, 2, 4}));
    dialog.List()->SetCurSel(3);
    dialog.MoveOver(); // nor the last further over
    EXPECT_EQ(ListColours(dialog), (std::vector<uint32_t>{3, 1, 2, 4}));
    dialog.ClickButton(CColorListDlg::IDC_RESET);
    EXPECT_EQ(dialog.colourOrder, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ListColours(dialog), (std::vector<uint32_t>{1, 2, 3, 4}));
    dialog.List()->SetCurSel(0);
    dialog.MoveOver();
    dialog.OnOK();
    EXPECT_EQ(dialog.GetResult(), CColorListDlg::IDOK);
    EXPECT_EQ(dialog.colourOrder, (std::vector<uint32_t>{2, 1, 3, 4}));
}

TEST(ColourOrder, CancelLeavesNoOrderAndASingleColourStays)
{
    CColorListDlg dialog;
    dialog.colourOrder = {7};
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.List()->SetCurSel(0);
    dialog.MoveOver();
    dialog.MoveUnder();
    EXPECT_EQ(dialog.colourOrder, (std::vector<uint32_t>{7}));
    dialog.OnCancel();
    EXPECT_TRUE(dialog.colourOrder.empty());
}

TEST(ColourOrder, WhiteShowsAsHatchingAndTheSelectionIsFramed)
{
    CColorListDlg dialog;
    dialog.colourOrder = {0xFFFFFF, 0x0000FF};
    ASSERT_TRUE(dialog.OnInitDialog());
    CListCouleurCtl* list = dialog.List();
    dialog.Window()->show();
    list->SetCurSel(1);
    QApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const QRect white = list->visualRect(list->model()->index(0, 0));
    const QRect red = list->visualRect(list->model()->index(1, 0));
    EXPECT_EQ(white.height(), CListCouleurCtl::ItemHeight);
    int blackInWhite = 0;
    for (int x = white.left() + 2; x < white.right() - 2; ++x)
        blackInWhite += image.pixelColor(x, white.center().y()) == Qt::black ? 1 : 0;
    EXPECT_GT(blackInWhite, 3);
    EXPECT_EQ(image.pixelColor(red.left() + 1, red.center().y()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(red.center()), QColor(Qt::red));
}

TEST(PaletteEntryList, KeepsItsEntriesWithItsItems)
{
    QDialog owner;
    auto* list = new CListColorPal(&owner);
    list->AddEntry(PalInfo{0x0000FF, "Rouge", "", {}, 0.0});
    list->AddEntry(PalInfo{0x00FF00, "Vert", "", {}, 0.0});
    list->AddEntry(PalInfo{0xFF0000, "Bleu", "", {}, 0.0});
    list->DeleteItem(1);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->EntryAt(1)->name, "Bleu");
    EXPECT_EQ(list->GetText(1), "Bleu");
    EXPECT_EQ(list->EntryAt(2), nullptr);
    list->ResetEntries();
    EXPECT_EQ(list->EntryAt(0), nullptr);
}

class ColourReadout : public ::testing::Test {
protected:
    void SetUp() override { plat::Profile::Application().DeleteKey("Preference", "ReadPix"); }
    void TearDown() override { plat::Profile::Application().DeleteKey("Preference", "ReadPix"); }
};

TEST_F(ColourReadout, AveragesFivePixelsInRgb)
{
    auto dc = plat::gdi::DC::CreateRaster(10, 10, 0xFFFFFF);
    dc->SetPixel(5, 4, 0x000000);
    CSeeCmyk readout;
    ASSERT_TRUE(readout.CreatePanel());
    readout.Item<QRadioButton>(CSeeCmyk::IDC_SAMPLE_5)->click();
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "ReadPix", -1), 1);
    readout.Item<QRadioButton>(CSeeCmyk::IDC_RGB)->click();
    readout.SampleAt(*dc, 5, 5);
    EXPECT_EQ(readout.first, 204);
    EXPECT_EQ(readout.second, 204);
    EXPECT_EQ(readout.third, 204);
    EXPECT_FALSE(readout.GetDlgItem(CSeeCmyk::IDC_BLACK)->isVisibleTo(readout.Window()));
}

TEST_F(ColourReadout, ReadsCmykWithTheBlackTakenOut)
{
    auto dc = plat::gdi::DC::CreateRaster(4, 4, 0x0000FF);
    dc->SetPixel(2, 2, 0x808080);
    CSeeCmyk readout;
    ASSERT_TRUE(readout.CreatePanel());
    EXPECT_TRUE(readout.IsCmyk());
    readout.SampleAt(*dc, 1, 1);
    EXPECT_EQ((std::array<int, 3>{readout.first, readout.second, readout.third}),
              (std::array<int, 3>{0, 255, 255}));
    EXPECT_EQ(readout.black, "0");
    readout.SampleAt(*dc, 2, 2);
    EXPECT_EQ((std::array<int, 3>{readout.first, readout.second, readout.third}),
              (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(readout.black, "127");
    EXPECT_EQ(readout.GetDlgItemText(CSeeCmyk::IDC_BLACK), "127");
}

TEST(DataList, ShowsItsLinesOnce)
{
    SSeeDataDlg dialog({"Vers l'arrière", std::string(41, '-'), "Vers l'avant"});
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* list = dialog.Item<plat::ui::ListBox>(SSeeDataDlg::IDC_LIST);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetText(2), "Vers l'avant");
    EXPECT_TRUE(dialog.PendingLines().empty());
    dialog.OnInitDialog();
    EXPECT_EQ(list->GetCount(), 3);
}

} // namespace
