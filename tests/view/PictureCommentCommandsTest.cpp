// Sound comments and ruler calibrations of pictures through the view's commands: WAV files
// copied into the media folder for each selected picture (or for a new comment picture),
// comments and calibrations removed in one undo level, the measuring mode taken from the
// selection, and placeholders that hold a picture standing for it.

#include "../tools/TracingFixtures.h"

#include "elements/CTemplate.h"
#include "elements/RulerMode.h"
#include "platform/ui/CommandRouter.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "support/FileChoice.h"
#include "tools/CurrentTool.h"
#include "tools/SToolGaugelet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using plat::gdi::MakeColor;
using tracing_test::Square;
using tracing_test::TracingTest;

// Tests pass these ids to view.Handle to run a command and to State to read how its menu entry
// would look.
constexpr int CommentAttach = 33260;
constexpr int CommentRemove = 33258;
constexpr int RulerTool = 33255;
constexpr int RulerRemove = 33257;
constexpr int RulerDimensionMode = 33259;

// Keeps global state from leaking between tests: the program folder is moved into a temporary
// directory, and the ruler mode globals are saved and put back.
class PictureComments : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        // An invalid temporary directory has an empty path, so the paths built below would start
        // at the root of the disk. The assertion stops the set-up before that can happen.
        ASSERT_TRUE(temp_.isValid());
        // RulerDimensionMode writes both globals, so their values are kept here for TearDown.
        savedScale_ = RulerModeScale;
        savedUnit_ = RulerModeUnit;
        EditProgramFolders().ProgramFolder = temp_.path().toStdString() + "/program";
        fs::create_directories(CurrentProgramFolders().ProgramFolder);
        sound_ = temp_.path().toStdString() + "/voice.wav";
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // command copies the file.
        std::ofstream(sound_) << "RIFF....WAVE";
    }
    void TearDown() override
    {
        // The pictures delete their comment files while the folder is still there.
        doc.FreeList(doc.elements);
        RulerModeScale = savedScale_;
        RulerModeUnit = savedUnit_;
        TracingTest::TearDown();
    }

    // Asks the view the way a menu does: it hands Update a fresh CommandUI carrying the id, and
    // the enabled and checked values are read from what comes back.
    plat::ui::CommandUI State(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui;
    }

    EBitmap* AddSelectedPicture(int32_t left = 1000)
    {
        EBitmap* picture = AddPicture(10, 10, 24, Square(0, 0, 9, 9, Red, Red), 100, left, 1000);
        // Selecting takes two steps: the element carries its own flag, and the document keeps a
        // record of the selected kinds that has to be told separately.
        picture->Select(true);
        doc.AddSelectionKind(picture);
        return picture;
    }
    // A selected placeholder holding a picture (or a text when `picture` is false).
    CTemplate* AddPlaceholder(bool picture)
    {
        auto placeholder = std::make_unique<CTemplate>(0.6, 0.1, 0.9, 0.4);
        if (picture) {
            auto content = std::make_unique<EBitmap>();
            plat::imaging::CreateBitmap(content->m_imageData->bitmap, 4, 4, 24);
            // The rectangle repeats the placeholder's fractions times 10000: 0.6 becomes 6000, 0.1
            // becomes 1000, 0.9 becomes 9000 and 0.4 becomes 4000.
            content->SetPlacementRect({6000, 1000, 9000, 4000});
            placeholder->m_content = std::move(content);
        } else {
            placeholder->m_type = 1;
            placeholder->m_text = "ABC";
        }
        placeholder->Select(true);
        // Add takes over the unique_ptr, so later code has to use the returned raw pointer; the
        // local one is empty from here on.
        CTemplate* raw = Add(std::move(placeholder));
        doc.AddSelectionKind(raw);
        return raw;
    }
    static EBitmap& ContentOf(CTemplate& placeholder)
    {
        // Needs a placeholder made with AddPlaceholder(true). The text variant sets no content to
        // dereference, and the reference cast throws std::bad_cast for content that is not an
        // EBitmap.
        return dynamic_cast<EBitmap&>(*placeholder.m_content);
    }
    std::string Media() const { return CurrentProgramFolders().ProgramFolder + "/Media"; }

    std::string sound_;

