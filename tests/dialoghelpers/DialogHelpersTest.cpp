// The shared dialog helpers: the grey bands of the shaded frame, the number edit with its
// character filter and formatting, and the edit that remembers its last key.

#include "dialoghelpers/CDialog3d.h"
#include "dialoghelpers/CEditFloat.h"
#include "dialoghelpers/CEditSaAuto.h"
#include "platform/gdi/DC.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr plat::gdi::Color Face = plat::gdi::MakeColor(240, 240, 240);

plat::gdi::Color Grey(int index)
{
    const uint8_t level = FrameGreyRamp[index];
    return plat::gdi::MakeColor(level, level, level);
}

TEST(ShadedFrame, SpreadsTheRampOverTheBandWidth)
{
    struct Case {
        int bandWidth;
        std::vector<int> indices; // of the columns 0 to bandWidth - 1
    };
    const Case cases[] = {
        {8, {0, 1, 3, 4, 6, 7, 9, 10}},
        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {5, {0, 2, 4, 7, 9}},
        {13, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandWidth);
        const int width = 60, height = 40;
        auto dc = plat::gdi::DC::CreateRaster(width, height, Face);
        CDialog3d::PaintFrame(*dc, plat::Rect{0, 0, width, height}, c.bandWidth, 3);
        for (int i = 0; i < c.bandWidth; ++i) {
            const plat::gdi::Color grey = Grey(c.indices[static_cast<std::size_t>(i)]);
            EXPECT_EQ(dc->GetPixel(i, 0), grey) << "left column " << i;
            // The bottom band is drawn after the side bands, so look above it.
            EXPECT_EQ(dc->GetPixel(i, height - c.bandWidth - 1), grey) << "left column " << i;
            // The line at the right edge itself falls outside the client area.
            if (i > 0) {
                EXPECT_EQ(dc->GetPixel(width - i, 0), grey) << "right column " << i;
            }
            if (i > 0) {
                EXPECT_EQ(dc->GetPixel(width / 2, height - i), grey) << "bottom row " << i;
            }
        }
        EXPECT_EQ(dc->GetPixel(c.bandWidth, 0), Face);
        EXPECT_EQ(dc->GetPixel(width - c.bandWidth, 0), Face) << "the right band is one pixel narrower";
        EXPECT_EQ(dc->GetPixel(width / 2, height - c.bandWidth - 1), Face);
        EXPECT_EQ(dc->GetPixel(width / 2, height / 2), Face);
    }
}

TEST(ShadedFrame, OnlyModeThreeHasTheBottomBandAndThePenIsGivenBack)
{
    for (int mode : {2, 4}) {
        auto dc = plat::gdi::DC::CreateRaster(40, 30, Face);
        plat::gdi::PenRecord pen;
        pen.color = plat::gdi::MakeColor(1, 2, 3);
        pen.width = 3;
        dc->SelectPen(pen);
        CDialog3d::PaintFrame(*dc, plat::Rect{5, 5, 40, 30}, 7, mode);
        EXPECT_EQ(dc->GetPixel(0, 29), Grey(0)) << "bands start at 0 whatever the rectangle's left";
        EXPECT_EQ(dc->GetPixel(20, 29), Face) << mode;
        EXPECT_EQ(dc->GetPen(), pen);
    }
    auto dc = plat::gdi::DC::CreateRaster(40, 30, Face);
    CDialog3d::PaintFrame(*dc, plat::Rect{0, 0, 40, 30}, 0, 3);
    EXPECT_EQ(dc->GetPixel(0, 0), Face) << "a band of no width paints nothing";
}

// Types the text into the edit, one key press per character.
void Type(QLineEdit& edit, const std::string& text)
{
    for (const QChar character : QString::fromStdString(text)) {
        const int key =
            character == '\b' ? static_cast<int>(Qt::Key_Backspace) : character.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&edit, &release);
    }
}

