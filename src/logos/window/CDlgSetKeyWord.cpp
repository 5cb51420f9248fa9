#include "logos/window/CDlgSetKeyWord.h"

#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

std::string Upper(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

// The last key pressed was no character: Backspace, Tab, Enter, Shift, Ctrl, Alt, Escape, Space,
// the page, home, end and arrow keys, Insert, Delete and the like.
constexpr unsigned LastNonCharacterKey = 46;

const char* const kLimitMessage = "Vous avez atteint la limite de mot clé!";
const char* const kNoCategoryQuestion =
    "Pour faciliter la classification des logos, vous devez choisir au moins un mot dans les Catégories "
    "!\nVoulez-vous chosir la catégorie Divers?";
const char* const kRemoveOneMessage = "Pour ajouter une catégorie vous devez enlever un mot clé!";
const char* const kDefaultCategory = "Divers";

} // namespace

CDlgSetKeyWord::CDlgSetKeyWord(QWidget* parent)
    : ShadedDialog(IDD, "Association des mots clés au logo.", 381, 207, 7, 4, parent)
{
}

const std::vector<std::string>& CDlgSetKeyWord::CategoryWords()
{
    static const std::vector<std::string> words{"Divers",
                                                "Alimentation",
                                                "Animal",
                                                "Automobile",
                                                "Bande décorative",
                                                "Bordure",
                                                "Camion",
                                                "Caution",
                                                "Chasse et pêche",
                                                "Construction",
                                                "Contour",
                                                "Danger",
                                                "Dessin animé",
                                                "Électroménager",
                                                "Électronique",
                                                "Étoile",
                                                "Fête",
                                                "Fleur",
                                                "Forme sigle",
                                                "Immobilier",
                                                "Indication",
                                                "International",
                                                "Loisir",
                                                "Marque de commerce",
                                                "Militaire",
                                                "Modèle d'enseigne",
                                                "Musique",
                                                "Nature",
                                                "Outil",
                                                "Personnage",
                                                "Pinstriping",
                                                "Religion",
                                                "Restaurant",
                                                "Santé",
                                                "Sécurité",
                                                "Service",
                                                "Signalisation routière",
                                                "Signalisation intérieur",
                                                "Signalisation touristique",
                                                "Signalisation voie cyclable",
                                                "Signalisation",
                                                "Sports",
                                                "Transport",
                                                "Travaux",
                                                "Vêtement"};
    return words;
}

