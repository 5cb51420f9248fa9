#include "PngTestFiles.h"

#include "imaging/PngEncoder.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PngEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string base = (fs::temp_directory_path() / "png-writer-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        folder_ = base;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

enum class Content { Noise, Flat, Gradient, RepeatedRow, Sparse };

struct Picture {
    uint32_t width;
    int32_t height;
    std::vector<uint8_t> rgb, alpha;
};

Picture MakePicture(uint32_t width, int32_t height, Content content, uint32_t seed)
{
    std::mt19937 random(seed);
    Picture picture{width, height, std::vector<uint8_t>(std::size_t(width) * 3 * height),
                    std::vector<uint8_t>(std::size_t(width) * height)};
    for (int32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width * 3; ++x) {
            uint8_t& byte = picture.rgb[std::size_t(y) * width * 3 + x];
            switch (content) {
            case Content::Noise:
                byte = uint8_t(random());
                break;
            case Content::Flat:
                byte = uint8_t(x % 3 * 70 + 20);
                break;
            case Content::Gradient:
                byte = uint8_t(x / 3 + y * (x % 3));
                break;
            case Content::RepeatedRow:
                byte = y == 0 ? uint8_t(random()) : picture.rgb[x];
                break;
            case Content::Sparse:
                byte = random() % 50 == 0 ? uint8_t(random()) : 0;
                break;
            }
        }
    for (auto& byte : picture.alpha)
        byte = uint8_t(random());
    return picture;
}

struct Decoded {
    bool ok = false;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Decoded ReadWithLibpng(const fs::path& path, bool withAlpha)
{
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return decoded;
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr) != 0;
    decoded.width = image.width;
    decoded.height = image.height;
    png_image_free(&image);
    return decoded;
}

void WritePicture(const fs::path& path, const Picture& picture, bool withAlpha)
{
    PngEncoder encoder;
    encoder.SetImage(picture.rgb.data(), picture.width, picture.height, 24);
    if (withAlpha)
        encoder.AddAlpha(picture.alpha.data(), picture.width, picture.height, 8);
    ASSERT_TRUE(encoder.WriteFile(path));
}

std::string ThrownText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const plat::Exception& failure) {
        return failure.what();
    }
    return "";
}

// Answers the encoder's polls (one at each block start and one every 4096 block entries) and
// cancels at the given poll (never when 0).
class ScriptedProgress : public PngEncoder::Progress {
public:
    ScriptedProgress(int cancelAt, std::vector<int32_t>* positions)
        : cancelAt_(cancelAt), positions_(positions)
    {
    }
    void SetPos(int32_t position) override { positions_->push_back(position); }
    bool CheckCancelButton() override { return ++polls_ == cancelAt_; }

private:
    int cancelAt_;
    int polls_ = 0;
    std::vector<int32_t>* positions_;
};

} // namespace

TEST_F(PngEncoderTest, OnePixelWithTitleAndSoftwareHasExactlyTheExpectedChunks)
{
    const uint8_t pixel[3] = {0x12, 0xA0, 0xFE};
    PngEncoder encoder;
    encoder.title = "Enseigne";
    encoder.software = "Calquerix ver: 6.50";
    encoder.SetImage(pixel, 1, 1, 24);
    const fs::path path = folder_ / "one.png";
    ASSERT_TRUE(encoder.WriteFile(path));

    const auto file = ReadWholeFile(path);
    const auto chunks = SplitChunks(file);
    ASSERT_EQ(chunks.size(), 5u);
    const char* types[] = {"IHDR", "tEXt", "tEXt", "IDAT", "IEND"};
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].type, types[i]);
        EXPECT_TRUE(chunks[i].crcGood) << chunks[i].type;
    }
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0}));
    EXPECT_EQ(std::string(chunks[1].data.begin(), chunks[1].data.end()), std::string("Title\0Enseigne", 14));
    EXPECT_EQ(std::string(chunks[2].data.begin(), chunks[2].data.end()),
              std::string("Software\0Calquerix ver: 6.50", 28));
    ASSERT_GE(chunks[3].data.size(), 2u);
    EXPECT_EQ(chunks[3].data[0], 0x78);
    EXPECT_EQ(chunks[3].data[1], 0x9C);
    EXPECT_TRUE(chunks[4].data.empty());
    EXPECT_EQ(InflateImageData(chunks), (std::vector<uint8_t>{0, 0x12, 0xA0, 0xFE}));

    // The whole file is accounted for by the chunks.
    std::size_t total = 8;
    for (const auto& chunk : chunks)
        total += 12 + chunk.data.size();
    EXPECT_EQ(total, file.size());
}

