#include "logos/window/CDlgKeyWord.h"

#include "geometry/FileUtil.h"
#include "logos/window/CDlgOptions.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/CLogo.h"
#include "logos/CRSDKeyWord.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "platform/db/Database.h"
#include "platform/settings/Profile.h"
#include "platform/system/FolderNames.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>

namespace {

// The search asked for more than memory holds.
constexpr const char* SearchOutOfMemoryText = "Mémoire insuffisante : la recherche est arrêtée.";

constexpr uint32_t kNoSelection = 2442;
// The last key pressed was no character key (Backspace, Delete, the arrows, Space, Enter...).
constexpr unsigned LastNonCharacterKey = 46;

const char* const kAllWords = "Tous les mots";
const char* const kWordCount = "%d mots clé";
const char* const kNotFound = "Il n'y a aucun logo possèdant ce/ces mot clé(s). ----->";
const char* const kSearchEverywhere =
    "Voulez-vous chercher votre mot clé, dans tous les mots de la base de données?";
const char* const kPreviewKey = "Recherche Image Preview";

std::string Upper(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

std::string FormatCount(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

CDlgKeyWord::CDlgKeyWord(QWidget* parent) : ShadedDialog(IDD, "Mot clé à rechercher", 506, 218, 7, 3, parent)
{
    m_currentCartRecord.logoNumber = -1;
}

CDlgKeyWord::~CDlgKeyWord() = default;

void CDlgKeyWord::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    // Left: the word, the switches, the category list and the keyword lists.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 250);
    QGroupBox* wordGroup = MakeGroup("Taper un Mot clé");
    auto* wordRow = new QHBoxLayout(wordGroup);
    QLineEdit* edit = MakeEdit(IDC_KEYWORD, 255);
    m_keywordEdit.PreSubclassWindow(edit);
    wordRow->addWidget(edit, 1);
    wordRow->addWidget(MakeButton(IDOK, "Rechercher", true));
    left->addWidget(wordGroup);
    auto* switches = new QHBoxLayout;
    switches->addWidget(MakeCheck(IDC_SIMILAR, "Rechercher les mots similaires"));
    switches->addWidget(MakeCheck(IDC_ANY_WORD, "OR"));
    left->addLayout(switches);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(MakeLabel("Catégorie"));
    auto* categories = new plat::ui::ListBox(0, Content());
    AddControl(IDC_CATEGORY, categories);
    categories->setMaximumHeight(UnitsY(40));
    categoryRow->addWidget(categories, 1);
    left->addLayout(categoryRow);
    left->addWidget(MakeLabel("", IDC_WORD_COUNT));
    QLabel* summary = MakeLabel("", IDC_SUMMARY);
    summary->setWordWrap(true);
    left->addWidget(summary);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_REMOVE_LAST, "<|---"));
    buttons->addWidget(MakeButton(IDC_NEW_SEARCH, "Nouvelle recherche"));
    buttons->addWidget(MakeButton(IDC_OPTIONS, "Options"));
    buttons->addWidget(MakeButton(IDCANCEL, "&Fermer"));
    left->addLayout(buttons);
    QGroupBox* listGroup = MakeGroup("Pour préciser la recherche double cliquer sur un mot clé ");
    auto* lists = new QVBoxLayout(listGroup);
    for (int id : {IDC_ALL_KEYWORDS, IDC_REFINE}) {
        const int flags =
            id == IDC_ALL_KEYWORDS ? plat::ui::ListBox::Sorted | plat::ui::ListBox::MultipleSelection : 0;
        auto* list = new plat::ui::ListBox(flags, Content());
        AddControl(id, list);
        list->setMinimumHeight(UnitsY(80));
        lists->addWidget(list);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, id] {
            if (!m_quiet && id == m_attached)
                OnSelchangeKeywordList();
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, id] {
            if (id == m_attached)
                OnDblclkKeywordList();
        });
    }
    left->addWidget(listGroup, 1);

    // Right: the preview with its paging, price, cart box and keywords.
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 250);
    MakeCheck(IDC_PREVIEW_SWITCH, "Visualiser")->hide();
    MakeGroup("Static", IDC_PREVIEW_OFFSET)->hide();
    QGroupBox* frame = MakeGroup("", IDC_PREVIEW_FRAME);
    frame->setMinimumSize(UnitsX(230), UnitsY(110));
    right->addWidget(frame, 1);
    auto* paging = new QHBoxLayout;
    paging->addWidget(MakeButton(IDC_PREVIOUS, "<"));
    paging->addWidget(MakeLabel("", IDC_COUNTER), 1, Qt::AlignCenter);
    paging->addWidget(MakeButton(IDC_NEXT, ">"));
    right->addLayout(paging);
    QLabel* fileName = MakeLabel("", IDC_FILE_NAME);
    fileName->setAlignment(Qt::AlignCenter);
    right->addWidget(fileName);
    QGroupBox* price = MakeGroup("Prix", IDC_PRICE);
    auto* priceRow = new QHBoxLayout(price);
    priceRow->addWidget(MakeCheck(IDC_ADD_TO_CART, "Ajouter"));
    right->addWidget(price);
    QLabel* keywords = MakeLabel("", IDC_LOGO_KEYWORDS);
    keywords->setWordWrap(true);
    right->addWidget(keywords);
    right->addWidget(MakeCheck(IDC_SHOW_PREVIEW, "Afficher image sélection"));
    QGroupBox* viewGroup = MakeGroup("Visualiser ");
    auto* viewRow = new QHBoxLayout(viewGroup);
    viewRow->addWidget(MakeButton(IDC_VIEW_RESULT, "Visualiser résultat"));
    right->addWidget(viewGroup);

    SetToolTip(IDC_REMOVE_LAST, "Enlève le dernier mot aux critères de recherche");
    SetToolTip(IDC_VIEW_RESULT, "Visualiser Résultat");

    OnChange(IDC_KEYWORD, [this] { OnChangeKeyword(); });
    QObject::connect(categories, &QListWidget::itemSelectionChanged, categories, [this] {
        if (!m_quiet)
            OnSelchangeCategory();
    });
    OnCommand(IDC_VIEW_RESULT, [this] { OnViewResult(); });
    OnCommand(IDC_REMOVE_LAST, [this] { OnRemoveLastWord(); });
    OnCommand(IDC_NEW_SEARCH, [this] { OnNewSearch(); });
    OnCommand(IDC_OPTIONS, [this] { OnOptions(); });
    OnCommand(IDC_NEXT, [this] { OnNextLogo(); });
    OnCommand(IDC_PREVIOUS, [this] { OnPreviousLogo(); });
    QObject::connect(Item<QCheckBox>(IDC_ADD_TO_CART), &QCheckBox::clicked, Content(),
                     [this] { OnAddToCart(); });
    QObject::connect(Item<QCheckBox>(IDC_SHOW_PREVIEW), &QCheckBox::clicked, Content(),
                     [this] { OnShowPreview(); });
}

