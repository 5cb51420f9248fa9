// The picture effects of the Bitmap menu: the target picture, the settings dialog, one undo
// level and the modified mark for every effect, and nothing at all on cancel; the frame and the
// picture border taken from a folder of pictures.

#include "dialogs/CDlgAddFrame.h"
#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/PictureEffectCommands.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ScriptedFileDialog.h"
#include "support/TestFolder.h"
#include "view/PictureFixtures.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// Runs the effects through the view while a modal runner plays the user in the settings dialog.
// The runner stays installed until another replaces it, so one Answer can serve several commands.
class PictureEffectCommands : public PictureCommandTest {
protected:
    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        // Neighbouring pixels differ in both directions, so moving, blending or merging them
        // changes the data. In the 24 by 16 picture red reaches 23 * 10 = 230 and green 15 * 15 =
        // 225.
        return AddSelectedPicture(doc, width, height, [](int32_t x, int32_t y) {
            return plat::gdi::MakeColor(x * 10, y * 15, (x * 7 + y * 13) % 256);
        });
    }

    // Answers the settings dialog with those texts typed; records the values it offered.
    void Answer(std::map<int, std::string> typed, bool accept = true)
    {
        // The texts are captured by copy because the runner is called after Answer has returned;
        // `offered` is reached through this and so lands in the fixture.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPictureEffect>([=, this](CDlgPictureEffect& d) {
            // Fills the fields with their starting values, so it has to come before they are read
            // or typed over.
            d.OnInitDialog();
            offered.clear();
            // The edit fields have consecutive ids, so field k is FirstEditId + k. Reading happens
            // before typing, which keeps the dialog's own proposals in `offered`.
            for (int k = 0; k < static_cast<int>(d.Fields().size()); ++k)
                offered.push_back(std::stoi(d.GetDlgItemText(CDlgPictureEffect::FirstEditId + k)));
            for (const auto& [index, text] : typed)
                d.SetDlgItemText(CDlgPictureEffect::FirstEditId + index, text);
            // Cancelling comes after the typing, so a cancelled case also shows that typed values
            // are dropped.
            if (!accept) {
                d.OnCancel();
                return Dialog::IDCANCEL;
            }
            d.OnOK();
            // OnOK may refuse a value and leave the dialog open. No user is there to correct it,
            // so the runner then ends the dialog as cancelled; 0 for the tiles of 33442 takes this
            // way.
            return d.GetResult() == Dialog::IDOK ? Dialog::IDOK : Dialog::IDCANCEL;
        }));
    }

    // Starting values of the last settings dialog that ran, in field order. A command that opens
    // no such dialog leaves the earlier values standing.
    std::vector<int> offered;
};

TEST_F(PictureEffectCommands, EachEffectIsOneUndoLevelAndMarksTheDocument)
{
    // The relief effects and the border once changed pictures without any way back and without
    // the modified mark: every effect must be taken back by one undo.
    AddPicture(24, 16);
    for (const auto& [id, typed] : ActiveSettings) {
        SCOPED_TRACE(id);
        // Fetched anew in each round, because the undo at the end of the previous one may have put
        // another object into the selection.
        auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(picture, nullptr);
        // A copy, not a reference, since the effect is about to change the picture's own bitmap.
        const imaging::Bitmap before = picture->m_imageData->bitmap;
        // Cleared in each round, otherwise the mark left by the previous effect would satisfy the
        // check.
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
        // The bytes alone do not tell the shape of the picture, and the border effect changes its
        // size, so the width is compared as well.
        EXPECT_EQ(restored->m_imageData->bitmap.width, 24);
    }
}

