// The picture element's block of the raw clipboard stream, and its copies.

#include "elements/BitmapSample.h"
#include "elements/RecordCodes.h"

#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"
#include "settings/ProgramFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Sends picture elements through the raw clipboard stream and back, and checks what arrives. Write
// stores the version code in the shared record settings and hands back the stream's bytes; Read
// builds a new element from such bytes and expects to use them all up. SetUp points the shared
// program folder at a temporary directory first, because Media() and the comment paths in the
// tests are derived from it.
class BitmapClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditProgramFolders().ProgramFolder = folder_.path().toStdString();
        fs::create_directory(Media());
    }
    static std::vector<uint8_t> Write(EBitmap& element, int32_t code)
    {
        // WriteRawStream takes no version argument, so the code has to be in the shared settings
        // before the call. It stays there for a Read that follows.
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        element.WriteRawStream(file, 0);
        return file.Detach();
    }

    static std::unique_ptr<EBitmap> Read(const std::vector<uint8_t>& bytes)
    {
        auto element = std::make_unique<EBitmap>();
        plat::MemoryFile file(bytes);
        int32_t byteCount = 0;
        element->ReadRawStream(file, byteCount);
        // Bytes left over mean that reader and writer disagree on the length of the block. EXPECT
        // records this but still returns the element for the caller's own checks.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return element;
    }

    std::string Media() const { return CurrentProgramFolders().ProgramFolder + "/Media"; }
    void WriteFile(const std::string& path, const std::string& content) const
    {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the next line runs. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << content;
    }
    QTemporaryDir folder_;
    ScopedProgramFolders folders_;
    ScopedRecordCodes codes_;
};

} // namespace

TEST_F(BitmapClipboard, StreamCarriesTheWholePicture)
{
    const auto written = bitmapsample::Make();
    const auto read = Read(Write(*written, 105));
    bitmapsample::ExpectSamePicture(*read, *written);
    EXPECT_EQ(read->m_imageData->sourceText, "C:\\Images\\plan.bmp");
    EXPECT_EQ(read->m_imageData->creationTime, 1700000000);
    EXPECT_EQ(read->m_imageData->measureScale, 24.0);
    EXPECT_EQ(read->m_imageData->measureUnit, 1);
    EXPECT_EQ(read->m_imageData->bitmap.viewPerspective, written->m_imageData->bitmap.viewPerspective);
}

TEST_F(BitmapClipboard, BottomUpPictureKeepsItsRowOrder)
{
    const auto written = bitmapsample::Make();
    plat::imaging::Bitmap& bitmap = written->m_imageData->bitmap;
    // Both steps use ASSERT: if the picture were not bottom-up here, the round trip below would
    // say nothing about row order.
    ASSERT_EQ(plat::imaging::FlipRowOrder(bitmap), plat::imaging::status::Success);
    ASSERT_EQ(bitmap.viewPerspective, plat::imaging::perspective::BottomLeft);
    const auto read = Read(Write(*written, 105));
    EXPECT_EQ(read->m_imageData->bitmap.viewPerspective, plat::imaging::perspective::BottomLeft);
    bitmapsample::ExpectSamePicture(*read, *written);
}

TEST_F(BitmapClipboard, OlderVersionsCarryNoPicture)
{
    const auto written = bitmapsample::Make();
    for (const int32_t code : {71, 72, 80}) {
        SCOPED_TRACE(code);
        const std::vector<uint8_t> bytes = Write(*written, code);
        // Fourteen bytes: three opening letters, the code in one byte, seven zeros and three
        // closing letters. For code 72 the fourth byte is 72.
        const std::vector<uint8_t> block = {'D', 'E', 'B', static_cast<uint8_t>(code), 0, 0, 0, 0, 0, 0, 0,
                                            'F', 'I', 'N'};
        // Without this check, a shorter result would put the start of the range below before the
        // first byte.
        ASSERT_GE(bytes.size(), block.size());
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<std::ptrdiff_t>(block.size()), bytes.end()),
                  block);
        EXPECT_FALSE(Read(bytes)->HasPixels());
    }
}

