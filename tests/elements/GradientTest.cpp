// The gradient fill: its record at each version, its clipboard block, its picture, and its
// angle under mirrors and turns.

#include "RecordBytes.h"
#include "RecordSettings.h"

#include "elements/RecordCodes.h"
#include "elements/SGradient.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace imaging = plat::imaging;

namespace {

// Code under test reads the version to write from the shared EditRecordCodes() setting, so a test
// here sets SaveAsCode, directly or through Store, before it writes anything.
class GradientRecord : public RecordSettings {};

// Serializes the gradient at the given version and returns the raw bytes. The gradient is not
// const because storing can change it: a model of 2 is 4 afterwards. SaveAsCode keeps the given
// code after the return.
std::vector<uint8_t> Store(SGradient& g, int32_t code)
{
    EditRecordCodes().SaveAsCode = code;
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    g.Serialize(archive);
    // The returned vector is made while the archive still exists, so its destructor would come too
    // late to push out buffered bytes.
    archive.Flush();
    return file.Data();
}

// Reads a record at that version and checks that all of it was used.
SGradient Load(const std::vector<uint8_t>& bytes, int32_t version)
{
    SGradient g;
    // The bytes carry no version of their own, so the layout to read has to be set before
    // Serialize. With the wrong version the fields would shift, which the check for leftover bytes
    // helps to reveal.
    g.loadVersion = version;
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load);
    g.Serialize(archive);
    EXPECT_EQ(file.BytesRemaining(), 0u);
    return g;
}

// The stops of a default gradient as the record holds them: position, colour and tag, 16 bytes a
// stop and 64 in all. Colours have red in the low byte, so these are black, green, red and white,
// with black and green both at 0 and red and white both at 100.
RecordBytes DefaultStops()
{
    RecordBytes b;
    return b.F64(0)
        .U32(0)
        .I32(0)
        .F64(0)
        .U32(0x00FF00)
        .I32(0)
        .F64(100)
        .U32(0x0000FF)
        .I32(0)
        .F64(100)
        .U32(0xFFFFFF)
        .I32(0);
}

// A picture whose pixels differ from row to row and from left to right.
imaging::Bitmap SamplePicture(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    imaging::Bitmap image;
    // EXPECT and not ASSERT, because a GoogleTest ASSERT can only be used in a function that
    // returns void.
    EXPECT_EQ(imaging::CreateBitmap(image, width, height, bitsPerPixel), imaging::status::Success);
    // White lies on every third diagonal, so row 0 starts white, black, black and row 1 black,
    // black, white. Swapped rows therefore show. Only black and white are used, which a 1-bit
    // picture can hold too.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.SetPixelColor(x, y, (x + y) % 3 == 0 ? 0xFFFFFF : 0);
    return image;
}

void ExpectSamePixels(const imaging::Bitmap& a, const imaging::Bitmap& b)
{
    // A size mismatch leaves only this helper, and the calling test goes on. Stopping here keeps
    // the loops from reading pixels that the second picture does not have.
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            EXPECT_EQ(a.GetPixelColor(x, y), b.GetPixelColor(x, y)) << x << "," << y;
}

