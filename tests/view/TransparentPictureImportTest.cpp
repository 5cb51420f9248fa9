// Pictures that show through, written by GraphicsMagick and netpbm (PNG, TIFF, Targa, BMP,
// WebP, GIF), through the picture import command on a program folder filled from data/: every
// pixel keeps its colour and its opacity as GraphicsMagick decodes the same file (a wholly
// transparent one kept white); the page's PNG export shows what lies under the picture through
// it (read back by GraphicsMagick, checked by pngcheck); the document keeps the opacities, and a
// save in an older version, which has none, lays the picture on white rather than on black.

#include "generated/CommandIds.h"
#include "view/ShippedLetteringTest.h"

#include "dialogs/CExportImage.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/ScriptedResponder.h"
#include "elements/RecordCodes.h"

#include "support/FileChoice.h"
#include "support/NetpbmPictures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace imaging = plat::imaging;
using plat::ui::Dialog;

constexpr int PictureWidth = 60, PictureHeight = 20;

class TransparentPictureImport : public ShippedLetteringTest {
protected:
    TransparentPictureImport() : ShippedLetteringTest("transparent-picture-import") {}

    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        // A logo of three bands: wholly transparent (black under it), red at half opacity,
        // opaque blue.
        std::string pam = "P7\nWIDTH " + std::to_string(PictureWidth) + "\nHEIGHT " + std::to_string(PictureHeight) +
                          "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                pam += x < 20 ? std::string("\0\0\0\0", 4) : x < 40 ? std::string("\xFF\0\0\x80", 4) : std::string("\0\0\xFF\xFF", 4);
        source = scratch.Write("logo.pam", pam);
    }

    EBitmap* Import(const std::string& path, std::string& said)
    {
        plat::ui::ScriptedResponder responder;
        FileChoice chooser(path);
        view.Handle(cmd::ImportImage);
        for (const std::string& text : responder.Texts())
            said += text;
        if (doc.elements.empty() || !doc.elements.back()->IsBitmap())
            return nullptr;
        return static_cast<EBitmap*>(doc.elements.back().get());
    }

    // Pixels whose colour or opacity differs from the reference (the colour of a wholly
    // transparent pixel does not count).
    static int WrongPixels(const imaging::Bitmap& bitmap, const NetpbmPicture& reference)
    {
        int wrong = 0;
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x) {
                uint8_t expected[4];
                reference.Rgba(x, y, expected);
                const uint8_t* p = bitmap.Row(y) + 4 * x;
                const bool same = p[3] == expected[3] &&
                                  (expected[3] == 0 || (p[2] == expected[0] && p[1] == expected[1] && p[0] == expected[2]));
                wrong += !same;
            }
        return wrong;
    }

    TestFolder scratch{"transparent-picture-import"};
    std::string source;
};

TEST_F(TransparentPictureImport, ProducersPicturesKeepEveryPixelsOpacity)
{
    const std::string at = scratch.Path().string() + "/";
    struct Case {
        const char* file;
        std::string make;
    } const cases[] = {
        {"gm.png", "gm convert '" + source + "' '" + at + "gm.png'"},
        {"gm.tif", "gm convert '" + source + "' '" + at + "gm.tif'"},
        {"gm.tga", "gm convert '" + source + "' '" + at + "gm.tga'"},
        {"gm.bmp", "gm convert '" + source + "' '" + at + "gm.bmp'"},
        {"gm.webp", "gm convert '" + source + "' -define webp:lossless=true '" + at + "gm.webp'"},
        // GIF pictures are wholly transparent or opaque: the half-opaque band as the writer made it.
        {"gm.gif", "gm convert '" + source + "' '" + at + "gm.gif'"},
        {"netpbm.png", "pamtopng '" + source + "' > '" + at + "netpbm.png'"},
        {"netpbm.gif", "pamtogif '" + source + "' > '" + at + "netpbm.gif' 2>/dev/null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(std::system(c.make.c_str()), 0) << "graphicsmagick and netpbm are needed: " << c.make;
        const std::optional<NetpbmPicture> reference = DecodeWithGraphicsMagick(at + c.file, at + c.file + ".pam");
        ASSERT_TRUE(reference);
        ASSERT_EQ(reference->depth, 4);
        doc.elements.clear();
        std::string said;
        const EBitmap* picture = Import(at + c.file, said);
        ASSERT_TRUE(picture) << said;
        EXPECT_EQ(said, "");
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        ASSERT_EQ(bitmap.width, PictureWidth);
        ASSERT_EQ(bitmap.height, PictureHeight);
        ASSERT_TRUE(imaging::HasAlpha(bitmap));
        EXPECT_EQ(WrongPixels(bitmap, *reference), 0);
        // Wholly transparent pixels are kept white, for a reader that knows no opacity.
        int dark = 0;
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x) {
                const uint8_t* p = bitmap.Row(y) + 4 * x;
                dark += p[3] == 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255);
            }
        EXPECT_EQ(dark, 0);
    }
}