TEST_F(PictureEffectCommands, PreviewFollowsTheValuesAndOkAppliesWhatItShowed)
{
    // Every effect's dialog shows the picture as the values typed make it: a value that changes
    // the picture changes the preview at once, one out of range leaves it as it was, and OK puts
    // the very picture shown into the element.
    AddPicture(24, 16);
    for (const auto& [id, typed] : ActiveSettings) {
        // Without typed values there is no change for the preview to follow, and typed.rbegin()
        // below needs at least one entry.
        if (typed.empty())
            continue;
        SCOPED_TRACE(id);
        std::vector<uint8_t> first, afterTyping, afterRefused;
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPictureEffect>([&](CDlgPictureEffect& d) {
            d.OnInitDialog();
            first = d.Preview().data;
            for (const auto& [index, text] : typed)
                d.SetDlgItemText(CDlgPictureEffect::FirstEditId + index, text);
            afterTyping = d.Preview().data;
            // The map is ordered by field index, so this is the highest field typed: for 33425,
            // with fields 1, 2 and 6, it is field 6.
            const int last = typed.rbegin()->first;
            d.SetDlgItemText(CDlgPictureEffect::FirstEditId + last, "999999");
            afterRefused = d.Preview().data;
            // Puts the accepted text back, because OnOK would otherwise meet the value out of
            // range.
            d.SetDlgItemText(CDlgPictureEffect::FirstEditId + last, typed.rbegin()->second);
            d.OnOK();
            return d.GetResult() == Dialog::IDOK ? Dialog::IDOK : Dialog::IDCANCEL;
        }));
        auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(picture, nullptr);
        // Nothing is undone in this test, so each effect starts from the result of the one before
        // and the bytes must be read again.
        const std::vector<uint8_t> before = picture->m_imageData->bitmap.data;
        view.Handle(id);
        EXPECT_EQ(first.size(), before.size()) << "the preview is the whole picture";
        EXPECT_NE(afterTyping, first) << "the preview follows the values typed";
        EXPECT_EQ(afterRefused, afterTyping) << "a value out of range keeps the preview";
        auto* changed = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->m_imageData->bitmap.data, afterTyping) << "OK applies what the preview showed";
    }
}

TEST_F(PictureEffectCommands, WaveTakesSixValuesAndPixelateItsCentre)
{
    AddPicture(40, 30);
    // Cancelling leaves the picture unchanged while `offered` still records what both dialogs
    // proposed.
    Answer({}, false);
    view.Handle(33431);
    EXPECT_EQ(offered, (std::vector<int>{1, 100, 0, 100, 100, 0}));
    view.Handle(33441);
    // The last two values are the middle of the 40 by 30 picture: 40 / 2 = 20 and 30 / 2 = 15.
    EXPECT_EQ(offered, (std::vector<int>{1, 1, 100, 20, 15}));

    // Cells of 8 laid from the centre (20, 15) against cells laid from the corner: the first
    // cell boundary moves from x = 8 to x = 4.
    Answer({{0, "8"}, {1, "8"}});
    view.Handle(33441);
    const imaging::Bitmap& cells = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap())->m_imageData->bitmap;
    // Counting back from 20 in steps of 8 gives boundaries at 12 and 4, so columns 0 to 3 share
    // one colour and columns 4 to 11 the next.
    EXPECT_EQ(cells.GetPixelColor(0, 1), cells.GetPixelColor(3, 1));
    EXPECT_NE(cells.GetPixelColor(3, 1), cells.GetPixelColor(4, 1));
    EXPECT_EQ(cells.GetPixelColor(4, 1), cells.GetPixelColor(11, 1));

    // A wave running down the picture (angle 90) moves the points sideways only: with no
    // horizontal factor nothing moves; the square wave is another picture than the sine.
    struct Case {
        // Typed into field 3; the shape goes into field 5, where 0 is the sine and 1 the square
        // wave.
        const char* horizontal;
        const char* shape;
    };
    std::vector<std::vector<uint8_t>> results;
    std::vector<uint8_t> unchanged;
    for (const Case& c : {Case{"100", "0"}, Case{"0", "0"}, Case{"100", "1"}}) {
        // A new picture for each case keeps the waves from adding up. It becomes the target
        // because it is the last one selected.
        EBitmap* fresh = AddPicture(40, 30);
        unchanged = fresh->m_imageData->bitmap.data;
        Answer({{0, "5"}, {1, "10"}, {2, "90"}, {3, c.horizontal}, {5, c.shape}});
        view.Handle(33431);
        results.push_back(dynamic_cast<EBitmap*>(doc.GetSelectedBitmap())->m_imageData->bitmap.data);
    }
    // The results follow the order of the cases: sine with full horizontal factor, sine with none,
    // square with full factor.
    EXPECT_NE(results[0], unchanged);
    EXPECT_EQ(results[1], unchanged);
    EXPECT_NE(results[2], results[0]);
}

TEST_F(PictureEffectCommands, StartingValuesFollowThePicture)
{
    // The border starts at a twentieth of the sides; the centred effects at the picture's middle.
    AddPicture(400, 200);
    Answer({}, false);
    view.Handle(33444);
    // A twentieth of 400 is 20 and of 200 is 10, repeated for the opposite sides; the fifth value
    // is the kind of border.
    EXPECT_EQ(offered, (std::vector<int>{20, 10, 20, 10, 2}));
    view.Handle(33430);
    // The angle starts at 0, then comes the centre: 400 / 2 = 200 and 200 / 2 = 100.
    EXPECT_EQ(offered, (std::vector<int>{0, 200, 100}));
    view.Handle(33442);
    EXPECT_EQ(offered, (std::vector<int>{3}));
}

