// Picture elements filled from picture files and from bitmaps made elsewhere.

#include "elements/EBitmap.h"
#include "platform/ui/ScriptedResponder.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

using plat::gdi::MakeColor;
namespace imaging = plat::imaging;

namespace {

std::string SavePicture(const QTemporaryDir& folder, const char* name, int width, int height, int xDpi,
                        int yDpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setDotsPerMeterX(qRound(xDpi / 0.0254));
    image.setDotsPerMeterY(qRound(yDpi / 0.0254));
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path.toStdString();
}

} // namespace

TEST(BitmapLoad, PictureFileTakesTheSizeOfItsResolution)
{
    QTemporaryDir folder;
    struct Case {
        int width, height, xDpi, yDpi;
        IRect bounds;
        ISize canvas;
    };
    const Case cases[] = {{300, 150, 150, 75, {0, 0, 20000, 20000}, {424, 424}},
                          {13, 7, 100, 100, {0, 0, 1300, 700}, {18, 18}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string path = SavePicture(folder, "plan.png", c.width, c.height, c.xDpi, c.yDpi);
        EBitmap element;
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(element.LoadFromFile(nullptr, path), 1);
        EXPECT_TRUE(element.HasPixels());
        EXPECT_EQ(element.m_bounds, c.bounds);
        EXPECT_EQ(element.m_placementRect, c.bounds);
        EXPECT_EQ(element.m_imageData->imagePixelSize, (ISize{c.width, c.height}));
        EXPECT_EQ(element.m_elementPixelSize, (ISize{c.width, c.height}));
        EXPECT_EQ(element.m_canvasSize, c.canvas);
        EXPECT_EQ(element.m_corners[3], (IPoint{c.bounds.right, c.bounds.bottom}));
        EXPECT_EQ(element.m_imageData->sourceText, path);
        EXPECT_GE(element.m_imageData->creationTime, before);
        EXPECT_EQ(element.m_imageData->bitmap.viewPerspective, imaging::perspective::TopLeft);
        EXPECT_EQ(element.m_imageData->bitmap.GetPixelColor(0, 0), MakeColor(255, 0, 0));
    }
}

TEST(BitmapLoad, FailedLoadLeavesNoPixels)
{
    QTemporaryDir folder;
    EBitmap element;
    ASSERT_EQ(element.LoadFromFile(nullptr, SavePicture(folder, "a.png", 4, 4, 96, 96)), 1);
    const std::string notAPicture = folder.filePath("notes.png").toStdString();
    FILE* file = std::fopen(notAPicture.c_str(), "wb");
    std::fputs("no picture here", file);
    std::fclose(file);
    for (const std::string& path : {notAPicture, folder.filePath("missing.png").toStdString()}) {
        EXPECT_EQ(element.LoadFromFile(nullptr, path), 0);
        EXPECT_FALSE(element.HasPixels());
        EXPECT_EQ(element.m_imageData->sourceText, path);
    }
}

TEST(BitmapLoad, ImageMadeElsewhereIsSetUpTopRowFirst)
{
    EBitmap element;
    imaging::Bitmap& bitmap = element.m_imageData->bitmap;
    ASSERT_EQ(
        imaging::CreateBitmap(bitmap, 20, 10, 24, imaging::order::Bgr, imaging::perspective::BottomLeft),
        imaging::status::Success);
    imaging::SetResolution(bitmap, 200, 100);
    bitmap.SetPixelColor(0, 0, MakeColor(255, 0, 0));
    EXPECT_EQ(element.SetupFromImage(nullptr), 1);
    EXPECT_EQ(element.m_imageData->sourceText, "Acquisition d'image ");
    EXPECT_EQ(bitmap.viewPerspective, imaging::perspective::TopLeft);
    EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(255, 0, 0));
    EXPECT_EQ(element.m_bounds, (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(element.m_placementRect, (IRect{0, 0, 1000, 1000}));
}

TEST(BitmapLoad, CommentIconIgnoresElementsWithoutComment)
{
    plat::ui::ScriptedResponder responder;
    EBitmap element(0, 0, 10000, 10000);
    EXPECT_EQ(element.HitTestCommentIcon(nullptr, 5, 5), 0);
    EXPECT_TRUE(responder.Texts().empty());
}
