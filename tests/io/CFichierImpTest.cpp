// The import/export frame: pen table, character predicates, text-mode reading and writing,
// open failures and the replacement of an existing file only when the writer completes.

#include "support/EventLogScope.h"

#include "io/CFichierImp.h"
#include "document/DocFileTestSupport.h"
#include "elements/DocumentHost.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::path TempPath(const std::string& name)
{
    // The process id in the folder's name keeps test runs going on at the same time out of each
    // other's files. Creating a folder that exists already is no error.
    const fs::path folder = fs::temp_directory_path() / ("calquerix-io-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / name;
}

std::string ReadBack(const fs::path& path)
{
    // Binary mode, so that the carriage returns written by the frame reach the comparison
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST(FichierImp, PenTableMapsBothWays)
{
    for (int pen = 1; pen <= 16; ++pen) {
        // Going from pen to colour and back would fail if two of the 16 pens shared a colour,
        // since one of them would come back as the other.
        EXPECT_EQ(CFichierImp::ColorToPen(CFichierImp::PenToColor(pen)), pen) << pen;
        EXPECT_EQ(CFichierImp::NearestPen(CFichierImp::PenToColor(pen)), pen) << pen;
    }
    struct Case {
        plat::gdi::Color colour;
        int exact;
        int nearest;
    };
    const Case cases[] = {
        {0x000000, 13, 13}, {0x0000FF, 2, 2},  {0x000001, 0, 13}, {0x0000F0, 0, 2},
        {0x102030, 0, 13},  {0xF0F0F0, 0, 16}, {0x7F7F7F, 0, 14},
    };
    for (const Case& c : cases) {
        // The exact lookup gives 0 for a colour that is not in the table, while the nearest one
        // still finds a pen: 0x000001 has no pen of its own and goes to 13, which is black.
        EXPECT_EQ(CFichierImp::ColorToPen(c.colour), c.exact) << std::hex << c.colour;
        EXPECT_EQ(CFichierImp::NearestPen(c.colour), c.nearest) << std::hex << c.colour;
    }
    // Pens outside 1 to 16 give colour 0. That is also the colour of pen 13, so the result alone
    // does not tell a bad pen number from black.
    EXPECT_EQ(CFichierImp::PenToColor(0), 0u);
    EXPECT_EQ(CFichierImp::PenToColor(17), 0u);
    EXPECT_EQ(CFichierImp::PenToColor(-2), 0u);
}

TEST(FichierImp, CharacterPredicates)
{
    const CFichierImp frame;
    // Just these capitals and the semicolon end a command's numbers; the same letters in lower
    // case do not.
    for (char c : std::string("PC;S"))
        EXPECT_TRUE(frame.IsCommandBreak(c)) << c;
    for (char c : std::string("pcsA,1"))
        EXPECT_FALSE(frame.IsCommandBreak(c)) << c;
    // A longer text is no break even when its first letter is one.
    EXPECT_FALSE(frame.IsCommandBreak(std::string("PU")));
    // The comma counts as part of a number run, so a whole coordinate list holds together. A plus
    // sign or an exponent letter ends it.
    for (char c : std::string(",-.0123456789"))
        EXPECT_TRUE(frame.IsNumberChar(c)) << c;
    for (char c : std::string("+e ;E"))
        EXPECT_FALSE(frame.IsNumberChar(c)) << c;
    // Blanks, tabs and line ends go from the left; the trailing blank stays.
    EXPECT_EQ(CFichierImp::TrimLeftCopy(" \t\r\n  10 "), "10 ");
}

TEST(FichierImp, WritesCrLfAndReadsEveryLineEnd)
{
    const fs::path path = TempPath("text.txt");
    {
        // The second argument chooses the direction: 0 opens for writing, 1 for reading.
        CFichierImp out(path.string(), 0);
        ASSERT_EQ(out.opened, 1);
        out.WriteText("a\nb");
        out.WriteText("\n\n");
        // Closing is what completes the file; the block then ends the writer before the file is
        // read back.
        EXPECT_TRUE(out.Close());
    }
    // Each "\n" became "\r\n", whether it stood inside a text or a call held nothing else.
    EXPECT_EQ(ReadBack(path), "a\r\nb\r\n\r\n");

    WriteAll(path, "one\r\ntwo\nthree\rfour\r");
    CFichierImp in(path.string(), 1);
    ASSERT_EQ(in.opened, 1);
    std::string line;
    std::vector<std::string> lines;
    while (in.ReadLine(line))
        lines.push_back(line);
    // A line ends at "\n", and a "\r" just before it is dropped. A "\r" on its own ends nothing,
    // so "three\rfour\r" comes back as one line, and it is returned although no line end follows
    // it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\rfour\r"}));
    char c = 0;
    EXPECT_FALSE(in.ReadChar(c));
}

TEST(FichierImp, CrLfSplitAcrossReadChunksIsOneLineEnd)
{
    const fs::path path = TempPath("chunk.txt");
    // 65535 letters put the "\r" at the last byte of the first 64 KiB and the "\n" at the first
    // byte of the next.
    std::string bytes(64 * 1024 - 1, 'x');
    bytes += "\r\ny";
    WriteAll(path, bytes);
    CFichierImp in(path.string(), 1);
    std::string line;
    ASSERT_TRUE(in.ReadLine(line));
    // The "\r" must not be left on the line, although its "\n" has not been read when it is met;
    // nor may the "\n" then give an empty line before "y".
    EXPECT_EQ(line.size(), 64u * 1024 - 1);
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, "y");
    EXPECT_FALSE(in.ReadLine(line));
}

TEST(FichierImp, MissingFileIsLoggedAndShown)
{
    const EventLogScope eventLog;
    plat::ui::ScriptedResponder responder;
    const fs::path path = TempPath("absent.plt");
    const ScopedProgramFolders folderScope;
    // The program folder is pointed at the temporary one before the log's path is asked for;
    // removing the old log then leaves only entries made by this test.
    EditProgramFolders().ProgramFolder = path.parent_path().string();
    fs::remove(EventLogPath());
    fs::remove(path);
    CFichierImp in(path.string(), 1);
    EXPECT_EQ(in.opened, 0);
    // A frame that failed to open can still be asked for characters; it answers as at the end of a
    // file.
    char c = 0;
    EXPECT_FALSE(in.ReadChar(c));
    ASSERT_EQ(responder.Texts().size(), 1u);
    // The user sees the system's reason alone, while the log line also names the file.
    EXPECT_EQ(responder.Texts()[0], "No such file or directory");
    const std::vector<std::string> log = EventLogLines();
    const std::string expected =
        "Impossible d'ouvrir le fichier " + path.string() + ". Code No such file or directory";
    EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end());

    // Writing fails in the same way when the folder is missing, which adds the second message.
    CFichierImp out((path.parent_path() / "no-folder" / "x.plt").string(), 0);
    EXPECT_EQ(out.opened, 0);
    EXPECT_EQ(responder.Texts().size(), 2u);
}

