// The selection made into a new picture, the monochrome picture that replaces the top selected
// element, and the reduced copies asked for through the number prompt.

#include "dialogs/CPreviewImage.h"
#include "document/DocumentFixtures.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace imaging = plat::imaging;

class BitmapMenu : public DocumentTest {
protected:
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        DocumentTest::TearDown();
    }

    // A horizontal line of the given length from (10000, 10000), drawn without pen width.
    EPath* AddLine(int32_t length, bool selected)
    {
        auto line = std::make_unique<EPath>(10000, 10000, 10000 + length, 10000);
        line->SetPenWidth(0, 0);
        EPath* raw = Add(std::move(line));
        raw->Select(selected);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        auto picture = std::make_unique<EBitmap>();
        EXPECT_EQ(imaging::CreateBitmap(picture->m_imageData->bitmap, width, height, 24),
                  imaging::status::Success);
        picture->SetPlacementRect({0, 0, width * 100, height * 100});
        EBitmap* raw = Add(std::move(picture));
        raw->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    void AnswerNumber(std::string typed, bool accept)
    {
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<SDlgGetReal>([=](SDlgGetReal& d) {
            d.OnInitDialog();
            d.SetDlgItemText(SDlgGetReal::IDC_VALUE, typed);
            if (!accept) {
                d.OnCancel();
                return plat::ui::Dialog::IDCANCEL;
            }
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }

    std::vector<EBitmap*> Pictures()
    {
        std::vector<EBitmap*> pictures;
        for (auto& element : doc.elements)
            if (auto* picture = dynamic_cast<EBitmap*>(element.get()); picture && !picture->m_deleted)
                pictures.push_back(picture);
        return pictures;
    }
};

TEST_F(BitmapMenu, SelectionBecomesAPictureSizedByResolutionAndBordersBesideIt)
{
    struct Case {
        int32_t resolutionX, resolutionY, borderX, borderY, bitsPerPixel;
        int32_t width, height, storedBits;
        IRect placement; // of the grown bounds, moved a tenth of an inch right of them
    };
    // The line's bounds are (10000, 9998)-(30000, 10002).
    const Case cases[] = {
        {150, 150, 75, 75, 24, 450, 150, 24, {36000, 4998, 66000, 15002}},
        {100, 50, 0, 10, 8, 200, 20, 8, {31000, 7998, 51000, 12002}},
        {300, 300, 30, 30, 1, 660, 60, 1, {32000, 8998, 54000, 11002}},
        {0, 0, 10, 10, 24, 20, 20, 24, {32000, 8998, 54000, 11002}},
    };
    AddLine(20000, true);
    ASSERT_EQ(doc.GetSelectionBounds(true, 1, true), (IRect{10000, 9998, 30000, 10002}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::size_t before = doc.elements.size();
        std::unique_ptr<EBitmap> copy = view.SelectionToBitmap(false, c.resolutionX, c.resolutionY, c.borderX,
                                                               c.borderY, c.bitsPerPixel, false);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(doc.elements.size(), before);
        const imaging::Bitmap& bitmap = copy->m_imageData->bitmap;
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_EQ(bitmap.bitsPerPixel, c.storedBits);
        if (c.resolutionX > 0)
            EXPECT_EQ(bitmap.xResolution, c.resolutionX);
        EXPECT_EQ(copy->m_imageData->imagePixelSize, (ISize{c.width, c.height}));
        EXPECT_EQ(copy->m_imageData->sourceText, "Rip");
        EXPECT_EQ(copy->GetBoundRect(false), c.placement);
    }
    // The picture shows the line: dark pixels along its middle row, page colour elsewhere.
    std::unique_ptr<EBitmap> shown = view.SelectionToBitmap(true, 150, 150, 75, 75, 24, false);
    EXPECT_EQ(shown, nullptr);
    ASSERT_EQ(Pictures().size(), 1u);
    const imaging::Bitmap& bitmap = Pictures()[0]->m_imageData->bitmap;
    EXPECT_LT(bitmap.GetPixelColor(225, 75) & 0xFF, 64u);
    EXPECT_EQ(bitmap.GetPixelColor(225, 10), doc.pageColour);
    EXPECT_EQ(bitmap.GetPixelColor(30, 75), doc.pageColour);
}

TEST_F(BitmapMenu, NothingIsMadeWithoutASelection)
{
    AddLine(20000, false);
    EXPECT_EQ(view.SelectionToBitmap(false, 150, 150, 0, 0, 24, false), nullptr);
    EXPECT_FALSE(view.SelectionToMonochromeBitmap());
    EXPECT_EQ(doc.elements.size(), 1u);
}

TEST_F(BitmapMenu, MonochromePictureReplacesTheTopSelectedElementOnlyWhenItWasMade)
{
    EPath* below = AddLine(20000, true);
    EPath* top = AddLine(10000, true);
    ASSERT_TRUE(view.SelectionToMonochromeBitmap());
    EXPECT_EQ(top->m_deleted, 1);
    EXPECT_EQ(below->m_deleted, 0);
    ASSERT_EQ(Pictures().size(), 1u);
    const imaging::Bitmap& bitmap = Pictures()[0]->m_imageData->bitmap;
    EXPECT_EQ(bitmap.bitsPerPixel, 1);
    EXPECT_EQ(bitmap.width, 660);
    EXPECT_EQ(bitmap.xResolution, 300);

    // A selection far too large for a picture at 300 pixels per inch: the drawing stays.
    doc.elements.clear();
    AddLine(20000, true);
    auto huge = std::make_unique<EPath>(0, 0, 3000000, 3000000, 1);
    EPath* hugeTop = Add(std::move(huge));
    hugeTop->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(view.SelectionToMonochromeBitmap());
    EXPECT_EQ(hugeTop->m_deleted, 0);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(BitmapMenu, ReductionMakesCopiesByTheFactorAskedFor)
{
    struct Case {
        std::string typed;
        bool accept;
        std::vector<int32_t> copyWidths; // a picture narrower than twice the factor is skipped
    };
    const Case cases[] = {
        {"1", true, {100, 3}},
        {"0.5", true, {100, 3}},
        {"2", true, {50}},
        {"2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.accept ? " OK" : " Annuler"));
        doc.elements.clear();
        EBitmap* wide = AddPicture(100, 40);
        EBitmap* narrow = AddPicture(3, 40);
        AnswerNumber(c.typed, c.accept);
        view.Handle(33219);
        const std::vector<EBitmap*> pictures = Pictures();
        ASSERT_EQ(pictures.size(), 2 + c.copyWidths.size());
        EXPECT_EQ(pictures[0], wide);
        EXPECT_EQ(pictures[1], narrow);
        for (std::size_t i = 0; i < c.copyWidths.size(); ++i)
            EXPECT_EQ(pictures[2 + i]->m_imageData->bitmap.width, c.copyWidths[i]);
    }
}

TEST_F(BitmapMenu, SeeOnScreenShowsEverySelectedPictureAtItsPixelSizeLastFirst)
{
    EBitmap* first = AddPicture(30, 20);
    AddPicture(50, 10)->Select(false);
    EBitmap* last = AddPicture(40, 60);
    // Shown at 200 pixels per inch, the last picture covers 80 x 120 screen pixels.
    imaging::SetResolution(last->m_imageData->bitmap, 200, 200);
    std::vector<IRect> shown;
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CPreviewImage>([&](CPreviewImage& d) {
        for (std::size_t i = 0; i < d.Count(); ++i)
            shown.push_back(d.ImageRect(i));
        return plat::ui::Dialog::IDCANCEL;
    }));
    view.Handle(33243);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (IRect{0, 0, 80, 120}));
    const int32_t dpi = imaging::GetXResolution(first->m_imageData->bitmap);
    EXPECT_EQ(shown[1], (IRect{0, 0, 3000 * dpi / 10000, 2000 * dpi / 10000}));

    // Without a selected picture nothing opens.
    for (auto& element : doc.elements)
        element->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    shown.clear();
    view.Handle(33243);
    EXPECT_TRUE(shown.empty());
}

} // namespace
