// The mask filter: the kit's combine and gradient fill it rests on, the mask dialog's controls
// and the mask it paints, and the command that combines the mask with every selected picture.

#include "dialogs/CDlgMaskEffect.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/imaging/Combine.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PathBuilders.h"
#include "support/PlainColours.h"
#include "support/ViewDocumentFixtures.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;
namespace combine = imaging::combine;
using plat::gdi::Color;
using plat::gdi::MakeColor;
using plat::ui::Dialog;

// The command number the tests pass to view.Handle, which opens the mask dialog and applies the
// mask to the selected pictures.
constexpr int IdMaskEffect = 33224;

// The size check is EXPECT rather than ASSERT because ASSERT needs a function that returns void; a
// failed creation is reported and the test goes on.
imaging::Bitmap Plain(int32_t width, int32_t height, Color colour, int32_t bits = 24)
{
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, bits), imaging::status::Success);
    imaging::FillBitmap(bitmap, colour);
    return bitmap;
}

// The plain sum of the three channels, from 0 for black to 765 for white. It is enough to order
// the greys of a gradient, and different colours can share a sum.
int Brightness(Color c)
{
    return plat::gdi::RedOf(c) + plat::gdi::GreenOf(c) + plat::gdi::BlueOf(c);
}

// Whether every row, and every column, holds one colour.
std::pair<bool, bool> UniformRowsAndColumns(const imaging::Bitmap& b)
{
    // Each pixel is compared with the first of its row and the first of its column. A
    // left-to-right gradient gives {false, true}, one that runs from top to bottom {true, false},
    // an ellipse {false, false} and a single colour {true, true}.
    bool rows = true, columns = true;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            rows = rows && b.GetPixelColor(x, y) == b.GetPixelColor(0, y);
            columns = columns && b.GetPixelColor(x, y) == b.GetPixelColor(x, 0);
        }
    return {rows, columns};
}

// Answers file dialogs while it is in scope, with a fixed path or, when given nullopt, as a
// cancelled choice. The constructor installs it and the destructor puts the former responder back,
// so nested instances must end in reverse order, which block scope ensures.
class FileAnswer : public plat::ui::FileDialogResponder {
public:
    explicit FileAnswer(std::optional<std::string> path) : path_(std::move(path))
    {
        // The responder in place until now comes back as the return value and is kept for the
        // destructor.
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~FileAnswer() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        ++asked;
        // Holds the value from the latest request, so a test can check that several files could be
        // chosen at once.
        multiple = request.multiple;
        return path_;
    }
    int asked = 0;
    bool multiple = false;

private:
    std::optional<std::string> path_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

// Builds the path without creating the file; the test that writes there also removes it.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("calquerix-mask-" + name)).string();
}

// ---- The kit -------------------------------------------------------------------------------

TEST(MaskKit, CombineClipsToBothPicturesAndRefusesUnknownCodes)
{
    // The arguments are the destination with its x, y, width and height, then the source with its
    // own starting x and y, then the operation code.
    imaging::Bitmap destination = Plain(4, 4, MakeColor(10, 20, 30));
    const imaging::Bitmap source = Plain(2, 2, MakeColor(5, 5, 5));
    // The rectangle reaches past both pictures: only the 2 x 2 overlap changes.
    ASSERT_EQ(imaging::Combine(destination, 3, 3, 10, 10, source, 0, 0, combine::Add),
              imaging::status::Success);
    // The rectangle starts at (3, 3), the last pixel of the 4 x 4 destination, so that pixel takes
    // source (0, 0): 10 + 5, 20 + 5, 30 + 5. Its neighbour (2, 2) keeps its colour.
    EXPECT_EQ(destination.GetPixelColor(3, 3), MakeColor(15, 25, 35));
    EXPECT_EQ(destination.GetPixelColor(2, 2), MakeColor(10, 20, 30));
    // A start left of the destination must skip source columns, not shift them. Source column 0
    // would land on column -1 and is dropped, column 1 lands on column 0, and the width of 2 ends
    // before column 1.
    ASSERT_EQ(imaging::Combine(destination, -1, 0, 2, 1, source, 0, 0, combine::Add),
              imaging::status::Success);
    EXPECT_EQ(destination.GetPixelColor(0, 0), MakeColor(15, 25, 35)); // source column 1
    EXPECT_EQ(destination.GetPixelColor(1, 0), MakeColor(10, 20, 30));

    // 1280 lies in the gap between Subtract (1024) and the code for multiplying (1536), 3000 is
    // above the highest operation (2816), and -1 is what OperationCode returns for an unknown
    // name.
    for (int32_t code : {1280, 3000, -1})
        EXPECT_EQ(imaging::Combine(destination, 0, 0, 4, 4, source, 0, 0, code),
                  imaging::status::InvalidParameter)
            << code;
    // A bitmap that was never created is refused with its own status, even though the code and the
    // source are valid.
    imaging::Bitmap none;
    EXPECT_EQ(imaging::Combine(none, 0, 0, 1, 1, source, 0, 0, combine::Add), imaging::status::NotAllocated);
}

