// The thumbnails of a folder for the border and frame choosers: name order, at most fifteen,
// large files and unreadable ones passed over, and the message when nothing loads (the progress
// window's Annuler: tests/dialogs/FolderThumbnailsProgressTest).

#include "FolderPictures.h"

#include "document/SDoc.h"
#include "document/ThumbnailList.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;

using folder_pictures::WritePicture;

std::vector<std::string> Names(const ThumbnailList& list)
{
    std::vector<std::string> names;
    for (int32_t k = 0; k < list.count; ++k)
        names.push_back(
            std::filesystem::path(list.entries[static_cast<std::size_t>(k)].path).filename().string());
    return names;
}

const std::string NothingLoaded = "There are file(s) cannot be loaded";

TEST(FolderThumbnails, TakesTheFirstFifteenLoadablePicturesInNameOrder)
{
    TestFolder folder("thumbnails");
    std::vector<std::string> expected;
    for (int k = 0; k < 17; ++k) {
        const std::string name = "p" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".png";
        WritePicture(folder, name, 20 + k, 10);
        if (k < 15)
            expected.push_back(name);
    }
    // Passed over without taking an entry: not a picture, and a readable picture above the
    // size limit (a valid file with bytes after its end).
    folder.Write("p03a.png", "not a picture");
    WritePicture(folder, "p04a.png", 30, 30);
    std::ofstream((folder / "p04a.png"), std::ios::binary | std::ios::app) << std::string(4096001, '\0');
    imaging::FileInfo info;
    ASSERT_EQ(imaging::GetFileInfo((folder / "p04a.png").string(), info), imaging::status::Success);

    plat::ui::ScriptedResponder responder;
    ThumbnailList list;
    EXPECT_EQ(SDoc::LoadFolderThumbnails(folder.Path().string(), list, true), 1);
    EXPECT_EQ(list.count, 15);
    EXPECT_EQ(Names(list), expected);
    EXPECT_TRUE(responder.Texts().empty());
}

TEST(FolderThumbnails, LargePicturesGiveThumbnailsAndSmallOnesThemselves)
{
    TestFolder folder("thumbnails");
    struct Case {
        const char* name;
        int32_t width, height;
        int32_t shownWidth, shownHeight;
    };
    const Case cases[] = {
        {"a.png", 500, 100, 250, 250}, // reduced into the square thumbnail
        {"b.png", 40, 30, 40, 30},     // smaller both ways: the picture itself
        {"c.png", 300, 60, 250, 250},  // smaller one way only: still the thumbnail
    };
    for (const Case& c : cases)
        WritePicture(folder, c.name, c.width, c.height);
    ThumbnailList list;
    ASSERT_EQ(SDoc::LoadFolderThumbnails(folder.Path().string(), list, true), 1);
    ASSERT_EQ(list.count, 3);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        EXPECT_EQ(list.entries[k].bitmap.width, cases[k].shownWidth);
        EXPECT_EQ(list.entries[k].bitmap.height, cases[k].shownHeight);
        EXPECT_EQ(list.entries[k].bitmap.bitsPerPixel, 24);
    }
    // The wide picture sits in the middle of the square, the background above and below.
    const imaging::Bitmap& wide = list.entries[0].bitmap;
    EXPECT_EQ(wide.GetPixelColor(125, 125), plat::gdi::MakeColor(200, 40, 10));
    EXPECT_NE(wide.GetPixelColor(125, 5), plat::gdi::MakeColor(200, 40, 10));
}

TEST(FolderThumbnails, NothingLoadableIsToldAndGivesNothing)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool folderExists;
    };
    const Case cases[] = {
        {"empty folder", {}, true},
        {"unreadable files", {{"a.png", "\x89PNG broken"}, {"b.txt", "text"}}, true},
        {"missing folder", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder("thumbnails");
        for (const auto& [name, bytes] : c.files)
            folder.Write(name, bytes);
        const std::string path = c.folderExists ? folder.Path().string() : (folder / "missing").string();
        plat::ui::ScriptedResponder responder;
        ThumbnailList list;
        EXPECT_EQ(SDoc::LoadFolderThumbnails(path, list, true), 0);
        EXPECT_EQ(list.count, 0);
        ASSERT_EQ(responder.Texts(), std::vector<std::string>{NothingLoaded});
        EXPECT_EQ(responder.Requests()[0].caption, "Error");
    }
}

} // namespace
