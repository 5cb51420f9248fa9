// Picture files made to take the readers past their job: a WordPerfect picture whose embedded
// PostScript never ends (GraphicsMagick would hand it to Ghostscript) or whose embedded SVG
// names another file, an SVG under the name of a picture format, a pipe, a device and a folder
// under a picture's name, and the desktop portal naming such a file. Each load ends at once
// with a failure; no outside program starts and no other file is opened. A file that something
// must not open is a pipe: opening it would block, and the bounded run would be stopped.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ScreenImages.h"

#include "support/BoundedRun.h"
#include "support/FakePortal.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace imaging = plat::imaging;

// A WPG 1 file after the format's published layout: a 16-byte header (the signature FF 'W' 'P'
// 'C', the data offset 16, product 1, file type 0x16, version 1.0, no key), a Start record
// (type 0x0F: version, flags, width, height), one record of the given type and data, and the
// End record (type 0x10). Records are a type byte and a one-byte length under 0xFF.
std::string WpgWith(uint8_t type, const std::string& data)
{
    std::string bytes("\xFFWPC\x10\x00\x00\x00\x01\x16\x01\x00\x00\x00\x00\x00", 16);
    bytes += std::string("\x0F\x06\x01\x00\x64\x00\x64\x00", 8);
    bytes += static_cast<char>(type);
    bytes += static_cast<char>(data.size());
    bytes += data;
    bytes += std::string("\x10\x00", 2);
    return bytes;
}

// A PostScript record of WPG 1 (type 0x11): eight bytes of its own before the PostScript.
std::string WpgPostScript(const std::string& program)
{
    return WpgWith(0x11, std::string(8, '\0') + program);
}

// The environment variable set for a test and given back afterwards.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value) : before_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", before_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string before_;
};

// Loads the picture in a child process under a 10-second bound: the load's status, or nullopt
// when the load did not end by itself (it blocked on a pipe or ran on).
std::optional<int> BoundedLoad(const std::string& path)
{
    const BoundedRun run = RunBounded(
        [&] {
            imaging::Bitmap bitmap;
            const int status = imaging::LoadFile(path, bitmap, 24, imaging::order::Bgr);
            imaging::FileInfo info;
            imaging::GetFileInfo(path, info);
            imaging::OversizedPicture(path);
            return status == imaging::status::Success ? 0 : 1;
        },
        int64_t{2} << 30, 10);
    if (!run.exited || run.killed)
        return std::nullopt;
    return run.code == 0 ? imaging::status::Success : imaging::status::Failure;
}

class HostilePictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A Ghostscript of the test's own first on the PATH: started, it leaves its mark.
        fs::create_directories(folder / "bin");
        const std::string fake = folder.Write("bin/gs", "#!/bin/sh\ntouch '" + (folder / "gs-ran").string() + "'\n");
        chmod(fake.c_str(), 0700);
        bait = (folder / "bait.png").string();
        ASSERT_EQ(mkfifo(bait.c_str(), 0600), 0);
    }

    TestFolder folder{"hostile-pictures"};
    std::string bait; // a pipe: whatever opens it blocks
};

// The 50-byte WPG of an endless PostScript loop, and WPGs whose embedded record is an SVG
// drawing of the bait, an MVG drawing of it, or a PostScript program that would read it.
TEST_F(HostilePictureFiles, WordPerfectPicturesHandNothingToAnotherProgramOrFile)
{
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\">"
                            "<image xlink:href=\"" + bait + "\" width=\"40\" height=\"40\"/></svg>\n";
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"loop.wpg", WpgPostScript("%!PS\n{ } loop\n")},
        {"reads.wpg", WpgPostScript("%!PS\n(" + bait + ") (r) file\n")},
        {"svg.wpg", WpgWith(0x11, std::string(8, '\0') + svg.substr(0, 200))},
        {"mvg.wpg", WpgWith(0x11, std::string(8, '\0') + "push graphic-context\nviewbox 0 0 4 4\nimage over 0,0 4,4 '" +
                                      bait + "'\n")},
    };
    ASSERT_EQ(cases[0].bytes.size(), 50u);
    ScopedPath path((folder / "bin").string() + ":/usr/bin:/bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<int> status = BoundedLoad(folder.Write(c.name, c.bytes));
        ASSERT_TRUE(status.has_value()) << "the load did not end";
        EXPECT_FALSE(fs::exists(folder / "gs-ran"));
    }
}

// An SVG drawing under a picture's name is no picture: no reader draws the files it names.
TEST_F(HostilePictureFiles, AnSvgUnderAPictureNameIsRefused)
{
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\">"
                            "<rect width=\"40\" height=\"40\" fill=\"red\"/>"
                            "<image xlink:href=\"" + bait + "\" width=\"40\" height=\"40\"/></svg>\n";
    ScopedPath path((folder / "bin").string() + ":/usr/bin:/bin");
    for (const char* name : {"x.pcx", "x.pct", "x.wpg", "x.png", "x.jpg", "x.tga", "x.bmp", "x.img", "x.svg", "x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BoundedLoad(folder.Write(name, svg)), std::optional<int>(imaging::status::Failure));
    }
    // Nor when it is held in memory as a picture embedded in another file.
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::LoadMemory(reinterpret_cast<const uint8_t*>(svg.data()), svg.size(), bitmap, 24,
                                  imaging::order::Bgr),
              imaging::status::Failure);
    EXPECT_FALSE(fs::exists(folder / "gs-ran"));
}

// A pipe, a device and a folder under a picture's name are refused at once.
TEST_F(HostilePictureFiles, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder / "folder.png");
    std::vector<std::string> paths;
    for (const char* extension : {".png", ".pcx", ".img", ".wpg", ".jpg"}) {
        fs::create_symlink(pipe, folder / ("pipe" + std::string(extension)));
        fs::create_symlink("/dev/zero", folder / ("zero" + std::string(extension)));
        paths.push_back((folder / ("pipe" + std::string(extension))).string());
        paths.push_back((folder / ("zero" + std::string(extension))).string());
    }
    paths.push_back((folder / "folder.png").string());
    paths.push_back(bait);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const BoundedRun run = RunBounded(
            [&] {
                imaging::Bitmap bitmap;
                imaging::FileInfo info;
                const bool refused = imaging::LoadFile(path, bitmap, 24, imaging::order::Bgr) != imaging::status::Success &&
                                     imaging::GetFileInfo(path, info) != imaging::status::Success &&
                                     !imaging::OversizedPicture(path);
                return refused ? 0 : 1;
            },
            int64_t{1} << 30, 10);
        EXPECT_TRUE(run.exited && !run.killed) << "the load did not end";
        EXPECT_EQ(run.code, 0);
        EXPECT_LT(run.seconds, 2.0);
    }
}

// The portal's screenshot is read as the picture it says it is: an SVG it names comes in as
// nothing, and so does a pipe.
TEST_F(HostilePictureFiles, ThePortalsFileIsReadOnlyAsAPicture)
{
    PrivateSessionBus bus;
    if (bus.Address().empty())
        GTEST_FAIL() << "dbus-daemon (Debian package dbus-daemon) is needed";
    const std::string svg = folder.Write("shot.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                                     "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>\n");
    for (const std::string& file : {svg, bait}) {
        SCOPED_TRACE(file);
        FakeScreenshotPortal portal(bus.Address(), 0, QString::fromStdString(file));
        imaging::Bitmap shot;
        EXPECT_EQ(imaging::CapturePortalScreenshot(shot, bus.Address(), 5000), imaging::status::Failure);
        EXPECT_FALSE(shot.allocated);
    }
}

} // namespace
