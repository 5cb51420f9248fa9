// The logo library's logo filing: the drawing's selection added or inserted as a logo of the
// current group, with its keywords in the group file and in the collection's keyword database,
// and logos or pages of logos deleted again. The group file, its presentation settings and the
// keyword database change in that order, each only after the one before it succeeded.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/Question.h"
#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/CLogo.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/LogoGroupFiles.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "settings/EventLog.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QDialog>

#include <QListWidget>

#include <algorithm>
#include <filesystem>
#include <new>
#include <numeric>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The search asked for more than memory holds.
constexpr const char* SearchOutOfMemoryText = "Mémoire insuffisante : la recherche est arrêtée.";

constexpr uint32_t StringPositionPrompt = 2525;
constexpr int StringDeleteLogoQuestion = 2523;
constexpr int StringDeletePageQuestion = 2524;
constexpr int32_t PresentationVersion = 3;
// The logo's own texts that the insertion fills: its keywords, each followed by a comma, and
// the two owner texts, which it clears.
constexpr int KeywordText = 10;
constexpr int OwnerTexts[] = {12, 13};

bool HasChildren(SElem& logo)
{
    auto* group = dynamic_cast<EPicture*>(&logo);
    return group && group->GetChildCount() > 0;
}

// The logo the document's selection gives: a copy of the one selected group as it stands, or
// a new group of copies of every live selected element in list order.
std::unique_ptr<SElem> LogoFromSelection(SDoc* document)
{
    auto logo = std::make_unique<EPicture>();
    if (!document)
        return logo;
    if (document->IsSinglePathSelected())
        if (SElem* group = document->GetFirstSelected())
            return group->Clone();
    for (const auto& element : document->elements)
        if (element->m_deleted == 0 && element->IsSelected())
            logo->AddChildCopy(*element, nullptr);
    return logo;
}

// Shapes filed as logo parts no longer span a fill rectangle of their own; pictures and
// nested groups keep theirs.
void ResetShapeAttributes(SElem& logo)
{
    auto* group = dynamic_cast<EPicture*>(&logo);
    if (!group)
        return;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        SElem* child = group->GetChild(i);
        if (child->IsBitmap() || child->IsPicture())
            continue;
        if (auto* shape = dynamic_cast<EShape*>(child))
            shape->m_useGradientRect = 0;
    }
}

void ReportFileError(const std::string& path, const std::string& reason)
{
    plat::ui::ShowMessage("Impossible d'écrire le fichier " + path + " : " + reason, plat::ui::Buttons::Ok,
                          plat::ui::Icon::Error);
}

// Rewrites the whole group file; the old file stays until the new one is complete.
bool WriteGroupFile(CLogo& group, const std::string& path, SDoc* document)
{
    try {
        plat::AtomicFile file(path);
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, document);
            group.WriteGroup(archive, false);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception& error) {
        ReportFileError(path, error.what());
        return false;
    }
    return true;
}

// The keyword database of a collection folder, made with its tables when it is missing.
void OpenKeywordDatabase(plat::db::Database& database, const std::string& folder, bool create)
{
    OpenLogoKeywordDatabase(database, LogoDatabasePath(folder), create);
    if (create)
        CreateLogoKeywordTables(database);
}

bool KeywordDatabaseExists(const std::string& folder)
{
    std::error_code error;
    return fs::exists(LogoDatabasePath(folder), error);
}

template <class T> void EraseAt(std::vector<T>& list, std::size_t index)
{
    if (index < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

template <class T> void InsertAt(std::vector<T>& list, std::size_t index, T value)
{
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(value));
}

} // namespace

bool CDlgNewLogo::CheckGroupChangeable(const std::string& path)
{
    if (IsInRememberedDvdFolder(path) || IsGroupLocked(path)) {
        plat::ui::ShowMessage(logogroups::StringGroupLocked);
        return false;
    }
    return true;
}

std::unique_ptr<CLogo> CDlgNewLogo::ReadGroupFile(const std::string& path)
{
    SDoc* document = ownerView ? ownerView->GetDocument() : nullptr;
    try {
        int32_t ok = 0;
        int32_t pages = 0;
        auto group = std::make_unique<CLogo>(path, ok, pages, -1, document);
        if (ok)
            return group;
    } catch (const plat::Exception& error) {
        // What was read of a damaged group is not used: changing it would lose the rest.
        LogEvent(path + " : " + error.what());
        plat::ui::ShowMessage(std::string(CLogo::DamagedGroupText) + "\n" + path, plat::ui::Buttons::Ok,
                              plat::ui::Icon::Warning);
    }
    return nullptr;
}

