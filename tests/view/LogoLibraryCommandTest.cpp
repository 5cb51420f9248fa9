// "Logo Ardoval": the library opened on the last collection folder, the display flags switched
// off while it is open and back afterwards, and the chosen logo placed beside the drawing.

#include "elements/EPicture.h"
#include "logos/LogoRecord.h"
#include "logos/window/CDlgNewLogo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "support/LogoGroupFile.h"
#include "support/PathBuilders.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using plat::ui::Dialog;

// Runs the library commands through the view's handler, with a lambda playing the user in place of
// the modal dialog, and checks settings, folders and document during and after. The fixture writes
// a group of six logos into a temporary folder and makes it the collection folder. The modal
// runner is shared by all dialogs, so it is set just before a command and emptied afterwards,
// since its lambda refers to locals of the test. The last test fires another command, which opens
// one fixed logo file under the program folder.
constexpr int LogoLibraryCommand = 33028;

class LogoLibraryCommand_ : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // Read before a test can change it, so that TearDown puts back the value from outside the
        // test.
        savedWireFrame = CurrentSettings().WireFrameMode;
        EditProgramFolders().LogoFolder = folder.Path().string();
        WriteGroup("a.pic", 6);
    }
    void TearDown() override
    {
        // By now the test's locals are gone, so a runner still holding references to them must not
        // stay for the next dialog.
        Dialog::SetModalRunner({});
        EditSettings().WireFrameMode = savedWireFrame;
        ViewDocumentTest::TearDown();
    }

    // A group of `logos` one-square logos named L1, L2, ...
    void WriteGroup(const std::string& name, int logos) { WriteLogoGroupFile(folder / name, logos); }

    // Runs the command with the library answered by `answer`.
    void Run(std::function<int(CDlgNewLogo&)> answer)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>(std::move(answer)));
        // The dialog opens and ends inside this call, which is why the runner can be emptied on
        // the next line.
        view.Handle(LogoLibraryCommand);
        Dialog::SetModalRunner({});
    }

    // The library's answer: group a.pic opened, page 2, the letter typed.
    static int PickOnPageTwo(CDlgNewLogo& library, int letter)
    {
        library.LoadThumbnails();
        // The fixture writes a.pic as the only group of the collection folder, so it is entry 0.
        library.SelectGroupListItem(0);
        if (!library.OpenGroup())
            return Dialog::IDCANCEL;
        library.ClickButton(CDlgNewLogo::IDC_NEXT);
        library.PreTranslateKey(letter);
        // A letter with no logo behind it leaves the result at 0, which is turned into a cancel so
        // that the command places nothing.
        return library.GetResult() ? library.GetResult() : int{Dialog::IDCANCEL};
    }

    // Members are destroyed in reverse order, so the scoped settings and folders end before the
    // temporary folder they may point to.
    TestFolder folder{"logo-command"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
    bool savedWireFrame = false;
    ScopedSettings settings;
};

TEST_F(LogoLibraryCommand_, DisplayFlagsAreOffWhileTheLibraryIsOpenAndBackAfterCancel)
{
    Add(MakeRect(1000, 1000, 3000, 2000));
    EditSettings().WireFrameMode = true;
    EditSettings().embedFonts = 1;
    view.showPathDirections = true;
    view.showConstruction = true;
    // Starts empty, so the comparison with four false values also fails if the library never
    // opened.
    std::vector<bool> flagsWhileOpen;
    std::string folderShown;
    Run([&](CDlgNewLogo& library) {
        flagsWhileOpen = {CurrentSettings().WireFrameMode, CurrentSettings().embedFonts != 0,
                          view.showPathDirections, view.showConstruction};
        folderShown = library.collectionFolder;
        // The library may switch collections before it is cancelled.
        EditProgramFolders().LogoFolder = "/ailleurs";
        return int{Dialog::IDCANCEL};
    });
    EXPECT_EQ(flagsWhileOpen, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(folderShown, folder.Path().string());
    EXPECT_TRUE(CurrentSettings().WireFrameMode);
    EXPECT_EQ(CurrentSettings().embedFonts, 1);
    EXPECT_TRUE(view.showPathDirections);
    EXPECT_TRUE(view.showConstruction);
    // The lambda changed this folder while the library was open, so a cancel has to bring the
    // earlier one back.
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, folder.Path().string());
    EXPECT_EQ(std::count_if(doc.elements.begin(), doc.elements.end(), [](const auto& e) { return !e->m_deleted; }), 1);
}