void CDlgKeyWord::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_KEYWORD, m_keywordText);
    dx.Check(IDC_SIMILAR, m_similar);
    dx.Check(IDC_PREVIEW_SWITCH, m_previewSwitch);
}

void CDlgKeyWord::ShowValues()
{
    const bool quiet = m_quiet;
    m_quiet = true;
    UpdateData(false);
    SetDlgItemText(IDC_WORD_COUNT, m_countText);
    SetDlgItemText(IDC_SUMMARY, m_summaryText);
    SetDlgItemText(IDC_LOGO_KEYWORDS, m_logoKeywordsText);
    m_quiet = quiet;
}

void CDlgKeyWord::SetCountText(int count)
{
    m_countText = FormatCount(kWordCount, count);
}

void CDlgKeyWord::FocusKeyword()
{
    if (auto* edit = Item<QLineEdit>(IDC_KEYWORD)) {
        edit->setFocus();
        edit->selectAll();
    }
}

plat::ui::ListBox* CDlgKeyWord::AttachedList() const
{
    return Item<plat::ui::ListBox>(m_attached);
}

void CDlgKeyWord::Attach(int id)
{
    m_attached = id;
    const int other = id == IDC_ALL_KEYWORDS ? IDC_REFINE : IDC_ALL_KEYWORDS;
    if (QWidget* hidden = GetDlgItem(other))
        hidden->hide();
    if (QWidget* shown = GetDlgItem(id))
        shown->show();
}