void CDlgNewLogo::OnAdd()
{
    std::vector<std::string> keywords;
    AddToGroup(keywords);
}

int32_t CDlgNewLogo::AddToGroup(std::vector<std::string>& keywords)
{
    const std::string path = GetGroupFilePath();
    if (path.empty() || !CheckGroupChangeable(path))
        return 0;
    std::unique_ptr<CLogo> group = ReadGroupFile(path);
    if (!group)
        return 0;
    std::unique_ptr<SElem> logo = LogoFromSelection(ownerView ? ownerView->GetDocument() : nullptr);
    if (!HasChildren(*logo))
        return 1;
    return FileLogo(*group, path, std::move(logo), keywords, 0, CurrentProgramFolders().LogoFolder);
}

int32_t CDlgNewLogo::AddGroupElementToGroup(std::unique_ptr<SElem> logo)
{
    const std::string path = GetGroupFilePath();
    if (!logo || path.empty() || !CheckGroupChangeable(path))
        return 0;
    std::unique_ptr<CLogo> group = ReadGroupFile(path);
    if (!group)
        return 0;
    if (!HasChildren(*logo))
        return 1;
    std::vector<std::string> noKeywords;
    return FileLogo(*group, path, std::move(logo), noKeywords, 0, CurrentProgramFolders().LogoFolder);
}

int32_t CDlgNewLogo::AddPatternToGroup(const std::vector<std::string>&, int32_t)
{
    return 0;
}

void CDlgNewLogo::OnInsert()
{
    const std::string path = GetGroupFilePath();
    if (path.empty() || !CheckGroupChangeable(path))
        return;
    Question question(Window());
    question.SetPrompt(StringPositionPrompt);
    if (question.DoModal() != plat::ui::Dialog::IDOK || question.answer <= 0)
        return;
    std::vector<std::string> keywords;
    InsertIntoGroup(question.answer, keywords, true);
}

int32_t CDlgNewLogo::InsertIntoGroup(int32_t position, std::vector<std::string>& keywords, bool askKeywords)
{
    const std::string path = GetGroupFilePath();
    if (path.empty() || position <= 0 || !CheckGroupChangeable(path))
        return 0;
    std::unique_ptr<CLogo> group = ReadGroupFile(path);
    if (!group)
        return 0;
    std::unique_ptr<SElem> logo = LogoFromSelection(ownerView ? ownerView->GetDocument() : nullptr);
    if (!HasChildren(*logo))
        return 1;
    if (askKeywords) {
        keywords.clear();
        if (useDatabase)
            AskLogoKeywords(collectionRoot, keywords);
    }
    if (auto* picture = dynamic_cast<EPicture*>(logo.get())) {
        std::string text;
        for (const std::string& keyword : keywords)
            text += keyword + ",";
        picture->InfoText(KeywordText) = text;
        for (int owner : OwnerTexts)
            picture->InfoText(owner).clear();
    }
    return FileLogo(*group, path, std::move(logo), keywords, position, collectionRoot);
}

int32_t CDlgNewLogo::FileLogo(CLogo& group, const std::string& path, std::unique_ptr<SElem> logo,
                              std::vector<std::string>& keywords, int32_t position,
                              const std::string& databaseFolder)
{
    const auto count = static_cast<int32_t>(group.m_logos.size());
    const bool append = position <= 0 || count < position;
    const auto keywordCount = static_cast<int32_t>(keywords.size());
    // The presentation entries as they stand for the logos already in the file.
    OpenPresentation(path);

    logo->Recalc(1);
    if (append) {
        group.SetKeywordCount(-1, keywordCount);
        if (keywordCount > 0)
            group.AddKeywords(-1, keywords);
    } else {
        group.SetKeywordCount(position - 1, keywordCount);
        if (keywordCount > 0) {
            int32_t offset = 0;
            for (int32_t i = 0; i < position - 1; ++i)
                offset += group.GetKeywordCount(i);
            group.AddKeywords(offset, keywords);
        }
    }
    ResetShapeAttributes(*logo);
    logo->Recalc(1);
    if (append) {
        group.AddLogo(std::move(logo));
    } else {
        CLogo::LogoPosition at = group.GetFirstLogoPosition();
        for (int32_t i = 1; i < position; ++i)
            group.GetNextLogo(at);
        group.InsertLogoBefore(at, std::move(logo));
    }
    group.m_logoCount = static_cast<int32_t>(group.m_logos.size());
    if (!WriteGroupFile(group, path, ownerView ? ownerView->GetDocument() : nullptr))
        return 0;

    const std::size_t entry =
        append ? static_cast<std::size_t>(count) : static_cast<std::size_t>(position - 1);
    InsertAt(soundNames, entry, std::string());
    InsertAt(durations, entry, DefaultDuration);
    InsertAt(backgrounds, entry, Def_BackGround{});
    const bool presentationSaved = SavePresentationSettings(path);

    if (useDatabase) {
        const std::string relativeName = GetGroupRelativeName(path);
        if (!append)
            IndexLogoKeywords(databaseFolder, relativeName, position, keywords, true);
        else if (keywordCount > 0)
            IndexLogoKeywords(databaseFolder, relativeName, count + 1, keywords, false);
    }
    ShowGroupChanged(path);
    return presentationSaved ? 1 : 0;
}