private:
    // Members are destroyed in reverse order, so folders_ ends before temp_ removes its directory.
    QTemporaryDir temp_;
    ScopedProgramFolders folders_;
    double savedScale_ = 0.0;
    int32_t savedUnit_ = 0;
};

TEST_F(PictureComments, EachSelectedPictureGetsItsOwnCopyOfTheSoundInOneUndoLevel)
{
    EBitmap* first = AddSelectedPicture(1000);
    EBitmap* second = AddSelectedPicture(3000);
    CTemplate* placeholder = AddPlaceholder(true);
    AddPicture(10, 10, 24, Square(0, 0, 9, 9, Red, Red), 100, 5000, 5000); // not selected
    const int32_t levels = doc.docUndoLevel;
    FileChoice choice(sound_);
    view.Handle(CommentAttach);

    ASSERT_EQ(choice.requests.size(), 1u);
    EXPECT_EQ(choice.requests[0].caption, "Importer un fichier");
    EXPECT_EQ(choice.requests[0].folder, Media());
    // The placeholder's sound is looked up on the picture inside it, not on the placeholder
    // itself.
    const std::string paths[] = {first->m_imageData->commentPath, second->m_imageData->commentPath,
                                 ContentOf(*placeholder).m_imageData->commentPath};
    // A set drops duplicates, so a size of 3 proves that no two pictures share a path.
    EXPECT_EQ(std::set<std::string>(std::begin(paths), std::end(paths)).size(), 3u) << "one file each";
    for (const std::string& path : paths) {
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(Media()));
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    // The first copy keeps the source's name; the other two lie in the same folder and therefore
    // must be named differently.
    EXPECT_EQ(fs::path(paths[0]).filename(), "voice.wav");
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_TRUE(doc.IsModified());
    // Two pictures, the placeholder and the unselected picture make 4; an extra comment picture
    // would make 5.
    EXPECT_EQ(Order().size(), 4u) << "no comment picture when pictures are selected";

    doc.Undo(&view, nullptr);
    // The list is walked again instead of using the earlier pointers, because elements marked
    // m_deleted can still be in it after an undo and must be skipped.
    for (SElem* element : Order())
        if (!element->m_deleted && element->IsBitmap()) {
            EXPECT_TRUE(dynamic_cast<EBitmap*>(element)->m_imageData->commentPath.empty());
        }
}

TEST_F(PictureComments, WithNothingSelectedAGreyCommentPictureCarriesTheSound)
{
    const int32_t levels = doc.docUndoLevel;
    FileChoice choice(sound_);
    view.Handle(CommentAttach);
    ASSERT_EQ(Order().size(), 1u);
    auto* picture = dynamic_cast<EBitmap*>(Order()[0]);
    ASSERT_NE(picture, nullptr);
    const plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
    EXPECT_EQ(image.width, 150);
    EXPECT_EQ(image.height, 150);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.GetPixelColor(2, 2), MakeColor(210, 210, 210));
    // The dark letter stands in the middle.
    int32_t dark = 0, left = 150, right = 0, top = 150, bottom = 0;
    // The box starts inside out (left 150, right 0), so the first dark pixel sets all four edges.
    // The background's red of 210 is above the limit of 128 and does not count.
    for (int32_t y = 0; y < 150; ++y)
        for (int32_t x = 0; x < 150; ++x)
            if (plat::gdi::RedOf(image.GetPixelColor(x, y)) < 128) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(dark, 10);
    // Letter shapes are not symmetrical, so the middle of the box may lie anywhere from 69 to 81;
    // a box from 62 to 90, for example, gives 76.
    EXPECT_NEAR((left + right) / 2, 75, 6);
    EXPECT_NEAR((top + bottom) / 2, 75, 6);
    EXPECT_EQ(picture->m_printable, 0);
    EXPECT_TRUE(fs::exists(picture->m_imageData->commentPath));
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
}