TEST(MaskKit, GradientStepsAndShapes)
{
    // Left to right: exactly `steps` levels, never lighter further right.
    for (int32_t steps : {1, 2, 7, 255}) {
        // 300 columns leave at least one for each of up to 255 levels, so counting the distinct
        // colours of a row gives the step count exactly.
        imaging::Bitmap b = Plain(300, 2, MakeColor(1, 2, 3));
        ASSERT_EQ(
            imaging::GradientFill(b, {0, 0, 300, 2}, White, Black, steps, imaging::gradient::LeftToRight),
            imaging::status::Success);
        std::set<Color> levels;
        for (int x = 0; x < 300; ++x) {
            levels.insert(b.GetPixelColor(x, 0));
            if (x > 0) {
                EXPECT_LE(Brightness(b.GetPixelColor(x, 0)), Brightness(b.GetPixelColor(x - 1, 0)));
            }
        }
        EXPECT_EQ(levels.size(), static_cast<std::size_t>(steps)) << steps;
        EXPECT_EQ(b.GetPixelColor(0, 0), White);
        // A single step has no second level to reach, so the whole width keeps the first colour.
        // Reading row 1 here, after row 0 above, also shows that the fill covers both rows.
        EXPECT_EQ(b.GetPixelColor(299, 1), steps == 1 ? White : Black);
    }
    // The ellipse paints nothing outside itself, and its centre takes the second colour.
    imaging::Bitmap e = Plain(41, 21, MakeColor(1, 2, 3));
    ASSERT_EQ(imaging::GradientFill(e, {0, 0, 41, 21}, White, Black, 2, imaging::gradient::EllipseToCentre),
              imaging::status::Success);
    EXPECT_EQ(e.GetPixelColor(0, 0), MakeColor(1, 2, 3));
    EXPECT_EQ(e.GetPixelColor(20, 10), Black);
    // On the middle row but almost at the left tip, so still in the outer of the two bands.
    EXPECT_EQ(e.GetPixelColor(1, 10), White);
    // Edges to the middle row: light at the top and bottom, dark in the middle, rows uniform.
    imaging::Bitmap m = Plain(5, 21, 0);
    ASSERT_EQ(imaging::GradientFill(m, {0, 0, 5, 21}, White, Black, 2, imaging::gradient::EdgesToMiddleRow),
              imaging::status::Success);
    EXPECT_EQ(m.GetPixelColor(2, 0), White);
    EXPECT_EQ(m.GetPixelColor(2, 20), White);
    EXPECT_EQ(m.GetPixelColor(2, 10), Black);

    // Refused in turn: zero steps, a shape code that does not exist, and a rectangle whose left
    // and right are both 2 and so has no width.
    imaging::Bitmap b = Plain(4, 4, 0);
    EXPECT_EQ(imaging::GradientFill(b, {0, 0, 4, 4}, White, Black, 0, imaging::gradient::LeftToRight),
              imaging::status::InvalidParameter);
    EXPECT_EQ(imaging::GradientFill(b, {0, 0, 4, 4}, White, Black, 8, 4001),
              imaging::status::InvalidParameter);
    EXPECT_EQ(imaging::GradientFill(b, {2, 0, 2, 4}, White, Black, 8, imaging::gradient::LeftToRight),
              imaging::status::InvalidParameter);
}

