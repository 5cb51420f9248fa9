// The logo library's keyword database: its rebuild from the group files and the merge of the
// disc collection's database, the keyword search with the stepping through the logos found,
// and the keyword editing of the zoomed logo.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/CProgressDlg.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/FileUtil.h"
#include "logos/window/CDlgKeyWord.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/window/CDlgTraduction.h"
#include "logos/CLogo.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/LogoKeywordDatabase.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/db/Database.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The search asked for more than memory holds.
constexpr const char* SearchOutOfMemoryText = "Mémoire insuffisante : la recherche est arrêtée.";

constexpr uint32_t kRebuildCancelled = 2565;
constexpr uint32_t kGroupLocked = 2507;
constexpr const char* kSecondDatabase = "Brandvault.mdb";
constexpr const char* kDiscFolderPrefix = "Brandvault";
constexpr const char* kPartnerFolder = "Glazoro";

std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The group files of one folder, by name: every ".pic" file, or with `initialA` only those
// whose names begin with A.
std::vector<std::string> GroupFilesOf(const std::string& folder, bool initialA)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string();
        if (!plat::text::EndsWithNoCase(name, ".pic") || name.size() <= 4)
            continue;
        if (initialA && name[0] != 'A' && name[0] != 'a')
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Rows of the keyword database, added with bound values only.
void AddLogoRow(plat::db::Statement& add, int64_t noLogo, const std::string& fileName, int64_t pos,
                int64_t noCateg)
{
    add.Reset();
    add.Bind(1, noLogo);
    add.Bind(2, std::string_view(fileName));
    add.Bind(3, pos);
    add.Bind(4, noCateg);
    add.Run();
}

void AddKeywordRow(plat::db::Statement& add, int64_t noLogo, const std::string& key, int64_t indKey)
{
    add.Reset();
    add.Bind(1, noLogo);
    add.Bind(2, std::string_view(key));
    add.Bind(3, indKey);
    add.Run();
}

const char* const kAddLogo = "INSERT INTO LogoDef (NoLogo, FileName, Pos, NoCateg) VALUES (?, ?, ?, ?)";
const char* const kAddKeyword = "INSERT INTO KeyWord (NoLogo, \"Key\", IndKey) VALUES (?, ?, ?)";

} // namespace

namespace {

// Whether a group file (".pic") lies in `root` or in a folder below it.
bool HoldsGroupFiles(const std::string& root)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::string extension = it->path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::error_code kind;
        if (extension == ".pic" && it->is_regular_file(kind))
            return true;
    }
    return false;
}

} // namespace

// ---- Database file -------------------------------------------------------------------------

int32_t CDlgNewLogo::EnsureKeywordDatabase(const std::string& folder)
{
    std::error_code error;
    if (!fs::exists(LogoDatabasePath(folder), error))
        RunDatabaseBuilder(folder);
    return 1;
}

void CDlgNewLogo::RunDatabaseBuilder(const std::string& folder)
{
    // The database is made here, with its tables, rather than by an outside program.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return;
    try {
        plat::db::Database database;
        OpenLogoKeywordDatabase(database, LogoDatabasePath(folder), true);
        CreateLogoKeywordTables(database);
    } catch (const plat::db::DbException&) {
        // Nothing is reported: the next use of the database reports what is wrong with it.
    }
}

// ---- Rebuild -------------------------------------------------------------------------------

