/*
 * Builds a dialog that adds typed words, or the words of a chosen text file, to the dictionary of
 * the language picked in a list. The dialog inherits the word store, so its handlers call the
 * store's methods on itself and do the work before they return. Words go to the language set last,
 * so list and store must agree: OnInitDialog selects English, and later choices pass through
 * OnLanguageChange.
 */
#include "lexicor/CDlgDict.h"

#include "lexicor/LanguageList.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

CDlgDict::CDlgDict(const std::string& folder, QWidget* parent)
    : ShadedDialog(IDD, "Orthographe", 258, 129, 10, 3, parent), CGestDict(folder)
{
}

void CDlgDict::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* top = new QHBoxLayout;
    QGroupBox* fileGroup = MakeGroup("File");
    auto* fileLayout = new QVBoxLayout(fileGroup);
    fileLayout->addWidget(MakeButton(IDC_ADD_FILE, "Add test file to the dictionary"));
    top->addWidget(fileGroup);
    QGroupBox* languageGroup = MakeGroup("Dictionary language :");
    auto* languageLayout = new QVBoxLayout(languageGroup);
    QComboBox* languages = MakeCombo(IDC_LANGUAGE);
    FillLanguageList(*languages);
    languageLayout->addWidget(languages);
    top->addWidget(languageGroup);
    main->addLayout(top);
    QGroupBox* addGroup = MakeGroup("Add word to the dictionary");
    auto* addLayout = new QVBoxLayout(addGroup);
    addLayout->addWidget(MakeEdit(IDC_TEXT));
    addLayout->addWidget(MakeButton(IDC_ADD, "Add"), 0, Qt::AlignHCenter);
    main->addWidget(addGroup);
    main->addWidget(MakeButton(IDOK, "Close"), 0, Qt::AlignHCenter);

    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_ADD_FILE, [this] { OnAddTextFile(); });
    // Qt emits activated only for a user's choice, not for a change made by code, which is why
    // SelectLanguage calls OnLanguageChange itself.
    QObject::connect(languages, qOverload<int>(&QComboBox::activated), languages,
                     [this](int) { OnLanguageChange(); });
}

void CDlgDict::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_TEXT, text);
}

bool CDlgDict::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    SelectLanguage(English);
    return true;
}

bool CDlgDict::OnOK()
{
    // The add buttons have already stored their words; text still in the edit field is dropped.
    EndDialog(IDOK);
    return true;
}

void CDlgDict::SelectLanguage(int language)
{
    auto* languages = Item<QComboBox>(IDC_LANGUAGE);
    if (!languages)
        return;
    ShowLanguage(*languages, language);
    OnLanguageChange();
}

void CDlgDict::OnAdd()
{
    UpdateData(true);
    if (!text.empty())
        AddWordsFromText(text);
}

void CDlgDict::OnAddTextFile()
{
    UpdateData(true);
    plat::ui::FileDialogRequest request;
    request.caption = "Sélection des fichiers texte";
    request.filter = "(*.txt) (*.txt)";
    // The size test below must come first: for a three-character path, size() - 4 would wrap
    // around and compare would throw.
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    // Only names ending exactly in ".txt" are word lists.
    if (path && path->size() >= 4 && path->compare(path->size() - 4, 4, ".txt") == 0)
        AddWordsFromFile(*path);
}

void CDlgDict::OnLanguageChange()
{
    // A negative result leaves the store's language alone; passed on, it would make
    // CRSDict::TableFor fall back to the "_Ang" tables.
    if (auto* languages = Item<QComboBox>(IDC_LANGUAGE); languages && ShownLanguage(*languages) >= 0)
        SetLanguage(ShownLanguage(*languages));
}