void CDlgKeyWord::GetResults(std::vector<std::string>& files, std::vector<uint32_t>& positions) const
{
    files = m_resultFiles;
    positions = m_resultPositions;
}

void CDlgKeyWord::FillCategories()
{
    auto* list = Item<plat::ui::ListBox>(IDC_CATEGORY);
    m_quiet = true;
    list->ResetContent();
    list->AddString(kAllWords);
    // The categories that logos are filed under, without the catch-all "Divers": the same words,
    // so that a category chosen here finds what was filed under it.
    const std::vector<std::string>& categories = CDlgSetKeyWord::CategoryWords();
    for (auto it = categories.begin() + 1; it != categories.end(); ++it)
        list->AddString(*it);
    list->SetCurSel(0);
    m_quiet = false;
}

bool CDlgKeyWord::OnInitDialog()
{
    plat::ui::WaitCursor wait;
    ShadedDialog::OnInitDialog();
    m_databaseStale = 0;
    m_lastCategory = -1;
    Attach(IDC_ALL_KEYWORDS);

    plat::ui::ListBox* all = Item<plat::ui::ListBox>(IDC_ALL_KEYWORDS);
    m_quiet = true;
    all->ResetContent();
    try {
        CRSDKeyWord distinct;
        distinct.SetFolder(m_collectionFolder);
        distinct.SetRowsetSize(1000);
        distinct.OpenBulk();
        while (!distinct.IsEOF()) {
            for (const std::string& key : distinct.GetRowsetKeys())
                all->AddString(Upper(key));
            if (distinct.GetRowsFetched() < distinct.GetRowsetSize())
                break;
            distinct.MoveNextRowset();
        }
        distinct.Close();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
    m_quiet = false;
    FillCategories();

    SetCountText(all->GetCount());
    m_previewSwitch = 1;
    ShowValues();
    EnableItem(IDC_REMOVE_LAST, false);
    CheckDlgButton(IDC_SHOW_PREVIEW, plat::Profile::Application().GetInt("Preference", kPreviewKey, 1) != 0);
    m_currentResult = -1;
    return true;
}

void CDlgKeyWord::OnChangeKeyword()
{
    if (m_quiet || m_keywordEdit.lastKey <= LastNonCharacterKey)
        return;
    auto* edit = Item<QLineEdit>(IDC_KEYWORD);
    plat::ui::ListBox* list = AttachedList();
    const QString typed = edit->text();
    if (typed.isEmpty() || !list)
        return;
    const int found = list->FindString(-1, typed.toStdString());
    if (found < 0)
        return;
    m_quiet = true;
    list->SetCurSel(found);
    const QString item = QString::fromStdString(list->GetText(found));
    const QString completed = typed + item.mid(typed.size());
    edit->setText(completed);
    edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(completed.size() - typed.size()));
    m_quiet = false;
}

bool CDlgKeyWord::OnOK()
{
    UpdateData(true);
    if (m_keywordText.empty())
        return false;
    m_criteria.push_back(m_keywordText);
    RunSearch(false);
    return false;
}

bool CDlgKeyWord::OpenKeywordRecordset()
{
    if (!m_keywordRecordset)
        m_keywordRecordset = std::make_unique<CRSKeyWord>(m_collectionFolder);
    if (m_keywordRecordset->IsOpen())
        return true;
    try {
        m_keywordRecordset->Open();
        return true;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return false;
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
        return false;
    }
}

void CDlgKeyWord::CloseKeywordRecordset()
{
    if (m_keywordRecordset)
        m_keywordRecordset->Close();
    m_keywordRecordset.reset();
}

