// The number prompt, the tolerance and resolution prompts and the parameter dialogs of the
// element commands: what they show on opening, what OK takes or refuses, what Cancel leaves,
// and the shaded frame they paint.

#include "dialogs/CEchelleReel.h"
#include "dialogs/CFontModification.h"
#include "dialogs/CResolution.h"
#include "dialogs/DProductionchiffre.h"
#include "dialogs/DTextEspacement.h"
#include "dialogs/FORMATCHIFFRE.h"
#include "dialogs/MoveText.h"
#include "dialogs/PathTolerance.h"
#include "dialogs/Question.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

class ParameterDialogs : public ::testing::Test {
protected:
    plat::ui::ScriptedResponder messages;
};

TEST_F(ParameterDialogs, NumberPromptShowsItsQuestionAndReturnsAnyWholeNumber)
{
    {
        Question question;
        ASSERT_TRUE(question.OnInitDialog());
        EXPECT_EQ(question.GetDlgItemText(Question::IDC_PROMPT), "Quel logo ?");
        EXPECT_EQ(question.GetDlgItemText(Question::IDC_ANSWER), "1");
        EXPECT_TRUE(question.OnOK());
        EXPECT_EQ(question.answer, 1);
    }
    struct Case {
        uint32_t prompt;
        const char* shown;
        const char* typed;
        bool accepted;
        int32_t answer;
    };
    const Case cases[] = {
        {2525, "Entrez la position.", "-3", true, -3},
        {3019, "Entrez le numéro du logo a exporter?", "0", true, 0},
        {2559, "Quel logo ?", "99999", true, 99999},
        {2559, "Quel logo ?", "douze", false, 1},
        {2559, "Quel logo ?", "2.5", false, 1},
        // A number not in the table leaves the question as it was.
        {1, "", "4", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        Question question;
        question.SetPrompt(c.prompt);
        ASSERT_TRUE(question.OnInitDialog());
        EXPECT_EQ(question.GetDlgItemText(Question::IDC_PROMPT), c.shown);
        question.SetDlgItemText(Question::IDC_ANSWER, c.typed);
        EXPECT_EQ(question.OnOK(), c.accepted);
        EXPECT_EQ(question.answer, c.answer);
        EXPECT_EQ(messages.Texts(),
                  c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Entrez un entier."});
    }
    Question question;
    ASSERT_TRUE(question.OnInitDialog());
    question.SetDlgItemText(Question::IDC_ANSWER, "7");
    question.ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(question.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(question.answer, 1);
}

// A dialog opened, one field typed, OK pressed.
template <class D> bool TypeAndOk(D& dialog, int id, const std::string& text)
{
    EXPECT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(id, text);
    return dialog.OnOK();
}

TEST_F(ParameterDialogs, TolerancesAndResolutionAreCheckedAgainstTheirRanges)
{
    struct Case {
        int id;
        const char* typed;
        const char* message; // empty: accepted
    };
    const Case tolerances[] = {
        {PathTolerance::IDC_ARC, "2", ""},
        {PathTolerance::IDC_ARC, "399.9", ""},
        {PathTolerance::IDC_ARC, "1.9", "Entrez un nombre compris entre 2 et 400."},
        {PathTolerance::IDC_ARC, "400.9", "Entrez un nombre compris entre 2 et 400."},
        {PathTolerance::IDC_SEGMENT, "1", ""},
        {PathTolerance::IDC_SEGMENT, "0.5", "Entrez un nombre compris entre 1 et 400."},
        {PathTolerance::IDC_SEGMENT, "x", "Entrez un nombre."},
    };
    for (const Case& c : tolerances) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        PathTolerance dialog;
        dialog.arcTolerance = 10.0;
        dialog.segmentTolerance = 20.0;
        const bool accepted = *c.message == '\0';
        EXPECT_EQ(TypeAndOk(dialog, c.id, c.typed), accepted);
        if (accepted) {
            EXPECT_DOUBLE_EQ(c.id == PathTolerance::IDC_ARC ? dialog.arcTolerance : dialog.segmentTolerance,
                             std::stod(c.typed));
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            EXPECT_DOUBLE_EQ(dialog.arcTolerance, 10.0);
            EXPECT_DOUBLE_EQ(dialog.segmentTolerance, 20.0);
        }
    }
    const Case resolutions[] = {
        {CResolution::IDC_RESOLUTION, "50", ""},
        {CResolution::IDC_RESOLUTION, "600", ""},
        {CResolution::IDC_RESOLUTION, "49", "Entrez un entier compris entre 50 et 600."},
        {CResolution::IDC_RESOLUTION, "601", "Entrez un entier compris entre 50 et 600."},
        {CResolution::IDC_RESOLUTION, "300.5", "Entrez un entier."},
    };
    for (const Case& c : resolutions) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        CResolution dialog;
        dialog.resolution = 100;
        const bool accepted = *c.message == '\0';
        EXPECT_EQ(TypeAndOk(dialog, c.id, c.typed), accepted);
        EXPECT_EQ(dialog.resolution, accepted ? std::stoi(c.typed) : 100);
        if (!accepted) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        }
    }
}