TEST_F(PictureEffectCommands, NeutralOrCancelledSettingsLeaveTheDocumentAlone)
{
    // The same pointer serves all the cases, which works because none of them is expected to
    // change or undo anything.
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
        // Called directly instead of through the view to get at the return value, which is false
        // when the picture was left as it was.
        EXPECT_FALSE(OnPictureEffect(view, c.id));
        EXPECT_EQ(picture->m_imageData->bitmap.data, before.data);
        EXPECT_EQ(doc.docUndoLevel, level);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(PictureEffectCommands, TargetIsTheLastSelectedPictureAndNoneIsTold)
{
    plat::ui::ScriptedResponder responder;
    Answer({{0, "4"}});
    // Nothing is selected yet, so the message is expected although a runner stands ready to accept
    // a dialog.
    view.Handle(33442);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Sélectionnez une image."});

    EBitmap* first = AddPicture(24, 16);
    EBitmap* second = AddPicture(24, 16);
    const imaging::Bitmap before = first->m_imageData->bitmap;
    // Both pictures are selected at this point; the one added later takes the effect and the other
    // keeps its bytes.
    view.Handle(33442);
    EXPECT_EQ(first->m_imageData->bitmap.data, before.data);
    EXPECT_NE(second->m_imageData->bitmap.data, before.data);
}

TEST_F(PictureEffectCommands, BorderGrowsTheRecordedPixelSizeButNotThePlacement)
{
    EBitmap* picture = AddPicture(40, 20);
    // Kept to show that the border adds pixels inside the same place on the page, so the picture
    // is drawn at a finer scale instead of growing.
    const IRect placed = picture->GetBoundRect(false);
    Answer({});
    view.Handle(33444);
    auto* grown = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    ASSERT_NE(grown, nullptr);
    // The starting widths are a twentieth of the sides, 40 / 20 = 2 and 20 / 20 = 1, added on both
    // sides: 40 + 4 = 44 and 20 + 2 = 22.
    EXPECT_EQ(grown->m_imageData->bitmap.width, 44);
    EXPECT_EQ(grown->m_imageData->bitmap.height, 22);
    // The recorded size is kept apart from the bitmap's own, so it has to be checked separately.
    EXPECT_EQ(grown->m_imageData->imagePixelSize.cx, 44);
    EXPECT_EQ(grown->m_imageData->imagePixelSize.cy, 22);
    EXPECT_EQ(grown->GetBoundRect(false), placed);
}

// ---- Frames and picture borders ------------------------------------------------------------

const plat::gdi::Color FrameColours[] = {plat::gdi::MakeColor(255, 0, 0), plat::gdi::MakeColor(0, 255, 0),
                                         plat::gdi::MakeColor(0, 0, 255)};

// Adds a folder of frame pictures and a runner that can answer two dialogs in a row: the border's
// settings and the frame chooser.
class PictureFrameCommands : public PictureEffectCommands {
protected:
    PictureFrameCommands() : folder("frames")
    {
        // Three frame pictures of one colour each, a.png red, b.png green, c.png blue.
        const char* names[] = {"a.png", "b.png", "c.png"};
        // One colour per file lets a single pixel of the result tell which file was used. The
        // checks are EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        for (int k = 0; k < 3; ++k) {
            imaging::Bitmap frame;
            EXPECT_EQ(imaging::CreateBitmap(frame, 30, 30, 24), imaging::status::Success);
            imaging::FillBitmap(frame, FrameColours[k]);
            EXPECT_EQ(imaging::SaveFile((folder / names[k]).string(), frame, imaging::format::Png, 24, 0),
                      imaging::status::Success);
        }
    }

    // Answers the frame chooser: picks that row (-1: none), types the texts, then OK; `before`
    // runs first. A settings dialog before it (the border's) gets `typed` too and OK.
    void Choose(int row, std::map<int, std::string> typed = {}, std::function<void()> before = {},
                bool accept = true)
    {
        // The arguments are captured by copy, but borderTyped and chooserRuns are reached through
        // this. A test can therefore change borderTyped after calling Choose and the next dialog
        // will use it.
        Dialog::SetModalRunner([=, this](Dialog& dialog) {
            auto* chooser = dynamic_cast<CDlgAddFrame*>(&dialog);
            // This cast has to succeed for the chooser too, since a null result ends the runner
            // before the chooser is looked at. Dialogs of other types are answered with cancel.
            auto* settings = dynamic_cast<CDlgPictureEffect*>(&dialog);
            if (!settings)
                return Dialog::IDCANCEL;
            settings->OnInitDialog();
            if (chooser) {
                // Counts the times the chooser really opened, which tells a refusal before it from
                // one inside it.
                ++chooserRuns;
                // Runs after the chooser has been initialised and before a row is picked, so a
                // test can change the folder behind an open dialog. An empty function is skipped.
                if (before)
                    before();
                // Refusing applies to the chooser alone; a border settings dialog is still
                // confirmed.
                if (!accept) {
                    chooser->OnCancel();
                    return Dialog::IDCANCEL;
                }
                // Qt takes row -1 as no current item, which is how a test leaves the list without
                // a choice.
                chooser->Item<QListWidget>(CDlgAddFrame::IDC_THUMBNAILS)->setCurrentRow(row);
            }
            for (const auto& [index, text] : chooser ? typed : borderTyped)
                settings->SetDlgItemText(CDlgPictureEffect::FirstEditId + index, text);
            settings->OnOK();
            // A refused OK ends as a cancel here as well, so the command gets no settings.
            return settings->GetResult() == Dialog::IDOK ? Dialog::IDOK : Dialog::IDCANCEL;
        });
    }

    TestFolder folder;
    std::map<int, std::string> borderTyped;
    int chooserRuns = 0;
};

