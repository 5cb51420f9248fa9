/*
 * Letters a document through the real menu commands, with no dialog waiting for a user. ChooseFont
 * and QuickWrite each install a modal runner that fills in the dialog, run the command that opens
 * it, then remove the runner. A test normally calls ChooseFont before QuickWrite, since the font
 * is chosen separately from the text. The font, style and matrix live in shared settings, so SetUp
 * saves them before changing anything and TearDown writes them back.
 */
#pragma once
// A document on a program folder filled from data/ as at first start, with the shipped stroke
// fonts and the installed TrueType fonts, lettered as a user letters it: the font dialog of the
// text menu, then quick write. The text settings the tests change are restored afterwards.

#include "support/ViewDocumentFixtures.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"

#include "app/CCalquerixApp.h"
#include "dialogs/SDlgFastTexte.h"
#include "fonts/window/CDlgPolice.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/ToolList.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ShippedLetteringTest : public ViewDocumentTest {
protected:
    static constexpr int FontCommand = 33008;
    static constexpr int QuickWriteCommand = 33200;

    // There is no default constructor, so a test derives its own fixture and passes a name for its
    // program folder.
    explicit ShippedLetteringTest(const char* folderName) : program(folderName) {}

    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        std::string error;
        const std::string folder = program.Path().string();
        ASSERT_TRUE(FillProgramFolder(folder, std::string(CALQUERIX_SOURCE_DIR) + "/data", &error)) << error;
        // Comes after the filling, because the VEX folder is looked up, whatever its case, in the
        // folder just filled.
        fonts = std::make_unique<StrokeFontFolderScope>(FindFileNoCase(folder, "VEX"));
        // The list belongs to the application and outlives a test, so it is enumerated only when
        // still empty.
        if (TheApp().installedFonts.empty())
            TheApp().EnumerateFonts(1);
        savedFont = CurrentTextSettings().CurrentTextFont;
        savedStyle = CurrentTextSettings().CurrentTextStyle;
        savedMatrix = CurrentTextSettings().GlobalMatrix;
        // Clears any transform left in the shared settings, which must be saved first.
        EditTextSettings().GlobalMatrix.SetIdentity();
        EditGeometrySettings().MeasureUnit = 1;
        plat::Profile::Application().WriteInt("Preference", "UnitFont", 1);
    }
    void TearDown() override
    {
        // A failed ASSERT in ChooseFont or QuickWrite returns before the runner is removed, and
        // that runner refers to the call's arguments.
        plat::ui::Dialog::SetModalRunner(nullptr);
        // Done while the view still exists, before the base class tears down.
        SetCurrentTool(&view, nullptr, SelectionToolId, true);
        EditTextSettings().CurrentTextFont = savedFont;
        EditTextSettings().CurrentTextStyle = savedStyle;
        EditTextSettings().GlobalMatrix = savedMatrix;
        // Lets go of the stroke fonts while their folder is still there; program is destroyed
        // later, with the fixture.
        fonts.reset();
        ViewDocumentTest::TearDown();
    }

    // The font dialog with the height typed in inches: a stroke font by its file, or, with no
    // file, a TrueType family.
    void ChooseFont(const std::string& strokeFile, const std::string& family, const std::string& height)
    {
        using plat::ui::Dialog;
        // The runner takes the place of the modal loop, so it has to call OnInitDialog itself. It
        // captures the arguments by reference and is valid only during this call.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPolice>([&](CDlgPolice& dialog) {
            dialog.OnInitDialog();
            auto* list = dialog.Item<QListWidget>(CDlgPolice::IDC_FONT_LIST);
            if (strokeFile.empty()) {
                dialog.OnTrueTypeKind();
                // An exact match keeps a family from being taken for a longer name that contains
                // it.
                const auto rows = list->findItems(QString::fromStdString(family), Qt::MatchExactly);
                EXPECT_FALSE(rows.isEmpty()) << family;
                // ASSERT cannot be used in a lambda that returns a value, so the failure is
                // recorded by EXPECT and the dialog cancelled; front() needs a non-empty list.
                if (rows.isEmpty())
                    return int(Dialog::IDCANCEL);
                dialog.OnFontSelected(list->row(rows.front()));
            } else {
                dialog.OnStrokeKind();
                int chosen = -1;
                // The rows show font names, so each is mapped to its file. strokeFile is not empty
                // in this branch, so a name without a file cannot match.
                for (int row = 0; row < list->count(); ++row)
                    if (dialog.nameToFile[list->item(row)->text().toStdString()] == strokeFile)
                        chosen = row;
                EXPECT_GE(chosen, 0) << strokeFile;
                if (chosen < 0)
                    return int(Dialog::IDCANCEL);
                dialog.OnFontSelected(chosen);
            }
            dialog.SetDlgItemText(CDlgPolice::IDC_HEIGHT, height);
            // The casts give every return the type int, which the deduced return type of the
            // lambda requires.
            return dialog.OnOK() ? int(Dialog::IDOK) : int(Dialog::IDCANCEL);
        }));
        ASSERT_TRUE(view.RunCommand(FontCommand));
        Dialog::SetModalRunner(nullptr);
    }
    // Quick write of the text in the colour given.
    void QuickWrite(const std::string& text, plat::gdi::Color colour)
    {
        using plat::ui::Dialog;
        Dialog::SetModalRunner(Dialog::RunnerFor<SDlgFastTexte>([&](SDlgFastTexte& d) {
            d.OnInitDialog();
            d.Item<QPlainTextEdit>(SDlgFastTexte::IDC_TEXT)->setPlainText(QString::fromStdString(text));
            // The colour goes straight into the member, without opening the colour chooser.
            d.m_color = colour;
            d.ClickButton(Dialog::IDOK);
            return d.GetResult();
        }));
        ASSERT_TRUE(view.RunCommand(QuickWriteCommand));
        Dialog::SetModalRunner(nullptr);
    }

    // Declared before fonts, so it is destroyed after it.
    TestFolder program;
    std::unique_ptr<StrokeFontFolderScope> fonts;
    TextFontChoice savedFont;
    TextStyleSettings savedStyle;
    Matrice savedMatrix;
    ScopedGeometrySettings geometry_;
    ScopedSettings settings;
};