TEST_F(GradientRecord, DefaultRecordAtEachVersion)
{
    // The layout depends on the code: from 90 up the cases expect a leading zero, at 71 to 80 the
    // same fields without it, and at 7 and 60 no bytes at all for a gradient without a picture.
    const struct {
        int32_t code;
        bool leadingZero;
        bool written;
    } cases[] = {{105, true, true}, {104, true, true}, {90, true, true},  {106, true, true},
                 {107, true, true}, {80, false, true}, {72, false, true}, {71, false, true},
                 {7, false, false}, {60, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SGradient g;
        RecordBytes expected;
        if (c.written) {
            if (c.leadingZero)
                expected.I32(0);
            // Angle, a 16-bit stop count, the stops, then level, model and mosaic. That makes 4 +
            // 2 + 64 + 12 = 82 bytes, or 86 with the leading zero. Mosaic is 1 by default.
            expected.I32(0).U16(4).Append(DefaultStops()).I32(0).I32(0).I32(1);
        }
        EXPECT_EQ(Store(g, c.code), expected.Bytes());
        if (c.written) {
            EXPECT_EQ(Store(g, c.code).size(), c.leadingZero ? 86u : 82u);
        }
    }
}

TEST_F(GradientRecord, AnglesComeBackInRangeAndTheOldRectangularCodeIsReplaced)
{
    // Angles are brought into 0 to 359 on loading, also when they are several turns off: 725 - 720
    // = 5, and -750 + 1080 = 330. Model 2 is read as 4, while 1 and 4 stay as they are.
    const struct {
        int32_t storedAngle, storedModel, angle, model;
    } cases[] = {{360, 0, 0, 0}, {-30, 0, 330, 0}, {725, 0, 5, 0},
                 {720, 4, 0, 4}, {10, 2, 10, 4},   {-750, 1, 330, 1}};
    for (int32_t version : {105, 80}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.storedAngle);
            RecordBytes b;
            if (version == 105)
                b.I32(0);
            // One stop, then level 3, the model and mosaic 0. Level, tag and mosaic differ from
            // their defaults, so a field that was skipped or read from the wrong place would show.
            b.I32(c.storedAngle).U16(1).F64(50).U32(0x123456).I32(7).I32(3).I32(c.storedModel).I32(0);
            const SGradient g = Load(b.Bytes(), version);
            EXPECT_EQ(g.angle, c.angle);
            EXPECT_EQ(g.model, c.model);
            EXPECT_EQ(g.level, 3);
            EXPECT_EQ(g.mosaic, 0);
            ASSERT_EQ(g.stops.size(), 1u);
            EXPECT_EQ(g.stops[0].color, 0x123456u);
            EXPECT_EQ(g.stops[0].tag, 7);
        }
    }
    // The replacement also happens on storing, and in the gradient itself, not just in the bytes
    // written.
    SGradient written;
    written.model = 2;
    Store(written, 105);
    EXPECT_EQ(written.model, 4);
}

TEST_F(GradientRecord, PictureGoesTopRowFirstAndReadsBackAtEveryVersion)
{
    // Rows are packed to whole bytes without further padding: 10 pixels of 1 bit take 2 bytes, 5
    // pixels of 8 bits take 5 and not 8, and 4 pixels of 24 bits take 12.
    const struct {
        int32_t width, height, bits, code;
        std::size_t rowLength;
    } cases[] = {
        {10, 2, 1, 105, 2}, {10, 2, 1, 80, 2}, {5, 3, 8, 105, 5}, {4, 3, 24, 105, 12}, {4, 3, 24, 71, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.code);
        SGradient g;
        g.model = 5;
        g.tileWidth = 300;
        g.tileHeight = 400;
        g.image = SamplePicture(c.width, c.height, c.bits);
        g.image.xResolution = 150;
        const std::vector<uint8_t> bytes = Store(g, c.code);

        // The rows close the record: each a 16-bit count and that many bytes, the top one first.
        const std::size_t rows = static_cast<std::size_t>(c.height) * (2 + c.rowLength);
        // Guards the pointer below, which steps back from the end by the size of the rows. For the
        // 5 x 3 picture that is 3 * (2 + 5) = 21 bytes.
        ASSERT_GT(bytes.size(), rows);
        const uint8_t* first = bytes.data() + bytes.size() - rows;
        // The count is put together low byte first, as the record stores it.
        EXPECT_EQ(first[0] | first[1] << 8, static_cast<int>(c.rowLength));
        EXPECT_EQ(std::memcmp(first + 2, g.image.Row(0), c.rowLength), 0);

        const SGradient back = Load(bytes, c.code);
        EXPECT_EQ(back.model, 5);
        EXPECT_EQ(back.tileWidth, 300);
        EXPECT_EQ(back.tileHeight, 400);
        EXPECT_EQ(back.image.bitsPerPixel, c.bits);
        ExpectSamePixels(back.image, g.image);
        // The horizontal resolution is compared at 105 only; for 80 and 71 this test expects no
        // particular value.
        if (c.code == 105) {
            EXPECT_EQ(back.image.xResolution, 150);
        }
    }
}

