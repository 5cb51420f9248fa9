// The colour calibration tool: the picture the curve editor is opened on (reduced for large
// pictures, its region mapped onto it), the tables applied to the whole picture in one undo
// level after "Accepter", nothing after "Annuler", and the sample picture for a click beside
// every picture.

#include "PictureToolFixtures.h"

#include "dialogs/Clut.h"
#include "elements/EPicture.h"
#include "platform/ui/StringTable.h"
#include "tools/CurrentTool.h"
#include "tools/SToolLut.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using picture_test::PictureToolTest;
using plat::gdi::Color;
using plat::gdi::MakeColor;
namespace imaging = plat::imaging;

class ColourCalibrationTool : public PictureToolTest {
protected:
    void SetUp() override
    {
        PictureToolTest::SetUp();
        Choose();
    }
    void Choose() { SetCurrentTool(&view, nullptr, SToolLut::Id, true); }

    // Runs the editor in place of the user: what it shows is noted, then the cyan ink is
    // turned full and the editor closed with "Accepter" or "Annuler".
    void AnswerCalibration(bool accept)
    {
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<Clut>([this, accept](Clut& editor) {
            editor.OnInitDialog();
            ++runs;
            shownWidth = editor.Picture().width;
            shownHeight = editor.Picture().height;
            shownOutlines = editor.Outlines();
            editor.Tables().TableOf(ClutTables::Cyan).fill(255);
            if (!accept) {
                editor.OnCancel();
                return plat::ui::Dialog::IDCANCEL;
            }
            editor.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }

    static Color Gradient(int32_t x, int32_t y)
    {
        return MakeColor(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), 120);
    }

    int runs = 0;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    std::vector<Clut::Outline> shownOutlines;
};

TEST_F(ColourCalibrationTool, LargePicturesAreEditedOnAReducedCopy)
{
    const struct {
        int32_t width, height, shownWidth, shownHeight;
    } cases[] = {
        {1000, 400, 500, 200},
        {1001, 1001, 500, 500}, // scale 2.002
        {500, 500, 500, 500},   // at the limit: the picture itself
        {40, 30, 40, 30},
    };
    AnswerCalibration(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(c.width, c.height, 24, Gradient, 5, 0, 0);
        ClickAt(ClientOfPixel(*picture, c.width / 2, c.height / 2));
        EXPECT_EQ(shownWidth, c.shownWidth);
        EXPECT_EQ(shownHeight, c.shownHeight);
        // The picture itself is never replaced by the reduced copy.
        EXPECT_EQ(picture->m_imageData->bitmap.width, c.width);
    }
    EXPECT_EQ(runs, 4);
}

TEST_F(ColourCalibrationTool, RegionCornersLandOnTheCornersOfTheEditedPicture)
{
    EBitmap* picture = AddPicture(1000, 400, 24, Gradient, 5, 0, 0); // 5000 x 2000 units
    auto group = std::make_unique<EPicture>();
    // An open path from the lower left corner to the upper right one, under the diagonal.
    EPath diagonal;
    diagonal.m_points = {{0, 0}, {5000, 0}, {5000, 2000}};
    diagonal.m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
    diagonal.m_closed = 0;
    diagonal.Recalc(1);
    group->AddChildCopy(diagonal, nullptr);
    picture->m_regionGroup = group.release();
    picture->m_regionFlag = 1;

    AnswerCalibration(false);
    ClickAt(ClientOfPixel(*picture, 700, 300));
    ASSERT_EQ(shownOutlines.size(), 1u);
    const Clut::Outline& outline = shownOutlines[0];
    // y counts up from the bottom row of the 500 x 200 copy.
    ASSERT_GE(outline.size(), 3u);
    EXPECT_EQ(outline[0], (plat::PointD{0, 0}));
    EXPECT_EQ(outline[1], (plat::PointD{500, 0}));
    EXPECT_EQ(outline[2], (plat::PointD{500, 200}));
    // The editor worked on copies: the picture keeps its region.
    EXPECT_EQ(picture->m_regionGroup->GetChildCount(), 1);
}

TEST_F(ColourCalibrationTool, AcceptChangesTheWholePictureInOneUndoLevel)
{
    EBitmap* picture = AddPicture(600, 20, 24, Gradient, 10, 0, 0);
    const std::vector<Color> before = Pixels(*picture);
    const int32_t levels = doc.docUndoLevel;

    AnswerCalibration(true);
    ClickAt(ClientOfPixel(*picture, 300, 10));
    ASSERT_EQ(runs, 1);
    // The tables reach every pixel, also those beyond the 500-pixel preview.
    EXPECT_NE(Pixels(*picture), before);
    EXPECT_NE(PixelAt(*picture, 599, 19), before.back());
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(2418));
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pixels(*picture), before);
}

TEST_F(ColourCalibrationTool, CancelLeavesPictureUndoAndRowOrderAsTheyWere)
{
    EBitmap* picture = AddPicture(30, 20, 24, Gradient);
    doc.SetModifiedFlag(false);
    // Rows stored from the bottom: the editor gets them from the top, the picture keeps its order.
    imaging::FlipRowOrder(picture->m_imageData->bitmap);
    ASSERT_EQ(picture->m_imageData->bitmap.viewPerspective, imaging::perspective::BottomLeft);
    const std::vector<Color> before = Pixels(*picture);
    const int32_t levels = doc.docUndoLevel;

    AnswerCalibration(false);
    ClickAt(ClientOfPixel(*picture, 10, 10));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Pixels(*picture), before);
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_FALSE(doc.IsModified());

    AnswerCalibration(true);
    ClickAt(ClientOfPixel(*picture, 10, 10));
    EXPECT_NE(Pixels(*picture), before);
    EXPECT_EQ(picture->m_imageData->bitmap.viewPerspective, imaging::perspective::BottomLeft);
}

TEST_F(ColourCalibrationTool, AClickBesideEveryPictureOpensTheSamplePictureAndChangesNothing)
{
    EBitmap* picture = AddPicture(30, 20, 24, Gradient);
    doc.SetModifiedFlag(false);
    const std::vector<Color> before = Pixels(*picture);
    AnswerCalibration(true);
    ClickAt(ClientOfPixel(*picture, 60, 10));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shownWidth, Clut::SampleWidth);
    EXPECT_EQ(shownHeight, Clut::SampleHeight);
    EXPECT_EQ(Pixels(*picture), before);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_FALSE(doc.IsModified());
    // Clicking on the picture opens the editor on it again.
    ClickAt(ClientOfPixel(*picture, 10, 10));
    EXPECT_EQ(shownWidth, 30);
}

TEST_F(ColourCalibrationTool, TheCommandChoosesTheToolAndIsAlwaysAvailable)
{
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    plat::ui::CommandUI ui;
    ui.id = 33124;
    ui.enabled = false;
    ASSERT_TRUE(view.Update(ui));
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(view.Handle(33124));
    EXPECT_EQ(CurrentToolId, SToolLut::Id);
    EXPECT_EQ(ToolList::FindTool(SToolLut::Id)->GetClassName(), "SToolLut");
}

} // namespace
