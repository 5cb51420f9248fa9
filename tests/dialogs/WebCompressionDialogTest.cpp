// "Compression d'un image": the compressed size follows the quality, PNG keeps every pixel, and
// the file is written only where the user chose and only when the save works.

#include "dialogs/CDlgWebCompression.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using Format = CDlgWebCompression::Format;

// A picture of fine detail, which a strong JPG compression visibly loses.
imaging::Bitmap Detailed(int32_t width, int32_t height)
{
    // The colours come from the position alone, so the picture is the same on each run and
    // compressed sizes can be compared within a test.
    imaging::Bitmap bitmap;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a bitmap.
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
    // Each channel wraps at 256, which gives sharp steps between neighbours. Pixel (3, 2) gets
    // 3*37 + 2*11 = 133, then 3*2 = 6, then (3 ^ 2) * 5 = 5.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y,
                                 plat::gdi::MakeColor((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 5 % 256));
    return bitmap;
}

TEST(WebCompressionDialog, SizeFollowsTheQualityAndPngKeepsEveryPixel)
{
    const imaging::Bitmap picture = Detailed(80, 60);
    CDlgWebCompression dialog(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetFormat(), Format::Jpg);

    dialog.SetQuality(CDlgWebCompression::BestQuality);
    const int64_t best = dialog.CompressedSize();
    dialog.SetQuality(CDlgWebCompression::LowestQuality);
    // Measured second, so the dialog stays at the lowest quality and the checks on bitmap, text
    // and size below refer to that state. The two sizes are compared with each other and not with
    // fixed byte counts, which would tie the test to one encoder.
    const int64_t smallest = dialog.CompressedSize();
    EXPECT_GT(smallest, 0);
    EXPECT_GT(best, smallest);
    EXPECT_EQ(dialog.Compressed().width, 80);
    EXPECT_EQ(dialog.Compressed().height, 60);
    // The slider and the size shown follow the setting.
    EXPECT_EQ(dialog.GetDlgItemText(CDlgWebCompression::IDC_QUALITY_TEXT), "255");
    std::string shown = dialog.GetDlgItemText(CDlgWebCompression::IDC_FILE_SIZE);
    // Keeps the digits alone, so separators and a unit do not matter: a text such as "1 234
    // octets" becomes "1234". A second number in the label would run into the first and fail the
    // check.
    std::erase_if(shown, [](char c) { return c < '0' || c > '9'; });
    EXPECT_EQ(shown, std::to_string(smallest));

    dialog.ClickButton(CDlgWebCompression::IDC_PNG);
    EXPECT_EQ(dialog.GetFormat(), Format::Png);
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgWebCompression::IDC_QUALITY));
    EXPECT_GT(dialog.CompressedSize(), 0);
    // The loops below read pixels, so the test stops here if there is no bitmap to read.
    ASSERT_TRUE(dialog.Compressed().allocated);
    // The flag ends both loops at the first difference, giving one failure instead of up to 4800
    // for 80 by 60 pixels.
    bool same = true;
    for (int y = 0; y < 60 && same; ++y)
        for (int x = 0; x < 80 && same; ++x)
            same = dialog.Compressed().GetPixelColor(x, y) == picture.GetPixelColor(x, y);
    EXPECT_TRUE(same);
}

TEST(WebCompressionDialog, SaveWritesTheChosenFileOnlyWhenItWorks)
{
    const TestFolder folder("webcompression");
    const imaging::Bitmap picture = Detailed(50, 30);
    struct Case {
        Format format;
        std::optional<std::string> chosen; // nothing: the user cancels the file choice
        bool written;
        // Null when no message may appear, which includes the cancelled choice.
        const char* message;
    };
    const std::string jpg = (folder / "small.jpg").string();
    const std::string png = (folder / "small.png").string();
    // The test does not create the folder "missing", so the save fails although a file was chosen.
    const std::string nowhere = (folder / "missing" / "small.jpg").string();
    const Case cases[] = {
        {Format::Jpg, jpg, true, nullptr},
        {Format::Png, png, true, nullptr},
        {Format::Jpg, std::nullopt, false, nullptr},
        {Format::Jpg, nowhere, false, "Opération non-réussie."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("cancelled"));
        // The emptiness check below covers the whole folder, so files saved by earlier cases have
        // to go first. Removing a file that does not exist just returns false.
        std::filesystem::remove(jpg);
        std::filesystem::remove(png);
        plat::ui::ScriptedResponder messages;
        FileChoice choice(c.chosen);
        CDlgWebCompression dialog(picture);
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.SetFormat(c.format);
        dialog.SetQuality(100);
        EXPECT_EQ(dialog.OnOK(), c.written);
        // ASSERT, because the next lines index the first request. One request is also expected
        // when the save fails: the user is not asked again within the same OnOK.
        ASSERT_EQ(choice.requests.size(), 1u);
        EXPECT_TRUE(choice.requests[0].saving);
        EXPECT_EQ(choice.requests[0].defaultExtension, c.format == Format::Jpg ? "jpg" : "png");
        // A failed or cancelled save leaves the dialog open for another try.
        EXPECT_EQ(dialog.GetResult() == plat::ui::Dialog::IDOK, c.written);
        EXPECT_EQ(messages.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (!c.written) {
            // Looks at the whole folder and not just the chosen name, so a partial file left under
            // another name fails too.
            EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
            continue;
        }
        EXPECT_EQ(dialog.SavedPath(), *c.chosen);
        // The size the dialog announces has to be the real size on disk, so both must come from
        // the same encoding settings.
        EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(*c.chosen)), dialog.CompressedSize());
        imaging::Bitmap back;
        // Proves that the file decodes. Only the dimensions are compared, since JPG does not give
        // back the exact pixels.
        ASSERT_EQ(imaging::LoadFile(*c.chosen, back, 0, imaging::order::Bgr), imaging::status::Success);
        EXPECT_EQ(back.width, 50);
        EXPECT_EQ(back.height, 30);
    }
}

TEST(WebCompressionDialog, CancelWritesNothing)
{
    const TestFolder folder("webcompression");
    // A usable path stands ready, so a cancel that wrongly went on to save would leave both a
    // request and a file to find.
    FileChoice choice((folder / "never.jpg").string());
    CDlgWebCompression dialog(Detailed(20, 20));
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDCANCEL);
    EXPECT_TRUE(choice.requests.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
