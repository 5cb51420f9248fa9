#pragma once
// The spelling check's tests on a document: a small dictionary made for the test in a program
// folder of its own, and the correction dialog answered in French. `Base` is the document
// fixture on the drawing view (ViewDocumentTest).

#include "lexicor/DialogRun.h"

#include "elements/ETextLine.h"
#include "platform/text/Text.h"
#include "settings/ProgramFolders.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spelling_test {

// The correction dialog's controls.
enum SpellingControl {
    TextBox = 17009,
    ReplaceBy = 17003,
    Replace = 17004,
    Suggestions = 17000,
    Ignore = 17005,
    EditButton = 17017,
    Language = 17019,
    SuggestionsBox = 17021,
    Word = 21002
};

template <typename Base> class SpellingCheckOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(folder_.isValid());
        EditProgramFolders().ProgramFolder = folder_.path().toStdString();
        const std::string words = CurrentProgramFolders().ProgramFolder + "/fr.txt";
        std::ofstream(words) << "bonjour\nle\nété\nmaison\n";
        ASSERT_EQ(QProcess::execute(
                      CALQUERIX_MKDICTIONARY,
                      {QString::fromStdString(CurrentProgramFolders().ProgramFolder + "/Dictionnaire.dic"),
                       QString::fromStdString("fr=" + words)}),
                  0);
    }

    // A TrueType text line (the stroke fonts lack accented letters).
    ETextLine* Line(const std::string& text, int32_t y, bool selected)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.1, 1000, y, nullptr, nullptr, "Arial", 1, {}, 1);
        line->Select(selected);
        return this->Add(std::move(line));
    }

    // Answers every correction dialog in French: the words in `replacements` are replaced,
    // the others left. Records the texts the dialogs showed.
    RunnerScope Answer(std::map<std::string, std::string> replacements)
    {
        return RunnerScope([this, replacements](plat::ui::Dialog& dialog) {
            auto* list = dialog.Item<QComboBox>(Language);
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(plat::ui::Dialog::IDCANCEL);
            const int index = list->findText(QString::fromUtf8("Français"));
            list->setCurrentIndex(index);
            emit list->activated(index);
            EXPECT_TRUE(PumpUntil([&] { return dialog.IsItemEnabled(EditButton); }));
            shown.push_back(dialog.Item<QTextEdit>(TextBox)->toPlainText().toStdString());
            const auto found = replacements.find(dialog.GetDlgItemText(Word));
            if (found == replacements.end())
                return int(plat::ui::Dialog::IDCANCEL);
            dialog.SetDlgItemText(ReplaceBy, found->second);
            dialog.ClickButton(Replace);
            return int(plat::ui::Dialog::IDOK);
        });
    }

    std::vector<std::string> shown;

private:
    QTemporaryDir folder_;
    ScopedProgramFolders folders_;
};

inline std::string Cp1252(const char* utf8)
{
    return plat::text::Utf8ToCp1252(utf8);
}

} // namespace spelling_test