TEST_F(ParameterDialogs, SpacingTakesTypedValuesBeyondWhereItsArrowsStop)
{
    DTextEspacement dialog;
    dialog.characterSpacing = 490;
    dialog.wordSpacing = 12.5;
    dialog.lineSpacing = -10;
    dialog.tabWidth = 0.5f;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetDlgItemText(DTextEspacement::IDC_WORDS), "12.5");
    EXPECT_EQ(dialog.GetDlgItemText(DTextEspacement::IDC_TAB), "0.5");
    // The arrows stop at 500, faster after three seconds.
    dialog.GetSpin(DTextEspacement::IDC_CHARACTERS_SPIN)->Step(true, 3);
    EXPECT_EQ(dialog.GetDlgItemText(DTextEspacement::IDC_CHARACTERS), "500");
    dialog.GetSpin(DTextEspacement::IDC_LINES_SPIN)->Step(false, 3);
    EXPECT_EQ(dialog.GetDlgItemText(DTextEspacement::IDC_LINES), "-30");
    dialog.SetDlgItemText(DTextEspacement::IDC_CHARACTERS, "4000");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.characterSpacing, 4000);
    EXPECT_EQ(dialog.lineSpacing, -30);

    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case refused[] = {
        {DTextEspacement::IDC_CHARACTERS, "5001", "Entrez un entier compris entre -5000 et 5000."},
        {DTextEspacement::IDC_WORDS, "-3000.5", "Entrez un nombre compris entre -3000 et 3000."},
        {DTextEspacement::IDC_LINES, "10000", "Entrez un entier compris entre -9999 et 9999."},
        {DTextEspacement::IDC_TAB, "-1", "Entrez un nombre compris entre 0 et 99999."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        DTextEspacement other;
        EXPECT_FALSE(TypeAndOk(other, c.id, c.typed));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(other.GetResult(), 0);
    }
}

TEST_F(ParameterDialogs, MoveTextModeIsZeroOnlyForRelative)
{
    struct Case {
        int written;
        bool relativeShown;
        int pressed; // 0: no press
        int mode;
    };
    const Case cases[] = {
        {0, true, 0, 0},
        {1, false, 0, -1},
        {-1, false, 0, -1},
        {1, false, MoveText::IDC_RELATIVE, 0},
        {0, true, MoveText::IDC_ABSOLUTE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        MoveText dialog;
        dialog.mode = c.written;
        dialog.x = 1.5;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.IsDlgButtonChecked(MoveText::IDC_RELATIVE), c.relativeShown);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(MoveText::IDC_ABSOLUTE));
        if (c.pressed)
            dialog.CheckRadioButton(MoveText::IDC_ABSOLUTE, MoveText::IDC_RELATIVE, c.pressed);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(MoveText::IDC_ABSOLUTE) &&
                     dialog.IsDlgButtonChecked(MoveText::IDC_RELATIVE));
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.mode, c.mode);
        EXPECT_DOUBLE_EQ(dialog.x, 1.5);
    }
}

TEST_F(ParameterDialogs, PriceFormatOpensOnTheFirstStyleAndTakesTheOnePressed)
{
    for (int pressed :
         {0, FORMATCHIFFRE::IDC_STYLE_2, FORMATCHIFFRE::IDC_STYLE_3, FORMATCHIFFRE::IDC_STYLE_1}) {
        FORMATCHIFFRE dialog;
        dialog.priceText = "12,50";
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_TRUE(dialog.IsDlgButtonChecked(FORMATCHIFFRE::IDC_STYLE_1));
        if (pressed)
            dialog.Item<QAbstractButton>(pressed)->click();
        dialog.SetDlgItemText(FORMATCHIFFRE::IDC_PRICE, "9,99");
        ASSERT_TRUE(dialog.OnOK());
        const int expected = pressed == FORMATCHIFFRE::IDC_STYLE_2   ? 2
                             : pressed == FORMATCHIFFRE::IDC_STYLE_3 ? 3
                                                                     : 1;
        EXPECT_EQ(dialog.style, expected);
        EXPECT_EQ(dialog.priceText, "9,99");
        EXPECT_EQ(dialog.IsDlgButtonChecked(FORMATCHIFFRE::IDC_STYLE_1), expected == 1)
            << "one style checked";
    }
}

