#pragma once
// The picture commands' tests: a document whose dialogs are answered by the test, and picture
// elements of 24 bits, one hundredth of an inch a pixel from the page's corner, selected.

#include "support/ViewDocumentFixtures.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class PictureCommandTest : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }
};

// Each pixel takes colour(x, y).
template <typename Colour>
EBitmap* AddSelectedPicture(SDoc& doc, int32_t width, int32_t height, Colour colour)
{
    auto picture = std::make_unique<EBitmap>();
    plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    EXPECT_EQ(plat::imaging::CreateBitmap(bitmap, width, height, 24), plat::imaging::status::Success);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, colour(x, y));
    picture->m_imageData->imagePixelSize = {width, height};
    picture->SetPlacementRect({0, 0, width * 100, height * 100});
    EBitmap* raw = picture.get();
    doc.AddElement(std::move(picture), false);
    raw->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    return raw;
}
