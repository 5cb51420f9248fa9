// The picture element's record in the document file.

#include "elements/BitmapSample.h"
#include "elements/RecordCodes.h"

#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using plat::gdi::MakeColor;

namespace {

// Stores picture elements into memory under several record codes, loads the bytes back and
// compares the results, and also feeds the loader records that were patched or put together by
// hand. Write and Read work as a pair: the code given to one must be given to the other as the
// schema, because it is passed beside the bytes and not found from them. Settings reached through
// EditRecordCodes() and EditProgramFolders() are shared with the element code, so they have to be
// in place before Serialize runs. Bytes builds the records that Write is not asked to produce, and
// the responder collects the messages shown while loading.
class BitmapRecord : public ::testing::Test {
protected:
    // Runs before each test, so both switches start off and files land in a fresh temporary
    // folder. SaveAsCode is not set here: Write sets it, and a test that calls Serialize itself
    // has to do so too.
    void SetUp() override
    {
        EditProgramFolders().ProgramFolder = folder_.path().toStdString();
        EditRecordCodes().OldRecordsLatch = false;
        EditRecordCodes().ReadRetryPass = false;
    }
    static std::vector<uint8_t> Write(EBitmap& element, int32_t code)
    {
        // The code stays in force after Write returns, until something sets it again.
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        {
            // The inner scope ends the archive before Detach takes the bytes, so the archive never
            // outlives the contents it was writing to.
            plat::Archive archive(file, plat::Archive::Mode::Store);
            element.Serialize(archive);
            archive.Flush();
        }
        return file.Detach();
    }

    // Reads the record as `schema`; the whole record must be taken.
    static std::unique_ptr<EBitmap> Read(const std::vector<uint8_t>& bytes, int32_t schema)
    {
        auto element = std::make_unique<EBitmap>();
        // Must come before Serialize, which has no other way here to learn the layout of the
        // bytes.
        element->m_schemaRead = schema;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        element->Serialize(archive);
        archive.Flush();
        // Bytes left over mean that reader and writer disagree on the length, which in a document
        // would shift every record that follows. The check does not stop the test, so the element
        // is still returned.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return element;
    }

    // Gives the path only; a test that needs a file there beforehand has to create the folder.
    std::string Media() const { return CurrentProgramFolders().ProgramFolder + "/Media"; }

