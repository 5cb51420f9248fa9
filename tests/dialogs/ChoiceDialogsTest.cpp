// The dimension-line format dialog with its sample, the registration-mark figure choice and the
// vector-or-picture question of the import.

#include "dialogs/CDlgRegistre.h"
#include "dialogs/CDlgSetupLignesCotes.h"
#include "dialogs/CDlgWmfToVec.h"
#include "fonts/window/CDlgPolice.h"
#include "tools/SToolMarkerDim.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstring>

#include <string>

namespace {

using plat::ui::Dialog;

// Checks how small choice dialogs turn starting values into controls and controls back into
// results. The format dialog takes its public fields before OnInitDialog, renews its sample text
// as controls change and writes the fields again in OnOK. Install connects the format and font
// dialogs to the functions the dimension tool calls, AskDimensionFormat and AskDimensionFont; a
// modal runner then plays the user, and a cancel comes back as an empty optional. Runner and
// functions are global, so the tests that set them clear them at the end.
std::string Shown(const CDlgSetupLignesCotes& dialog, int id)
{
    return dialog.Item<QComboBox>(id)->currentText().toStdString();
}

TEST(DimensionFormatDialog, OpensOnTheFieldsAndShowsTheirSample)
{
    struct Case {
        int32_t precision, unit;
        int includeUnit;
        const char* precisionShown;
        const char* unitShown;
        const char* sample;
    };
    // The number is followed by one space. With the unit included come a second space and the
    // unit's name, which for centimetres is the short "cm" and not the text of the list. Unit 7
    // has no entry, so the list shows an empty text.
    const Case cases[] = {
        {3, 0, 1, "0.000", "Centimètre", "83.000  cm"},
        {1, 1, 0, "0.0", "Pouce", "83.0 "},
        {2, 2, 1, "0.00", "Point", "83.00  Point"},
        // Beyond five decimals the number shows two.
        {6, 3, 0, "0.000000", "Picas", "83.00 "},
        {8, 7, 0, "0.00000000", "", "83.00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        CDlgSetupLignesCotes dialog;
        dialog.precision = c.precision;
        dialog.unit = c.unit;
        dialog.includeUnit = c.includeUnit;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Shown(dialog, CDlgSetupLignesCotes::IDC_PRECISION), c.precisionShown);
        EXPECT_EQ(Shown(dialog, CDlgSetupLignesCotes::IDC_UNIT), c.unitShown);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CDlgSetupLignesCotes::IDC_INCLUDE_UNIT), c.includeUnit != 0);
        EXPECT_EQ(dialog.SampleText(), c.sample);
    }
}

TEST(DimensionFormatDialog, ChoicesChangeTheSampleAtOnceAndApplyReturnsThem)
{
    CDlgSetupLignesCotes dialog;
    dialog.unit = 9;
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* precision = dialog.Item<QComboBox>(CDlgSetupLignesCotes::IDC_PRECISION);
    // The list starts at one decimal, so index 5 stands for precision 6.
    precision->setCurrentIndex(5);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand.
    emit precision->activated(5);
    EXPECT_EQ(dialog.precision, 6);
    EXPECT_EQ(dialog.SampleText(), "83.00  ") << "no unit chosen: an empty name";
    dialog.CheckDlgButton(CDlgSetupLignesCotes::IDC_INCLUDE_UNIT, false);
    dialog.OnIncludeUnit();
    EXPECT_EQ(dialog.SampleText(), "83.00 ");
    // The sample is painted inside its group, where the hidden edit lies.
    dialog.Window()->show();
    const plat::Rect sample = dialog.SampleRect();
    EXPECT_GT(sample.right, sample.left);
    auto* group = dialog.GetDlgItem(CDlgSetupLignesCotes::IDC_SAMPLE_GROUP);
    // The group's own geometry is relative to its parent; it is mapped to the window to be
    // compared with SampleRect.
    const QRect frame(group->mapTo(dialog.Window(), QPoint(0, 0)), group->size());
    EXPECT_TRUE(frame.contains(
        QRect(sample.left, sample.top, sample.right - sample.left, sample.bottom - sample.top)));
    QImage shot(dialog.Window()->size(), QImage::Format_RGB32);
    dialog.Window()->render(&shot);
    bool inked = false;
    // Looks for one dark pixel, a grey value below 100, in the first 40 columns, where the left
    // end of the text is expected. The search stops at the first hit.
    for (int y = sample.top; y < sample.bottom && !inked; ++y)
        for (int x = sample.left; x < sample.left + 40 && !inked; ++x)
            inked = qGray(shot.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);

    dialog.CheckDlgButton(CDlgSetupLignesCotes::IDC_DYNAMIC, false);
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.precision, 6);
    // Unit 9 matched no entry and none was picked since, so -1 is returned for no selection.
    EXPECT_EQ(dialog.unit, -1);
    EXPECT_EQ(dialog.dynamic, 0);
    EXPECT_EQ(dialog.includeUnit, 0);
}