// ---- The dialog ----------------------------------------------------------------------------

TEST(MaskDialog, GradientRectangleGrowsFromTheWidth)
{
    struct Case {
        int32_t w, h;
        plat::Rect expected;
    };
    const Case cases[] = {
        {100, 50, {-22, -26, 122, 76}}, // wide: grows vertically by amounts from the width
        {50, 100, {-11, -13, 61, 113}},
        {10, 200, {-2, -2, 12, 202}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgMaskEffect::MaskRect(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(MaskDialog, OpensFoldedOnAjouterWithTheListSortedAndEachItemKeepingItsCode)
{
    plat::ui::ScriptedResponder messages;
    CDlgMaskEffect dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_FALSE(dialog.Unfolded());
    EXPECT_EQ(dialog.GetDlgItemText(CDlgMaskEffect::IDC_STEP), "255");
    auto* list = dialog.Item<QComboBox>(CDlgMaskEffect::IDC_OPERATION);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText().toStdString(), "Ajouter");
    std::vector<std::string> shown;
    for (int i = 0; i < list->count(); ++i)
        shown.push_back(list->itemText(i).toStdString());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Ajouter", "Divise", "ET logique", "Maximum", "Minimum", "Moyenne",
                                        "Multiplie", "OU exclusif", "OU logique", "Soustraire"}));
    // In the order of the sorted labels above, not in numeric order. An item must therefore carry
    // its own code: deriving it from its position would break as soon as the list is sorted.
    const std::vector<int32_t> codes = {768, 1792, 0, 2816, 2560, 2304, 1536, 512, 256, 1024};
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        dialog.OnOperationChanged();
        EXPECT_EQ(dialog.operation, codes[i]) << shown[i];
    }
    // Names are matched without regard to case but must otherwise be the label itself: the list
    // says "Divise", so "Diviser" finds nothing and gives -1.
    EXPECT_EQ(CDlgMaskEffect::OperationCode("ou EXCLUSIF"), 512);
    EXPECT_EQ(CDlgMaskEffect::OperationCode("Diviser"), -1);

    dialog.CheckDlgButton(CDlgMaskEffect::IDC_OPTIONS, true);
    dialog.OnOptionsClicked();
    EXPECT_TRUE(dialog.Unfolded());
    dialog.CheckDlgButton(CDlgMaskEffect::IDC_OPTIONS, false);
    dialog.OnOptionsClicked();
    EXPECT_FALSE(dialog.Unfolded());
}

// The gradient fill accepts a single step, but the dialog holds the count between 2 and 255,
// whether it is typed or changed with the spin buttons.
TEST(MaskDialog, StepCountStaysWithinTwoTo255)
{
    CDlgMaskEffect dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    struct Typed {
        const char* text;
        int32_t value;
        const char* shown;
    };
    // An out-of-range number is corrected in the field as well as in steps. An empty field counts
    // as 2 but stays empty, so the user can clear it and type a new number. The last text is too
    // large for a 64-bit integer and must still end at 255 rather than wrap round.
    const Typed typed[] = {{"1", 2, "2"}, {"300", 255, "255"}, {"100", 100, "100"},
                           {"0", 2, "2"}, {"", 2, ""},         {"99999999999999999999", 255, "255"}};
    for (const Typed& t : typed) {
        // Setting the text is enough to update steps; no handler is called by hand.
        dialog.SetDlgItemText(CDlgMaskEffect::IDC_STEP, t.text);
        EXPECT_EQ(dialog.steps, t.value) << t.text;
        EXPECT_EQ(dialog.GetDlgItemText(CDlgMaskEffect::IDC_STEP), t.shown) << t.text;
    }
    struct Spin {
        int position, delta;
        int32_t value;
    };
    // The new value is position plus delta, then clamped: 250 + 20 = 270 becomes 255, and 2 - 20 =
    // -18 becomes 2.
    for (const Spin s : {Spin{100, 20, 120}, Spin{250, 20, 255}, Spin{3, -1, 2}, Spin{2, -20, 2}}) {
        dialog.OnStepSpin(s.position, s.delta);
        EXPECT_EQ(dialog.steps, s.value) << s.position << " + " << s.delta;
    }
}