void CDlgNewLogo::ShowGroupChanged(const std::string& path)
{
    // The open group's page is read again from its file at the next paint, and the count of
    // the group chosen in the list follows at once.
    if (openGroup && openGroup->m_path == path) {
        openGroup.reset();
        logoCount = CLogo().PeekGroup(path);
    }
    if (const auto* list = Item<QListWidget>(IDC_GROUP_LIST); list && list->currentRow() >= 0)
        OnGroupListItemChanged(list->currentRow());
    InvalidatePageArea();
}

int32_t CDlgNewLogo::AskLogoKeywords(const std::string& folder, std::vector<std::string>& keywords)
{
    CDlgSetKeyWord dialog(Window());
    dialog.m_strFolder = folder;
    dialog.SetKeywords(keywords);
    keywords.clear();
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return 0;
    return dialog.GetKeywords(keywords);
}

void CDlgNewLogo::IndexLogoKeywords(const std::string& folder, const std::string& relativeName,
                                    int32_t position, std::vector<std::string>& keywords, bool shift)
{
    // The partner's pattern groups are never indexed.
    if (relativeName.find("Glazoro") != std::string::npos)
        return;
    try {
        plat::db::Database database;
        OpenKeywordDatabase(database, folder, true);
        plat::db::Transaction transaction(database);
        CRSLogoDef logos(folder, &database);
        CRSKeyWord words(folder, &database);
        logos.Open();
        words.Open();
        if (shift)
            logos.ShiftPositions(relativeName, position, true);
        if (!keywords.empty()) {
            const int32_t number = logos.AddOrUpdateLogo(relativeName, position, 0, CRSLogoDef::Add);
            if (number == 0)
                return; // told already; nothing of the change stays
            words.SyncLogoKeywords(keywords, number, false);
        }
        words.Close();
        logos.Close();
        transaction.Commit();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
}

void CDlgNewLogo::RemoveLogoFromDatabase(const std::string& folder, const std::string& relativeName,
                                         int32_t position)
{
    // A collection without a keyword database holds no rows to remove.
    if (!KeywordDatabaseExists(folder))
        return;
    try {
        plat::db::Database database;
        OpenKeywordDatabase(database, folder, false);
        plat::db::Transaction transaction(database);
        CRSLogoDef logos(folder, &database);
        CRSKeyWord words(folder, &database);
        logos.Open();
        words.Open();
        const int32_t number = logos.AddOrUpdateLogo(relativeName, position, 0, CRSLogoDef::Remove);
        if (number != 0) {
            std::vector<std::string> none;
            words.SyncLogoKeywords(none, number, false);
        }
        // The later logos of the group take the place of the one removed, as in the file.
        plat::db::Statement shift(database, "UPDATE LogoDef SET Pos = Pos - 1 "
                                            "WHERE FileName = ? COLLATE LATINNOCASE AND Pos > ?");
        shift.Bind(1, std::string_view(relativeName));
        shift.Bind(2, position);
        shift.Run();
        words.Close();
        logos.Close();
        transaction.Commit();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
}

void CDlgNewLogo::RemoveGroupFromDatabase(const std::string& folder, const std::string& relativeName)
{
    if (!KeywordDatabaseExists(folder))
        return;
    try {
        plat::db::Database database;
        OpenKeywordDatabase(database, folder, false);
        plat::db::Transaction transaction(database);
        plat::db::Statement keywords(database,
                                     "DELETE FROM KeyWord WHERE NoLogo IN (SELECT NoLogo FROM LogoDef "
                                     "WHERE FileName = ? COLLATE LATINNOCASE)");
        keywords.Bind(1, std::string_view(relativeName));
        keywords.Run();
        plat::db::Statement logos(database, "DELETE FROM LogoDef WHERE FileName = ? COLLATE LATINNOCASE");
        logos.Bind(1, std::string_view(relativeName));
        logos.Run();
        transaction.Commit();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
    } catch (const std::bad_alloc&) {
        // A collection file that asks for more rows than memory holds: the search stops.
        plat::ui::ShowMessage(SearchOutOfMemoryText);
    }
}

bool CDlgNewLogo::SavePresentationSettings(const std::string& groupPath)
{
    const std::string path = logogroups::PresentationPath(groupPath);
    try {
        plat::AtomicFile file(path);
        {
            plat::Archive archive(file, plat::Archive::Mode::Store);
            archive.WriteInt32(PresentationVersion);
            archive.WriteInt32(static_cast<int32_t>(backgrounds.size()));
            for (const Def_BackGround& background : backgrounds)
                for (int32_t value : background.values)
                    archive.WriteInt32(value);
            archive.WriteInt32(presentationSoundFlag);
            archive.WriteString(presentationSound);
            int32_t withSound = 0;
            for (const std::string& sound : soundNames)
                withSound += sound.empty() ? 0 : 1;
            archive.WriteInt32(withSound);
            for (std::size_t i = 0; i < soundNames.size(); ++i)
                if (!soundNames[i].empty()) {
                    archive.WriteInt32(static_cast<int32_t>(i));
                    archive.WriteString(soundNames[i]);
                }
            archive.WriteCount(static_cast<uint32_t>(durations.size()));
            for (int32_t duration : durations)
                archive.WriteInt32(duration);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception& error) {
        ReportFileError(path, error.what());
        return false;
    }
    return true;
}

void CDlgNewLogo::OnDelete()
{
    const std::string path = GetGroupFilePath();
    if (path.empty())
        return;
    if (IsInRememberedDvdFolder(path)) {
        plat::ui::ShowMessage(logogroups::StringGroupLocked);
        return;
    }
    std::error_code error;
    // A locked group whose file is empty holds nothing to protect.
    if (IsGroupLocked(path) && fs::file_size(path, error) > 0 && !error) {
        plat::ui::ShowMessage(logogroups::StringGroupLocked);
        return;
    }
    if (groupViewReady)
        DeleteShownLogos(path);
    else
        DeleteCurrentGroup();
}

void CDlgNewLogo::DeleteShownLogos(const std::string& path)
{
    if (plat::ui::ShowMessage(zoomMode ? StringDeleteLogoQuestion : StringDeletePageQuestion,
                              plat::ui::Buttons::YesNo, plat::ui::Icon::Question) != plat::ui::Answer::Yes)
        return;
    if (!openGroup)
        openGroup = ReadGroupFile(path);
    if (!openGroup)
        return;
    const int32_t perPage = logosPerPage > 0 ? logosPerPage : LogosPerPage;
    const int32_t first = zoomMode ? zoomLogo : (currentPage - 1) * perPage + 1;
    const std::size_t countBefore = openGroup->m_logos.size();
    if (!openGroup->RemoveLogo(zoomMode ? zoomLogo : currentPage, zoomMode != 0))
        return;
    openGroup->m_logoCount = static_cast<int32_t>(openGroup->m_logos.size());
    const auto removed = static_cast<int32_t>(countBefore - openGroup->m_logos.size());
    if (!WriteGroupFile(*openGroup, path, ownerView ? ownerView->GetDocument() : nullptr)) {
        // The group shown must stay the one on disk.
        openGroup.reset();
        return;
    }

    const std::string relativeName = GetGroupRelativeName(path);
    for (int32_t k = 0; k < removed; ++k) {
        // Each removal moves the later logos down one place, so the next one is at `first` too.
        if (useDatabase)
            RemoveLogoFromDatabase(collectionRoot, relativeName, first);
        const auto index = static_cast<std::size_t>(first - 1);
        EraseAt(soundNames, index);
        EraseAt(durations, index);
        EraseAt(backgrounds, index);
    }
    SavePresentationSettings(path);

    if (zoomMode) {
        --logoCount;
        if (logoCount < zoomLogo)
            --zoomLogo;
    } else {
        logoCount = openGroup->m_logoCount;
        currentPage = std::max(1, logoCount / perPage);
    }
    UpdatePageButtons();
    InvalidatePageArea();
    if (logoCount <= 0)
        OnMenu();
}