// The logo over a black rectangle of its own size, exported as a PNG of the page at the
// picture's own resolution: the black shows through the transparent band, through half of the
// red band, and not through the blue one.
TEST_F(TransparentPictureImport, ThePagesExportShowsWhatLiesUnderThePicture)
{
    const std::string png = scratch.Path().string() + "/logo.png";
    ASSERT_EQ(std::system(("gm convert '" + source + "' -density 100 -units PixelsPerInch '" + png + "'").c_str()), 0);
    std::string said;
    EBitmap* picture = Import(png, said);
    ASSERT_TRUE(picture) << said;
    const IRect box = picture->GetBoundRect(false);
    auto under = std::make_unique<EPath>(box.left, std::max(box.top, box.bottom), box.right, std::min(box.top, box.bottom), 1);
    under->m_brush.color = plat::gdi::MakeColor(0, 0, 0);
    under->m_brush.style = plat::gdi::brush::Solid;
    doc.AddElementAtHead(std::move(under), false);
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);

    const std::string exported = scratch.Path().string() + "/page.png";
    {
        FileChoice choice(exported);
        plat::ui::ScriptedResponder responder;
        Dialog::SetModalRunner(Dialog::RunnerFor<CExportImage>([](CExportImage& dialog) {
            dialog.OnInitDialog();
            dialog.resolutionX = dialog.resolutionY = 100;
            dialog.borderX = dialog.borderY = 0;
            return int(Dialog::IDOK);
        }));
        view.Handle(cmd::Export);
        Dialog::SetModalRunner(nullptr);
    }
    ASSERT_EQ(std::system(("pngcheck -q '" + exported + "' > /dev/null").c_str()), 0);
    const std::optional<NetpbmPicture> page = DecodeWithGraphicsMagick(exported, exported + ".pam");
    ASSERT_TRUE(page);
    ASSERT_NEAR(page->width, PictureWidth, 2);
    ASSERT_NEAR(page->height, PictureHeight, 2);
    // The middle of each band, away from the edges a resampling may blur.
    struct Band {
        int x;
        uint8_t red, green, blue;
    } const bands[] = {{10, 0, 0, 0}, {30, 128, 0, 0}, {50, 0, 0, 255}};
    for (const Band& band : bands) {
        SCOPED_TRACE(band.x);
        uint8_t rgba[4];
        page->Rgba(band.x * page->width / PictureWidth, page->height / 2, rgba);
        EXPECT_NEAR(rgba[0], band.red, 2);
        EXPECT_NEAR(rgba[1], band.green, 2);
        EXPECT_NEAR(rgba[2], band.blue, 2);
    }
}

// Saved in the newest version and read back, the picture keeps every opacity; in version 8.0,
// which stores none, it reads back opaque, laid on white.
TEST_F(TransparentPictureImport, TheDocumentKeepsTheOpacitiesAndOlderVersionsGetThePictureOnWhite)
{
    const std::string png = scratch.Path().string() + "/logo.png";
    ASSERT_EQ(std::system(("gm convert '" + source + "' '" + png + "'").c_str()), 0);
    const std::optional<NetpbmPicture> reference = DecodeWithGraphicsMagick(png, png + ".pam");
    ASSERT_TRUE(reference);
    std::string said;
    ASSERT_TRUE(Import(png, said)) << said;
    struct Case {
        int32_t code;
        bool opacities;
    } const cases[] = {{105, true}, {80, false}, {71, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScopedRecordCodes codes(c.code);
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            doc.Serialize(archive);
            archive.Flush();
        }
        SDoc copy;
        plat::MemoryFile read(file.Data());
        plat::Archive archive(read, plat::Archive::Mode::Load, &copy);
        copy.Serialize(archive);
        ASSERT_FALSE(copy.elements.empty());
        ASSERT_TRUE(copy.elements.back()->IsBitmap());
        const imaging::Bitmap& bitmap = static_cast<EBitmap*>(copy.elements.back().get())->m_imageData->bitmap;
        ASSERT_EQ(bitmap.width, PictureWidth);
        EXPECT_EQ(imaging::HasAlpha(bitmap), c.opacities);
        if (c.opacities) {
            EXPECT_EQ(WrongPixels(bitmap, *reference), 0);
            continue;
        }
        // White, red laid half on white, blue.
        EXPECT_EQ(bitmap.GetPixelColor(10, 10), plat::gdi::MakeColor(255, 255, 255));
        EXPECT_EQ(bitmap.GetPixelColor(30, 10), plat::gdi::MakeColor(255, 127, 127));
        EXPECT_EQ(bitmap.GetPixelColor(50, 10), plat::gdi::MakeColor(0, 0, 255));
    }
}

} // namespace
