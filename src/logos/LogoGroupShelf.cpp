#include "logos/LogoGroupShelf.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "logos/CLogo.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/settings/Profile.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

LogoGroupShelf::LogoGroupShelf(std::string folder) : folder_(std::move(folder)) {}

std::string LogoGroupShelf::GetGroupFilePath() const
{
    return groupFile_.empty() ? std::string() : (fs::path(folder_) / groupFile_).string();
}

bool LogoGroupShelf::CreateGroup(const std::string& name, int32_t kind, bool numbered)
{
    std::error_code error;
    fs::create_directories(folder_, error);
    // The stem comes from the user: only a plain file name inside the collection folder.
    const std::string stem = fs::path(name).filename().string();
    if (stem.empty() || stem == "." || stem == "..")
        return false;
    for (int number = numbered ? 1 : 0; number < 100000; ++number) {
        const std::string fileName = stem + (numbered ? std::to_string(number) : std::string()) + ".pic";
        const fs::path path = fs::path(folder_) / fileName;
        if (fs::exists(path, error))
            continue;
        CLogo group;
        if (!group.CreateGroupFile(path.string(), 0, true) ||
            !group.WriteGroupKind(path.string(), kind, false))
            return false;
        groupFile_ = fileName;
        plat::Profile::Application().WriteString("NomGroupePic", "Dir", fileName);
        return true;
    }
    return false;
}

int64_t LogoGroupShelf::AddToGroup(SDoc& doc, const std::vector<std::string>& keywords, int32_t kind)
{
    const std::string path = GetGroupFilePath();
    if (path.empty())
        return -1;
    std::error_code error;
    const auto length = fs::file_size(path, error);
    if (error)
        return -1;

    std::vector<SElem*> selected;
    for (const auto& element : doc.elements)
        if (element->m_deleted == 0 && element->IsSelected())
            selected.push_back(element.get());
    if (selected.empty())
        return -1;
    std::unique_ptr<SElem> logo;
    if (selected.size() == 1 && selected.front()->IsPicture()) {
        logo = selected.front()->Clone();
    } else {
        auto group = std::make_unique<EPicture>(kind);
        for (SElem* element : selected)
            group->AddChildCopy(*element, nullptr);
        group->Recalc(0);
        logo = std::move(group);
    }

    try {
        CLogo group(path, &doc);
        group.AddLogo(std::move(logo));
        group.AppendLogoKeywords(keywords);
        group.m_logoCount = static_cast<int32_t>(group.m_logos.size());
        plat::AtomicFile file(path);
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            group.WriteGroup(archive, false);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception&) {
        return -1;
    }
    return static_cast<int64_t>(length);
}
