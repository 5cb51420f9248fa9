// A picture file that holds several pictures (a TIFF file of pages, a GIF animation), written by
// GraphicsMagick, through the picture import command on a program folder filled from data/:
// its first picture comes in and the message tells how many were left out; a file of one
// picture says nothing.

#include "generated/CommandIds.h"
#include "view/ShippedLetteringTest.h"

#include "elements/EBitmap.h"
#include "platform/ui/ScriptedResponder.h"

#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PictureFilePages : public ShippedLetteringTest {
protected:
    PictureFilePages() : ShippedLetteringTest("picture-file-pages") {}
    TestFolder scratch{"picture-file-pages"};
};

TEST_F(PictureFilePages, TheFirstPictureComesInAndTheOthersAreTold)
{
    const std::string at = scratch.Path().string() + "/";
    // Three pictures of 8 by 6 pixels: red, green, blue.
    ASSERT_EQ(std::system(("gm convert -size 8x6 xc:red '" + at + "red.ppm' && gm convert -size 8x6 xc:lime '" + at +
                           "green.ppm' && gm convert -size 8x6 xc:blue '" + at + "blue.ppm'")
                              .c_str()),
              0)
        << "graphicsmagick is needed";
    const std::string frames = "'" + at + "red.ppm' '" + at + "green.ppm' '" + at + "blue.ppm'";
    struct Case {
        const char* file;
        std::string make;
        const char* message;
    } const cases[] = {
        {"pages.tif", "gm convert " + frames + " '" + at + "pages.tif'",
         "Le fichier pages.tif n'a pas été lu en entier : 2 images non lues (seule la première est importée)."},
        {"anime.gif", "gm convert -delay 20 " + frames + " '" + at + "anime.gif'",
         "Le fichier anime.gif n'a pas été lu en entier : 2 images non lues (seule la première est importée)."},
        {"deux.tif", "gm convert '" + at + "red.ppm' '" + at + "green.ppm' '" + at + "deux.tif'",
         "Le fichier deux.tif n'a pas été lu en entier : 1 image non lue (seule la première est importée)."},
        {"une.tif", "gm convert '" + at + "red.ppm' '" + at + "une.tif'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(std::system(c.make.c_str()), 0) << c.make;
        doc.elements.clear();
        plat::ui::ScriptedResponder responder;
        FileChoice chooser(at + c.file);
        view.Handle(cmd::ImportImage);
        ASSERT_EQ(doc.elements.size(), 1u);
        ASSERT_TRUE(doc.elements.back()->IsBitmap());
        const auto& bitmap = static_cast<EBitmap*>(doc.elements.back().get())->m_imageData->bitmap;
        EXPECT_EQ(bitmap.width, 8);
        EXPECT_EQ(bitmap.GetPixelColor(3, 3), plat::gdi::MakeColor(255, 0, 0));
        EXPECT_EQ(responder.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

} // namespace