TEST_F(BitmapClipboard, CommentIsCopiedOnlyFromTheMediaFolder)
{
    WriteFile(Media() + "/note.wav", "RIFF-a");
    WriteFile(CurrentProgramFolders().ProgramFolder + "/outside.wav", "RIFF-b");
    struct Case {
        std::string commentPath, expected;
    };
    // Only a file lying in the media folder is copied, and the copy's last letter gives way to a
    // number: note.wav becomes not1.wav. The third path begins with the media folder but leaves it
    // through "..", so the beginning of the path is not enough to accept it.
    const Case cases[] = {{Media() + "/note.wav", Media() + "/not1.wav"},
                          {CurrentProgramFolders().ProgramFolder + "/outside.wav", ""},
                          {Media() + "/../outside.wav", ""},
                          {"/etc/passwd", ""},
                          {Media() + "/missing.wav", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commentPath);
        const auto written = bitmapsample::Make();
        written->m_imageData->commentPath = c.commentPath;
        const auto read = Read(Write(*written, 105));
        EXPECT_EQ(read->m_imageData->commentPath, c.expected);
        if (!c.expected.empty()) {
            EXPECT_EQ(bitmapsample::ReadWholeFile(c.expected), "RIFF-a");
        }
        // An element deletes its comment file in the media folder when it is destroyed. Clearing
        // the path keeps note.wav in place when this one goes out of scope.
        written->m_imageData->commentPath.clear();
    }
    EXPECT_FALSE(fs::exists(Media() + "/outside.wav"));
    EXPECT_FALSE(fs::exists(Media() + "/passwd"));
}

TEST_F(BitmapClipboard, DamagedBlocksAreRefused)
{
    const auto written = bitmapsample::Make();
    const std::vector<uint8_t> good = Write(*written, 105);
    // Cut anywhere inside the block, the stream ends before its end marker.
    for (const std::size_t keep : {good.size() - 1, good.size() - 4, good.size() / 2, std::size_t{60}}) {
        SCOPED_TRACE(keep);
        // A new element for each length, so that nothing from a half-finished read carries over to
        // the next case.
        EBitmap element;
        plat::MemoryFile file(
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep)));
        int32_t byteCount = 0;
        EXPECT_THROW(element.ReadRawStream(file, byteCount), plat::ArchiveException);
    }
}

TEST_F(BitmapClipboard, CopiesOwnTheirPictureRegionAndComment)
{
    WriteFile(Media() + "/voice.wav", "RIFF-c");
    auto source = bitmapsample::Make();
    source->m_imageData->commentPath = Media() + "/voice.wav";
    // Selection and undo level are set to values other than zero, so the zeros found in the clone
    // show that they were reset and not copied.
    source->m_selected = 1;
    source->m_undoLevel = 3;

    std::unique_ptr<SElem> cloned = source->Clone();
    auto* copy = dynamic_cast<EBitmap*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    bitmapsample::ExpectSamePicture(*copy, *source);
    EXPECT_EQ(copy->m_selected, 0);
    EXPECT_EQ(copy->m_undoLevel, 0);
    EXPECT_EQ(copy->m_imageData->commentPath, Media() + "/voic1.wav");
    EXPECT_EQ(bitmapsample::ReadWholeFile(Media() + "/voic1.wav"), "RIFF-c");
    EXPECT_NE(copy->m_regionGroup, source->m_regionGroup);

    EBitmap other;
    // voic1.wav is still there, held by the clone, so this copy has to take the next free number
    // and gets voic2.wav.
    other.CopyFrom(*source);
    bitmapsample::ExpectSamePicture(other, *source);
    EXPECT_EQ(other.m_imageData->commentPath, Media() + "/voic2.wav");

    // Each copy deletes its own comment file only.
    cloned.reset();
    source.reset();
    EXPECT_FALSE(fs::exists(Media() + "/voic1.wav"));
    EXPECT_FALSE(fs::exists(Media() + "/voice.wav"));
    EXPECT_TRUE(fs::exists(Media() + "/voic2.wav"));
    // The source and its region are gone by now, so a group shared with it could no longer be used
    // here. The flag is asserted before the pointer is followed.
    ASSERT_EQ(other.m_regionFlag, 1);
    EXPECT_EQ(other.m_regionGroup->GetChildCount(), 1);
}
