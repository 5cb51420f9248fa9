// Scanning through SANE's virtual test scanners, and the making of pictures from the bytes a
// scanner sends.

#include "platform/scanner/Scanner.h"

#include "support/SaneConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace {

using namespace plat::scanner;
using Options = std::vector<std::pair<std::string, std::string>>;

TEST(Scanner, ListsTheConfiguredScannersOnly)
{
    {
        // The inner block ends this configuration before the empty one below is set up.
        SaneConfig config("test");
        EXPECT_EQ(ListScanners(), (std::vector<std::string>{"test:0", "test:1"}));
    }
    SaneConfig none("");
    EXPECT_TRUE(ListScanners().empty());
}

struct ScanCase {
    const char* name;
    Options options;
    uint8_t expectedLevel; // every pixel, in each colour
};

TEST(Scanner, ScansTheTestPictureInEachModeAndDepth)
{
    SaneConfig config("test");
    // 80 by 100 mm at 50 dots per inch.
    const ScanCase cases[] = {
        {"grey 8 bits", {{"resolution", "50"}}, 0},
        {"grey 1 bit white", {{"resolution", "50"}, {"depth", "1"}, {"test-picture", "Solid white"}}, 255},
        {"grey 1 bit black", {{"resolution", "50"}, {"depth", "1"}}, 0},
        {"colour 16 bits white",
         {{"resolution", "50"}, {"mode", "Color"}, {"depth", "16"}, {"test-picture", "Solid white"}},
         255},
        {"colour 8 bits black", {{"resolution", "50"}, {"mode", "Color"}}, 0},
    };
    for (const ScanCase& test : cases) {
        SCOPED_TRACE(test.name);
        plat::imaging::Bitmap picture;
        // Asserted, because the pixel checks below read rows that exist only after a finished
        // scan.
        ASSERT_EQ(Scan({"test:0", std::chrono::seconds(30), test.options}, picture), ScanResult::Done);
        // 80 mm is 80 / 25.4 * 50 = 157.5 dots and 100 mm is 196.9 lines; both are cut down to
        // whole numbers.
        EXPECT_EQ(picture.width, 157);
        EXPECT_EQ(picture.height, 196);
        // Grey and one-bit scans are widened too, so callers meet a single pixel format.
        EXPECT_EQ(picture.bitsPerPixel, 24);
        EXPECT_EQ(picture.xResolution, 50);
        // The four corners, including the last row and column, where a wrong line length or a lost
        // line would show.
        for (int32_t y : {0, 195})
            for (int32_t x : {0, 156}) {
                const uint8_t* pixel = picture.Row(y) + x * 3;
                EXPECT_EQ(pixel[0], test.expectedLevel);
                EXPECT_EQ(pixel[1], test.expectedLevel);
                EXPECT_EQ(pixel[2], test.expectedLevel);
            }
    }
}

TEST(Scanner, AScannerThatDoesNotKnowItsHeightGivesTheLinesItSent)
{
    SaneConfig config("test");
    plat::imaging::Bitmap picture;
    // An empty device name leaves the choice of scanner to Scan.
    ASSERT_EQ(Scan({"", std::chrono::seconds(30), {{"resolution", "50"}, {"hand-scanner", "yes"}}}, picture),
              ScanResult::Done);
    // The number of lines is up to the device here, so just a picture with some content is
    // required.
    EXPECT_GT(picture.width, 0);
    EXPECT_GT(picture.height, 0);
}

TEST(Scanner, FailuresLeaveThePictureUntouched)
{
    SaneConfig config("test");
    struct FailureCase {
        const char* device;
        Options options;
        ScanResult expected;
    };
    // The configuration offers test:0 and test:1, so test:9 is not found. The other two start
    // normally and fail while reading.
    const FailureCase cases[] = {
        {"test:9", {}, ScanResult::NoScanner},
        {"test:0", {{"resolution", "50"}, {"read-return-value", "SANE_STATUS_IO_ERROR"}}, ScanResult::Failed},
        {"test:0", {{"resolution", "50"}, {"read-return-value", "SANE_STATUS_JAMMED"}}, ScanResult::Failed},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.device);
        plat::imaging::Bitmap picture;
        EXPECT_EQ(Scan({test.device, std::chrono::seconds(30), test.options}, picture), test.expected);
        EXPECT_FALSE(picture.allocated);
    }
    // The first configuration is still alive, so this one takes over from it and, declared later,
    // is destroyed before it.
    SaneConfig none("");
    plat::imaging::Bitmap picture;
    EXPECT_EQ(Scan({}, picture), ScanResult::NoScanner);
}