TEST(MaskDialog, CombineCodeCarriesBothInversions)
{
    struct Case {
        int invertMask, invertOriginal;
        int32_t code;
        Color outside; // the fill, left where the gradient does not reach
    };
    // Inverting the mask adds 1 to the operation code and inverting the original adds 16, so
    // Subtract with both is 1024 + 1 + 16 = 1041. The mask inversion also turns the fill around
    // the gradient from white to black; inverting the original leaves the mask's pixels alone.
    const Case cases[] = {{0, 0, 1024, White}, {1, 0, 1025, Black}, {0, 1, 1040, White}, {1, 1, 1041, Black}};
    for (const Case& c : cases) {
        CDlgMaskEffect dialog;
        dialog.operation = combine::Subtract;
        dialog.invertMask = c.invertMask;
        dialog.invertOriginal = c.invertOriginal;
        // A narrow, tall picture is needed for a corner outside the ellipse. For 10 x 200 the
        // ellipse has its centre at (5, 100) and half-axes 7 and 102, so (0, 0) gives 0.51 + 0.96,
        // more than 1. For 100 x 50 the same sum is about 0.72 and the corner would be covered.
        // The odd start colour shows that the fill really happened.
        imaging::Bitmap mask = Plain(10, 200, 0x123456);
        ASSERT_TRUE(dialog.BuildMask(mask));
        EXPECT_EQ(dialog.combineCode, c.code);
        EXPECT_EQ(mask.GetPixelColor(0, 0), c.outside); // a corner outside the ellipse
    }
}

// Compares the direction of the gradient in the cell and in the mask rather than their pixels, so
// the two may differ in shade but not in shape.
TEST(MaskDialog, EachCellShowsTheShapeItsMaskIsBuiltWith)
{
    // The middle cell once showed another gradient than the mask it stands for.
    CDlgMaskEffect dialog;
    dialog.steps = 16;
    for (int type = 0; type < 3; ++type) {
        dialog.maskType = type;
        const imaging::Bitmap cell = dialog.CellPicture(type, 40, 40);
        imaging::Bitmap mask = Plain(40, 40, 0);
        ASSERT_TRUE(dialog.BuildMask(mask));
        EXPECT_EQ(UniformRowsAndColumns(cell), UniformRowsAndColumns(mask)) << type;
    }
}