TEST_F(LogoLibraryCommand_, ChosenLogoLandsBesideTheDrawing)
{
    struct Case {
        const char* name;
        bool drawing;
        int letter;
        const char* placed; // null: nothing placed
    };
    // Six logos at four to a page leave L5 and L6 on page 2: 'A' gives L5, 'B' gives L6, and 'C'
    // points at an empty place.
    const Case cases[] = {
        {"empty page, logo 6", false, 'B', "L6"},
        {"beside a drawing, logo 5", true, 'A', "L5"},
        {"no logo in that place", false, 'C', nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the logo placed by the previous case would count as part of the drawing and
        // shift the expected corner.
        doc.elements.clear();
        if (c.drawing)
            Add(MakeRect(1000, 1000, 3000, 2000));
        Run([&](CDlgNewLogo& library) { return PickOnPageTwo(library, c.letter); });
        std::vector<SElem*> logos;
        for (const auto& element : doc.elements)
            if (!element->m_deleted && dynamic_cast<EPicture*>(element.get()))
                logos.push_back(element.get());
        if (!c.placed) {
            EXPECT_TRUE(logos.empty());
            continue;
        }
        ASSERT_EQ(logos.size(), 1u);
        EXPECT_EQ(logo::Name(*logos[0]), c.placed);
        EXPECT_TRUE(logos[0]->IsSelected());
        const IRect bounds = logos[0]->GetBoundRect(false);
        // The smaller value is taken because the edges may come in either order. The y axis points
        // up, so the lower edge is the smaller y: beside the 1000..3000 by 1000..2000 rectangle
        // the corner is (3000, 2000).
        const int32_t left = std::min(bounds.left, bounds.right);
        const int32_t low = std::min(bounds.top, bounds.bottom);
        // Its lower-left corner on the drawing's upper-right corner, or on the origin.
        EXPECT_EQ(left, c.drawing ? 3000 : 0);
        EXPECT_EQ(low, c.drawing ? 2000 : 0);
    }
}

TEST_F(LogoLibraryCommand_, SponsorsShowTheirLogoFileFromThePicFolderOnlyWhenItIsThere)
{
    const ScopedProgramFolders folderScope;
    EditProgramFolders().ProgramFolder = folder.Path().string();
    // The folder exists but is empty for the first command, so only the missing file can keep the
    // library closed.
    std::filesystem::create_directories(folder / "PIC");
    int runs = 0;
    std::string opened;
    // Starts true, so the later check for false also proves that the lambda ran.
    bool wireFrameDuring = true;
    // Set directly and not through Run, because one runner has to count the openings over both
    // commands.
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>([&](CDlgNewLogo& library) {
        ++runs;
        opened = library.GetGroupFilePath();
        wireFrameDuring = CurrentSettings().WireFrameMode;
        return Dialog::IDCANCEL;
    }));
    EditSettings().WireFrameMode = true;
    view.Handle(33283);
    EXPECT_EQ(runs, 0); // no "lunaCom.pic": nothing opens

    std::filesystem::copy_file(folder / "a.pic", folder / "PIC" / "lunaCom.pic");
    view.Handle(33283);
    Dialog::SetModalRunner({});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(opened, (folder / "PIC" / "lunaCom.pic").string());
    EXPECT_FALSE(wireFrameDuring);
    EXPECT_TRUE(CurrentSettings().WireFrameMode);
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, folder.Path().string()); // the user's collection is kept
}

} // namespace
