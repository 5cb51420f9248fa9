// The library as the program sees it: loaded by name, its two functions looked up by name.

#include "DialogRun.h"
#include "DictionaryFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace {

using AddWordsFunction = int (*)(const char*);
using CheckFunction = int (*)(const char*, const char*, char**);

class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle = dlopen("liblexicor.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        addWords = reinterpret_cast<AddWordsFunction>(dlsym(handle, "AjouterMotDict"));
        check = reinterpret_cast<CheckFunction>(dlsym(handle, "Orthographe"));
        ASSERT_NE(addWords, nullptr);
        ASSERT_NE(check, nullptr);
        folder.Fill(CGestDict::French, {"bonjour", "le", "maison", "mason"});
    }
    void TearDown() override
    {
        if (handle)
            dlclose(handle);
    }
    // Chooses a language in the dialog's list as the user does.
    static void ChooseLanguage(plat::ui::Dialog& dialog, int listId, const char* name)
    {
        auto* list = dialog.Item<QComboBox>(listId);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(QString::fromUtf8(name));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static bool CheckEnded(plat::ui::Dialog& dialog)
    {
        return PumpUntil([&] { return dialog.IsItemEnabled(17017); });
    }

    void* handle = nullptr;
    AddWordsFunction addWords = nullptr;
    CheckFunction check = nullptr;
    DictionaryFolder folder;
};

} // namespace

TEST_F(LoadedLibrary, ShowsOnlyItsTwoFunctions)
{
    EXPECT_EQ(dlsym(handle, "_Z12IsWordLetterDi"), nullptr);
}

TEST_F(LoadedLibrary, CorrectsTheTextWithTheChosenReplacement)
{
    std::string shownText;
    RunnerScope runner([&](plat::ui::Dialog& dialog) {
        ChooseLanguage(dialog, 17019, "Français");
        EXPECT_TRUE(CheckEnded(dialog));
        shownText = dialog.Item<QTextEdit>(17009)->toPlainText().toStdString();
        EXPECT_EQ(dialog.GetDlgItemText(21002), "maisn");
        dialog.SetDlgItemText(17003, "maison");
        dialog.ClickButton(17004);
        return plat::ui::Dialog::IDOK;
    });
    char* corrected = nullptr;
    EXPECT_EQ(check(folder.Path().c_str(), "Bonjour le maisn", &corrected), 1);
    ASSERT_NE(corrected, nullptr);
    EXPECT_STREQ(corrected, "Bonjour le maison");
    EXPECT_EQ(shownText, "Bonjour le maisn");
    free(corrected);
}

TEST_F(LoadedLibrary, HandsBackTheTextWhenClosed)
{
    RunnerScope runner([&](plat::ui::Dialog& dialog) {
        EXPECT_TRUE(CheckEnded(dialog));
        dialog.ClickButton(plat::ui::Dialog::IDCANCEL);
        return plat::ui::Dialog::IDCANCEL;
    });
    char* corrected = nullptr;
    EXPECT_EQ(check(folder.Path().c_str(), "", &corrected), 2);
    ASSERT_NE(corrected, nullptr);
    EXPECT_STREQ(corrected, "");
    free(corrected);
}

TEST_F(LoadedLibrary, AddsTheWordsOfATypedText)
{
    RunnerScope runner([&](plat::ui::Dialog& dialog) {
        ChooseLanguage(dialog, 17015, "Français");
        dialog.SetDlgItemText(17012, "l'été arrive");
        dialog.ClickButton(17013);
        return plat::ui::Dialog::IDOK;
    });
    EXPECT_EQ(addWords(folder.Path().c_str()), 1);
    EXPECT_EQ(folder.Words("E_Fra"), std::vector<std::string>{"été"});
    EXPECT_EQ(folder.Words("A_Fra"), std::vector<std::string>{"arrive"});
    EXPECT_EQ(folder.Words("L_Fra"), std::vector<std::string>{"le"});
}

TEST_F(LoadedLibrary, DialogsBelongToTheCallersActiveWindow)
{
    QWidget caller;
    caller.show();
    caller.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &caller; }));
    std::vector<QWidget*> owners;
    RunnerScope runner([&](plat::ui::Dialog& dialog) {
        owners.push_back(dialog.Window()->parentWidget());
        PumpUntil([&] { return dialog.IsItemEnabled(17017) || dialog.TemplateId() != 17007; });
        return plat::ui::Dialog::IDCANCEL;
    });
    char* corrected = nullptr;
    check(folder.Path().c_str(), "le", &corrected);
    free(corrected);
    caller.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &caller; }));
    addWords(folder.Path().c_str());
    EXPECT_EQ(owners, (std::vector<QWidget*>{&caller, &caller}));
}