TEST_F(PictureComments, AttachingNothingOrAFailedCopy)
{
    // A directory whose name ends in .wav passes as a wave file by name but cannot be copied like
    // one, which makes the copy itself fail.
    const std::string folderNamedWave = fs::path(sound_).parent_path().string() + "/folder.wav";
    fs::create_directories(folderNamedWave);
    const std::string text = fs::path(sound_).parent_path().string() + "/notes.txt";
    std::ofstream(text) << "text";
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        // True when the command gets as far as copying. The undo level is then expected even
        // though the copy fails.
        bool attempted;
    } cases[] = {
        {"cancelled", std::nullopt, false},
        {"not a wave file", text, false},
        {"the copy fails", folderNamedWave, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EBitmap* picture = AddSelectedPicture();
        picture->m_imageData->commentPath.clear();
        const int32_t levels = doc.docUndoLevel;
        FileChoice choice(c.chosen);
        view.Handle(CommentAttach);
        EXPECT_TRUE(picture->m_imageData->commentPath.empty());
        EXPECT_EQ(doc.docUndoLevel, levels + (c.attempted ? 1 : 0));
        EXPECT_EQ(Order().size(), 1u) << "no comment picture";
        // Empties the list so that the count of one element holds again in the next case.
        doc.FreeList(doc.elements);
    }
}

TEST_F(PictureComments, RemovingCommentsIsOneUndoStepOnlyWhilePictureUndoIsOn)
{
    // The value serves twice: as the setting, and as the number of undo levels the command is
    // expected to add.
    for (const int32_t undo : {1, 0}) {
        SCOPED_TRACE(undo ? "picture undo on" : "picture undo off");
        EditSettings().bitmapUndoEnabled = undo;
        std::vector<EBitmap*> pictures;
        for (const int32_t left : {1000, 3000, 5000}) {
            pictures.push_back(AddSelectedPicture(left));
            const std::string path = Media() + "/kept" + std::to_string(left) + ".wav";
            fs::create_directories(Media());
            std::ofstream(path) << "RIFF";
            pictures.back()->m_imageData->commentPath = path;
        }
        // Read after the pictures are set up, so only the command's own level is counted.
        const int32_t levels = doc.docUndoLevel;
        view.Handle(CommentRemove);
        for (EBitmap* picture : pictures)
            EXPECT_TRUE(picture->m_imageData->commentPath.empty());
        EXPECT_TRUE(fs::exists(Media() + "/kept1000.wav")) << "the sound stays in the media folder";
        EXPECT_EQ(doc.docUndoLevel, levels + undo);
        if (undo) {
            doc.Undo(&view, nullptr);
            // Counted over the live elements of the list, since undo may have put other objects in
            // place of those in `pictures`.
            int32_t restored = 0;
            for (SElem* element : Order())
                if (!element->m_deleted && element->IsBitmap())
                    restored += dynamic_cast<EBitmap*>(element)->m_imageData->commentPath.empty() ? 0 : 1;
            EXPECT_EQ(restored, 3);
        }
        // The second round needs a clean start: no pictures, no undo steps referring to the first
        // round, and selection kinds recomputed from the now empty list.
        doc.FreeList(doc.elements);
        doc.ClearUndoHistory();
        doc.RecomputeSelectionKinds(doc.elements);
    }
}

TEST_F(PictureComments, RemovingCommentsIsOfferedForSelectedPicturesAndPicturePlaceholders)
{
    EXPECT_FALSE(State(CommentRemove).enabled);
    CTemplate* text = AddPlaceholder(false);
    EXPECT_FALSE(State(CommentRemove).enabled) << "a text placeholder";
    // Marked as deleted but left in the list, so the next answer has to come from the picture
    // placeholder.
    text->m_deleted = 1;
    CTemplate* holder = AddPlaceholder(true);
    EXPECT_TRUE(State(CommentRemove).enabled);
    holder->m_deleted = 1;
    // Drops the deleted placeholder from the recorded kinds; the next two answers then rest on the
    // plain picture alone.
    doc.RecomputeSelectionKinds(doc.elements);
    AddSelectedPicture();
    EXPECT_TRUE(State(CommentRemove).enabled);
    EXPECT_TRUE(State(CommentAttach).enabled);
}