TEST(Scanner, ASlowScanIsStoppedWhenItsTimeIsUpAndTheNextScanWorks)
{
    SaneConfig config("test");
    // The virtual scanner waits a fifth of a second after each 64 KiB: this page of about 7 MB
    // would take some 20 seconds.
    const Options slow = {{"resolution", "300"},
                          {"mode", "Color"},
                          {"depth", "16"},
                          {"read-delay", "yes"},
                          {"read-delay-duration", "200000"}};
    plat::imaging::Bitmap picture;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Scan({"test:0", std::chrono::milliseconds(500), slow}, picture), ScanResult::TimedOut);
    // The full page is 944 pixels by 1181 lines at 6 bytes, about 102 blocks of 64 KiB. The bound
    // is well below the time those need but leaves room for a read in progress to finish after the
    // limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
    EXPECT_FALSE(picture.allocated);
    // Uses the same device again, which works only if the stopped scan has let go of it.
    EXPECT_EQ(Scan({"test:0", std::chrono::seconds(30), {{"resolution", "50"}}}, picture), ScanResult::Done);
}

TEST(Scanner, PicturesFromFrameBytes)
{
    struct FrameCase {
        const char* name;
        FrameLayout layout;
        std::vector<uint8_t> bytes;
        bool made;
        int32_t height;
        uint8_t firstBlue; // of the top-left pixel
    };
    const uint16_t wide = 0xAB12;
    // One line of two 16-bit pixels; the second stays zero. The sample is copied in the machine's
    // own byte order, so the test holds on either kind of machine.
    std::vector<uint8_t> wideBytes(4);
    std::memcpy(wideBytes.data(), &wide, 2);
    // After the colour flag and the depth come the bytes per line, the pixels per line and the
    // announced lines, with -1 for unknown. The height comes from the bytes received: 7 bytes at 3
    // per line make 2 lines, and the odd byte is dropped. In that case the third byte of each line
    // is padding. Two colour pixels need 6 bytes, so a line of 3 is refused. In 0x80 the highest
    // bit is the leftmost pixel.
    const FrameCase cases[] = {
        {"grey lines cut short keep the whole ones",
         {false, 8, 3, 2, -1, 0},
         {10, 20, 0, 30, 40, 0, 50},
         true,
         2,
         10},
        {"fewer lines than announced", {false, 8, 2, 2, 5, 0}, {7, 7, 7, 7}, true, 2, 7},
        {"colour takes blue last in the frame", {true, 8, 3, 1, 1, 0}, {1, 2, 3}, true, 1, 3},
        {"sixteen bits keep the high byte", {false, 16, 4, 2, 1, 0}, wideBytes, true, 1, 0xAB},
        {"one bit set is black", {false, 1, 1, 8, 1, 0}, {0x80}, true, 1, 0},
        {"depth four is not a scanner depth", {false, 4, 1, 2, 1, 0}, {0}, false, 0, 0},
        {"lines shorter than their pixels", {true, 8, 2, 1, 1, 0}, {1, 2, 3}, false, 0, 0},
        {"less than one line", {false, 8, 4, 4, -1, 0}, {1, 2}, false, 0, 0},
        {"no pixels", {false, 8, 4, 0, 1, 0}, {1, 2, 3, 4}, false, 0, 0},
    };
    for (const FrameCase& test : cases) {
        SCOPED_TRACE(test.name);
        plat::imaging::Bitmap picture;
        ASSERT_EQ(PictureFromFrame(test.layout, test.bytes, picture), test.made);
        if (!test.made) {
            EXPECT_FALSE(picture.allocated);
            continue;
        }
        EXPECT_EQ(picture.height, test.height);
        EXPECT_EQ(picture.width, test.layout.pixelsPerLine);
        // A row starts with blue, while a colour frame arrives as red, green, blue: the bytes 1,
        // 2, 3 must put 3 first.
        EXPECT_EQ(picture.Row(0)[0], test.firstBlue);
    }
}

} // namespace
