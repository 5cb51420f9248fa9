// The logo sharing command: the selection filed as a logo of the group "Test" of the logo
// folder, with the author, e-mail address, keywords and message the user gives, then that group
// file sent to the maker's server; or the document handed to the e-mail sending instead.

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EPicture.h"
#include "generated/CommandIds.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/CLogo.h"
#include "logos/window/Dlglogosharing.h"
#include "platform/settings/Profile.h"
#include "settings/MakerServers.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int32_t SharedSaveAsCode = 103;
// Where the shared logo's texts go in the group's information block.
constexpr int AuthorText = 1;
constexpr int TitleText = 2;
constexpr int EmailText = 3;

// Removes the folder's "Test.Pic", whatever the case of its name; errors are ignored.
void RemoveSharedGroup(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == "test.pic") {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

void ShareLogo(SView& view)
{
    const std::string logoFolder = CurrentProgramFolders().LogoFolder;
    CDlgNewLogo library(nullptr, &view, logoFolder);
    ProgressWindow progress;
    progress.SetRange(0, 0);
    progress.Create(nullptr);
    RemoveSharedGroup(logoFolder);
    const int32_t savedCode = CurrentRecordCodes().SaveAsCode;
    EditRecordCodes().SaveAsCode = SharedSaveAsCode;

    std::string groupPath = "Test";
    if (library.CreateGroup(groupPath, 0, false))
        library.currentGroupFile = groupPath;
    auto shared = std::make_unique<EPicture>();
    shared->m_groupKind = EPicture::EvenOdd;
    if (SDoc* document = view.GetDocument())
        for (const auto& element : document->elements)
            if (!element->m_deleted && element->IsSelected())
                shared->AddChildCopy(*element, nullptr);

    if (shared->GetChildCount() > 0) {
        plat::Profile& profile = plat::Profile::Application();
        Dlglogosharing dialog;
        dialog.author = profile.GetString("Settings", "Author", "");
        dialog.email = profile.GetString("Settings", "Email", "");
        if (dialog.DoModal() == plat::ui::Dialog::IDOK) {
            if (dialog.sendToFriend) {
                view.Handle(cmd::SendDocumentByMail);
            } else {
                std::vector<std::string> keywords;
                for (const std::string& keyword : {dialog.keyword1, dialog.keyword2})
                    if (!keyword.empty())
                        keywords.push_back(keyword);
                shared->InfoText(AuthorText) = dialog.author;
                shared->InfoText(TitleText) = dialog.message;
                shared->InfoText(EmailText) = dialog.email;
                profile.WriteString("Settings", "Author", dialog.author);
                profile.WriteString("Settings", "Email", dialog.email);
                shared->Recalc(0);
                EditProgramFolders().LogoFolder = logoFolder;
                const std::string path = library.GetGroupFilePath();
                std::unique_ptr<CLogo> group = path.empty() ? nullptr : library.ReadGroupFile(path);
                // Only a group that now holds the logo is sent.
                if (group && library.FileLogo(*group, path, std::move(shared), keywords, 0, logoFolder)) {
                    const MakerServers servers = ReadMakerServers(profile);
                    std::string nameList;
                    UploadToMaker(servers, SiteFolder(servers, servers.userLogoFolder), {path}, nameList);
                }
            }
        }
    }

    EditRecordCodes().SaveAsCode = savedCode;
    progress.CheckCancelButton();
    progress.DestroyWindow();
}

void RegisterLogoSharingCommand(SView& view)
{
    if (view.HasHandler(cmd::CommunityLogo))
        return;
    view.On(cmd::CommunityLogo, [&view] { ShareLogo(view); });
    view.OnUpdate(cmd::CommunityLogo, [](plat::ui::CommandUI&) {});
}

const bool LogoSharingCommandRegistered = AddViewCommands(RegisterLogoSharingCommand);

} // namespace