TEST(MaskDialog, CustomMaskComesFromAFileAndIsFittedToThePicture)
{
    plat::ui::ScriptedResponder messages;
    const std::string path = TempPath("two.bmp");
    // White on the left half and pure blue on the right. White reads the same in grey and in
    // colour, so the blue half is what tells the two modes apart.
    imaging::Bitmap two = Plain(20, 4, White);
    for (int y = 0; y < 4; ++y)
        for (int x = 10; x < 20; ++x)
            two.SetPixelColor(x, y, MakeColor(0, 0, 255));
    ASSERT_EQ(imaging::SaveFile(path, two, imaging::format::Bmp, 24, 0), imaging::status::Success);
    const std::string damaged = TempPath("damaged.bmp");
    // Starts with the two letters that open a BMP file, so it is the missing header after them
    // that makes it unreadable.
    std::ofstream(damaged, std::ios::binary) << "BM not a picture";

    CDlgMaskEffect dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    const plat::Rect cell = dialog.Cell(CDlgMaskEffect::CustomMask);
    const plat::Point inside{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    {
        FileAnswer answer(path);
        dialog.OnLButtonDown(inside);
        EXPECT_EQ(answer.asked, 1);
        EXPECT_TRUE(answer.multiple);
    }
    // Choosing a file by pressing the custom cell also selects the custom mask type.
    EXPECT_EQ(dialog.maskType, CDlgMaskEffect::CustomMask);
    ASSERT_TRUE(dialog.HasCustomMask());

    // Grey without "Masque personnel avec couleur", in colour with it; resized to the picture.
    for (int colour : {0, 1}) {
        dialog.customColour = colour;
        // BuildMask takes its size from the bitmap passed in: the 20 x 4 file must come out as 10
        // x 4.
        imaging::Bitmap mask = Plain(10, 4, 0);
        ASSERT_TRUE(dialog.BuildMask(mask));
        EXPECT_EQ(mask.width, 10);
        EXPECT_EQ(mask.height, 4);
        EXPECT_EQ(mask.bitsPerPixel, 24);
        EXPECT_EQ(mask.GetPixelColor(0, 0), White);
        const Color right = mask.GetPixelColor(9, 3);
        // Grey means red equals blue, and the blue half kept in colour has them different, so the
        // comparison must be true exactly when customColour is 0.
        EXPECT_EQ(plat::gdi::RedOf(right) == plat::gdi::BlueOf(right), colour == 0) << colour;
    }

    // A file that cannot be read, then a cancelled choice: the type stays, with no picture.
    {
        FileAnswer answer(damaged);
        dialog.OnLButtonDown(inside);
    }
    EXPECT_EQ(dialog.maskType, CDlgMaskEffect::CustomMask);
    // The picture loaded earlier is dropped, not kept, when a new file fails to load, and from
    // then on no mask can be built while the custom type is chosen.
    EXPECT_FALSE(dialog.HasCustomMask());
    EXPECT_FALSE(dialog.CanBuildMask());
    {
        FileAnswer answer(std::nullopt);
        dialog.OnLButtonDown(inside);
    }
    EXPECT_EQ(dialog.maskType, CDlgMaskEffect::CustomMask);
    // A recognisable colour, to prove that a refused BuildMask leaves the caller's bitmap
    // untouched.
    imaging::Bitmap mask = Plain(3, 3, 0x123456);
    EXPECT_FALSE(dialog.BuildMask(mask));
    EXPECT_EQ(mask.GetPixelColor(1, 1), Color{0x123456});

    // A press on a gradient cell chooses it without asking for a file.
    {
        // The responder holds a readable file, so a count of 0 means that no question was put, not
        // that it was cancelled.
        FileAnswer answer(path);
        const plat::Rect first = dialog.Cell(0);
        dialog.OnLButtonDown({first.left + 1, first.top + 1});
        EXPECT_EQ(answer.asked, 0);
    }
    EXPECT_EQ(dialog.maskType, 0);
    std::filesystem::remove(path);
    std::filesystem::remove(damaged);
}

// ---- The command ---------------------------------------------------------------------------

class MaskFilterCommand : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        // The runner set by Answer captures this fixture, so it is removed before the fixture is
        // torn down; a later dialog would otherwise call into a destroyed object.
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // Left half one colour, right half another.
    EBitmap* AddTwoColourPicture(int32_t width, int32_t height, Color left, Color right, int32_t bits = 24)
    {
        // The pixels are written straight into the element's image, so the pixel size and the
        // placement rectangle, 10 units to a pixel, have to be set by hand. Add takes ownership
        // and the returned pointer is just a view of the element; after an Undo the tests fetch
        // the selected picture again instead of relying on an old pointer.
        auto picture = std::make_unique<EBitmap>();
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, bits), imaging::status::Success);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.SetPixelColor(x, y, x < width / 2 ? left : right);
        picture->m_imageData->imagePixelSize = {width, height};
        picture->SetPlacementRect({0, 0, width * 10, height * 10});
        EBitmap* raw = Add(std::move(picture));
        raw->Select(true);
        return raw;
    }

    // Prepares the answer to the next mask dialog; nothing runs until the command opens it. The
    // settings are captured by value because the runner outlives this call.
    void Answer(int type, int32_t operation, int invertMask, int invertOriginal, int32_t steps,
                bool accept = true)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgMaskEffect>([=, this](CDlgMaskEffect& d) {
            ++opened;
            // Comes first because opening sets the defaults, such as 255 steps, which would
            // otherwise overwrite the values set below.
            d.OnInitDialog();
            d.maskType = type;
            d.operation = operation;
            d.CheckDlgButton(CDlgMaskEffect::IDC_INVERT_MASK, invertMask != 0);
            d.CheckDlgButton(CDlgMaskEffect::IDC_INVERT_ORIGINAL, invertOriginal != 0);
            // Goes through the text field, so the count is limited to 2 to 255 as if it had been
            // typed.
            d.SetDlgItemText(CDlgMaskEffect::IDC_STEP, std::to_string(steps));
            if (!accept) {
                d.OnCancel();
                return Dialog::IDCANCEL;
            }
            d.OnOK();
            return d.GetResult();
        }));
    }

    int opened = 0;
    plat::ui::ScriptedResponder messages;
};