TEST_F(PngEncoderTest, PngcheckAcceptsTheFiles)
{
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pngcheck is not installed (Debian package pngcheck)";
    const uint8_t pixel[3] = {1, 2, 3};
    PngEncoder small;
    small.title = "Titre";
    small.software = "Calquerix";
    small.SetImage(pixel, 1, 1, 24);
    ASSERT_TRUE(small.WriteFile(folder_ / "small.png"));
    WritePicture(folder_ / "large.png", MakePicture(400, 300, Content::Noise, 7), true);
    for (const char* name : {"small.png", "large.png"}) {
        const std::string command = "pngcheck -q '" + (folder_ / name).string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
}

TEST_F(PngEncoderTest, TextChunksFollowTheFixedOrderAndEmptyOnesAreLeftOut)
{
    const uint8_t pixel[3] = {0, 0, 0};
    struct Case {
        bool fillAll;
        std::vector<std::string> keywords;
    } cases[] = {
        {false, {}},
        {true,
         {"Title", "Author", "Description", "Copyright", "Software", "Disclaimer", "Warning", "Source",
          "Comment"}},
    };
    for (const auto& c : cases) {
        PngEncoder encoder;
        if (c.fillAll) {
            // Assigned out of order: the file order is the encoder's own.
            encoder.comment = "c";
            encoder.source = "s";
            encoder.warning = "w";
            encoder.disclaimer = "d";
            encoder.software = "sw";
            encoder.copyright = "(c)";
            encoder.description = "desc";
            encoder.author = "a";
            encoder.title = "t";
        }
        encoder.SetImage(pixel, 1, 1, 24);
        const fs::path path = folder_ / "texts.png";
        ASSERT_TRUE(encoder.WriteFile(path));
        std::vector<std::string> keywords;
        for (const auto& chunk : SplitChunks(ReadWholeFile(path)))
            if (chunk.type == "tEXt")
                keywords.emplace_back(reinterpret_cast<const char*>(chunk.data.data()));
        EXPECT_EQ(keywords, c.keywords);
    }
}

TEST_F(PngEncoderTest, TooLongTextFailsAndLeavesNoFile)
{
    const uint8_t pixel[3] = {0, 0, 0};
    PngEncoder encoder;
    encoder.comment = std::string(8192 - 7, 'x'); // "Comment" + zero byte + value: one byte over
    encoder.SetImage(pixel, 1, 1, 24);
    const fs::path path = folder_ / "long.png";
    EXPECT_EQ(ThrownText([&] { encoder.WriteFile(path); }), "tEXt Value Too Long");
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(PngEncoderTest, PicturesRoundTripThroughLibpngPixelForPixel)
{
    struct Case {
        uint32_t width;
        int32_t height;
        Content content;
    } cases[] = {
        {1, 1, Content::Noise},
        {2, 3, Content::Gradient},
        {17, 5, Content::Noise},
        {255, 1, Content::Flat},
        {1, 300, Content::Sparse},
        {300, 200, Content::Noise},
        {640, 480, Content::Gradient},
        {1000, 37, Content::Sparse},
        {2000, 60, Content::Flat},
        // Rows of 32767 bytes with their filter byte: each row repeats at the farthest
        // distance a match can reach; one byte longer and it cannot.
        {10922, 4, Content::RepeatedRow},
        {10923, 4, Content::RepeatedRow},
        {97, 251, Content::RepeatedRow},
    };
    uint32_t seed = 1;
    for (const auto& c : cases)
        for (bool withAlpha : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " content " << int(c.content)
                                            << (withAlpha ? " with alpha" : ""));
            const Picture picture = MakePicture(c.width, c.height, c.content, seed++);
            const fs::path path = folder_ / "round.png";
            WritePicture(path, picture, withAlpha);
            const Decoded decoded = ReadWithLibpng(path, withAlpha);
            ASSERT_TRUE(decoded.ok);
            EXPECT_EQ(decoded.width, c.width);
            EXPECT_EQ(decoded.height, uint32_t(c.height));
            std::vector<uint8_t> expected;
            for (std::size_t i = 0; i < std::size_t(c.width) * c.height; ++i) {
                expected.insert(expected.end(), picture.rgb.begin() + i * 3, picture.rgb.begin() + i * 3 + 3);
                if (withAlpha)
                    expected.push_back(picture.alpha[i]);
            }
            EXPECT_TRUE(decoded.pixels == expected);
            const auto chunks = SplitChunks(ReadWholeFile(path));
            EXPECT_EQ(chunks[0].data[9], withAlpha ? 6 : 2);
        }
}

TEST_F(PngEncoderTest, ImageDataComesInFullChunksOf8192BytesExceptTheLast)
{
    WritePicture(folder_ / "big.png", MakePicture(300, 120, Content::Noise, 3), false);
    const auto chunks = SplitChunks(ReadWholeFile(folder_ / "big.png"));
    std::vector<std::size_t> sizes;
    for (const auto& chunk : chunks)
        if (chunk.type == "IDAT") {
            EXPECT_TRUE(chunk.crcGood);
            sizes.push_back(chunk.data.size());
        }
    ASSERT_GT(sizes.size(), 10u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 8192u) << "chunk " << i;
    EXPECT_GE(sizes.back(), 4u);
    EXPECT_LE(sizes.back(), 8192u);
}

TEST_F(PngEncoderTest, StreamCarriesAFilterByteBeforeEachRowAndTheAlphaAfterEachPixel)
{
    const Picture picture = MakePicture(3, 2, Content::Noise, 11);
    WritePicture(folder_ / "rows.png", picture, true);
    std::vector<uint8_t> expected;
    for (int y = 0; y < 2; ++y) {
        expected.push_back(0);
        for (int x = 0; x < 3; ++x) {
            const std::size_t i = std::size_t(y) * 3 + x;
            expected.insert(expected.end(), picture.rgb.begin() + i * 3, picture.rgb.begin() + i * 3 + 3);
            expected.push_back(picture.alpha[i]);
        }
    }
    EXPECT_EQ(InflateImageData(SplitChunks(ReadWholeFile(folder_ / "rows.png"))), expected);
}

TEST_F(PngEncoderTest, ImageAndAlphaInputsAreChecked)
{
    const uint8_t pixels[12] = {};
    EXPECT_EQ(ThrownText([] { PngEncoder().SetImage(nullptr, 1, 1, 32); }),
              "Image 24 bits couleur seulement pour le PNG");
    EXPECT_EQ(ThrownText([] { PngEncoder().SetImage(nullptr, 1, 1, 24); }), "Image vide. Aucun PNG de créer");
    EXPECT_EQ(ThrownText([&] { PngEncoder().SetImage(pixels, 0, 1, 24); }), "Image vide. Aucun PNG de créer");

    // A plane that does not fit the picture is ignored: the file has no alpha.
    struct Case {
        uint32_t width;
        int32_t height;
        int32_t bits;
        bool given;
        int colourType;
    } cases[] = {
        {2, 2, 8, true, 6}, {2, 1, 8, true, 2}, {1, 2, 8, true, 2}, {2, 2, 24, true, 2}, {2, 2, 8, false, 2}};
    for (const auto& c : cases) {
        PngEncoder encoder;
        encoder.SetImage(pixels, 2, 2, 24);
        const uint8_t alpha[4] = {0, 1, 2, 3};
        encoder.AddAlpha(c.given ? alpha : nullptr, c.width, c.height, c.bits);
        ASSERT_TRUE(encoder.WriteFile(folder_ / "alpha.png"));
        EXPECT_EQ(SplitChunks(ReadWholeFile(folder_ / "alpha.png"))[0].data[9], c.colourType)
            << c.width << " x " << c.height << " at " << c.bits << " bits";
    }
}

TEST_F(PngEncoderTest, TargetThatCannotBeCreatedGivesFalseAndWritesNothing)
{
    const uint8_t pixel[3] = {5, 5, 5};
    fs::create_directory(folder_ / "sub");
    for (const fs::path& target : {folder_ / "missing" / "x.png", folder_ / "sub"}) {
        PngEncoder encoder;
        encoder.SetImage(pixel, 1, 1, 24);
        EXPECT_FALSE(encoder.WriteFile(target)) << target;
    }
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    EXPECT_TRUE(fs::is_empty(folder_ / "sub"));
}

TEST_F(PngEncoderTest, CancelEndsTheWriteAndKeepsTheFileThatWasThere)
{
    const fs::path path = folder_ / "kept.png";
    const std::string previous = "the picture exported yesterday";
    struct Case {
        int cancelAt;
        const char* when;
    } cases[] = {{1, "before the first block"}, {3, "inside a block"}, {7, "in a later block"}};
    const Picture picture = MakePicture(200, 100, Content::Noise, 5);
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << previous;
        std::vector<int32_t> positions;
        PngEncoder encoder;
        encoder.SetImage(picture.rgb.data(), picture.width, picture.height, 24);
        encoder.SetProgress(std::make_unique<ScriptedProgress>(c.cancelAt, &positions));
        EXPECT_EQ(ThrownText([&] { encoder.WriteFile(path); }), "Exportation PNG annulé par l'usager")
            << c.when;
        const auto kept = ReadWholeFile(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), previous) << c.when;
        // Nothing else is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << c.when;
    }
}