TEST_F(ParameterDialogs, NumberProductionAndRealScaleGiveBackTheirFields)
{
    DProductionchiffre production;
    production.startNumber = 1;
    production.endNumber = 10;
    production.startWord = "N°";
    production.characterHeight = 2.5;
    production.border = 1;
    ASSERT_TRUE(production.OnInitDialog());
    EXPECT_EQ(production.GetDlgItemText(DProductionchiffre::IDC_START_WORD), "N°");
    EXPECT_TRUE(production.IsDlgButtonChecked(DProductionchiffre::IDC_BORDER));
    EXPECT_EQ(production.GetDlgItemText(DProductionchiffre::IDC_EXAMPLE), "Exemple :    AEWQ 345  IKEH");
    production.SetDlgItemText(DProductionchiffre::IDC_END, "250");
    production.SetDlgItemText(DProductionchiffre::IDC_END_WORD, " ex.");
    production.SetDlgItemText(DProductionchiffre::IDC_STEP, "5");
    production.CheckDlgButton(DProductionchiffre::IDC_PRINT, true);
    production.CheckDlgButton(DProductionchiffre::IDC_BORDER, false);
    ASSERT_TRUE(production.OnOK());
    EXPECT_EQ(production.endNumber, 250);
    EXPECT_EQ(production.endWord, " ex.");
    EXPECT_EQ(production.step, 5);
    EXPECT_EQ(production.printDirectly, 1);
    EXPECT_EQ(production.border, 0);
    EXPECT_DOUBLE_EQ(production.characterHeight, 2.5);

    messages.Clear();
    DProductionchiffre refused;
    EXPECT_FALSE(TypeAndOk(refused, DProductionchiffre::IDC_HORIZONTAL, "large"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Entrez un nombre."});

    CEchelleReel scale;
    scale.selectionWidth = 12.5;
    scale.finalWidth = 12.5;
    ASSERT_TRUE(scale.OnInitDialog());
    EXPECT_FALSE(scale.IsItemEnabled(CEchelleReel::IDC_SELECTION_WIDTH)) << "shown only";
    EXPECT_EQ(scale.GetDlgItemText(CEchelleReel::IDC_SELECTION_WIDTH), "12.5");
    scale.SetDlgItemText(CEchelleReel::IDC_FINAL_WIDTH, "30");
    scale.ClickButton(Dialog::IDCANCEL);
    EXPECT_DOUBLE_EQ(scale.finalWidth, 12.5) << "Cancel leaves the field";
    ASSERT_TRUE(TypeAndOk(scale, CEchelleReel::IDC_FINAL_WIDTH, "30"));
    EXPECT_DOUBLE_EQ(scale.finalWidth, 30.0);
}

TEST_F(ParameterDialogs, FontModificationShowsTheCodeOfTheTypedCharacter)
{
    struct Case {
        const char* typed;
        const char* code;
    };
    const Case cases[] = {{"A", "65"}, {"é", "233"}, {"€", "128"}, {"", "0"}, {"Ω", "63"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CFontModification dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.SetDlgItemText(CFontModification::IDC_CHARACTER, "x");
        dialog.SetDlgItemText(CFontModification::IDC_CHARACTER, c.typed);
        EXPECT_EQ(dialog.GetDlgItemText(CFontModification::IDC_CODE), c.code);
        EXPECT_FALSE(dialog.IsItemEnabled(CFontModification::IDC_CODE));
    }
    CFontModification dialog;
    dialog.fontName = "Helve";
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* name = dialog.Item<QLineEdit>(CFontModification::IDC_FONT_NAME);
    EXPECT_EQ(name->maxLength(), 15) << "the name takes at most 15 characters";
    EXPECT_EQ(dialog.Item<QLineEdit>(CFontModification::IDC_CHARACTER)->maxLength(), 1);
    dialog.SetDlgItemText(CFontModification::IDC_CHARACTER, "Z");
    name->setText("Stencil");
    // A right click on the dialog accepts it.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.Window(), &click);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.character, "Z");
    EXPECT_EQ(dialog.fontName, "Stencil");
    EXPECT_EQ(dialog.characterCode, "90");
}

// The dialog rendered as the screen would show it, without a screen.
QImage Render(Dialog& dialog, int width, int height)
{
    dialog.OnInitDialog();
    QDialog* window = dialog.Window();
    window->resize(width, height);
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Grey(int level)
{
    return qRgb(level, level, level);
}

TEST_F(ParameterDialogs, RenderedDialogShowsItsGreyBandsWhereTheHelperDrawsThem)
{
    CResolution dialog;
    const int width = 320, height = 180;
    const QImage image = Render(dialog, width, height);
    ASSERT_EQ(image.size(), QSize(width, height));
    const QRgb face = image.pixel(width / 2, 2);
    // Band width 8: the greys of indices 0, 1, 3, 4, 6, 7, 9 and 10.
    const int levels[] = {80, 90, 111, 121, 143, 153, 174, 185};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        for (int y : {0, height / 2})
            EXPECT_EQ(image.pixel(i, y), Grey(levels[i])) << "left band at y " << y;
        if (i > 0) {
            EXPECT_EQ(image.pixel(width - i, height / 2), Grey(levels[i])) << "right band";
            EXPECT_EQ(image.pixel(width / 2, height - i), Grey(levels[i])) << "bottom band";
        }
    }
    EXPECT_EQ(image.pixel(8, height / 2), face) << "the band ends at its width";
    EXPECT_EQ(image.pixel(width - 8, 2), face);
    EXPECT_NE(face, Grey(levels[7]));

    // The number prompt has no frame of its own.
    Question question;
    const QImage plain = Render(question, 300, 100);
    EXPECT_EQ(plain.pixel(0, 50), plain.pixel(150, 2));
}

} // namespace