TEST_F(MaskFilterCommand, TwoColourPictureCombinesAsTheOperationSays)
{
    // A left-to-right mask of two steps over a picture 100 wide is white on the left half and
    // black on the right half: each side shows the operation on one known pair.
    const Color a = MakeColor(200, 100, 0);
    const Color b = MakeColor(40, 80, 120);
    struct Case {
        int32_t operation;
        int invertMask, invertOriginal;
        Color left, right;
    };
    // The picture is the first operand and the mask the second, with results held between 0 and
    // 255. On the left, Subtract gives 200 - 255, held at 0; Xor gives 200 ^ 255 = 55; Average
    // gives (200 + 255) / 2 = 227, rounded down. Dividing by the black half gives white. An
    // inverted original turns b into (215, 175, 135), and with the mask inverted too, Subtract
    // leaves a's inverse on the left, where the mask now reads 0.
    const Case cases[] = {
        {combine::Add, 0, 0, White, b},
        {combine::Subtract, 0, 0, Black, b},
        {combine::Multiply, 0, 0, a, Black},
        {combine::And, 0, 0, a, Black},
        {combine::Or, 0, 0, White, b},
        {combine::Xor, 0, 0, MakeColor(55, 155, 255), b},
        {combine::Average, 0, 0, MakeColor(227, 177, 127), MakeColor(20, 40, 60)},
        {combine::Minimum, 0, 0, a, Black},
        {combine::Maximum, 0, 0, White, b},
        {combine::Divide, 0, 0, a, White},
        {combine::Add, 1, 0, a, White},
        {combine::Add, 0, 1, White, MakeColor(215, 175, 135)},
        {combine::Subtract, 1, 1, MakeColor(55, 155, 255), Black},
    };
    AddTwoColourPicture(100, 50, a, b);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.operation << " " << c.invertMask << c.invertOriginal);
        // Fetched again for each case, because the Undo at the end of the previous one may have
        // put another object in its place.
        auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(picture, nullptr);
        // A full copy of the bitmap, taken before the command, for the comparison after Undo.
        const imaging::Bitmap before = picture->m_imageData->bitmap;
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        Answer(2, c.operation, c.invertMask, c.invertOriginal, 2);
        view.Handle(IdMaskEffect);
        const imaging::Bitmap& after = picture->m_imageData->bitmap;
        EXPECT_EQ(after.GetPixelColor(0, 0), c.left);
        // Columns 49 and 50 are the two sides of the step, so a boundary off by one column fails
        // here.
        EXPECT_EQ(after.GetPixelColor(49, 49), c.left);
        EXPECT_EQ(after.GetPixelColor(50, 0), c.right);
        EXPECT_EQ(after.GetPixelColor(99, 49), c.right);
        EXPECT_TRUE(doc.IsModified());
        // The whole command is a single undo step.
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        doc.Undo(&view, nullptr);
        auto* restored = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(restored, nullptr);
        // Undo must bring back the same bytes; the next case also depends on it, as its expected
        // colours start from a and b.
        EXPECT_EQ(restored->m_imageData->bitmap.data, before.data);
    }
}