// Model 5 needs a picture to paint. Without one the record still loads, the model falls back to 0
// and the stops are kept, so the fill can be drawn from its colours.
TEST_F(GradientRecord, PictureGradientWithoutItsPictureReadsBackLinear)
{
    SGradient g;
    g.model = 5;
    g.stops = {{0, 0x0000FF, 0}, {100, 0x00FF00, 0}};
    const std::vector<uint8_t> bytes = Store(g, 105);
    const SGradient back = Load(bytes, 105);
    EXPECT_EQ(back.model, 0);
    EXPECT_EQ(back.stops.size(), 2u);
}

TEST_F(GradientRecord, DamagedRecordsAreRefusedBeforeAllocating)
{
    // Builds a picture record with no stops, up to the fields just before the two resolutions. No
    // row data follows in the cases that use it.
    const auto head = [](int32_t width, int32_t height, int32_t bits) {
        RecordBytes b;
        b.I32(0).I32(0).U16(0).I32(0).I32(5).I32(1).I32(1).I32(0).I32(0).I32(width).I32(height).I32(bits).I32(
            1);
        return b;
    };
    // The first picture would need 300,000 bytes a row and 30 GB in all, and its pixel count alone
    // overflows 32 bits. The next two have a negative width and an impossible depth of 3 bits. The
    // last announces at least 65535 stops but has four more bytes.
    const std::vector<std::vector<uint8_t>> cases = {
        head(100000, 100000, 24).I32(96).I32(96).Bytes(), // far more rows than the record holds
        head(-4, 2, 24).I32(96).I32(96).Bytes(), head(4, 2, 3).I32(96).I32(96).Bytes(),
        RecordBytes().I32(0).I32(0).U16(0xFFFF).U32(0x10000000).Bytes(), // stops past the end
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        SGradient g;
        plat::MemoryFile file(cases[i]);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(g.Serialize(archive), plat::ArchiveException);
    }
}

TEST_F(GradientRecord, OldRecordsGiveTheirTwoColoursBetweenBlackAndWhite)
{
    RecordBytes v3;
    // Version 3 holds the angle, two colours, level, model and mosaic, and no stop list. The two
    // colours become the middle stops, red at index 1 and blue at index 2, framed by black and
    // white as in the default stops.
    v3.I32(-90).U32(0x0000FF).U32(0xFF0000).I32(2).I32(2).I32(0);
    SGradient g = Load(v3.Bytes(), 3);
    EXPECT_EQ(g.angle, 270);
    EXPECT_EQ(g.model, 4);
    EXPECT_EQ(g.mosaic, 0);
    ASSERT_EQ(g.stops.size(), 4u);
    EXPECT_EQ(g.stops[0].color, 0u);
    EXPECT_EQ(g.stops[1].color, 0x0000FFu);
    EXPECT_EQ(g.stops[2].color, 0xFF0000u);
    EXPECT_EQ(g.stops[2].position, 100.0);
    EXPECT_EQ(g.stops[3].color, 0xFFFFFFu);

    RecordBytes v0;
    // Version 0 has no angle field, so the angle stays 0.
    v0.U32(0x0000FF).U32(0xFF0000).I32(1).I32(1);
    g = Load(v0.Bytes(), 0);
    EXPECT_EQ(g.angle, 0);
    EXPECT_EQ(g.mosaic, 1);
    EXPECT_EQ(g.model, 1);
}

TEST_F(GradientRecord, OldRecordsDecodeTheirEmbeddedPictureFile)
{
    const imaging::Bitmap picture = SamplePicture(6, 4, 24);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "calquerix-gradient-embed.bmp";
    // Version 5 embeds a complete image file, headers included, so the test saves a real one and
    // takes its bytes.
    ASSERT_EQ(imaging::SaveFile(path.string(), picture, imaging::format::Bmp, 24, 0),
              imaging::status::Success);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // Windows does not delete a file that is still open this way, so the stream is closed before
    // the remove.
    in.close();
    std::filesystem::remove(path);

    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        std::vector<uint8_t> embedded = file;
        // Ten bytes are less than the 14-byte BMP file header, so decoding must fail. That is no
        // error for the record: the model becomes 0, and Load still expects the embedded bytes to
        // be consumed.
        if (damaged)
            embedded.resize(10);
        RecordBytes b;
        b.I32(45).U32(0).U32(0xFFFFFF).I32(0).I32(5).I32(1).I32(100).I32(200).I32(24).I32(
            imaging::order::Bgr);
        b.U32(static_cast<uint32_t>(embedded.size()));
        for (uint8_t byte : embedded)
            b.U8(byte);
        const SGradient g = Load(b.Bytes(), 5);
        EXPECT_EQ(g.model, damaged ? 0 : 5);
        if (!damaged) {
            EXPECT_EQ(g.tileHeight, 200);
            ExpectSamePixels(g.image, picture);
        }
    }
}