void CDlgKeyWord::RunSearch(bool listing)
{
    UpdateData(true);
    if (m_attached != IDC_REFINE)
        Attach(IDC_REFINE);
    plat::ui::ListBox* list = AttachedList();
    if (!OpenKeywordRecordset())
        return;
    // A damaged or hostile database (a query that runs too long, rows beyond memory) ends the
    // search with a message; the lists keep what they showed.
    const auto guarded = [this](const std::function<void()>& search) {
        try {
            search();
            return true;
        } catch (const plat::db::DbException& error) {
            m_quiet = false;
            plat::ui::ShowMessage(error.what());
        } catch (const std::bad_alloc&) {
            m_quiet = false;
            plat::ui::ShowMessage(SearchOutOfMemoryText);
        }
        return false;
    };
    if (listing) {
        m_quiet = true;
        if (!guarded([&] { m_keywordRecordset->SearchGroups(*list, m_foundLogos, m_searchFolders); }))
            return;
        m_quiet = false;
        m_summaryText = FormatCount("%d Logos", static_cast<int>(m_foundLogos.size()));
        ShowValues();
        return;
    }
    m_keywordRecordset->m_bAnyWord = IsDlgButtonChecked(IDC_ANY_WORD);
    m_quiet = true;
    int32_t found = 0;
    if (!guarded([&] {
            found = m_keywordRecordset->SearchByKeywords(*list, m_criteria, m_foundLogos, m_similar != 0,
                                                         m_searchFolders);
        }))
        return;
    m_quiet = false;
    if (found != 0) {
        EnableItem(IDC_REMOVE_LAST, true);
        ShowSummary();
    } else {
        m_quiet = true;
        list->ResetContent();
        m_quiet = false;
        m_summaryText = std::string(kNotFound) + " ";
        for (const std::string& criterion : m_criteria)
            m_summaryText += criterion + "  -  ";
        SetCountText(0);
        ShowValues();
        FocusKeyword();
        int typed = -1;
        for (std::size_t i = 0; i < m_criteria.size(); ++i)
            if (m_criteria[i] == m_keywordText)
                typed = static_cast<int>(i);
        if (m_criteria.size() > 1) {
            if (plat::ui::ShowMessage(kSearchEverywhere, plat::ui::Buttons::OkCancel) ==
                plat::ui::Answer::Ok) {
                // Back to every keyword of the database, the typed word kept in the edit.
                m_criteria.clear();
                m_quiet = true;
                Item<plat::ui::ListBox>(IDC_CATEGORY)->SetCurSel(0);
                m_quiet = false;
                m_lastCategory = 0;
                ShowKeywordList();
                EnableItem(IDC_REMOVE_LAST, false);
            } else if (typed >= 0) {
                m_criteria.erase(m_criteria.begin() + typed);
            }
        } else if (typed >= 0) {
            m_criteria.erase(m_criteria.begin() + typed);
        }
    }
    list = AttachedList();
    if (list->GetCount() > 0) {
        m_quiet = true;
        list->SetCurSel(0);
        m_quiet = false;
        OnSelchangeKeywordList();
    } else if (HasWindow()) {
        Window()->update();
    }
}

void CDlgKeyWord::ShowSummary()
{
    std::string joined;
    for (std::size_t i = 0; i < m_criteria.size(); ++i)
        joined += (i ? "  -  " : "") + m_criteria[i];
    m_summaryText =
        "Recherche pour --->" + joined + ".   " + "Résultat(s)  ----> " + std::to_string(m_foundLogos.size());
    SetCountText(AttachedList()->GetCount());
    ShowValues();
}

void CDlgKeyWord::ShowKeywordList()
{
    if (m_attached == IDC_REFINE) {
        Attach(IDC_ALL_KEYWORDS);
        SetCountText(AttachedList()->GetCount());
    }
}

int32_t CDlgKeyWord::FindResults()
{
    try {
        CRSLogoDef logos(m_collectionFolder);
        logos.Open();
        const int32_t rows = logos.FindLogosByNumber(m_foundLogos, m_resultPositions, m_resultFiles);
        logos.Close();
        return rows;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
        return 0;
    }
}