// Two inversions cancel outside the ellipse: BuildMask fills that area with black when the mask is
// inverted, and the combine code then reads black as white. Add therefore gives white at the
// corner in both passes.
TEST_F(MaskFilterCommand, InvertedMaskStillWhitensWhatLiesOutsideTheEllipse)
{
    AddTwoColourPicture(10, 200, MakeColor(30, 60, 90), MakeColor(30, 60, 90));
    for (int invert : {0, 1}) {
        auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(picture, nullptr);
        Answer(0, combine::Add, invert, 0, 2);
        view.Handle(IdMaskEffect);
        EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(0, 0), White) << invert;
        // Inside the ellipse the picture shows where the mask reads black: in the middle, or
        // with the mask inverted in the outer band.
        const plat::Point shown = invert ? plat::Point{5, 20} : plat::Point{5, 100};
        EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(shown.x, shown.y), MakeColor(30, 60, 90))
            << invert;
        doc.Undo(&view, nullptr);
    }
}

TEST_F(MaskFilterCommand, OnlyPicturesTakePartAndLowDepthsBecome24Bits)
{
    // An 8-bit picture, and greys so that its colours suit that depth.
    EBitmap* grey = AddTwoColourPicture(20, 10, MakeColor(50, 50, 50), MakeColor(200, 200, 200), 8);
    EPath* path = Add(MakeRect(0, 0, 100, 100));
    // Selected together with the picture, to show that an element of another kind does not stop
    // the command.
    path->Select(true);
    Answer(2, combine::Minimum, 0, 0, 255);
    view.Handle(IdMaskEffect);
    EXPECT_EQ(grey->m_imageData->bitmap.bitsPerPixel, 24);
    EXPECT_TRUE(path->IsSelected()); // set aside for the command, then selected again
    EXPECT_TRUE(grey->IsSelected());
}

TEST_F(MaskFilterCommand, NothingChangesWithoutPicturesOnCancelOrWithoutACustomPicture)
{
    EPath* path = Add(MakeRect(0, 0, 100, 100));
    path->Select(true);
    Answer(0, combine::Add, 0, 0, 255);
    view.Handle(IdMaskEffect);
    // With no picture in the selection the message appears and the dialog is not opened, although
    // a runner stands ready to answer it.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Sélectionnez seulement des images."});
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(path->IsSelected());

    // The path stays selected beside the new picture, so the runs below get past the message and
    // reach the dialog.
    EBitmap* picture = AddTwoColourPicture(20, 10, MakeColor(1, 2, 3), MakeColor(4, 5, 6));
    const imaging::Bitmap before = picture->m_imageData->bitmap;
    doc.SetModifiedFlag(false);
    const int32_t level = doc.docUndoLevel;
    struct Run {
        int type;
        bool accept;
    };
    // The first run cancels. The second accepts the custom type without a picture having been
    // chosen, so there is no mask to build. Both must leave the pixels, the modified flag and the
    // undo level alone, so that no empty undo step is recorded.
    for (const Run run : {Run{0, false}, Run{CDlgMaskEffect::CustomMask, true}}) {
        Answer(run.type, combine::Add, 0, 0, 255, run.accept);
        view.Handle(IdMaskEffect);
        EXPECT_EQ(picture->m_imageData->bitmap.data, before.data) << run.type;
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

} // namespace
