// The picture effects of the Bitmap menu: the target picture, the settings dialog, one undo
// level and the modified mark for every effect, and nothing at all on cancel.

#include "dialogs/CDlgPictureEffect.h"
#include "document/DocumentFixtures.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace imaging = plat::imaging;
using plat::ui::Dialog;

// Settings that change a picture of detail, by field index; the others keep their start.
const std::map<int, std::map<int, std::string>> ActiveSettings = {
    {33425, {{1, "40"}, {2, "-40"}, {6, "12"}}},
    {33426, {{0, "8"}}},
    {33427, {}},
    {33428, {{0, "3"}, {1, "2"}}},
    {33429, {{0, "4"}, {1, "6"}}},
    {33430, {{0, "90"}}},
    {33431, {{0, "3"}, {1, "8"}}},
    {33432, {}},
    {33434, {{1, "100"}}},
    {33435, {{0, "80"}}},
    {33436, {{0, "3"}, {1, "5"}}},
    {33437, {{0, "60"}}},
    {33438, {{0, "-100"}}},
    {33439, {{0, "100"}}},
    {33440, {{0, "5"}, {1, "5"}}},
    {33441, {{0, "4"}, {1, "3"}}},
    {33442, {}},
    {33443, {{0, "6"}, {1, "4"}}},
    {33444, {}},
};

class PictureEffectCommands : public DocumentTest {
protected:
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        DocumentTest::TearDown();
    }

    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        auto picture = std::make_unique<EBitmap>();
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.SetPixelColor(x, y, plat::gdi::MakeColor(x * 10, y * 15, (x * 7 + y * 13) % 256));
        picture->m_imageData->imagePixelSize = {width, height};
        picture->SetPlacementRect({0, 0, width * 100, height * 100});
        EBitmap* raw = Add(std::move(picture));
        raw->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    // Answers the settings dialog with those texts typed; records the values it offered.
    void Answer(std::map<int, std::string> typed, bool accept = true)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPictureEffect>([=, this](CDlgPictureEffect& d) {
            d.OnInitDialog();
            offered.clear();
            for (int k = 0; k < static_cast<int>(d.Fields().size()); ++k)
                offered.push_back(std::stoi(d.GetDlgItemText(CDlgPictureEffect::FirstEditId + k)));
            for (const auto& [index, text] : typed)
                d.SetDlgItemText(CDlgPictureEffect::FirstEditId + index, text);
            if (!accept) {
                d.OnCancel();
                return Dialog::IDCANCEL;
            }
            d.OnOK();
            return d.GetResult() == Dialog::IDOK ? Dialog::IDOK : Dialog::IDCANCEL;
        }));
    }

    std::vector<int> offered;
};

TEST_F(PictureEffectCommands, EachEffectIsOneUndoLevelAndMarksTheDocument)
{
    // The relief effects and the border once changed pictures without any way back and without
    // the modified mark: every effect must be taken back by one undo.
    AddPicture(24, 16);
    for (const auto& [id, typed] : ActiveSettings) {
        SCOPED_TRACE(id);
        auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(picture, nullptr);
        const imaging::Bitmap before = picture->m_imageData->bitmap;
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        Answer(typed);
        view.Handle(id);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        auto* changed = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(changed, nullptr);
        EXPECT_NE(changed->m_imageData->bitmap.data, before.data);
        doc.Undo(&view, nullptr);
        auto* restored = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->m_imageData->bitmap.data, before.data);
        EXPECT_EQ(restored->m_imageData->bitmap.width, 24);
    }
}

TEST_F(PictureEffectCommands, StartingValuesFollowThePicture)
{
    // The border starts at a twentieth of the sides; the centred effects at the picture's middle.
    AddPicture(400, 200);
    Answer({}, false);
    view.Handle(33444);
    EXPECT_EQ(offered, (std::vector<int>{20, 10, 20, 10, 2}));
    view.Handle(33430);
    EXPECT_EQ(offered, (std::vector<int>{0, 200, 100}));
    view.Handle(33442);
    EXPECT_EQ(offered, (std::vector<int>{3}));
}

TEST_F(PictureEffectCommands, NeutralOrCancelledSettingsLeaveTheDocumentAlone)
{
    EBitmap* picture = AddPicture(24, 16);
    const imaging::Bitmap before = picture->m_imageData->bitmap;
    struct Case {
        int id;
        std::map<int, std::string> typed;
        bool accept;
    };
    const Case cases[] = {
        {33430, {}, true},         // swirl of 0 degrees
        {33434, {}, true},         // emboss of depth 0
        {33441, {}, true},         // cells of one pixel
        {33442, {{0, "1"}}, true}, // tiles of one pixel
        {33444, {{0, "0"}, {1, "0"}, {2, "0"}, {3, "0"}}, true},
        {33431, {{0, "50"}}, false}, // cancelled
        {33442, {{0, "0"}}, true},   // out of range: refused, the dialog stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        Answer(c.typed, c.accept);
        EXPECT_FALSE(view.OnPictureEffect(c.id));
        EXPECT_EQ(picture->m_imageData->bitmap.data, before.data);
        EXPECT_EQ(doc.docUndoLevel, level);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(PictureEffectCommands, TargetIsTheLastSelectedPictureAndNoneIsTold)
{
    plat::ui::ScriptedResponder responder;
    Answer({{0, "4"}});
    view.Handle(33442);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Sélectionnez une image."});

    EBitmap* first = AddPicture(24, 16);
    EBitmap* second = AddPicture(24, 16);
    const imaging::Bitmap before = first->m_imageData->bitmap;
    view.Handle(33442);
    EXPECT_EQ(first->m_imageData->bitmap.data, before.data);
    EXPECT_NE(second->m_imageData->bitmap.data, before.data);
}

TEST_F(PictureEffectCommands, BorderGrowsTheRecordedPixelSizeButNotThePlacement)
{
    EBitmap* picture = AddPicture(40, 20);
    const IRect placed = picture->GetBoundRect(false);
    Answer({});
    view.Handle(33444);
    auto* grown = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->m_imageData->bitmap.width, 44);
    EXPECT_EQ(grown->m_imageData->bitmap.height, 22);
    EXPECT_EQ(grown->m_imageData->imagePixelSize.cx, 44);
    EXPECT_EQ(grown->m_imageData->imagePixelSize.cy, 22);
    EXPECT_EQ(grown->GetBoundRect(false), placed);
}

} // namespace