void CDlgSetKeyWord::BuildControls()
{
    auto makeList = [this](int id) {
        auto* list = new plat::ui::ListBox(plat::ui::ListBox::Sorted, Content());
        AddControl(id, list);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, id] { OnListSelect(id); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, id] { OnListDoubleClick(id); });
        return list;
    };
    auto makeTitledGroup = [this](const char* title, int id) {
        QGroupBox* group = MakeGroup(title, id);
        group->setStyleSheet("QGroupBox { color: rgb(0, 41, 120); }");
        return group;
    };

    QBoxLayout* main = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 198);

    QGroupBox* keywordGroup = makeTitledGroup("Liste des Mots clés du logo", IDC_KEYWORD_GROUP);
    auto* keywordGrid = new QGridLayout(keywordGroup);
    QLineEdit* edit = MakeEdit(IDC_KEYWORD, 255);
    m_keywordEdit.PreSubclassWindow(edit);
    keywordGrid->addWidget(edit, 0, 0);
    auto* logoKeywords = makeList(IDC_LOGO_KEYWORDS);
    logoKeywords->setMinimumHeight(UnitsY(87));
    keywordGrid->addWidget(logoKeywords, 1, 0, 3, 1);
    keywordGrid->addWidget(MakeButton(IDC_ADD, "Ajouter", true), 0, 1);
    keywordGrid->addWidget(MakeButton(IDC_MODIFY, "Modifier"), 1, 1, Qt::AlignTop);
    keywordGrid->addWidget(MakeButton(IDC_DELETE, "Supprimer"), 2, 1, Qt::AlignTop);
    left->addWidget(keywordGroup);

    QGroupBox* bankGroup = makeTitledGroup("Banque de mots clés :", IDC_BANK_GROUP);
    auto* bankLayout = new QVBoxLayout(bankGroup);
    auto* bank = makeList(IDC_BANK);
    bank->setMinimumHeight(UnitsY(60));
    bankLayout->addWidget(bank);
    left->addWidget(bankGroup);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 157);
    QGroupBox* categoryGroup = makeTitledGroup("Catégories :", IDC_CATEGORY_GROUP);
    auto* categoryLayout = new QVBoxLayout(categoryGroup);
    categoryLayout->addWidget(makeList(IDC_CATEGORIES));
    right->addWidget(categoryGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "Accepter"));
    buttons->addWidget(MakeButton(IDC_CANCEL_BUTTON, "Annuler"));
    right->addLayout(buttons);

    const char* const pickHint = "Double cliquer sur un mot pour l'ajouter à la liste";
    SetToolTip(IDC_CATEGORIES, pickHint);
    SetToolTip(IDC_BANK, pickHint);
    SetToolTip(IDC_MODIFY, "Remplace le mot sélectionné!");
    SetToolTip(IDC_DELETE, "Supprime le mot sélectionné!");

    OnCommand(IDC_ADD, [this] { AddKeyword(GetDlgItemText(IDC_KEYWORD)); });
    OnCommand(IDC_MODIFY, [this] { OnModify(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(IDC_CANCEL_BUTTON, [this] { OnCancel(); });
    OnChange(IDC_KEYWORD, [this] { OnKeywordChange(); });
}

plat::ui::ListBox* CDlgSetKeyWord::List(int id) const
{
    return Item<plat::ui::ListBox>(id);
}

void CDlgSetKeyWord::SelectQuietly(plat::ui::ListBox* list, int index)
{
    // A selection made here is no choice of the user's: the edit box keeps its text.
    m_quiet = true;
    list->SetCurSel(index);
    m_quiet = false;
}

bool CDlgSetKeyWord::OnInitDialog()
{
    ShadedDialog::OnInitDialog();
    plat::ui::ListBox* categories = List(IDC_CATEGORIES);
    categories->ResetContent();
    for (const std::string& word : CategoryWords())
        categories->AddString(word);
    for (const std::string& word : m_keywords)
        List(IDC_LOGO_KEYWORDS)->AddString(word);

    plat::ui::ListBox* bank = List(IDC_BANK);
    m_bank.SetFolder(m_strFolder);
    m_bank.SetRowsetSize(1000);
    m_bank.SetSort("Key");
    m_bank.OpenBulk();
    while (!m_bank.IsEOF()) {
        for (const std::string& key : m_bank.GetRowsetKeys())
            bank->AddString(Upper(key));
        if (m_bank.GetRowsFetched() < m_bank.GetRowsetSize())
            break;
        m_bank.MoveNextRowset();
    }
    if (QWidget* edit = GetDlgItem(IDC_KEYWORD))
        edit->setFocus();
    return false;
}

void CDlgSetKeyWord::AddKeyword(const std::string& word)
{
    const std::string keyword = Upper(Trimmed(word));
    if (keyword.empty())
        return;
    plat::ui::ListBox* list = List(IDC_LOGO_KEYWORDS);
    const int existing = list->FindStringExact(-1, keyword);
    if (existing >= 0) {
        SelectQuietly(list, existing);
        return;
    }
    if (list->GetCount() >= MaxKeywords) {
        plat::ui::ShowMessage(kLimitMessage);
        return;
    }
    list->AddString(keyword);
}

void CDlgSetKeyWord::OnModify()
{
    plat::ui::ListBox* list = List(IDC_LOGO_KEYWORDS);
    const int index = list->GetCurSel();
    const std::string text = Trimmed(GetDlgItemText(IDC_KEYWORD));
    if (text.empty() || list->GetCount() == 0 || index < 0)
        return;
    if (list->FindStringExact(-1, text) < 0) {
        list->DeleteString(index);
        list->InsertString(index, text);
    }
    SelectQuietly(list, index);
}

void CDlgSetKeyWord::OnDelete()
{
    plat::ui::ListBox* list = List(IDC_LOGO_KEYWORDS);
    const int index = list->GetCurSel();
    if (index >= 0)
        list->DeleteString(index);
}

void CDlgSetKeyWord::OnListSelect(int id)
{
    if (m_quiet)
        return;
    plat::ui::ListBox* list = List(id);
    const int index = list->GetCurSel();
    if (index >= 0) {
        m_quiet = true;
        SetDlgItemText(IDC_KEYWORD, list->GetText(index));
        m_quiet = false;
    }
}

void CDlgSetKeyWord::OnListDoubleClick(int id)
{
    if (id == IDC_LOGO_KEYWORDS)
        return;
    plat::ui::ListBox* list = List(id);
    const int index = list->GetCurSel();
    if (index >= 0)
        AddKeyword(list->GetText(index));
}

void CDlgSetKeyWord::OnKeywordChange()
{
    if (m_quiet)
        return;
    auto* edit = Item<QLineEdit>(IDC_KEYWORD);
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || m_keywordEdit.lastKey <= LastNonCharacterKey)
        return;
    for (int id : {IDC_CATEGORIES, IDC_BANK}) {
        plat::ui::ListBox* list = List(id);
        const int found = list->FindString(-1, text.toStdString());
        if (found < 0)
            continue;
        SelectQuietly(list, found);
        const QString item = QString::fromStdString(list->GetText(found));
        // The typed letters keep their case; the completion takes the item's.
        const QString completed = text + item.right(item.size() - text.size());
        m_quiet = true;
        edit->setText(completed);
        edit->setSelection(text.size(), completed.size() - text.size());
        m_quiet = false;
        return;
    }
}

void CDlgSetKeyWord::CloseBank()
{
    if (m_bank.IsOpen())
        m_bank.Close();
}

bool CDlgSetKeyWord::OnOK()
{
    UpdateData(true);
    m_keywords.clear();
    plat::ui::ListBox* list = List(IDC_LOGO_KEYWORDS);
    plat::ui::ListBox* categories = List(IDC_CATEGORIES);
    bool hasCategory = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        m_keywords.push_back(list->GetText(i));
        hasCategory = hasCategory || categories->FindStringExact(-1, m_keywords.back()) >= 0;
    }
    if (!hasCategory) {
        if (plat::ui::ShowMessage(kNoCategoryQuestion, plat::ui::Buttons::YesNo, plat::ui::Icon::Error) !=
            plat::ui::Answer::Yes)
            return false;
        if (static_cast<int>(m_keywords.size()) >= MaxKeywords) {
            plat::ui::ShowMessage(kRemoveOneMessage);
            return false;
        }
        m_keywords.push_back(kDefaultCategory);
    }
    CloseBank();
    EndDialog(IDOK);
    return true;
}

void CDlgSetKeyWord::OnCancel()
{
    CloseBank();
    m_keywords.clear();
    ShadedDialog::OnCancel();
}

int CDlgSetKeyWord::GetKeywords(std::vector<std::string>& keywords) const
{
    keywords.clear();
    if (!m_keywords.empty())
        keywords = m_keywords;
    return static_cast<int>(keywords.size());
}