TEST_F(PictureFrameCommands, FrameGrowsThePictureAndOneUndoTakesItBack)
{
    EBitmap* picture = AddPicture(24, 16);
    const imaging::Bitmap before = picture->m_imageData->bitmap;
    const IRect placed = picture->GetBoundRect(false);
    // Answers the folder question with the fixture's folder and records each request for the
    // checks below.
    ScriptedFileDialog folderChoice(folder.Path().string());
    // Row 1 is the green b.png. The typed widths of 5 and 4 count on both sides: 24 + 2 * 5 = 34
    // and 16 + 2 * 4 = 24.
    Choose(1, {{0, "5"}, {1, "4"}});
    doc.SetModifiedFlag(false);
    const int32_t level = doc.docUndoLevel;
    view.Handle(33445);

    ASSERT_EQ(folderChoice.requests.size(), 1u);
    EXPECT_TRUE(folderChoice.requests[0].chooseFolder);
    // The frame command names no starting folder, whereas the picture border starts in the user's
    // picture folder.
    EXPECT_TRUE(folderChoice.requests[0].folder.empty());
    auto* framed = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    ASSERT_NE(framed, nullptr);
    const imaging::Bitmap& grown = framed->m_imageData->bitmap;
    ASSERT_EQ(grown.width, 34);
    ASSERT_EQ(grown.height, 24);
    EXPECT_EQ(framed->m_imageData->imagePixelSize.cx, 34);
    EXPECT_EQ(framed->m_imageData->imagePixelSize.cy, 24);
    EXPECT_EQ(framed->GetBoundRect(false), placed);
    // The green frame all round, the picture untouched in the middle.
    for (const plat::Point p :
         {plat::Point{0, 0}, plat::Point{33, 23}, plat::Point{4, 12}, plat::Point{20, 21}})
        EXPECT_EQ(grown.GetPixelColor(p.x, p.y), FrameColours[1]) << p.x << "," << p.y;
    // The old pixel (x, y) is expected at (x + 5, y + 4), so the picture was shifted by the
    // frame's widths and neither scaled nor painted over.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(grown.GetPixelColor(x + 5, y + 4), before.GetPixelColor(x, y)) << x << "," << y;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, level + 1);

    doc.Undo(&view, nullptr);
    auto* restored = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_imageData->bitmap.width, 24);
    EXPECT_EQ(restored->m_imageData->bitmap.height, 16);
    // Undo has to bring back the recorded size together with the bitmap.
    EXPECT_EQ(restored->m_imageData->imagePixelSize.cx, 24);
    EXPECT_EQ(restored->m_imageData->bitmap.data, before.data);
}

