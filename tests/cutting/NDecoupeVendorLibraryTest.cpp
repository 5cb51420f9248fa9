// Cutter makers' USB libraries, played by small libraries built with the tests: loaded only
// from the library folder, every entry point checked, and the job's bytes handed to them.

#include "CutJobFixtures.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using cut_test::CutJobTest;
using cut_test::HpglRecord;
using cut_test::ReadAll;

const fs::path VendorFolder = CALQUERIX_VENDOR_DIR;

class VendorCutter : public CutJobTest {
protected:
    void SetUp() override
    {
        CutJobTest::SetUp();
        device = folder / "usb-device.bin";
        ::setenv("CALQUERIX_TEST_USB_OUT", device.c_str(), 1);
    }
    PInformation Record(const char* family)
    {
        PInformation r = HpglRecord();
        r.port = "USB";
        r.vinylCmd = family;
        return r;
    }
    int Open(const char* family, const fs::path& libraryFolder)
    {
        engine = MakeEngine(Record(family));
        engine->libraryFolder = libraryFolder.string();
        return engine->OpenJob(&job, 10000, 0);
    }
    fs::path device;
    std::unique_ptr<NDecoupe> engine;
};

TEST_F(VendorCutter, TheLibraryReceivesTheWholeJob)
{
    ASSERT_EQ(Open("JAGUARIII", VendorFolder / "complete"), 1)
        << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    auto square = MakeSquare(0, 0, 10000);
    engine->OutputPath(square.get());
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    EXPECT_EQ(ReadAll(device), "IN;PU0,0;PD1016,0;PD1016,1016;PD0,1016;PD0,0;PU0,0;PU;");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(VendorCutter, ChannelsOfTheChannelLibraryCarryTheCommandsWithTheirEndMark)
{
    PInformation r = Record("GLGRAPHTEC");
    r.resolution = r.endcorner = "20";
    engine = MakeEngine(r);
    engine->libraryFolder = (VendorFolder / "complete").string();
    ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    engine->Send("!PG;", 1);
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    EXPECT_EQ(ReadAll(device), ";!PG;\x03O0,0,M0,0,\x03");
}

TEST_F(VendorCutter, AMissingLibraryOrEntryPointStopsTheJobWithAMessage)
{
    const fs::path empty = folder / "nolibrary";
    fs::create_directories(empty);
    fs::permissions(empty, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // A folder anyone may write to is no place to load code from.
    const fs::path open = folder / "open";
    fs::create_directories(open);
    fs::copy_file(VendorFolder / "complete" / "UsbApi.so", open / "UsbApi.so");
    fs::permissions(open, fs::perms::all);
    struct Case {
        fs::path libraryFolder;
        const char* reason;
    } cases[] = {
        {empty, "No such file"},
        {VendorFolder / "noclose", "CloseUSBDevice"},
        {open, "changed by others"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.libraryFolder.string());
        messages.Clear();
        EXPECT_EQ(Open("JAGUARIII", c.libraryFolder), 0);
        const auto texts = messages.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("UsbApi.dll erro", 0), 0u);
        EXPECT_NE(texts[0].find(c.reason), std::string::npos) << texts[0];
        EXPECT_FALSE(fs::exists(device));
    }
}

TEST_F(VendorCutter, AMissingPipeOrPointRunLibraryStopsTheJob)
{
    const struct {
        const char* family;
        const char* message;
    } cases[] = {{"SUMMA", "SUMMA usb Error SummaUSB.dll not found"}, {"ZELKORA", "usbcutter error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        messages.Clear();
        EXPECT_EQ(Open(c.family, VendorFolder / "complete"), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0].rfind(c.message, 0), 0u);
    }
}

} // namespace
