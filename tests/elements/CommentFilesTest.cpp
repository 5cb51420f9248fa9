// The comment sound files of picture elements in the media folder.

#include "elements/CommentFiles.h"
#include "elements/EBitmap.h"
#include "settings/ProgramFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class CommentFiles : public ::testing::Test {
protected:
    void SetUp() override { EditProgramFolders().ProgramFolder = folder_.path().toStdString(); }

    std::string Media() const { return CurrentProgramFolders().ProgramFolder + "/Media"; }
    std::string Outside(const std::string& name) const
    {
        return CurrentProgramFolders().ProgramFolder + "/" + name;
    }

    static void Write(const std::string& path, const std::string& content)
    {
        // The temporary stream is closed at the end of the statement, so the content is written
        // out before a test reads it. A folder that does not exist raises no error here.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QTemporaryDir folder_;
    ScopedProgramFolders folders_;
};

} // namespace

TEST_F(CommentFiles, MediaPathNumbersTakenNames)
{
    fs::create_directory(Media());
    // The number takes the place of the last letters: voice becomes voic1, and note becomes not2
    // when not1 is taken too. With one letter and 1 to 9 taken, 10 replaces the whole name before
    // the extension.
    struct Case {
        std::vector<std::string> taken;
        std::string asked, expected;
    };
    const Case cases[] = {
        {{}, "C:\\Sons\\voice.wav", "voice.wav"},
        {{"voice.wav"}, "/home/a/voice.wav", "voic1.wav"},
        {{"note.wav", "not1.wav"}, "note.wav", "not2.wav"},
        {{"v.wav", "1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav", "7.wav", "8.wav", "9.wav"},
         "v.wav",
         "10.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Clears the names of the case before, which would otherwise count as taken.
        fs::remove_all(Media());
        fs::create_directory(Media());
        for (const std::string& name : c.taken)
            Write(Media() + "/" + name, "x");
        EXPECT_EQ(MakeMediaCommentPath(nullptr, c.asked), Media() + "/" + c.expected);
    }
}

TEST_F(CommentFiles, MediaPathRefusesNamesThatLeadElsewhere)
{
    // The name is what follows the last separator, so "a/b/" leaves nothing and "x\\.." leaves
    // only the parent folder. Control characters such as newline and tab are refused too.
    for (const std::string asked : {"", "a/b/", "..", "x\\..", ".", "bad\nname.wav", "tab\t.wav"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(MakeMediaCommentPath(nullptr, asked), "");
    }
    // Only the last name part is kept, whichever separator came before it.
    EXPECT_EQ(MakeMediaCommentPath(nullptr, "../../etc\\..\\passwd"), Media() + "/passwd");
    // The test never makes the folder, so MakeMediaCommentPath has created it.
    EXPECT_TRUE(fs::is_directory(Media()));
}

TEST_F(CommentFiles, CopiesOrRefuses)
{
    Write(Outside("a.wav"), "RIFF1234");
    // The result 1 also covers source and target being the same file, so it does not prove that
    // something was copied.
    EXPECT_EQ(CopyFileIfDifferent(Outside("a.wav"), Outside("b.wav")), 1);
    EXPECT_EQ(Read(Outside("b.wav")), "RIFF1234");
    // Same file in another letter case: nothing is copied.
    EXPECT_EQ(CopyFileIfDifferent(Outside("a.wav"), Outside("A.WAV")), 1);
    EXPECT_FALSE(fs::exists(Outside("A.WAV")));
    EXPECT_EQ(CopyFileIfDifferent("", Outside("c.wav")), 0);
    EXPECT_EQ(CopyFileIfDifferent(Outside("a.wav"), ""), 0);
    EXPECT_EQ(CopyFileIfDifferent(Outside("missing.wav"), Outside("c.wav")), 0);
    EXPECT_FALSE(fs::exists(Outside("c.wav")));
}

TEST_F(CommentFiles, CreatesOnlyNewFilesInsideTheMediaFolder)
{
    fs::create_directory(Media());
    const std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    EXPECT_TRUE(CreateCommentFile(Media() + "/new.wav", bytes));
    EXPECT_EQ(Read(Media() + "/new.wav"), "RIFF");
    EXPECT_TRUE(IsDirectlyInMediaFolder(Media() + "/new.wav"));

    Write(Media() + "/old.wav", "keep");
    // The link's target does not exist, so writing through the link would create a file outside
    // the folder; the check on target.wav below would show that.
    fs::create_symlink(Outside("target.wav"), Media() + "/link.wav");
    fs::create_directory(Media() + "/sub");
    for (const std::string& path : {Media() + "/old.wav", Media() + "/link.wav", Outside("out.wav"),
                                    Media() + "/sub/in.wav", Media() + "/../out.wav", Media() + "/.."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CreateCommentFile(path, bytes));
    }
    EXPECT_EQ(Read(Media() + "/old.wav"), "keep");
    EXPECT_FALSE(fs::exists(Outside("target.wav")));
    EXPECT_FALSE(fs::exists(Outside("out.wav")));
    EXPECT_FALSE(IsDirectlyInMediaFolder(Media() + "/link.wav"));
    EXPECT_FALSE(IsDirectlyInMediaFolder(Outside("a.wav")));

    // One byte over the limit is enough to be refused, and no partial file stays behind.
    EXPECT_FALSE(CreateCommentFile(Media() + "/big.wav", std::vector<uint8_t>(MaxCommentBytes + 1)));
    EXPECT_FALSE(fs::exists(Media() + "/big.wav"));
}