// ---- The clipboard block ----------------------------------------------------------------

TEST_F(GradientRecord, ClipboardBlockRoundTripsWithItsPicture)
{
    for (int32_t perspective : {imaging::perspective::TopLeft, imaging::perspective::BottomLeft}) {
        SCOPED_TRACE(perspective);
        EditRecordCodes().SaveAsCode = 105;
        SGradient g;
        g.model = 5;
        g.angle = 30;
        g.mosaic = 0;
        g.tileWidth = 7;
        g.image = SamplePicture(9, 5, 8);
        // Turns the rows over in memory, so that the second pass writes a bottom-up picture. The
        // block has to bring back the row order as well as the pixels.
        if (perspective == imaging::perspective::BottomLeft)
            imaging::FlipRowOrder(g.image);
        g.stops = {{0, 1, 2}, {40, 3, 4}, {100, 5, 6}};
        plat::MemoryFile file;
        g.WriteRawStream(file, 0);
        // Writing leaves the position at the end of the file; reading has to start at the first
        // byte.
        file.Seek(0, plat::File::SeekFrom::Begin);
        SGradient back;
        int32_t byteCount = 0;
        back.ReadRawStream(file, byteCount);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        EXPECT_EQ(back.angle, 30);
        EXPECT_EQ(back.mosaic, 0);
        EXPECT_EQ(back.tileWidth, 7);
        ASSERT_EQ(back.stops.size(), 3u);
        EXPECT_EQ(back.stops[1].position, 40.0);
        EXPECT_EQ(back.stops[1].tag, 4);
        EXPECT_EQ(back.image.viewPerspective, perspective);
        ExpectSamePixels(back.image, g.image);
    }
}

TEST_F(GradientRecord, ClipboardBlockOfOtherVersions)
{
    EditRecordCodes().SaveAsCode = 80;
    SGradient g;
    plat::MemoryFile file;
    g.WriteRawStream(file, 0);
    // At 80 no gradient block is written, only the end mark, so a reader finds an empty but
    // well-formed stream.
    EXPECT_EQ(file.Data(), RecordBytes().Text("FIN").Bytes());

    // A block of a version this program does not know is stepped over by its size.
    RecordBytes b;
    b.Text("DEB").I32(80).I32(3).Text("xyz");
    // This block gives its size as 0 and is still read in full, so the size matters only for
    // stepping over unknown versions. Unlike the record, the block counts its stops in 32 bits.
    // Angle and model are put right here too: -30 becomes 330 and 2 becomes 4.
    b.Text("DEB").I32(105).I32(0).I32(-30).I32(1).F64(0).U32(9).I32(0).I32(0).I32(2).I32(1).Text("FIN");
    plat::MemoryFile in(b.Bytes());
    SGradient back;
    int32_t byteCount = 0;
    back.ReadRawStream(in, byteCount);
    EXPECT_EQ(back.angle, 330);
    EXPECT_EQ(back.model, 4);
    ASSERT_EQ(back.stops.size(), 1u);
    EXPECT_EQ(back.stops[0].color, 9u);

    // A stop count far beyond the data, a negative one, and a picture of 100000 rows of 12 bytes
    // with no row behind it.
    for (const RecordBytes& damaged : {RecordBytes().Text("DEB").I32(105).I32(0).I32(0).I32(1000000),
                                       RecordBytes().Text("DEB").I32(105).I32(0).I32(0).I32(-1),
                                       RecordBytes()
                                           .Text("DEB")
                                           .I32(105)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(5)
                                           .I32(1)
                                           .I32(0)
                                           .I32(0)
                                           .I32(4)
                                           .I32(100000)
                                           .I32(24)
                                           .I32(1)
                                           .I32(96)
                                           .I32(96)
                                           .I32(1)
                                           .F64(12)}) {
        plat::MemoryFile bad(damaged.Bytes());
        SGradient g2;
        EXPECT_THROW(g2.ReadRawStream(bad, byteCount), plat::ArchiveException);
    }

    // Rows shorter than the picture's width (none at all, or one byte) would leave a picture of
    // any declared size made up: they are refused before the picture is made.
    const auto pictureBlock = [](double rowBytes) {
        RecordBytes b;
        b.Text("DEB").I32(105).I32(0).I32(0).I32(0).I32(0).I32(5).I32(1).I32(0).I32(0);
        // A row of 16000 pixels at 24 bits needs 48000 bytes. The 32 zero bytes added below are
        // enough for two rows of one byte, so comparing the declared rows with the bytes left
        // would not catch that case; the row length has to be checked against the width.
        b.I32(16000).I32(2).I32(24).I32(1).I32(96).I32(96).I32(1).F64(rowBytes);
        for (int i = 0; i < 8; ++i)
            b.U32(0);
        return b.Text("FIN");
    };
    for (const double rowBytes : {0.0, 1.0}) {
        SCOPED_TRACE(rowBytes);
        plat::MemoryFile bad(pictureBlock(rowBytes).Bytes());
        SGradient g2;
        EXPECT_THROW(g2.ReadRawStream(bad, byteCount), plat::ArchiveException);
        // The failed read must not leave a picture behind in the gradient.
        EXPECT_FALSE(imaging::IsAllocated(g2.image));
    }
}