void CDlgKeyWord::ShowPaging()
{
    const int n = static_cast<int>(m_resultFiles.size());
    for (int id : {IDC_PREVIOUS, IDC_NEXT})
        if (QWidget* button = GetDlgItem(id))
            button->setVisible(n > 1);
    if (n > 1) {
        EnableItem(IDC_PREVIOUS, m_currentResult > 0);
        EnableItem(IDC_NEXT, m_currentResult < n - 1);
        SetDlgItemText(IDC_COUNTER, std::to_string(m_currentResult + 1) + " - " + std::to_string(n));
    } else {
        SetDlgItemText(IDC_COUNTER, "");
    }
}

void CDlgKeyWord::OnSelchangeKeywordList()
{
    UpdateData(true);
    plat::ui::ListBox* list = AttachedList();
    const int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return;
    m_keywordText = list->GetText(selected);
    ShowValues();
    if (!m_previewSwitch)
        return;
    m_criteria.push_back(m_keywordText);
    if (OpenKeywordRecordset()) {
        m_keywordRecordset->m_bAnyWord = IsDlgButtonChecked(IDC_ANY_WORD);
        const int32_t found = m_keywordRecordset->SearchLogoNumbers(m_criteria, m_foundLogos, m_similar != 0,
                                                                    m_searchFolders, m_byOptions != 0);
        if (found > 0 && FindResults() > 0) {
            m_currentResult = 0;
            CheckDlgButton(IDC_ADD_TO_CART, IsInCart(m_resultFiles[0], m_resultPositions[0]) != 0);
            ShowPaging();
        }
    }
    m_criteria.pop_back();
    RepaintPreview();
}

void CDlgKeyWord::OnDblclkKeywordList()
{
    plat::ui::ListBox* list = AttachedList();
    const int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return;
    m_criteria.push_back(list->GetText(selected));
    RunSearch(false);
    EnableItem(IDC_REMOVE_LAST, !m_criteria.empty());
}

void CDlgKeyWord::OnSelchangeCategory()
{
    const int index = Item<plat::ui::ListBox>(IDC_CATEGORY)->GetCurSel();
    if (index == m_lastCategory)
        return;
    m_lastCategory = index;
    if (index > 0) {
        UpdateData(true);
        m_criteria = {Item<plat::ui::ListBox>(IDC_CATEGORY)->GetText(index)};
        RunSearch(false);
        EnableItem(IDC_REMOVE_LAST, !m_criteria.empty());
        return;
    }
    if (index != 0)
        return;
    m_criteria.clear();
    EnableItem(IDC_REMOVE_LAST, false);
    m_summaryText.clear();
    if (!m_searchFolders.empty())
        RunSearch(true);
    else
        ShowKeywordList();
    plat::ui::ListBox* list = AttachedList();
    SetCountText(list->GetCount());
    if (list->GetCount() > 0) {
        m_quiet = true;
        list->SetCurSel(0);
        m_quiet = false;
        OnSelchangeKeywordList();
    }
    ShowValues();
}

void CDlgKeyWord::OnRemoveLastWord()
{
    if (m_criteria.size() >= 2) {
        UpdateData(true);
        m_criteria.pop_back();
        RunSearch(false);
    } else if (m_criteria.size() == 1) {
        m_criteria.clear();
        m_summaryText.clear();
        ShowValues();
        m_quiet = true;
        Item<plat::ui::ListBox>(IDC_CATEGORY)->SetCurSel(0);
        m_quiet = false;
        m_lastCategory = 0;
        ShowKeywordList();
        ShowValues();
        EnableItem(IDC_REMOVE_LAST, false);
    }
    FocusKeyword();
}

void CDlgKeyWord::OnNewSearch()
{
    ShowKeywordList();
    m_criteria.clear();
    m_quiet = true;
    Item<plat::ui::ListBox>(IDC_CATEGORY)->SetCurSel(0);
    m_quiet = false;
    m_lastCategory = 0;
    SetCountText(Item<plat::ui::ListBox>(IDC_ALL_KEYWORDS)->GetCount());
    m_keywordText.clear();
    m_summaryText.clear();
    ShowValues();
    EnableItem(IDC_REMOVE_LAST, false);
}