    // Declared first and so destroyed last: the directory is still there while the other members
    // are torn down.
    QTemporaryDir folder_;
    ScopedProgramFolders folders_;
    ScopedRecordCodes codes_;
    plat::ui::ScriptedResponder responder_;
};

// Record bytes put together by hand.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& Int(int32_t v)
    {
        // Low byte first. The cast to unsigned makes the shift well defined for negative values:
        // -13 gives F3 FF FF FF.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Ints(std::initializer_list<int32_t> values)
    {
        for (const int32_t v : values)
            Int(v);
        return *this;
    }
    Bytes& Raw(const std::vector<uint8_t>& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& Text(const std::string& text)
    {
        // One length byte and no terminator, so "src" takes four bytes and an empty text a single
        // zero. A text must stay within 255 bytes for its length to fit.
        data.push_back(static_cast<uint8_t>(text.size()));
        return Raw({text.begin(), text.end()});
    }
};

std::vector<uint8_t> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST_F(BitmapRecord, EveryWrittenLayoutReadsBackThePicture)
{
    const auto written = bitmapsample::Make();
    for (const int32_t code : {105, 100, 90, 80, 72, 71}) {
        SCOPED_TRACE(code);
        const std::vector<uint8_t> bytes = Write(*written, code);
        const auto read = Read(bytes, code);
        bitmapsample::ExpectSamePicture(*read, *written);
        EXPECT_EQ(read->m_imageFlag, 1);
        EXPECT_EQ(read->m_bounds, written->m_bounds);
        // The source text, time and measure come back from code 90 up. In the older layouts the
        // loaded element gets a fixed source text and a scale of 0 instead.
        if (code >= 90) {
            EXPECT_EQ(read->m_imageData->sourceText, "C:\\Images\\plan.bmp");
            EXPECT_EQ(read->m_imageData->creationTime, 1700000000);
            EXPECT_EQ(read->m_imageData->measureScale, 24.0);
            EXPECT_EQ(read->m_imageData->measureUnit, 1);
        } else {
            EXPECT_EQ(read->m_imageData->sourceText, "CALQUERIX region");
            EXPECT_EQ(read->m_imageData->measureScale, 0.0);
        }
    }
}

TEST_F(BitmapRecord, NewestRecordStartsWithFlagReservedWordsAndRawRows)
{
    const auto written = bitmapsample::Make();
    const std::vector<uint8_t> bytes = Write(*written, 105);
    ASSERT_GE(bytes.size(), 9u);
    // The flag 1 as a four-byte integer, then five zero bytes: the same start that Ints({1,
    // 0}).Text("") gives the hand-made record further down.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 1024 palette bytes and 7 rows of 13 bytes at 8 bits; at 24 bits no palette and rows of 39.
    plat::imaging::Bitmap& bitmap = written->m_imageData->bitmap;
    // Converts in place, so `bitmap` is from here on the 24-bit picture that the second record is
    // written from and compared with.
    ASSERT_EQ(plat::imaging::ConvertTo24(bitmap), plat::imaging::status::Success);
    const std::vector<uint8_t> deep = Write(*written, 105);
    // Rows are stored without padding to four bytes. The record changes by -1024 - 91 + 273, so
    // the deeper picture makes it 842 bytes shorter.
    EXPECT_EQ(deep.size(), bytes.size() - 1024 - 7 * 13 + 7 * 39);
    const auto read = Read(deep, 105);
    EXPECT_EQ(read->m_imageData->bitmap.bitsPerPixel, 24);
    EXPECT_EQ(read->m_imageData->bitmap.GetPixelColor(12, 6), bitmap.GetPixelColor(12, 6));
}

TEST_F(BitmapRecord, ElementWithoutPictureWritesItsFlagOnly)
{
    EBitmap element(0, 0, 100, 100);
    element.m_imageFlag = 0;
    for (const int32_t code : {105, 80, 71}) {
        const std::vector<uint8_t> bytes = Write(element, code);
        // Nothing follows a zero flag, not even the base record, and Read confirms that the loader
        // stops there as well.
        EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(Read(bytes, code)->m_imageFlag, 0);
    }
}

TEST_F(BitmapRecord, OneBitRowsLoseTheirLastPartialByteOnlyInTheOldestLayout)
{
    auto element = std::make_unique<EBitmap>(0, 0, 1300, 100);
    plat::imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    // Thirteen one-bit pixels need two bytes when rounded up but only one when cut to 13 / 8.
    // Pixel 12 sits in the second byte, and with a single row the two records differ by exactly
    // one byte.
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 13, 1, 1), plat::imaging::status::Success);
    bitmap.SetPixelColor(12, 0, MakeColor(255, 255, 255));
    const std::size_t rounded = Write(*element, 72).size();
    EXPECT_EQ(Write(*element, 71).size(), rounded - 1);
    EXPECT_EQ(Read(Write(*element, 72), 72)->m_imageData->bitmap.GetPixelColor(12, 0),
              MakeColor(255, 255, 255));
    EXPECT_EQ(Read(Write(*element, 71), 71)->m_imageData->bitmap.GetPixelColor(12, 0), MakeColor(0, 0, 0));
}

