// The selection made into a new picture, the monochrome picture that replaces the top selected
// element, the pictures resampled in place or as copies by the factor asked for, and their
// contrast adjusted around the mean level.

#include "dialogs/CExportImage.h"
#include "dialogs/CPreviewImage.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

namespace imaging = plat::imaging;

// Commands run through view.Handle by number, and a modal runner installed beforehand plays the
// user in the dialog they open. The helpers fill doc with elements, and Pictures() reads the
// outcome back from its list. Lengths are in document units, 10000 to the inch.
class BitmapMenu : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        // The runner is static and so outlives the test that set it, while some tests install
        // lambdas holding references to their local variables. Left in place, it could be called
        // later with those variables gone.
        plat::ui::Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // A horizontal line of the given length from (10000, 10000), drawn without pen width.
    EPath* AddLine(int32_t length, bool selected)
    {
        auto line = std::make_unique<EPath>(10000, 10000, 10000 + length, 10000);
        line->SetPenWidth(0, 0);
        EPath* raw = Add(std::move(line));
        raw->Select(selected);
        // Select acts on the element itself, so the kinds of selection the document keeps are
        // worked out again from its list before a command reads them.
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    // A selected 24-bit picture with its lower-left corner at the origin and 100 units to a pixel:
    // 30 x 20 pixels cover 3000 x 2000 units, or 0.3 x 0.2 inch. Pictures added this way overlap.
    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        auto picture = std::make_unique<EBitmap>();
        // EXPECT is used because the ASSERT macros return without a value, which a method
        // returning a pointer does not allow.
        EXPECT_EQ(imaging::CreateBitmap(picture->m_imageData->bitmap, width, height, 24),
                  imaging::status::Success);
        picture->SetPlacementRect({0, 0, width * 100, height * 100});
        EBitmap* raw = Add(std::move(picture));
        raw->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    // Prepares the answer to the number dialog; call it before the command, which opens the dialog
    // while it runs. The text is typed even when the dialog is then cancelled, so a cancelled case
    // also shows that the typed value is not used.
    void AnswerNumber(std::string typed, bool accept)
    {
        // Captured by value: the runner is called after this method has returned and its
        // parameters are gone.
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

    // A picture whose pixels run through many levels.
    EBitmap* AddPaintedPicture(int32_t width, int32_t height)
    {
        EBitmap* picture = AddPicture(width, height);
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        // The first two colour components do not wrap, so they stay within a byte only up to 13
        // columns and 11 rows. The largest picture painted here, 12 x 9, reaches 11 * 20 = 220 and
        // 8 * 25 = 200.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.SetPixelColor(x, y, plat::gdi::MakeColor(x * 20, y * 25, (x * 7 + y * 13) % 256));
        // The pixel size is stored beside the bitmap, not in it. The resampling test reads it back
        // even in the cases that leave the picture alone, so it has to match from the start.
        picture->m_imageData->imagePixelSize = {width, height};
        return picture;
    }

    // A plain group of two rectangles, selected.
    void AddSelectedGroup()
    {
        // Painted pictures arrive selected; without this they would be grouped together with the
        // two rectangles. Callers that want the pictures selected as well call SelectAllPictures
        // afterwards.
        for (auto& element : doc.elements)
            element->Select(false);
        Add(MakeRect(50000, 50000, 60000, 60000))->Select(true);
        Add(MakeRect(70000, 50000, 80000, 60000))->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        doc.GroupSelection(false, &view, 0);
        // A failure here ends only this helper, not the test that called it.
        ASSERT_NE(dynamic_cast<EPicture*>(doc.elements.back().get()), nullptr);
    }

    // Adds the live pictures to the selection without clearing it, so a group that is already
    // selected stays so.
    void SelectAllPictures()
    {
        for (EBitmap* picture : Pictures())
            picture->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    // The live pictures at the top level of the drawing, in list order; those inside a group are
    // not found. Tests index the result and expect new copies after the pictures they started
    // with.
    std::vector<EBitmap*> Pictures()
    {
        std::vector<EBitmap*> pictures;
        // A deleted element can stay in the list with only its flag set, so being in the list does
        // not mean being in the drawing.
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
        // Pixels are inches times resolution plus a border on both sides: the two-inch line at 150
        // with borders of 75 gives 300 + 150 = 450. Its height of 4 units comes to less than a
        // pixel, which leaves 2 * 75 = 150. At resolution 0 only the borders remain, 2 * 10 = 20.
        int32_t width, height, storedBits;
        // First case: 75 pixels at 150 per inch are 5000 units, so the bounds grow to 5000 - 35000
        // across, and the picture starts 1000 units further right, at 36000. At resolution 0 a
        // border of 10 pixels counts as 1000 units, as it would at 100 per inch.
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
    // The placements in the table are worked out from these bounds, so the test stops if they
    // differ.
    ASSERT_EQ(doc.GetSelectionBounds(true, 1, true), (IRect{10000, 9998, 30000, 10002}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::size_t before = doc.elements.size();
        // With false as first argument the picture is handed to the caller and the document keeps
        // its element count.
        std::unique_ptr<EBitmap> copy = view.SelectionToBitmap(false, c.resolutionX, c.resolutionY, c.borderX,
                                                               c.borderY, c.bitsPerPixel, false);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(doc.elements.size(), before);
        const imaging::Bitmap& bitmap = copy->m_imageData->bitmap;
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_EQ(bitmap.bitsPerPixel, c.storedBits);
        // The case with resolution 0 has no asked-for value to compare with.
        if (c.resolutionX > 0) {
            EXPECT_EQ(bitmap.xResolution, c.resolutionX);
        }
        EXPECT_EQ(copy->m_imageData->imagePixelSize, (ISize{c.width, c.height}));
        EXPECT_EQ(copy->m_imageData->sourceText, "Rip");
        EXPECT_EQ(copy->GetBoundRect(false), c.placement);
    }
    // The picture shows the line: dark pixels along its middle row, page colour elsewhere.
    std::unique_ptr<EBitmap> shown = view.SelectionToBitmap(true, 150, 150, 75, 75, 24, false);
    // With true the picture goes into the document and null comes back, so here null does not mean
    // failure; the count of pictures on the next line tells.
    EXPECT_EQ(shown, nullptr);
    ASSERT_EQ(Pictures().size(), 1u);
    const imaging::Bitmap& bitmap = Pictures()[0]->m_imageData->bitmap;
    // The centre of the 450 x 150 picture. The lowest colour component only has to be dark, not
    // exactly 0.
    EXPECT_LT(bitmap.GetPixelColor(225, 75) & 0xFF, 64u);
    EXPECT_EQ(bitmap.GetPixelColor(225, 10), doc.pageColour);
    // On the line's row but inside the left border: the line itself runs from pixel 75 to 375.
    EXPECT_EQ(bitmap.GetPixelColor(30, 75), doc.pageColour);
}

TEST_F(BitmapMenu, NothingIsMadeWithoutASelection)
{
    AddLine(20000, false);
    EXPECT_EQ(view.SelectionToBitmap(false, 150, 150, 0, 0, 24, false), nullptr);
    EXPECT_FALSE(view.SelectionToMonochromeBitmap());
    // The list also counts deleted elements, so a picture added and then deleted would show up
    // here.
    EXPECT_EQ(doc.elements.size(), 1u);
}

TEST_F(BitmapMenu, MonochromePictureReplacesTheTopSelectedElementOnlyWhenItWasMade)
{
    // List order is stacking order: the element added last is the top one.
    EPath* below = AddLine(20000, true);
    EPath* top = AddLine(10000, true);
    ASSERT_TRUE(view.SelectionToMonochromeBitmap());
    EXPECT_EQ(top->m_deleted, 1);
    EXPECT_EQ(below->m_deleted, 0);
    ASSERT_EQ(Pictures().size(), 1u);
    const imaging::Bitmap& bitmap = Pictures()[0]->m_imageData->bitmap;
    EXPECT_EQ(bitmap.bitsPerPixel, 1);
    // The picture covers the whole selection, although it replaces only the top element: two
    // inches at 300 plus two borders of 30 make 660. The top line alone, one inch long, would give
    // 360.
    EXPECT_EQ(bitmap.width, 660);
    EXPECT_EQ(bitmap.xResolution, 300);

    // A selection far too large for a picture at 300 pixels per inch: the drawing stays.
    doc.elements.clear();
    AddLine(20000, true);
    // 3000000 units are 300 inches, or 90000 pixels a side at 300 per inch; even at one bit a
    // pixel that is about a gigabyte.
    auto huge = std::make_unique<EPath>(0, 0, 3000000, 3000000, 1);
    EPath* hugeTop = Add(std::move(huge));
    hugeTop->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(view.SelectionToMonochromeBitmap());
    // The source may be deleted only after its picture exists; the other order would lose the
    // drawing here.
    EXPECT_EQ(hugeTop->m_deleted, 0);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(BitmapMenu, ReductionMakesCopiesByTheFactorAskedFor)
{
    struct Case {
        std::string typed;
        bool accept;
        // At factor 2 the limit is 4, so the 3-pixel picture gets no copy and the other gives 100
        // / 2 = 50. At 1 the limit is 2 and both are copied at their own width. 0.5 gives the same
        // widths as 1.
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
        // Stops the test before the indexing below could run past the end.
        ASSERT_EQ(pictures.size(), 2 + c.copyWidths.size());
        // The sources stay where they were, and the copies follow them in the same order.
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
    // This picture keeps the resolution it was created with, so the value is read instead of
    // assumed.
    const int32_t dpi = imaging::GetXResolution(first->m_imageData->bitmap);
    EXPECT_EQ(shown[1], (IRect{0, 0, 3000 * dpi / 10000, 2000 * dpi / 10000}));

    // Without a selected picture nothing opens.
    for (auto& element : doc.elements)
        element->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    // The runner appends to this vector, so rectangles left from the first run would fail the
    // check below.
    shown.clear();
    view.Handle(33243);
    EXPECT_TRUE(shown.empty());
}

TEST_F(BitmapMenu, ConvertToImageAddsThePictureWithTheExportSettingsInOneUndoLevel)
{
    int opened = 0;
    bool accept = true;
    // Both opened and accept are captured by reference: the test counts the openings and changes
    // the answer between runs without installing a new runner. The settings are filled in for a
    // cancelled run too.
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CExportImage>([&](CExportImage& d) {
        ++opened;
        d.OnInitDialog();
        d.ClickButton(CExportImage::IDC_BITS_8);
        d.resolutionX = 150;
        d.resolutionY = 100;
        d.borderX = 75;
        d.borderY = 5;
        return accept ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
    }));
    // Nothing selected: the settings are not even asked.
    EPath* line = AddLine(20000, false);
    view.Handle(33118);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(doc.elements.size(), 1u);

    line->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    // Adding the line may have marked the document as modified; cleared here, the flag tells only
    // what the command does.
    doc.SetModifiedFlag(false);
    const int32_t level = doc.docUndoLevel;
    accept = false;
    view.Handle(33118);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(doc.IsModified());

    // A line of two inches at 150 pixels per inch with borders of 75 pixels: 450 pixels wide.
    accept = true;
    view.Handle(33118);
    ASSERT_EQ(Pictures().size(), 1u);
    const imaging::Bitmap& bitmap = Pictures()[0]->m_imageData->bitmap;
    EXPECT_EQ(bitmap.width, 450);
    // The line's 4 units come to 0 pixels at 100 per inch, which leaves the two borders of 5.
    EXPECT_EQ(bitmap.height, 10);
    EXPECT_EQ(bitmap.bitsPerPixel, 8);
    // Unlike the monochrome command, this one keeps its source, and keeps it selected.
    EXPECT_EQ(line->m_deleted, 0);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(BitmapMenu, StandardInterpolationEnlargesThePicturesInPlaceInOneUndoLevel)
{
    struct Case {
        std::string typed;
        bool accept;
        // Factors of 1 and below change nothing and record no undo level, just like a cancelled
        // dialog.
        int32_t width, height; // the pictures' size afterwards (10 x 6 before)
    };
    const Case cases[] = {
        {"2", true, 20, 12},
        {"2.5", true, 25, 15},
        {"1", true, 10, 6},
        {"0.5", true, 10, 6},
        {"3", false, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.accept ? " OK" : " Annuler"));
        doc.elements.clear();
        EBitmap* picture = AddPaintedPicture(10, 6);
        EBitmap* unselected = AddPaintedPicture(10, 6);
        unselected->Select(false);
        // Away from the origin, growth from the left and lower edges can be told from scaling
        // about (0, 0). The bounds start as 1000 x 600 units, so 2.5 moves the right edge from
        // 21000 to 22500 and leaves the left one at 20000.
        picture->Move(0, 0, 20000, 30000);
        picture->Recalc(1);
        const IRect bounds = picture->GetBoundRect(false);
        // A copy, not a reference, because the command works on this same bitmap.
        const imaging::Bitmap before = picture->m_imageData->bitmap;
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        AnswerNumber(c.typed, c.accept);
        view.Handle(33125);

        const bool changed = c.width != 10;
        ASSERT_EQ(Pictures().size(), 2u);
        EXPECT_EQ(Pictures()[0], picture);
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_EQ(picture->m_imageData->imagePixelSize, (ISize{c.width, c.height}));
        // Taken from the expected width, so it is 1 in the unchanged cases and the same formula
        // then gives the old bounds.
        const double factor = c.width / 10.0;
        // The picture grows from its left and lower edges.
        EXPECT_EQ(picture->GetBoundRect(false),
                  (IRect{bounds.left, bounds.top,
                         bounds.left + static_cast<int32_t>((bounds.right - bounds.left) * factor),
                         bounds.top + static_cast<int32_t>((bounds.bottom - bounds.top) * factor)}));
        EXPECT_EQ(unselected->m_imageData->bitmap.width, 10);
        EXPECT_EQ(doc.IsModified(), changed);
        EXPECT_EQ(doc.docUndoLevel, level + (changed ? 1 : 0));
        // No level was recorded, so there is nothing of this command to undo.
        if (!changed)
            continue;
        doc.Undo(&view, nullptr);
        ASSERT_EQ(Pictures().size(), 2u);
        // The picture is looked up again after the undo instead of through the earlier pointer.
        EXPECT_EQ(Pictures()[0]->m_imageData->bitmap.data, before.data);
        EXPECT_EQ(Pictures()[0]->GetBoundRect(false), bounds);
    }
}

TEST_F(BitmapMenu, AverageInterpolationAddsEnlargedCopiesAndRefusesGroupsOnce)
{
    struct Case {
        std::string typed;
        bool accept;
        // At 3 the 4 x 1 picture becomes 12 x 3 and is made; at 1.5 it would be only 1.5 pixels
        // high, so just the 10 x 6 one gets a copy, 15 wide. At 1 or below none is made.
        std::vector<int32_t> copyWidths; // a copy smaller than 2 pixels a side is not made
    };
    const Case cases[] = {
        {"3", true, {30, 12}},
        {"1.5", true, {15}},
        {"1", true, {}},
        {"0.5", true, {}},
        {"3", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.accept ? " OK" : " Annuler"));
        doc.elements.clear();
        EBitmap* wide = AddPaintedPicture(10, 6);
        EBitmap* thin = AddPaintedPicture(4, 1);
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        AnswerNumber(c.typed, c.accept);
        view.Handle(33218);
        const std::vector<EBitmap*> pictures = Pictures();
        ASSERT_EQ(pictures.size(), 2 + c.copyWidths.size());
        EXPECT_EQ(pictures[0], wide);
        EXPECT_EQ(pictures[1], thin);
        EXPECT_EQ(wide->m_imageData->bitmap.width, 10);
        for (std::size_t i = 0; i < c.copyWidths.size(); ++i)
            EXPECT_EQ(pictures[2 + i]->m_imageData->bitmap.width, c.copyWidths[i]);
        const bool made = !c.copyWidths.empty();
        EXPECT_EQ(doc.IsModified(), made);
        EXPECT_EQ(doc.docUndoLevel, level + (made ? 1 : 0));
        if (made) {
            doc.Undo(&view, nullptr);
            EXPECT_EQ(Pictures().size(), 2u);
        }
    }

    // Two pictures and a group: both pictures get their copy in one undo level, the group one
    // message.
    doc.elements.clear();
    AddPaintedPicture(10, 6);
    AddPaintedPicture(8, 8);
    AddSelectedGroup();
    SelectAllPictures();
    // Read after the grouping, so that a level recorded by GroupSelection is not counted as the
    // command's.
    const int32_t level = doc.docUndoLevel;
    plat::ui::ScriptedResponder responder;
    AnswerNumber("2", true);
    view.Handle(33218);
    ASSERT_EQ(responder.Texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves the rest open.
    EXPECT_EQ(responder.Texts()[0].rfind("Cette opération est invalide sur un groupe", 0), 0u);
    ASSERT_EQ(Pictures().size(), 4u);
    EXPECT_EQ(Pictures()[2]->m_imageData->bitmap.width, 20);
    EXPECT_EQ(Pictures()[3]->m_imageData->bitmap.width, 16);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pictures().size(), 2u);
}

TEST_F(BitmapMenu, HistogramCalibrationChangesTheContrastByTheLimitedPercentage)
{
    struct Case {
        std::string typed;
        bool accept;
        // The kit counts in tenths of a percent: -20 becomes -200. The percentage is held between
        // -100 and 100, so 150 gives 1000 and -150 gives -1000.
        int32_t kitChange; // nothing changes without a value
    };
    const Case cases[] = {
        {"150", true, 1000},
        {"100", true, 1000},
        {"-20", true, -200},
        {"-150", true, -1000},
        {"50", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.accept ? " OK" : " Annuler"));
        doc.elements.clear();
        EBitmap* picture = AddPaintedPicture(12, 9);
        const imaging::Bitmap before = picture->m_imageData->bitmap;
        imaging::Bitmap expected = before;
        if (c.accept) {
            // The expected pixels come from the same kit function, so what is tested is the value
            // the command passes on and the picture it changes, not the contrast formula.
            ASSERT_EQ(imaging::HistogramContrast(expected, c.kitChange), imaging::status::Success);
        }
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        AnswerNumber(c.typed, c.accept);
        view.Handle(33217);
        EXPECT_EQ(picture->m_imageData->bitmap.data, expected.data);
        EXPECT_EQ(doc.IsModified(), c.accept);
        EXPECT_EQ(doc.docUndoLevel, level + (c.accept ? 1 : 0));
        if (c.kitChange == -1000) {
            // Flattened to the mean: every pixel alike.
            const uint32_t mean = picture->m_imageData->bitmap.GetPixelColor(0, 0);
            EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(11, 8), mean);
        }
        if (!c.accept)
            continue;
        // Matching the expected pixels would also hold if the contrast call had changed nothing;
        // this rules that out.
        EXPECT_NE(picture->m_imageData->bitmap.data, before.data);
        doc.Undo(&view, nullptr);
        ASSERT_EQ(Pictures().size(), 1u);
        EXPECT_EQ(Pictures()[0]->m_imageData->bitmap.data, before.data);
    }

    // Two pictures and a group: both pictures change in one undo level, the group brings one
    // message.
    doc.elements.clear();
    AddPaintedPicture(12, 9);
    AddPaintedPicture(6, 6);
    AddSelectedGroup();
    SelectAllPictures();
    std::vector<imaging::Bitmap> before;
    for (EBitmap* picture : Pictures())
        before.push_back(picture->m_imageData->bitmap);
    const int32_t level = doc.docUndoLevel;
    plat::ui::ScriptedResponder responder;
    AnswerNumber("40", true);
    view.Handle(33217);
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    // 40 is within the limit, so both pictures must differ from their saved pixels, and the single
    // undo below must restore both.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(Pictures()[i]->m_imageData->bitmap.data, before[i].data);
    doc.Undo(&view, nullptr);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Pictures()[i]->m_imageData->bitmap.data, before[i].data);
}

} // namespace