void CDlgKeyWord::OnOptions()
{
    CDlgOptions options;
    options.m_strRootFolder = m_collectionFolder;
    options.m_selectedFolders = m_searchFolders;
    if (options.DoModal() == IDOK) {
        m_searchFolders = options.m_selectedFolders;
        m_lastCategory = -1;
    }
}

void CDlgKeyWord::OnNextLogo()
{
    const int n = static_cast<int>(m_resultFiles.size());
    if (m_currentResult < n - 1 && n > 1) {
        ++m_currentResult;
        RepaintPreview();
        EnableItem(IDC_NEXT, m_currentResult != n - 1);
        EnableItem(IDC_PREVIOUS, true);
    }
    CheckDlgButton(IDC_ADD_TO_CART,
                   n >= 1 && m_currentResult >= 0 && m_currentResult < n &&
                       IsInCart(m_resultFiles[m_currentResult], m_resultPositions[m_currentResult]));
    SetDlgItemText(IDC_COUNTER, std::to_string(m_currentResult + 1) + " - " + std::to_string(n));
}

void CDlgKeyWord::OnPreviousLogo()
{
    const int n = static_cast<int>(m_resultFiles.size());
    if (m_currentResult > 0 && n > 1) {
        --m_currentResult;
        RepaintPreview();
        EnableItem(IDC_PREVIOUS, m_currentResult > 0);
        EnableItem(IDC_NEXT, true);
    }
    CheckDlgButton(IDC_ADD_TO_CART,
                   n >= 1 && m_currentResult >= 0 && m_currentResult < n &&
                       IsInCart(m_resultFiles[m_currentResult], m_resultPositions[m_currentResult]));
    SetDlgItemText(IDC_COUNTER, std::to_string(m_currentResult + 1) + " - " + std::to_string(n));
}

void CDlgKeyWord::OnAddToCart()
{
    plat::ui::ListBox* list = AttachedList();
    if (!list || list->GetCurSel() < 0) {
        plat::ui::ShowMessage(static_cast<int>(kNoSelection));
        CheckDlgButton(IDC_ADD_TO_CART, false);
        return;
    }
    if (!IsDlgButtonChecked(IDC_ADD_TO_CART))
        RemoveFromCart();
    else if (m_currentCartRecord.logoNumber != -1)
        m_cart.push_back(m_currentCartRecord);
}

void CDlgKeyWord::RemoveFromCart()
{
    for (auto it = m_cart.begin(); it != m_cart.end(); ++it)
        if (it->logoNumber == m_currentCartRecord.logoNumber &&
            it->groupFilePath == m_currentCartRecord.groupFilePath) {
            m_cart.erase(it);
            return;
        }
}

int32_t CDlgKeyWord::IsInCart(const std::string& fileName, uint32_t position) const
{
    // Names below the collection folder are compared with the folder in front.
    auto full = [this](const std::string& name) {
        if (IsDiscGroupName(name) || (!name.empty() && name.front() == '/'))
            return Upper(name);
        return Upper(m_collectionFolder + "/" + name);
    };
    const std::string wanted = full(fileName);
    for (const SAchatLogo& entry : m_cart)
        if (full(entry.groupFilePath) == wanted &&
            (entry.logoNumber == static_cast<int32_t>(position) || entry.wholeGroup))
            return 1;
    return 0;
}

std::string CDlgKeyWord::GroupPath(const std::string& stored) const
{
    // A group of the disc collection stays on the disc: no "..", no link out of it.
    if (IsDiscGroupName(stored))
        return CurrentProgramFolders().LogoDiscDrive.empty()
                   ? std::string()
                   : plat::system::PathInFolder(CurrentProgramFolders().LogoDiscDrive, stored.substr(3));
    return GroupFileInCollection(m_collectionFolder, stored).value_or(std::string());
}