// ---- Mirrors, turns and copies ------------------------------------------------------------

TEST(Gradient, MirrorsAndTurnsKeepTheAngleInRange)
{
    // Left-right gives 180 - angle, so 200 becomes -20 and then 340. Top-bottom gives 360 - angle,
    // and model 4 at 0 ends at 360, not 0. Model 1 keeps its 30 through both mirrors, where model
    // 0's rule would give 210. Turns are added in degrees and cut to whole ones: 359.9 gives 359,
    // and 10 - 750 = -740 gives 340.
    const struct {
        int32_t model, angle, leftRight, topBottom;
        double turn;
        int32_t expected;
    } cases[] = {
        {0, 30, 1, 0, 0, 150}, {0, 200, 1, 0, 0, 340},   {0, 0, 1, 0, 0, 180},     {4, 360, 1, 0, 0, 180},
        {0, 30, 0, 1, 0, 330}, {4, 0, 0, 1, 0, 360},     {1, 30, 1, 1, 0, 30},     {0, 10, 0, 0, -30, 340},
        {0, 0, 0, 0, 725, 5},  {0, 0, 0, 0, 359.9, 359}, {0, 10, 0, 0, -750, 340},
    };
    for (const auto& c : cases) {
        SGradient g;
        g.model = c.model;
        g.angle = c.angle;
        if (c.leftRight || c.topBottom)
            g.Mirror(c.leftRight, c.topBottom);
        else
            g.Rotate(c.turn);
        EXPECT_EQ(g.angle, c.expected) << c.model << " " << c.angle << " " << c.turn;
    }
}

TEST(Gradient, PictureFollowsMirrorsAndCopies)
{
    SGradient g;
    g.model = 5;
    g.mosaic = 0;
    g.tileWidth = 11;
    g.image = SamplePicture(3, 2, 24);
    const imaging::Bitmap original = g.image;

    // The corner changes colour at each step, so a mirror that did nothing would show: it starts
    // white, takes the black of (2, 0), and after the second mirror the white of (2, 1).
    g.Mirror(1, 0);
    EXPECT_EQ(g.image.GetPixelColor(0, 0), original.GetPixelColor(2, 0));
    g.Mirror(0, 1);
    EXPECT_EQ(g.image.GetPixelColor(0, 0), original.GetPixelColor(2, 1));

    const std::unique_ptr<SGradient> copy = g.Clone();
    EXPECT_EQ(copy->mosaic, 0);
    EXPECT_EQ(copy->tileWidth, 11);
    ExpectSamePixels(copy->image, g.image);
}