// What no text reader should read: the endless device, a pipe, a folder, and a file past the
// readers' budget (a sparse one, which takes no room). Each is refused before a byte is read,
// with the file's name and the reason.
TEST(FichierImp, WhatIsNoRegularFileOrIsPastTheBudgetIsRefusedAtOnce)
{
    const ScopedProgramFolders folderScope;
    EditProgramFolders().ProgramFolder = TempPath("x").parent_path().string();
    const fs::path zero = TempPath("zero.plt"), pipe = TempPath("pipe.dxf"), folder = TempPath("folder.txt"),
                   large = TempPath("large.plt");
    // Leftovers of an interrupted run would make the creation of the link and the pipe fail.
    for (const fs::path& path : {zero, pipe, folder, large})
        fs::remove_all(path);
    // A link to the device, so the check has to judge what the path leads to and not the link
    // itself.
    fs::create_symlink("/dev/zero", zero);
    // No one writes to this pipe: opening it for reading in the ordinary way would block the test
    // for good, so the kind has to be known before the open.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    std::ofstream(large).close();
    // One byte past the budget, the smallest size to be refused. The file must exist already, as
    // resizing does not create it.
    fs::resize_file(large, static_cast<std::uintmax_t>(CFichierImp::MaxInputBytes) + 1);
    const std::pair<fs::path, const char*> cases[] = {{zero, "c'est un périphérique, pas un fichier"},
                                                      {pipe, "c'est un tube nommé, pas un fichier"},
                                                      {folder, "c'est un dossier, pas un fichier"},
                                                      {large, "le fichier dépasse 256 Mo"}};
    for (const auto& [path, said] : cases) {
        SCOPED_TRACE(path.string());
        // A new responder for each path, so that its list holds this case's message and no earlier
        // one.
        plat::ui::ScriptedResponder responder;
        CFichierImp in(path.string(), 1);
        EXPECT_EQ(in.opened, 0);
        char c = 0;
        EXPECT_FALSE(in.ReadChar(c));
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Le fichier " + path.filename().string() +
                                                              " n'est pas lu : " + said + "."});
    }
    for (const fs::path& path : {zero, pipe, folder, large})
        fs::remove_all(path);
}

TEST(FichierImp, ExistingFileReplacedOnlyWhenTheWriterCompletes)
{
    const fs::path path = TempPath("old.plt");
    WriteAll(path, "old contents that are longer");
    {
        // Destroyed without a call to Close: the partial text must not reach the file that exists.
        CFichierImp abandoned(path.string(), 0);
        abandoned.WriteText("partial\n");
    }
    EXPECT_EQ(ReadBack(path), "old contents that are longer");
    {
        CFichierImp finished(path.string(), 0);
        finished.WriteText("new\n");
        EXPECT_TRUE(finished.Close());
        // Closing also resets the open flag.
        EXPECT_EQ(finished.opened, 0);
    }
    // The new contents are shorter than the old, so leftover bytes of the old file would show
    // here.
    EXPECT_EQ(ReadBack(path), "new\r\n");
}

TEST(FichierImp, WorkingWindowShowsAndHides)
{
    // A frame made without a path has no file open, yet it can show its progress window.
    CFichierImp frame;
    EXPECT_EQ(frame.opened, 0);
    EXPECT_FALSE(frame.IsProgressShown());
    frame.ShowProgress();
    EXPECT_TRUE(frame.IsProgressShown());
    frame.HideProgress();
    EXPECT_FALSE(frame.IsProgressShown());
}

TEST(FichierImp, WorkingWindowShowsNothingWithoutTheProgramsHost)
{
    auto shownWindows = [] {
        // Visible windows are counted and compared with the count from before, since windows of
        // other tests may still be open.
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    };
    SilentDocumentHost silent;
    // The current host is remembered by address and put back at the end; `silent` is local, and
    // leaving it registered would leave a pointer to a dead object. The checks in between are
    // EXPECTs, which do not return early and so cannot skip that.
    DocumentHost* const previous = &DocumentHost::Get();
    DocumentHost::Register(&silent);
    const int before = shownWindows();
    {
        CFichierImp frame;
        frame.ShowProgress();
        EXPECT_FALSE(frame.IsProgressShown());
        EXPECT_EQ(shownWindows(), before);
        frame.HideProgress();
    }
    DocumentHost::Register(previous);
}