// The 7.1 layout cuts rows to whole bytes, so a picture narrower than a byte was stored as its
// size alone: the element is left out with a message (not made up blank at whatever height the
// record declares), and the record is read to its end so that the next one reads as well.
TEST_F(BitmapRecord, PictureTheOldestLayoutStoredNoPixelOfIsLeftOutWithAMessage)
{
    struct Case {
        int32_t bits, width, height;
        bool kept;
    };
    // A row keeps width x bits / 8 whole bytes: 5 x 1 and 4 x 1 bits give 0, so nothing was
    // stored, while 8 x 1 and 2 x 4 bits give 1 and the picture stays.
    const Case cases[] = {{1, 5, 3, false},        {1, 7, 3, false}, {4, 1, 3, false},
                          {1, 5, 50331647, false}, {1, 8, 3, true},  {4, 2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.width << " x " << c.height);
        // The responder gathers messages across the loop, so each case must start from an empty
        // list.
        responder_.Clear();
        EBitmap written(0, 0, 1300, 100);
        plat::imaging::Bitmap& bitmap = written.m_imageData->bitmap;
        // The real picture is always 3 rows high; a different c.height is patched into the bytes
        // afterwards.
        ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, c.width, 3, c.bits), plat::imaging::status::Success);
        bitmap.SetPixelColor(c.width - 1, 2, MakeColor(255, 255, 255));
        std::vector<uint8_t> bytes = Write(written, 71);
        if (c.height != 3) {
            // The declared height, as a damaged or made-up record may give it.
            Bytes description, tall;
            description.Ints({c.bits, c.width, 3});
            tall.Ints({c.bits, c.width, c.height});
            // Finds the twelve bytes of depth, width and height by value, so the test does not
            // depend on their offset in this layout. The replacement has the same length and moves
            // nothing else.
            const auto at =
                std::search(bytes.begin(), bytes.end(), description.data.begin(), description.data.end());
            ASSERT_NE(at, bytes.end());
            std::copy(tall.data.begin(), tall.data.end(), at);
        }
        const auto read = Read(bytes, 71);
        EXPECT_EQ(read->m_imageFlag, c.kept ? 1 : 0);
        EXPECT_EQ(read->HasPixels(), c.kept);
        // The angle is read even when the picture is left out, so the fields around the missing
        // pixels still reach the element.
        EXPECT_EQ(read->m_imageData->rotationAngle, written.m_imageData->rotationAngle);
        // The message quotes the height the record declares, 50331647 in the patched case, not the
        // 3 rows that were written.
        if (c.kept)
            EXPECT_TRUE(responder_.Texts().empty());
        else
            EXPECT_EQ(responder_.Texts(),
                      std::vector<std::string>{"Une image de " + std::to_string(c.width) + " x " +
                                               std::to_string(c.height) +
                                               " pixels est laissée de côté : le document "
                                               "n'a gardé aucun de ses pixels."});
        // The layouts that round rows up keep every pixel.
        if (c.height == 3) {
            EXPECT_EQ(Read(Write(written, 72), 72)->m_imageData->bitmap.GetPixelColor(c.width - 1, 2),
                      MakeColor(255, 255, 255));
        }
    }
}

TEST_F(BitmapRecord, CommentFileTravelsIntoANewFileOfTheMediaFolder)
{
    fs::create_directory(Media());
    {
        // The unnamed stream closes at the end of the statement, so the sound is complete on disk
        // before Write reads it.
        std::ofstream(Media() + "/voice.wav", std::ios::binary) << "RIFF-sound";
    }
    const auto written = bitmapsample::Make();
    written->m_imageData->commentPath = Media() + "/voice.wav";
    const std::vector<uint8_t> bytes = Write(*written, 105);
    const auto read = Read(bytes, 105);
    // The record carries the sound itself. Reading puts it in a file of its own beside voice.wav,
    // which still exists, and points the element at the copy.
    EXPECT_EQ(read->m_imageData->commentPath, Media() + "/voic1.wav");
    EXPECT_EQ(bitmapsample::ReadWholeFile(Media() + "/voic1.wav"), "RIFF-sound");

    // A comment that cannot be read travels as an empty name.
    written->m_imageData->commentPath = Media() + "/gone.wav";
    EXPECT_TRUE(Read(Write(*written, 105), 105)->m_imageData->commentPath.empty());
}