TEST_F(PngEncoderTest, CompletedWriteReplacesTheFileAndReportsProgressUpTo100)
{
    const fs::path path = folder_ / "replaced.png";
    std::ofstream(path, std::ios::binary) << "old";
    std::vector<int32_t> positions;
    const Picture picture = MakePicture(50, 40, Content::Gradient, 9);
    PngEncoder encoder;
    encoder.SetImage(picture.rgb.data(), picture.width, picture.height, 24);
    encoder.SetProgress(std::make_unique<ScriptedProgress>(0, &positions));
    ASSERT_TRUE(encoder.WriteFile(path));
    EXPECT_TRUE(ReadWithLibpng(path, false).ok);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PngEncoderTest, ReadOnlyTargetGivesFalseAndStaysAsItWas)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any file";
    const fs::path path = folder_ / "locked.png";
    std::ofstream(path, std::ios::binary) << "locked";
    fs::permissions(path, fs::perms::owner_read);
    const uint8_t pixel[3] = {1, 1, 1};
    PngEncoder encoder;
    encoder.SetImage(pixel, 1, 1, 24);
    EXPECT_FALSE(encoder.WriteFile(path));
    const auto kept = ReadWholeFile(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "locked");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PngEncoderTest, ChecksumThatNoLongerFitsGoesIntoAChunkOfItsOwn)
{
    // Noise rows whose compressed data ends 1 to 4 bytes short of a full chunk, or fills it.
    struct Case {
        uint32_t width;
        std::size_t firstMin, firstMax;
    } cases[] = {{2713, 8188, 8191}, {2714, 8192, 8192}};
    for (const auto& [width, firstMin, firstMax] : cases) {
        const Picture picture = MakePicture(width, 1, Content::Noise, 1);
        WritePicture(folder_ / "tail.png", picture, false);
        const auto chunks = SplitChunks(ReadWholeFile(folder_ / "tail.png"));
        std::vector<std::size_t> sizes;
        for (const auto& chunk : chunks)
            if (chunk.type == "IDAT")
                sizes.push_back(chunk.data.size());
        ASSERT_EQ(sizes.size(), 2u) << width;
        EXPECT_GE(sizes[0], firstMin) << width;
        EXPECT_LE(sizes[0], firstMax) << width;
        EXPECT_EQ(sizes[1], 4u) << width;
        EXPECT_EQ(InflateImageData(chunks).size(), 1 + width * 3) << width;
        EXPECT_TRUE(ReadWithLibpng(folder_ / "tail.png", false).ok) << width;
    }
}