TEST_F(PictureFrameCommands, NoFrameToBeHadLeavesThePictureAlone)
{
    const std::string nothingLoaded = "There are file(s) cannot be loaded";
    TestFolder empty("no-frames");
    // One way of ending without a frame: what the user does, the messages expected and how often
    // the chooser opens.
    struct Case {
        const char* what;
        std::optional<std::string> folder;
        int row;
        // Deletes c.png while the chooser is open, so the row is still listed but its file can no
        // longer be loaded.
        bool removeChosen;
        bool accept;
        std::vector<std::string> messages;
        int chooserRuns;
    };
    // An empty folder gives the message without opening the chooser, hence 0 runs; with no row
    // picked or the file gone the same message comes after 1 run. Cancelling either dialog is
    // silent. The case that deletes c.png is followed by one that does not need it.
    const Case cases[] = {
        {"folder dialog cancelled", std::nullopt, 0, false, true, {}, 0},
        {"empty folder", empty.Path().string(), 0, false, true, {nothingLoaded}, 0},
        {"no frame picked", folder.Path().string(), -1, false, true, {nothingLoaded}, 1},
        {"picked file gone", folder.Path().string(), 2, true, true, {nothingLoaded}, 1},
        {"chooser cancelled", folder.Path().string(), 0, false, false, {}, 1},
    };
    EBitmap* picture = AddPicture(24, 16);
    const imaging::Bitmap before = picture->m_imageData->bitmap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedFileDialog folderChoice(c.folder);
        // Created anew for each case, so the texts compared below belong to that case alone.
        plat::ui::ScriptedResponder responder;
        // The counter lives in the fixture and would otherwise add up over the cases.
        chooserRuns = 0;
        Choose(
            c.row, {{0, "5"}},
            [&] {
                if (c.removeChosen)
                    std::filesystem::remove(folder / "c.png");
            },
            c.accept);
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        // The direct call gives the return value: false for a cancel as well as for a frame that
        // cannot be loaded.
        EXPECT_FALSE(OnPictureEffect(view, 33445));
        EXPECT_EQ(responder.Texts(), c.messages);
        EXPECT_EQ(chooserRuns, c.chooserRuns);
        EXPECT_EQ(picture->m_imageData->bitmap.data, before.data);
        EXPECT_EQ(picture->m_imageData->imagePixelSize.cx, 24);
        EXPECT_EQ(doc.docUndoLevel, level);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(PictureFrameCommands, PictureBorderTakesThePickedPictureFromThePictureFolder)
{
    EBitmap* picture = AddPicture(40, 20);
    const imaging::Bitmap before = picture->m_imageData->bitmap;
    ScriptedFileDialog folderChoice(folder.Path().string());
    // Field 4 is the kind of border, and 3 is the one that takes a picture from a folder. The four
    // widths keep their starting values.
    borderTyped = {{4, "3"}};
    // Row 2 is the blue c.png; the chooser gets no typed texts because the widths come from the
    // border's own dialog.
    Choose(2);
    const int32_t level = doc.docUndoLevel;
    view.Handle(33444);

    ASSERT_EQ(folderChoice.requests.size(), 1u);
    EXPECT_EQ(folderChoice.requests[0].folder, plat::ui::PicturesFolder());
    auto* bordered = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    ASSERT_NE(bordered, nullptr);
    const imaging::Bitmap& grown = bordered->m_imageData->bitmap;
    // Starting widths of 40 / 20 = 2 and 20 / 20 = 1 on both sides give 44 by 22.
    ASSERT_EQ(grown.width, 44);
    ASSERT_EQ(grown.height, 22);
    EXPECT_EQ(bordered->m_imageData->imagePixelSize.cx, 44);
    EXPECT_EQ(grown.GetPixelColor(0, 0), FrameColours[2]);
    EXPECT_EQ(grown.GetPixelColor(43, 21), FrameColours[2]);
    // The old pixel (7, 5) moves right by the left width of 2 and down by the top width of 1.
    EXPECT_EQ(grown.GetPixelColor(2 + 7, 1 + 5), before.GetPixelColor(7, 5));
    EXPECT_EQ(doc.docUndoLevel, level + 1);

    // The plain kinds ask for no folder.
    borderTyped = {{4, "1"}};
    // The runner from Choose is still installed and now reads the new borderTyped.
    view.Handle(33444);
    EXPECT_EQ(folderChoice.requests.size(), 1u);
    // The second border is laid round the first: 44 / 20 gives 2 in whole pixels, so the width
    // becomes 44 + 2 * 2 = 48.
    EXPECT_EQ(dynamic_cast<EBitmap*>(doc.GetSelectedBitmap())->m_imageData->bitmap.width, 48);
}

} // namespace
