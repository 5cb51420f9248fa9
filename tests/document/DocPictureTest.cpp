// Documents holding pictures: saved in each document version and opened again with the picture.

#include "DocFileTestSupport.h"

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/GroupLeafServices.h"

#include <QImage>

namespace {

using plat::gdi::MakeColor;

// Pages holding bitmaps are written with OnSaveDocument, reopened in a fresh document and
// compared. One test repeats the round trip for several save-as codes, while the others follow a
// bitmap whose image is lost, with the program's image check in place or replaced during the save.
// The record codes and that check are shared program-wide, so a test that alters them does so
// before saving.
class DocPicture : public DocFileFixture {};

} // namespace

TEST_F(DocPicture, PictureIsSavedAndOpenedAgain)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Different colours in opposite corners reveal a flipped image or swapped colour channels.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(29, 19, qRgb(0, 0, 255));
    // 100 dots per inch, rounded to 3937 per metre. The 30 x 20 pixels then measure 0.3 x 0.2
    // inch, which gives the 3000 x 2000 units expected below.
    image.setDotsPerMeterX(qRound(100 / 0.0254));
    image.setDotsPerMeterY(qRound(100 / 0.0254));
    const std::string picturePath = (folder_ / "logo.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(picturePath)));

    for (const int32_t code : {105, 90, 80, 72, 71}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        // Cleared on each round so that nothing from an earlier code's open carries over into this
        // save.
        EditRecordCodes().OldRecordsLatch = false;
        const std::string path = (folder_ / ("job" + std::to_string(code) + ".cqx")).string();
        {
            SDoc doc;
            auto picture = std::make_unique<EBitmap>();
            ASSERT_EQ(picture->LoadFromFile(nullptr, picturePath), 1);
            doc.AddElementNoUndo(std::move(picture));
            doc.AddElementNoUndo(std::make_unique<EPath>(0, 1000, 1000, 0, 1));
            ASSERT_TRUE(doc.OnSaveDocument(path));
        }
        SDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        ASSERT_EQ(reopened.elements.size(), 2u);
        auto* picture = dynamic_cast<EBitmap*>(reopened.elements.front().get());
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->HasPixels());
        const plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(plat::imaging::GetSize(bitmap), (plat::Size{30, 20}));
        EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(255, 0, 0));
        EXPECT_EQ(bitmap.GetPixelColor(29, 19), MakeColor(0, 0, 255));
        EXPECT_EQ(picture->m_bounds, (IRect{0, 0, 3000, 2000}));
        EXPECT_EQ(picture->m_placementRect, (IRect{0, 0, 3000, 2000}));
        // The path stored after the picture reads back properly only if the picture's record was
        // consumed to its exact end.
        EXPECT_TRUE(reopened.elements.back()->IsPath());
    }
    EXPECT_TRUE(responder_.Texts().empty());
}

TEST_F(DocPicture, PictureThatCouldNotBeRestoredIsLeftOut)
{
    SDoc doc;
    auto lost = std::make_unique<EBitmap>(0, 0, 1000, 1000);
    lost->m_imageFlag = 0;
    doc.AddElementNoUndo(std::move(lost));
    doc.AddElementNoUndo(std::make_unique<EPath>(0, 1000, 1000, 0, 1));
    const std::string path = (folder_ / "job.cqx").string();
    // A lost image does not make the save fail; the rest of the page is still written.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.elements.size(), 1u);
    EXPECT_TRUE(reopened.elements.front()->IsPath());
}

TEST_F(DocPicture, StoredPictureWithoutItsImageIsDroppedWhenRead)
{
    // A record saying its picture was lost, as an older writer could leave it.
    const std::string path = (folder_ / "old.cqx").string();
    {
        SDoc doc;
        auto lost = std::make_unique<EBitmap>(0, 0, 1000, 1000);
        lost->m_imageFlag = 0;
        // Paths stand on both sides of the lost picture, so the reader must drop it and still find
        // the record that follows.
        doc.AddElementNoUndo(std::make_unique<EPath>(0, 1000, 1000, 0, 1));
        doc.AddElementNoUndo(std::move(lost));
        doc.AddElementNoUndo(std::make_unique<EPath>(0, 2000, 2000, 0, 1));
        auto& validity = LeafServices().isBitmapImageValid;
        const auto kept = validity;
        // Accepting every image makes the save keep the picture it would otherwise leave out.
        validity = [](SElem&) { return true; };
        const bool saved = doc.OnSaveDocument(path);
        validity = kept;
        // Asserted only after the check is restored: a failing ASSERT leaves the test at once, and
        // the replacement would stay in force for later tests.
        ASSERT_TRUE(saved);
    }
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.elements.size(), 2u);
    for (const auto& element : reopened.elements)
        EXPECT_TRUE(element->IsPath());
    // Dropping the picture while reading does not count as a change to the document.
    EXPECT_FALSE(reopened.IsModified());
}