TEST_F(PictureComments, RemovingCalibrationsIsOneUndoStepAndLeavesTheMeasuringMode)
{
    EBitmap* first = AddSelectedPicture(1000);
    EBitmap* second = AddSelectedPicture(3000);
    CTemplate* placeholder = AddPlaceholder(true);
    for (EBitmap* picture : {first, second, &ContentOf(*placeholder)})
        picture->m_imageData->measureScale = 4.0;
    // The mode is given the same scale as the calibrations, so a removal that also cleared the
    // mode would show.
    RulerModeScale = 4.0;
    const int32_t levels = doc.docUndoLevel;
    view.Handle(RulerRemove);
    for (EBitmap* picture : {first, second, &ContentOf(*placeholder)})
        EXPECT_EQ(picture->m_imageData->measureScale, 0.0);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_EQ(RulerModeScale, 4.0);
    EXPECT_GE(view.requests.size(), 3u) << "the markers are repainted";
}

TEST_F(PictureComments, TheMeasuringModeFollowsTheTopmostSelectedPicture)
{
    // The two pictures get different scales and units, so 3.0 and 2 below can only have come from
    // the upper one, which was added last.
    EBitmap* lower = AddSelectedPicture(1000);
    lower->m_imageData->measureScale = 2.0;
    lower->m_imageData->measureUnit = 1;
    EBitmap* upper = AddSelectedPicture(3000);
    upper->m_imageData->measureScale = 3.0;
    upper->m_imageData->measureUnit = 2;

    view.Handle(RulerDimensionMode);
    EXPECT_EQ(RulerModeScale, 3.0);
    EXPECT_EQ(RulerModeUnit, 2);
    EXPECT_EQ(State(RulerDimensionMode).checked, 1);

    upper->m_imageData->measureScale = 0.0; // not calibrated: the mode goes off
    view.Handle(RulerDimensionMode);
    EXPECT_EQ(RulerModeScale, 0.0);
    EXPECT_EQ(State(RulerDimensionMode).checked, 0);

    doc.DeselectAllElements();
    // Preset to a value other than zero, so that the zero below proves the command wrote it.
    RulerModeScale = 5.0;
    view.Handle(RulerDimensionMode);
    EXPECT_EQ(RulerModeScale, 0.0) << "nothing selected";
}

TEST_F(PictureComments, ThePicturesOfPlaceholdersAboveDoNotHideASelectedPictureBelow)
{
    EBitmap* picture = AddSelectedPicture(1000);
    picture->m_imageData->measureScale = 2.0;
    // Added after the picture and so above it; its scale of 7.0 would show up in the mode if it
    // were taken instead.
    CTemplate* placeholder = AddPlaceholder(true);
    ContentOf(*placeholder).m_imageData->measureScale = 7.0;
    view.Handle(RulerDimensionMode);
    EXPECT_EQ(RulerModeScale, 2.0);
}

TEST_F(PictureComments, TheRulerToolStartsAfreshAndIsCheckedWhileCurrent)
{
    auto* ruler = ToolList::FindAs<SToolGaugelet>(49);
    // The tool is left in the middle of a measurement, so the checks below show that choosing it
    // resets both state and length.
    ruler->rulerLength = 5.0;
    ruler->state = SToolGaugelet::Measuring;
    EXPECT_EQ(State(RulerTool).checked, 0);
    view.Handle(RulerTool);
    EXPECT_EQ(CurrentToolId, 49);
    EXPECT_EQ(ruler->state, SToolGaugelet::Idle);
    EXPECT_EQ(ruler->rulerLength, SToolGaugelet::DefaultRulerLength);
    EXPECT_EQ(State(RulerTool).checked, 1);
    // The document is empty here: unlike CommentRemove, this command is offered without a
    // selection.
    EXPECT_TRUE(State(RulerRemove).enabled);
}

} // namespace
