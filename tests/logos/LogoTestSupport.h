#pragma once
// Logo groups for the tests: logos made of squares and named "L1", "L2", ... so that a test
// can tell which ones are left, and a group built from such logos with its keyword data.

#include "elements/GroupTestSupport.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/CLogo.h"
#include "logos/LogoRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Sets the program-wide collection folder for one test and puts it back.
class LogoFolderScope {
public:
    explicit LogoFolderScope(std::string folder) { EditProgramFolders().LogoFolder = std::move(folder); }

private:
    ScopedProgramFolders folders_;
};

// A logo of one square of `side` units at (x, y), named `name`.
inline std::unique_ptr<EPicture> MakeLogo(const std::string& name, int32_t x = 0, int32_t y = 0,
                                          int32_t side = 10000)
{
    auto logo = std::make_unique<EPicture>();
    Add(*logo, MakeSquare(x, y, side));
    logo->Recalc(0);
    logo::SetName(*logo, name);
    return logo;
}

// Logos "L1" to "L<count>" with the keyword data given.
inline void FillGroup(CLogo& group, int count, std::vector<int32_t> counts = {},
                      std::vector<std::string> keywords = {})
{
    for (int i = 1; i <= count; ++i)
        group.AddLogo(MakeLogo("L" + std::to_string(i), 20000 * i, 0));
    group.m_logoCount = count;
    group.m_keywordCounts = std::move(counts);
    group.m_keywords = std::move(keywords);
}

// The names of the logos left, in order.
inline std::vector<std::string> LogoNames(CLogo& group)
{
    std::vector<std::string> names;
    for (auto position = group.GetFirstLogoPosition(); position != CLogo::NoPosition;)
        names.push_back(logo::Name(*group.GetNextLogo(position)));
    return names;
}

// Writes the group at `path` as the library makes group files, with a 48 x 48 picture of 24 bits
// a pixel; the path as text.
inline std::string WriteGroupFile(CLogo& group, const std::filesystem::path& path, SDoc& doc)
{
    EXPECT_EQ(plat::imaging::CreateBitmap(group.m_thumbnail, 48, 48, 24), plat::imaging::status::Success);
    plat::DiskFile file(path.string(), plat::DiskFile::Mode::Write);
    plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
    group.WriteGroup(archive, false);
    archive.Close();
    file.Close();
    return path.string();
}

// Opens the library window on its folder, then the listed group shown as `name`.
inline void OpenListedGroup(CDlgNewLogo& dialog, const std::string& name)
{
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.LoadThumbnails();
    int item = -1;
    for (int i = 0; i < dialog.GroupListCount(); ++i)
        if (dialog.GroupListText(i) == name)
            item = i;
    ASSERT_GE(item, 0) << name;
    dialog.SelectGroupListItem(item);
    ASSERT_TRUE(dialog.OpenGroup());
}