bool CDlgNewLogo::OnUpdateDatabase()
{
    StopBlinkTimer();
    if (!useDatabase)
        return false;
    const std::string root = collectionRoot;
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error))
        return false;
    // A collection without its keyword database gets one, made from its groups.
    if (!fs::exists(LogoDatabasePath(root), error))
        plat::ui::ShowMessage("La collection n'a pas encore de base de mots clés : elle est faite "
                              "maintenant à partir de ses groupes de logos.");
    RunDatabaseBuilder(root);

    CProgressDlg progress(CProgressDlg::DefaultCaption);
    progress.SetRange(0, 90);
    progress.SetPos(0);
    progress.Create(Window());

    // The collection root first, then its sub-folders: all the group files of the disc
    // collection's folders, only those beginning with A elsewhere; never the partner's patterns.
    struct ScanFolder {
        std::string path;
        std::string prefix; // put before the file name in the database; empty in the root
        bool initialA;
    };
    std::vector<ScanFolder> scan{{root, {}, false}};
    std::vector<std::string> subfolders;
    ListSubfolders(root, subfolders);
    for (const std::string& name : subfolders) {
        if (name == kPartnerFolder)
            continue;
        scan.push_back({root + "/" + name, name + "/", name.rfind(kDiscFolderPrefix, 0) != 0});
    }

    std::vector<std::string> fileNames;
    std::vector<uint32_t> logosPerFile;
    std::vector<uint32_t> keywordsPerLogo;
    std::vector<std::string> keywords;
    int32_t fileCounter = 0;
    for (const ScanFolder& folder : scan) {
        const std::vector<std::string> files = GroupFilesOf(folder.path, folder.initialA);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (i + 1 < files.size()) {
                if (++fileCounter % 4 == 0)
                    progress.StepIt();
            } else {
                progress.StepIt();
            }
            if (progress.CheckCancelButton()) {
                plat::ui::ShowMessage(static_cast<int>(kRebuildCancelled));
                progress.DestroyWindow();
                return false;
            }
            const std::string path = folder.path + "/" + files[i];
            if (fs::file_size(path, error) == 0 || error)
                continue;
            std::vector<int32_t> counts;
            std::vector<std::string> words;
            int32_t kind = 0;
            try {
                CLogo group;
                if (!group.ReadGroupHeader(path, counts, words, kind, false))
                    continue;
            } catch (const plat::Exception&) {
                continue; // a damaged group file adds nothing
            }
            if (words.empty())
                continue;
            keywords.insert(keywords.end(), words.begin(), words.end());
            for (int32_t count : counts)
                keywordsPerLogo.push_back(static_cast<uint32_t>(std::max(count, 0)));
            logosPerFile.push_back(static_cast<uint32_t>(counts.size()));
            fileNames.push_back(folder.prefix + files[i]);
        }
    }

    progress.StepIt();
    if (!WriteKeywordDatabase(root, fileNames, logosPerFile, keywordsPerLogo, keywords,
                              LogoDatabasePath(root))) {
        progress.DestroyWindow();
        return false;
    }
    plat::Profile::Application().WriteInt("Database", "MakeUpdate", 1);
    progress.DestroyWindow();
    if (dvdFolderRemembered)
        MergeKeywordDatabase(root, root + "/" + kSecondDatabase);
    return true;
}

