// The Bitmap menu's colour separation and perspective on real pictures of the page.

#include "dialogs/CDlgBmpPerspective.h"
#include "dialogs/CDlgColorSepare.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace imaging = plat::imaging;

// Puts small generated pictures on the page and answers the command's dialog by a runner, so
// results can be counted and depths compared.
class PictureCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // With this setting on, the picture commands take an undo level; one test turns it off to
        // check the other case.
        EditSettings().bitmapUndoImages = 1;
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // A selected picture of coloured columns at that depth, placed at `left`.
    EBitmap* AddPicture(int32_t bitsPerPixel, int32_t left, bool selected = true)
    {
        auto picture = std::make_unique<EBitmap>();
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a pointer does not allow.
        EXPECT_EQ(imaging::CreateBitmap(bitmap, 12, 8, 24), imaging::status::Success);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 12; ++x)
                bitmap.SetPixelColor(x, y, plat::gdi::MakeColor(x * 20, 200 - y * 20, 90));
        // The picture is always drawn at 24 bits and converted afterwards. Up to 8 bits the colour
        // count is two to the power of the depth, so 4 bits give 16 colours; deeper pictures pass
        // 0.
        if (bitsPerPixel != 24) {
            EXPECT_EQ(
                imaging::ChangeDepth(bitmap, bitsPerPixel, 0, bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0),
                imaging::status::Success);
        }
        // At 12 by 8 pixels this makes 100 units per pixel. The pictures are 1200 wide, so the
        // left edges 0, 3000 and 6000 used by the tests keep them apart.
        picture->SetPlacementRect({left, 1000, left + 1200, 1800});
        EBitmap* raw = Add(std::move(picture), true);
        raw->Select(selected);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    std::size_t LivePictures()
    {
        std::size_t count = 0;
        for (auto& element : doc.elements)
            if (dynamic_cast<EBitmap*>(element.get()) && !element->m_deleted)
                ++count;
        return count;
    }

    // Answers the separation dialog with that colour model, or cancels it.
    void AnswerSeparation(int model, bool accept)
    {
        // The model and the answer are captured by value because the runner is called later, after
        // this function has returned.
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgColorSepare>([=](CDlgColorSepare& d) {
                d.model = model;
                d.keepColour = 0;
                // Carries the chosen values into the controls before OnOK runs.
                d.UpdateData(false);
                if (!accept)
                    return plat::ui::Dialog::IDCANCEL;
                d.OnOK();
                return plat::ui::Dialog::IDOK;
            }));
    }

    ScopedSettings settings_;
};

TEST_F(PictureCommands, SeparationSplitsEverySelectedPictureIntoItsPlanes)
{
    struct Case {
        int model;
        std::size_t planesEach;
    };
    for (const Case c :
         {Case{CDlgColorSepare::Rgb, 3}, Case{CDlgColorSepare::Cmy, 3}, Case{CDlgColorSepare::Cmyk, 4}}) {
        SCOPED_TRACE(c.model);
        doc.ClearUndoHistory();
        doc.elements.clear();
        AddPicture(24, 0);
        AddPicture(24, 3000, false);
        AddPicture(24, 6000);
        AnswerSeparation(c.model, true);
        ASSERT_TRUE(view.Handle(33295));
        // The three originals stay, and each of the two selected ones adds its planes: 3 + 2 * 3 =
        // 9 for Rgb and 3 + 2 * 4 = 11 for Cmyk. The unselected picture in the middle adds none.
        EXPECT_EQ(LivePictures(), 3 + 2 * c.planesEach);
    }
}

TEST_F(PictureCommands, SeparationOfTwoPicturesIsUndoneInOneStep)
{
    AddPicture(24, 0);
    AddPicture(24, 6000);
    const int32_t levelBefore = doc.docUndoLevel;
    AnswerSeparation(CDlgColorSepare::Rgb, true);
    view.Handle(33295);
    ASSERT_EQ(LivePictures(), 8u);
    // Two pictures give six planes, 2 + 6 = 8, yet share one undo level, so a single undo removes
    // all six.
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Séparation de couleur\tCtrl+Z");
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LivePictures(), 2u);
}