// A copy, made or assigned, keeps the banding limit and the record version it reads with.
TEST(Gradient, CopiesKeepTheBandingLimitAndTheRecordVersion)
{
    SGradient g;
    g.level = 7;
    g.levelLimit = 12;
    g.loadVersion = 103;
    g.angle = 45;
    SGradient assigned;
    assigned = g;
    const std::unique_ptr<SGradient> cloned = g.Clone();
    // Assignment and Clone are held to the same expectations, so a field added to one way of
    // copying and forgotten in the other fails here.
    for (const SGradient* copy : {&assigned, cloned.get()}) {
        EXPECT_EQ(copy->level, 7);
        EXPECT_EQ(copy->levelLimit, 12);
        EXPECT_EQ(copy->loadVersion, 103);
        EXPECT_EQ(copy->angle, 45);
    }
}

} // namespace

// ---- Band drawing ---------------------------------------------------------------------------

namespace {

// The strongest channel of a colour, or 'k' for a dark one and '-' for the untouched canvas.
char Strongest(uint32_t colour)
{
    // Red is in the low byte. The shift binds tighter than the mask, so each channel is moved down
    // first and then cut to 8 bits.
    const int r = colour & 0xFF, g = colour >> 8 & 0xFF, b = colour >> 16 & 0xFF;
    // Tested first, because the canvas grey would otherwise count as 'r': equal channels go to
    // red, then to green.
    if (r == 0x80 && g == 0x80 && b == 0x80)
        return '-';
    if (std::max({r, g, b}) < 60)
        return 'k';
    return r >= g && r >= b ? 'r' : (g >= b ? 'g' : 'b');
}

TEST(GradientBands, EachModelLaysItsColoursOut)
{
    const std::vector<SGradient::ColorDisplay> redToBlue = {{0, 0x0000FF, 0}, {100, 0xFF0000, 0}};
    // At model 0, angle 0 runs left to right, 90 top to bottom and 180 right to left. Model 4 runs
    // from the edges to the centre, model 1 from the corner to the centre. Model 2 paints nothing
    // when drawn directly, since it becomes 4 only on loading or storing; a single stop paints
    // nothing either.
    const struct {
        int32_t model, angle;
        std::vector<SGradient::ColorDisplay> stops;
        std::vector<std::pair<IPoint, char>> probes;
    } cases[] = {
        // The default stops show their middle pair only: green to red.
        {0, 0, SGradient().stops, {{{2, 30}, 'g'}, {{117, 30}, 'r'}}},
        {0, 90, redToBlue, {{{60, 2}, 'r'}, {{60, 57}, 'b'}}},
        {0, 180, redToBlue, {{{2, 30}, 'b'}, {{117, 30}, 'r'}}},
        {4, 0, redToBlue, {{{1, 30}, 'r'}, {{60, 1}, 'r'}, {{58, 29}, 'b'}}},
        {4, 0, {{0, 0x00FF00, 0}, {100, 0x00FF00, 0}}, {{{1, 30}, 'g'}, {{58, 29}, 'g'}}},
        {1, 0, redToBlue, {{{1, 1}, 'r'}, {{60, 30}, 'b'}}},
        {2, 0, redToBlue, {{{60, 30}, '-'}}},
        {0, 0, {{50, 0x0000FF, 0}}, {{{60, 30}, '-'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " angle " << c.angle);
        imaging::Bitmap canvas;
        ASSERT_EQ(imaging::CreateBitmap(canvas, 120, 60, 24), imaging::status::Success);
        // The grey that Strongest reports as '-', so a probe can tell an unpainted pixel from a
        // painted one.
        imaging::FillBitmap(canvas, 0x808080);
        SGradient g;
        g.model = c.model;
        g.angle = c.angle;
        g.stops = c.stops;
        {
            // The inner block ends the context before the canvas pixels are read.
            auto dc = imaging::BitmapDC::Open(canvas);
            ASSERT_TRUE(dc);
            g.Draw(nullptr, dc.get(), {0, 0, 120, 60}, nullptr);
        }
        for (const auto& [point, expected] : c.probes)
            EXPECT_EQ(Strongest(canvas.GetPixelColor(point.x, point.y)), expected)
                << point.x << "," << point.y;
    }
}

} // namespace