bool CDlgNewLogo::WriteKeywordDatabase(const std::string& root, const std::vector<std::string>& fileNames,
                                       const std::vector<uint32_t>& logosPerFile,
                                       const std::vector<uint32_t>& keywordsPerLogo,
                                       const std::vector<std::string>& keywords,
                                       const std::string& databasePath)
{
    plat::ui::WaitCursor wait;
    EnsureKeywordDatabase(root);
    plat::db::Database database;
    try {
        database.Open(databasePath);
        // Deleting and refilling is one change: a failure on the way leaves the old rows.
        plat::db::Transaction transaction(database);
        CRSLogoDef logos(root, &database);
        CRSKeyWord keys(root, &database);
        logos.Open();
        keys.Open();
        if (!logos.DeleteAllLogos() || !keys.DeleteAllKeywords())
            return false;
        logos.Close();
        keys.Close();

        plat::db::Statement addLogo(database, kAddLogo);
        plat::db::Statement addKeyword(database, kAddKeyword);
        int64_t noLogo = 1;
        std::size_t keywordIndex = 0;
        std::size_t logoIndex = 0;
        for (std::size_t f = 0; f < fileNames.size() && f < logosPerFile.size(); ++f) {
            int64_t pos = 1;
            for (uint32_t l = 0; l < logosPerFile[f] && logoIndex < keywordsPerLogo.size(); ++l) {
                const std::size_t n = keywordsPerLogo[logoIndex];
                if (n > 0) {
                    AddLogoRow(addLogo, noLogo, fileNames[f], pos, 0);
                    for (std::size_t k = 0; k < n && keywordIndex + k < keywords.size(); ++k) {
                        const std::string key = TrimBlanks(keywords[keywordIndex + k]);
                        if (!key.empty())
                            AddKeywordRow(addKeyword, noLogo, key, static_cast<int64_t>(k + 1));
                    }
                    ++noLogo;
                }
                keywordIndex += n;
                ++pos;
                ++logoIndex;
            }
        }
        transaction.Commit();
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

void CDlgNewLogo::MergeKeywordDatabase(const std::string& root, const std::string& secondPath)
{
    plat::ui::WaitCursor wait;
    EnsureKeywordDatabase(root);
    std::error_code error;
    if (!fs::is_regular_file(secondPath, error))
        return;
    // A merged database that is an Access file is read into a store of its own for the merge;
    // the file itself stays as it is.
    std::string sourcePath = secondPath;
    QTemporaryDir imported;
    if (IsAccessFile(secondPath)) {
        std::string message;
        sourcePath = imported.filePath(QStringLiteral("merged.db")).toStdString();
        if (!imported.isValid() || !ImportAccessLogoDatabase(secondPath, sourcePath, message)) {
            plat::ui::ShowMessage(message.empty() ? "The Access file could not be read." : message);
            return;
        }
    }
    plat::db::Database target;
    plat::db::Database source;
    CRSLogoDef targetLogos(root, &target);
    CRSLogoDef sourceLogos(root, &source);
    CRSKeyWord sourceKeys(root, &source);
    try {
        OpenLogoKeywordDatabase(target, LogoDatabasePath(root));
        source.Open(sourcePath);
        targetLogos.SetSort("NoLogo");
        sourceLogos.SetSort("NoLogo");
        sourceKeys.SetSort("NoLogo");
        targetLogos.Open();
        sourceLogos.Open();
        sourceKeys.Open();
    } catch (const plat::db::DbException&) {
        return; // either database unreadable: nothing is merged, silently
    }
    try {
        int64_t next = 1;
        if (targetLogos.GetRecordCount() > 0) {
            targetLogos.MoveLast();
            next = int64_t{targetLogos.m_NoLogo} + 1;
        }
        targetLogos.Close();
        plat::db::Transaction transaction(target);
        plat::db::Statement addLogo(target, kAddLogo);
        plat::db::Statement addKeyword(target, kAddKeyword);
        sourceKeys.MoveFirst();
        for (sourceLogos.MoveFirst(); !sourceLogos.IsEOF(); sourceLogos.MoveNext()) {
            AddLogoRow(addLogo, next, sourceLogos.m_FileName, sourceLogos.m_Pos, sourceLogos.m_NoCateg);
            while (!sourceKeys.IsEOF() && sourceKeys.m_NoLogo < sourceLogos.m_NoLogo)
                sourceKeys.MoveNext();
            int64_t indKey = 1;
            for (; !sourceKeys.IsEOF() && sourceKeys.m_NoLogo == sourceLogos.m_NoLogo; sourceKeys.MoveNext())
                AddKeywordRow(addKeyword, next, sourceKeys.m_Key, indKey++);
            ++next;
        }
        transaction.Commit();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
}

// ---- Keyword search ----------------------------------------------------------------------------

namespace {

constexpr int kInformationText = 4320;
constexpr int kEditKeywords = 4282;

// Page p of a group holds the positions 4p - 3 to 4p.
int32_t PageOfPosition(uint32_t position)
{
    return (static_cast<int32_t>(position) - 1) / CDlgNewLogo::LogosPerPage + 1;
}

// Puts a copy of a free logo of the keyword dialog's cart into the drawing, its lower-left corner
// on the upper-left corner of what the drawing holds.
void PlaceFreeLogo(CDlgNewLogo& dialog, const std::string& folder, const SAchatLogo& entry)
{
    SDoc* document = dialog.ownerView ? dialog.ownerView->GetDocument() : nullptr;
    const std::optional<std::string> path = GroupFileInCollection(folder, entry.groupFilePath);
    if (!document || !path)
        return;
    try {
        int32_t ok = 0;
        CLogo group(*path, ok, dialog.pageCount, -1, document);
        SElem* logo = ok ? group.GetLogo(entry.logoNumber) : nullptr;
        if (!logo)
            return;
        std::unique_ptr<SElem> copy = logo->Clone();
        copy->Recalc(1);
        const IRect bounds = copy->GetBoundRect(false);
        const IRect drawing = document->GetDocumentBounds(true, false);
        copy->Move(std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom),
                   std::min(drawing.left, drawing.right), std::max(drawing.top, drawing.bottom));
        copy->Select(true);
        document->AddElement(std::move(copy), true);
    } catch (const plat::Exception&) {
        // A group file that cannot be read places nothing.
    }
}

} // namespace

std::string CDlgNewLogo::TranslationDictionaryPath() const
{
    return (fs::path(collectionFolder) / TranslationDictionaryName).string();
}

void CDlgNewLogo::ShowTranslationButton()
{
    std::error_code error;
    const bool offered = !collectionFolder.empty() && fs::is_regular_file(TranslationDictionaryPath(), error);
    ShowItem(IDC_TRANSLATION, offered);
    // The letter row grows with the font: the button goes after its last button, at its full width.
    QWidget* button = GetDlgItem(IDC_TRANSLATION);
    QWidget* last = GetDlgItem(LetterButtonIds[26]);
    if (offered && button && last) {
        button->adjustSize();
        button->move(last->geometry().right() + 6, last->y());
    }
}

void CDlgNewLogo::OnTranslation()
{
    std::error_code error;
    if (!fs::is_regular_file(TranslationDictionaryPath(), error))
        return;
    // The English keywords go into a keyword database of their own beside the French one.
    const std::string target = (fs::path(collectionFolder) / TranslationTargetFolder).string();
    fs::create_directories(target, error);
    if (error) {
        plat::ui::ShowMessage(target + ": " + error.message());
        return;
    }
    EnsureKeywordDatabase(target);
    CDlgTraduction dialog;
    dialog.sourceFolder = collectionFolder;
    dialog.targetFolder = target;
    dialog.dictionaryPath = TranslationDictionaryPath();
    dialog.DoModal();
}

void CDlgNewLogo::ConnectKeywordButtons()
{
    OnCommand(IDC_TRANSLATION, [this] { OnTranslation(); });
    OnCommand(IDC_SEARCH, [this] { OnSearch(); });
    OnCommand(IDC_REBUILD, [this] { OnUpdateDatabase(); });
    OnCommand(kEditKeywords, [this] { OnEditKeywords(); });
}

void CDlgNewLogo::OnSearch()
{
    if (!useDatabase)
        return;
    searchResults.clear();
    const std::string root = collectionRoot;
    std::error_code error;
    // With no group file anywhere in the collections there is nothing to search.
    if (root.empty() || !fs::is_directory(root, error) || !HoldsGroupFiles(root)) {
        ShowMissingCollection(ShownCollectionName(), root);
        return;
    }
    if (!fs::exists(LogoDatabasePath(root), error) && !OnUpdateDatabase())
        return;
    searchResultPositions.clear();
    currentSearchResult = 0;
    plat::Profile& profile = plat::Profile::Application();
    const int32_t makeUpdate = profile.GetInt("Database", "MakeUpdate", 1);
    const int32_t newPic = profile.GetInt("Settings", "NewPic", 0);
    if (makeUpdate == 0) {
        if (newPic == 1 && !OnUpdateDatabase())
            return;
        profile.WriteInt("Database", "MakeUpdate", 1);
    }

    if (RunKeywordDialog(root, makeUpdate != 1) > 0 && !searchResults.empty()) {
        openGroup.reset();
        if (!searchResults.front().empty() && searchResults.front().front() == '\\')
            for (std::string& file : searchResults)
                file = root + file;
        // The first logo found goes last, so that the current group and its folder are its own.
        currentGroupFile = searchResults.front();
        for (std::size_t i = 1; i < searchResults.size(); ++i)
            searchResults[i] = ResolveGroupPath(searchResults[i]);
        searchResults.front() = ResolveGroupPath(searchResults.front());

        logoCount = 0;
        {
            CLogo header;
            if (header.PeekGroup(searchResults.front()) != 0)
                logoCount = static_cast<int32_t>(searchResults.size());
        }
        currentSearchResult = 0;
        if (logoCount == 0) {
            // The database names a group file that is not there: it is out of date.
            OnUpdateDatabase();
            return;
        }
        StopBlinkTimer();
        ShowSearchResult(searchResultPositions.front());
        SetViewLayout(1);
        ShowItem(kInformationText, false);
        SetCaption(currentGroupName);
        zoomMode = 1;
        UpdatePageButtons();
        EnableItem(IDC_GROUP_LIST, false);
        groupViewReady = 1;
        ShowItem(IDC_PRESENTATION, false);
        InvalidatePageArea();
    }
    if (startWithSearch && searchResultsMode == 1) {
        OnOK();
        return;
    }
    searchResultsMode = 1;
}

void CDlgNewLogo::ShowSearchResult(uint32_t position)
{
    for (const SInfoLogo& group : groups)
        if (QString::fromStdString(group.fileName)
                .compare(QString::fromStdString(currentGroupFile), Qt::CaseInsensitive) == 0) {
            currentGroupName = group.displayName;
            break;
        }
    currentPage = PageOfPosition(position);
    CheckDlgButton(IDC_ZOOM, true);
    zoomLogo = static_cast<int32_t>(position);
}

int32_t CDlgNewLogo::RunKeywordDialog(const std::string& folder, bool byOptions)
{
    plat::ui::WaitCursor wait;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return -10;
    EnsureKeywordDatabase(folder);
    CDlgKeyWord dialog(nullptr);
    dialog.m_byOptions = byOptions ? 1 : 0;
    dialog.m_collectionFolder = folder;
    dialog.m_cart.insert(dialog.m_cart.end(), cart.begin(), cart.end());

    int32_t result = -10;
    if (dialog.DoModal() == plat::ui::Dialog::IDOK) {
        dialog.GetResults(searchResults, searchResultPositions);
        result = static_cast<int32_t>(dialog.m_firstResultPosition);
    } else if (dialog.m_databaseStale) {
        OnUpdateDatabase();
    }
    // The cart as edited there: priced logos and whole groups stay, free logos go into the drawing.
    TakeOverCart(dialog.m_cart, [this, &folder](const SAchatLogo& entry) {
        if (!openGroup)
            PlaceFreeLogo(*this, folder, entry);
    });
    return result;
}

int32_t CDlgNewLogo::StepSearchResult(int32_t delta)
{
    StopBlinkTimer();
    if (!useDatabase)
        return 0;
    const int32_t last = static_cast<int32_t>(searchResults.size()) - 1;
    currentSearchResult += delta;
    if (currentSearchResult < 0) {
        currentSearchResult = 0;
        return 0;
    }
    if (currentSearchResult > last) {
        currentSearchResult = std::max(last, 0);
        return 0;
    }
    const std::string& file = searchResults[static_cast<std::size_t>(currentSearchResult)];
    if (openGroup && openGroup->m_path != file)
        openGroup.reset();
    if (!openGroup) {
        currentGroupFile = file;
        ResolveGroupPath(file);
        CLogo header;
        logoCount = header.PeekGroup(GetGroupFilePath());
    } else {
        logoCount = openGroup->PeekGroup(GetGroupFilePath());
    }
    if (logoCount > 0) {
        if (searchResultsMode == 0)
            OpenPresentation(GetGroupFilePath());
        const uint32_t position = currentSearchResult < static_cast<int32_t>(searchResultPositions.size())
                                      ? searchResultPositions[static_cast<std::size_t>(currentSearchResult)]
                                      : 1;
        ShowSearchResult(position);
        SetCaption(currentGroupName);
        zoomMode = 1;
        UpdatePageButtons();
    }
    return 1;
}

// ---- Keyword editing of the zoomed logo ----------------------------------------------------------

int32_t CDlgNewLogo::EditLogoKeywords(const std::string& root, const std::string& relativeName,
                                      int32_t position, std::vector<std::string>& keywords)
{
    EnsureKeywordDatabase(root);
    keywords.clear();
    CRSLogoDef logos(root);
    CRSKeyWord keys(root);
    int32_t found = 0;
    try {
        logos.Open();
        keys.Open();
        found = logos.AddOrUpdateLogo(relativeName, position, 0, CRSLogoDef::Find);
        if (found != 0)
            keys.SyncLogoKeywords(keywords, found, true);
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
        return 0;
    }

    const bool hadKeywords = !keywords.empty();
    CDlgSetKeyWord dialog(nullptr);
    dialog.m_strFolder = root;
    if (hadKeywords)
        dialog.SetKeywords(keywords);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
        keywords.clear();
        return 0;
    }
    dialog.GetKeywords(keywords);
    try {
        if (keywords.empty()) {
            // Every keyword taken away: the logo keeps its row, without keywords.
            if (hadKeywords)
                keys.SyncLogoKeywords(keywords, found, false);
        } else {
            const int32_t number = logos.AddOrUpdateLogo(
                relativeName, position, 0, found != 0 ? CRSLogoDef::SetCategory : CRSLogoDef::Add);
            if (number != 0)
                keys.SyncLogoKeywords(keywords, number, false);
        }
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
    return 1;
}

void CDlgNewLogo::OnEditKeywords()
{
    StopBlinkTimer();
    if (!useDatabase || currentGroupFile.empty())
        return;
    const std::string path = CurrentProgramFolders().LogoFolder + "/" + currentGroupFile;
    if (dvdFolderRemembered && !dvdCollectionFolder.empty() &&
        path.find(dvdCollectionFolder) != std::string::npos) {
        plat::ui::ShowMessage(static_cast<int>(kGroupLocked));
        return;
    }
    // The database names a group by its path below the collection root.
    std::string relativeName = path;
    const std::string rootPrefix = collectionRoot + "/";
    if (!collectionRoot.empty() && path.rfind(rootPrefix, 0) == 0)
        relativeName = path.substr(rootPrefix.size());

    std::vector<std::string> keywords;
    if (!EditLogoKeywords(collectionRoot, relativeName, zoomLogo, keywords) || !openGroup || !zoomMode)
        return;
    try {
        openGroup->SetLogoKeywords(zoomLogo, keywords);
        plat::AtomicFile file(GetGroupFilePath());
        {
            plat::Archive archive(file, plat::Archive::Mode::Store,
                                  ownerView ? ownerView->GetDocument() : nullptr);
            openGroup->WriteGroup(archive, false);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception&) {
        // The group file keeps its keywords; the next rebuild takes them back from it.
        return;
    }
    InvalidatePageArea();
}