void LoseFocus(QLineEdit& edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

TEST(NumberEdit, TakesOnlyTheCharactersOfADecimalNumber)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"1.2.3", "1.23"}, {"-12", "-12"}, {"1-2", "12"},   {"--5", "-5"},  {"abc", ""},
        {"1,5", "15"},     {"+7e3", "73"}, {"12\b3", "13"}, {"-.5", "-.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit edit;
        CEditFloat number;
        number.PreSubclassWindow(&edit);
        edit.clear();
        Type(edit, c.typed);
        EXPECT_EQ(edit.text().toStdString(), c.shown);
    }
    // A minus only at the start, even with the text already there.
    QLineEdit edit;
    CEditFloat number;
    number.PreSubclassWindow(&edit);
    edit.setText("5");
    edit.setCursorPosition(0);
    Type(edit, "-");
    EXPECT_EQ(edit.text().toStdString(), "-5");
}

TEST(NumberEdit, RefusesATextThatIsNotANumber)
{
    QLineEdit edit;
    CEditFloat number;
    number.SetValue(4.0);
    number.PreSubclassWindow(&edit);
    EXPECT_EQ(edit.text().toStdString(), "4.000");
    // Pasted letters get past the keyboard; the number read from them is 0.
    edit.setText("douze");
    LoseFocus(edit);
    EXPECT_EQ(edit.text().toStdString(), "0.000");
    EXPECT_DOUBLE_EQ(number.GetValue(), 0.0);
    edit.setText("2.5cm");
    LoseFocus(edit);
    EXPECT_EQ(edit.text().toStdString(), "2.500");
    EXPECT_DOUBLE_EQ(number.GetValue(), 2.5);
    edit.setText("-");
    LoseFocus(edit);
    EXPECT_DOUBLE_EQ(number.GetValue(), 0.0);
}

TEST(NumberEdit, ShowsTheValueWithItsDecimalsAndKeepsWhatItShows)
{
    CEditFloat detached;
    detached.SetValue(1.23456);
    EXPECT_DOUBLE_EQ(detached.GetValue(), 1.23456) << "without a window nothing is rounded";

    QLineEdit edit;
    CEditFloat number;
    number.PreSubclassWindow(&edit);
    number.SetValue(1.23456);
    EXPECT_EQ(edit.text().toStdString(), "1.235");
    EXPECT_DOUBLE_EQ(number.GetValue(), 1.235);

    for (int ignored : {7, -1}) {
        number.SetDecimals(ignored);
        EXPECT_EQ(number.valueFormat, "%0.3f");
    }
    number.SetDecimals(0);
    number.SetValue(2.6);
    EXPECT_EQ(edit.text().toStdString(), "3");
    number.SetDecimals(6);
    number.SetValue(0.1234567);
    EXPECT_EQ(edit.text().toStdString(), "0.123457");

    // A formatted value longer than the limit is shown but not read back.
    number.SetDecimals(3);
    number.SetValue(1e20);
    EXPECT_EQ(edit.text().toStdString(), "100000000000000000000.000");
    EXPECT_DOUBLE_EQ(number.GetValue(), 1e20);

    // Typing stops at the limit; so does a paste.
    number.SetLimit(4);
    edit.clear();
    Type(edit, "123456");
    EXPECT_EQ(edit.text().toStdString(), "1234");
    edit.clear();
    edit.insert("987654");
    EXPECT_EQ(edit.text().toStdString(), "9876");
}

TEST(KeyMemoryEdit, RemembersTheLastKeyPressed)
{
    QLineEdit edit;
    CEditSaAuto keyword;
    EXPECT_EQ(keyword.lastKey, 0u);
    keyword.PreSubclassWindow(&edit);
    struct Case {
        int key;
        const char* text;
        unsigned code;
    };
    const Case cases[] = {
        {Qt::Key_A, "a", 65},      {Qt::Key_7, "7", 55},     {Qt::Key_Backspace, "\b", 8},
        {Qt::Key_Delete, "", 46},  {Qt::Key_Left, "", 37},   {Qt::Key_Eacute, "\u00e9", 223},
        {Qt::Key_Comma, ",", 188}, {Qt::Key_Space, " ", 32},
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
        QApplication::sendEvent(&edit, &press);
        EXPECT_EQ(keyword.lastKey, c.code) << c.key;
    }
    EXPECT_TRUE(edit.text().contains(QString::fromUtf8("\u00e9, "))) << "the keys still reach the edit";
}

} // namespace