TEST_F(PictureCommands, SeparationWithoutPictureUndoTakesNoSnapshotAndCancelChangesNothing)
{
    AddPicture(24, 0);
    const int32_t levelBefore = doc.docUndoLevel;
    AnswerSeparation(CDlgColorSepare::Rgb, false);
    view.Handle(33295);
    EXPECT_EQ(LivePictures(), 1u);
    EXPECT_EQ(doc.docUndoLevel, levelBefore);

    EditSettings().bitmapUndoImages = 0;
    AnswerSeparation(CDlgColorSepare::Rgb, true);
    view.Handle(33295);
    // With picture undo off the separation still runs, 1 + 3 = 4 pictures, but the undo level does
    // not move.
    EXPECT_EQ(LivePictures(), 4u);
    EXPECT_EQ(doc.docUndoLevel, levelBefore);
}

TEST_F(PictureCommands, PerspectiveTakesTheLastSelectedPictureAtEightOrTwentyFourBits)
{
    struct Case {
        int32_t depth, handedDepth;
    };
    // Depths 8 and 24 are handed over unchanged; 1, 4 and 32 are converted to 24 first.
    for (const Case c : {Case{1, 24}, Case{4, 24}, Case{8, 8}, Case{24, 24}, Case{32, 24}}) {
        SCOPED_TRACE(c.depth);
        doc.elements.clear();
        EBitmap* first = AddPicture(24, 0);
        EBitmap* last = AddPicture(c.depth, 3000);
        AddPicture(24, 6000, false);
        EBitmap* handed = nullptr;
        int32_t depthSeen = 0;
        // Cancelled: the conversion happened before the dialog opened and stays.
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgBmpPerspective>([&](CDlgBmpPerspective& d) {
                handed = d.GetBitmap();
                depthSeen = handed ? handed->m_imageData->bitmap.bitsPerPixel : 0;
                return plat::ui::Dialog::IDCANCEL;
            }));
        ASSERT_TRUE(view.Handle(33275));
        // The third picture is last in the list but not selected, so the second is the one taken.
        // The first is selected too and must keep its depth.
        EXPECT_EQ(handed, last);
        EXPECT_EQ(depthSeen, c.handedDepth);
        EXPECT_EQ(last->m_imageData->bitmap.bitsPerPixel, c.handedDepth);
        EXPECT_EQ(first->m_imageData->bitmap.bitsPerPixel, 24);
    }
}

TEST_F(PictureCommands, PerspectiveRepaintsThePictureOnlyWhenAccepted)
{
    AddPicture(24, 3000);
    for (const int answer : {plat::ui::Dialog::IDCANCEL, plat::ui::Dialog::IDOK}) {
        SCOPED_TRACE(answer);
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgBmpPerspective>(
            [answer](CDlgBmpPerspective&) { return answer; }));
        // Requests from the setup or the previous pass are dropped, so what is found afterwards
        // comes from this command.
        view.requests.clear();
        view.Handle(33275);
        // Both answers are covered by one comparison: the list must be empty after Cancel and must
        // hold something after OK.
        EXPECT_EQ(view.requests.empty(), answer == plat::ui::Dialog::IDCANCEL);
    }

    // Without a selected picture no dialog opens.
    for (auto& element : doc.elements)
        element->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    bool opened = false;
    // This runner accepts any type of dialog, so the flag would catch one other than the
    // perspective dialog as well.
    plat::ui::Dialog::SetModalRunner([&](plat::ui::Dialog&) {
        opened = true;
        return plat::ui::Dialog::IDCANCEL;
    });
    view.Handle(33275);
    EXPECT_FALSE(opened);
}

} // namespace