TEST(DimensionFormatDialog, TheToolAsksThroughItAndCancelKeepsItsFormat)
{
    CDlgSetupLignesCotes::Install();
    for (bool apply : {true, false}) {
        // The runner stands in for the user: it checks that the tool's precision arrived, picks
        // the first unit and ends the dialog. The unit is changed in both rounds, so the cancelled
        // one shows that a change made before the cancel is not returned.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgSetupLignesCotes>([apply](CDlgSetupLignesCotes& d) {
            EXPECT_EQ(d.precision, 2);
            d.Item<QComboBox>(CDlgSetupLignesCotes::IDC_UNIT)->setCurrentIndex(0);
            // Setting the index in code does not send activated, so the handler is called
            // directly.
            d.OnUnitChange();
            return apply ? Dialog::IDOK : Dialog::IDCANCEL;
        }));
        const std::optional<DimensionFormat> chosen = AskDimensionFormat(DimensionFormat{2, 1, 1, 1});
        ASSERT_EQ(chosen.has_value(), apply);
        if (apply) {
            EXPECT_EQ(chosen->unit, 0);
        }
    }
    Dialog::SetModalRunner(nullptr);
    AskDimensionFormat = nullptr;
}

TEST(DimensionFontChoice, TheToolAsksThroughTheFontDialogAndCancelKeepsItsFont)
{
    CDlgSetupLignesCotes::Install();
    DimensionFont current;
    current.height = 0.25;
    std::strcpy(current.record.faceName, "Liberation Sans");
    current.name = "Liberation Sans";
    for (bool apply : {true, false}) {
        std::string sample;
        // The sample text is copied out here because the dialog is not reachable once
        // AskDimensionFont has returned.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPolice>([apply, &sample](CDlgPolice& d) {
            d.OnInitDialog();
            sample = d.sampleText;
            return apply ? Dialog::IDOK : Dialog::IDCANCEL;
        }));
        const std::optional<DimensionFont> chosen = AskDimensionFont(current);
        EXPECT_EQ(sample, "0123456789");
        ASSERT_EQ(chosen.has_value(), apply);
        if (apply) {
            EXPECT_DOUBLE_EQ(chosen->height, 0.25) << "a height not edited comes back as it was";
            EXPECT_EQ(chosen->trueType, 1);
        }
    }
    // The last runner still refers to the string of a finished loop round, so it must be removed
    // before another dialog runs.
    Dialog::SetModalRunner(nullptr);
    AskDimensionFont = nullptr;
}

// The mark type number selects the radio button: 4 checks IDC_SHAPE4, and checking IDC_SHAPE5
// before OK yields 5.
TEST(RegistrationMarkChoice, ShowsTheMarkTypeAndReturnsTheChosenOne)
{
    CDlgRegistre dialog(4);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(dialog.Item<QRadioButton>(CDlgRegistre::IDC_SHAPE4)->isChecked());
    EXPECT_FALSE(dialog.Item<QRadioButton>(CDlgRegistre::IDC_SHAPE4)->icon().isNull());
    dialog.Item<QRadioButton>(CDlgRegistre::IDC_SHAPE5)->setChecked(true);
    dialog.ClickButton(Dialog::IDOK);
    EXPECT_EQ(dialog.markType, 5);
}

TEST(VectorOrPictureQuestion, EnterMeansVectorsAndEscAPicture)
{
    const struct {
        int key;
        int result;
    } cases[] = {{Qt::Key_Return, Dialog::IDOK}, {Qt::Key_Escape, Dialog::IDCANCEL}};
    for (const auto& c : cases) {
        CDlgWmfToVec dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.GetDlgItemText(CDlgWmfToVec::IDC_QUESTION),
                  "Voulez-vous ouvrir ce fichier en mode vectoriel ?");
        dialog.Window()->show();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the result can be read at once without
        // running an event loop.
        QApplication::sendEvent(dialog.Window(), &press);
        EXPECT_EQ(dialog.GetResult(), c.result) << c.key;
    }
}

} // namespace