TEST_F(BitmapRecord, StoredCommentNamesNeverLeadOutOfTheMediaFolder)
{
    struct Case {
        std::string storedName, expected;
    };
    // Both kinds of slash count as separators and only the last part of the name is kept. A name
    // that is nothing but dots, or holds a control character, gives no comment file at all.
    const Case cases[] = {{"..\\..\\evil.wav", "/evil.wav"},
                          {"../../evil2.wav", "/evil2.wav"},
                          {"..", ""},
                          {"bad\x01.wav", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedName);
        Bytes record;
        record.Ints({1, 0}).Text("").Text("src").Text(c.storedName).Int(4).Raw({'R', 'I', 'F', 'F'});
        record.Int(0);                             // no region
        record.Ints({13, 7, 13, 7, 18, 18});       // pixel sizes and canvas
        record.Ints({0, 0, 10, 0, 0, 10, 10, 10}); // corners
        record.Ints({5, 5, 1, 0, 0, 10, 10, 0});   // centre, resize, placement, corners flag
        // The chain before resize runs first, so data.size() already counts the six integers and
        // the eight zero bytes come after them.
        record.Ints({0, 0, 0, 1, 0, 0}).data.resize(record.data.size() + 8, 0); // no picture, time
        record.Ints({0, 0, 0}).Raw(std::vector<uint8_t>(1024, 0)).Ints({96, 96, 0, 0});
        EditRecordCodes().SaveAsCode = 105;
        plat::MemoryFile file(record.data);
        // Read is not used here: it would let the exception out, and it expects a record complete
        // to its last byte.
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EBitmap element;
        element.m_schemaRead = 105;
        try {
            element.Serialize(archive);
        } catch (const plat::ArchiveException&) {
            // The base record is missing; what matters is where the comment went.
        }
        EXPECT_EQ(element.m_imageData->commentPath, c.expected.empty() ? "" : Media() + c.expected);
        if (!c.expected.empty()) {
            EXPECT_EQ(bitmapsample::ReadWholeFile(Media() + c.expected), "RIFF");
        }
    }
    // From Media, one step up is the program folder and two steps up its parent; these are the
    // places a name used as stored could reach.
    EXPECT_FALSE(fs::exists(fs::path(CurrentProgramFolders().ProgramFolder) / "evil.wav"));
    EXPECT_FALSE(fs::exists(fs::path(CurrentProgramFolders().ProgramFolder).parent_path() / "evil.wav"));
}

TEST_F(BitmapRecord, FormerKitCompressionLeavesTheElementWithoutPicture)
{
    const auto written = bitmapsample::Make();
    plat::imaging::Bitmap& bitmap = written->m_imageData->bitmap;
    // At 24 bits there is no palette and the 7 rows take 39 bytes each, the figure the offsets
    // below are built on.
    ASSERT_EQ(plat::imaging::ConvertTo24(bitmap), plat::imaging::status::Success);
    const std::vector<uint8_t> raw = Write(*written, 105);
    // Rebuild the record with the compression setting on: the rows are replaced by the kit's
    // result code, then either its memory file or (when it failed) the rows.
    const std::size_t rowsBytes = 7 * 39;
    const std::size_t tail = 8 + rowsBytes + 8; // resolutions, rows, angles (then the base)
    std::size_t baseSize = 0;
    {
        EditRecordCodes().SaveAsCode = 105;
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        // The qualified call writes the base part alone. Its length is needed because the offsets
        // are counted back from the end of the record.
        written->SElem::Serialize(archive);
        archive.Flush();
        baseSize = file.GetLength();
    }
    // The compression setting is the four-byte integer just before the tail of 8 + 273 + 8 = 289
    // bytes.
    const std::size_t settingAt = raw.size() - baseSize - tail - 4;
    // Keeps everything before the setting, switches it on, writes two resolutions, the result code
    // and the payload, then takes the angles and the base from the end of the raw record.
    auto compressed = [&](int32_t result, const std::vector<uint8_t>& payload) {
        Bytes record;
        record.Raw({raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(settingAt)})
            .Int(1)
            .Ints({100, 100});
        record.Int(result).Raw(payload);
        return record.Raw({raw.end() - static_cast<std::ptrdiff_t>(baseSize + 8), raw.end()}).data;
    };
    // Skips the setting (4) and the resolutions (8) to reach the 273 bytes of rows.
    const std::vector<uint8_t> rows(raw.begin() + static_cast<std::ptrdiff_t>(settingAt + 4 + 8),
                                    raw.begin() + static_cast<std::ptrdiff_t>(settingAt + 4 + 8 + rowsBytes));

    // A negative result means that plain rows follow, so the picture loads as usual and no message
    // appears.
    const auto fallback = Read(compressed(-9, rows), 105);
    EXPECT_EQ(fallback->m_imageFlag, 1);
    EXPECT_EQ(fallback->m_imageData->bitmap.GetPixelColor(12, 6), bitmap.GetPixelColor(12, 6));
    EXPECT_TRUE(responder_.Texts().empty());

    Bytes memoryFile;
    // A length of 6 and then six bytes that are no picture. The loader must still step over
    // exactly these bytes.
    memoryFile.Int(6).Raw({1, 2, 3, 4, 5, 6});
    const auto undecodable = Read(compressed(1, memoryFile.data), 105);
    EXPECT_EQ(undecodable->m_imageFlag, 0);
    EXPECT_FALSE(undecodable->HasPixels());
    // The angle is stored after the payload, so the value 30 shows that reading went on at the
    // right place.
    EXPECT_EQ(undecodable->m_imageData->rotationAngle, 30);
    EXPECT_EQ(responder_.Texts(), std::vector<std::string>{"Erreur de mémoire."});
}