plat::Rect CDlgKeyWord::GetPreviewRect() const
{
    QWidget* frame = GetDlgItem(IDC_PREVIEW_FRAME);
    if (!frame || !HasWindow())
        return {};
    const QPoint origin = frame->mapTo(Window(), QPoint(0, 0));
    constexpr int margin = 7;
    return {origin.x() + margin, origin.y() + margin, origin.x() + frame->width() - margin,
            origin.y() + frame->height() - margin};
}

void CDlgKeyWord::RepaintPreview()
{
    if (!HasWindow())
        return;
    const plat::Rect rect = GetPreviewRect();
    Window()->update(rect.left, rect.top, rect.Width(), rect.Height());
}

void CDlgKeyWord::OnShowPreview()
{
    const bool shown = IsDlgButtonChecked(IDC_SHOW_PREVIEW);
    plat::Profile::Application().WriteInt("Preference", kPreviewKey, shown ? 1 : 0);
    if (shown && HasWindow())
        Window()->update();
}

void CDlgKeyWord::OnPaint(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    plat::ui::ListBox* list = AttachedList();
    const int n = static_cast<int>(m_resultFiles.size());
    const int c = m_currentResult;
    if (!list || list->GetCurSel() < 0 || n < 1 || !IsDlgButtonChecked(IDC_SHOW_PREVIEW) || c < 0 || c >= n)
        return;
    const std::string& stored = m_resultFiles[static_cast<std::size_t>(c)];
    const uint32_t position = m_resultPositions[static_cast<std::size_t>(c)];
    CheckDlgButton(IDC_ADD_TO_CART, IsInCart(stored, position) != 0);
    const std::string path = GroupPath(stored);
    SetDlgItemText(IDC_FILE_NAME, FileNameFromPath(path));

    int32_t drawn = -3;
    CLogo::PreviewRequest request;
    std::unique_ptr<CLogo> group;
    try {
        int32_t ok = 0;
        int32_t pages = 0;
        if (!path.empty())
            group = std::make_unique<CLogo>(path, ok, pages, static_cast<int32_t>(position));
        if (group && ok) {
            request.dc = &dc;
            request.rect = GetPreviewRect();
            request.number = static_cast<int32_t>(position);
            drawn = group->DrawLogoPreview(request);
        }
    } catch (const plat::Exception&) {
        drawn = -2;
    }
    if (drawn < 1) {
        // The database names a logo that its group file does not hold.
        m_currentCartRecord.logoNumber = -1;
        CloseKeywordRecordset();
        m_databaseStale = 1;
        EndDialog(IDCANCEL);
        return;
    }
    char price[64];
    std::snprintf(price, sizeof price, "$%.2f", request.price);
    SetDlgItemText(IDC_PRICE, price);
    m_currentCartRecord.logoNumber = static_cast<int32_t>(position);
    m_currentCartRecord.groupFilePath = stored;
    m_currentCartRecord.logoPrice = request.price;
    m_currentCartRecord.groupPrice = group->m_groupPrice;
    m_currentCartRecord.wholeGroup = 0;
    m_currentCartRecord.secondOrder = 0;
    m_currentCartRecord.firstLogoName = group->GetFirstLogoName();
    std::vector<std::string> words;
    group->GetLogoKeywords(static_cast<int32_t>(position) - 1, words);
    m_logoKeywordsText.clear();
    for (const std::string& word : words)
        m_logoKeywordsText += word + "       ";
    SetDlgItemText(IDC_LOGO_KEYWORDS, m_logoKeywordsText);
    m_firstResultFile = m_resultFiles.front();
    m_firstResultPosition = m_resultPositions.front();
}

void CDlgKeyWord::OnViewResult()
{
    if (m_foundLogos.empty()) {
        CloseKeywordRecordset();
        EndDialog(IDCANCEL);
        return;
    }
    if (FindResults() > 0) {
        m_firstResultFile = m_resultFiles.front();
        m_firstResultPosition = m_resultPositions.front();
        CloseKeywordRecordset();
        EndDialog(IDOK);
        return;
    }
    CloseKeywordRecordset();
    EndDialog(IDCANCEL);
}

void CDlgKeyWord::OnCancel()
{
    CloseKeywordRecordset();
    ShadedDialog::OnCancel();
}