TEST_F(BitmapRecord, OldestLayoutsDecodeTheirEmbeddedPictureFromMemory)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One blue pixel in the last column and row of a white picture: a mirrored, flipped or
    // channel-swapped decode would fail the check below.
    image.setPixel(3, 2, qRgb(0, 0, 255));
    const std::vector<uint8_t> png = Png(image);
    Bytes record;
    record.Ints({4, 3, 4, 3, 6, 6, 0, 0, 10, 0, 0, 10, 10, 10, 5, 5, 1, 0, 0, 10, 10, 0});
    record.Ints({24, 1, 1}).Int(static_cast<int32_t>(png.size())).Raw(png).Ints({0, 0});
    record.data.resize(record.data.size() + 32, 0); // base record of schema 2: bounds, closed
    record.data.push_back(1);
    const auto read = Read(record.data, 2);
    // Stops the test here when nothing was decoded, so that no pixel is asked of an empty bitmap.
    ASSERT_TRUE(read->HasPixels());
    EXPECT_EQ(read->m_imageData->bitmap.GetPixelColor(3, 2), MakeColor(0, 0, 255));
    EXPECT_EQ(read->m_imageData->sourceText, "CALQUERIX");
}

TEST_F(BitmapRecord, DamagedPictureSizesAreRefusedBeforeAnyAllocation)
{
    const auto written = bitmapsample::Make();
    const std::vector<uint8_t> good = Write(*written, 80);
    // The 7.2 layout: flag, region flag, region (count, 5 counts ... ), then the placement; the
    // picture's depth, width and height follow the corners flag.
    const std::size_t regionBytes = 4 + 2 + 4 + 2 + 5 * 8;
    // With a region of 52 bytes this comes to 144. It holds for the record of this sample only, as
    // another region would shift it.
    const std::size_t describeAt = 4 + regionBytes + 6 * 4 + 10 * 4 + 4 + 16 + 4;
    struct Case {
        int32_t bits, width, height;
    };
    // In turn: 9,100,000 bytes of rows declared where 91 are stored, a product too large for 32
    // bits, a depth of 12, and a negative width.
    const Case cases[] = {{8, 13, 700000}, {8, 0x7FFFFFFF, 0x7FFFFFFF}, {12, 13, 7}, {8, -13, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " " << c.width << " " << c.height);
        // Each case patches its own copy, so one damaged size cannot hide behind another.
        std::vector<uint8_t> bytes = good;
        Bytes description;
        description.Ints({c.bits, c.width, c.height});
        std::copy(description.data.begin(), description.data.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(describeAt));
        EBitmap element;
        element.m_schemaRead = 80;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(element.Serialize(archive), plat::ArchiveException);
        // After the exception the element must not be left with a half-made picture.
        EXPECT_FALSE(element.HasPixels());
    }
}
