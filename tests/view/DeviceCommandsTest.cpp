// The cutter set-up and scanner commands of the view: the cutter library's dialog is opened on
// the program folder, without a scanner each scan command says so and adds nothing, and with
// SANE's virtual test scanner a scan adds its picture.

#include "cutlink/CConfigPlotter.h"
#include "dialogs/CScannerSource.h"
#include "elements/EBitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/SaneConfig.h"
#include "view/ScannerChoice.h"
#include "view/TwoRectangles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test starts with no scanner chosen, as the program does: the choice is kept until the
// program ends.
class DeviceCommands : public TwoRectangles {
protected:
    // A new fixture object is made for each test, so a choice made with 33025 in one test does not
    // reach the next.
    ScopedScannerChoice scannerChoice_;
};

TEST_F(DeviceCommands, ScannerCommandsSayNoScannerIsFoundEachTimeAndAddNothing)
{
    const std::size_t before = doc.elements.size();
    SaneConfig none("");
    plat::ui::ScriptedResponder responder;
    // 33026 runs twice to show that the message comes again and is not given only the first time.
    for (int id : {33025, 33026, 33026}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(State(id).enabled);
        EXPECT_TRUE(view.Handle(id));
    }
    // The two trailing blanks are part of the text and must match.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>(3, "Can't find scanner  "));
    EXPECT_EQ(doc.elements.size(), before);
}

TEST_F(DeviceCommands, EachScanAddsTheScannedPictureAsOneUndoableStep)
{
    SaneConfig config("test", "resolution 50.0");
    plat::ui::ScriptedResponder responder;
    // Of the three commands only the two 33026 scan; 33025 chooses the source and adds nothing.
    for (int id : {33025, 33026, 33026})
        EXPECT_TRUE(view.Handle(id));
    EXPECT_TRUE(responder.Texts().empty());
    // Two rectangles from the fixture plus two scans. Fatal, because the loop steps over the first
    // two elements.
    ASSERT_EQ(doc.elements.size(), 4u);
    for (auto it = std::next(doc.elements.begin(), 2); it != doc.elements.end(); ++it) {
        auto* picture = dynamic_cast<EBitmap*>(it->get());
        ASSERT_NE(picture, nullptr);
        const plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
        ASSERT_TRUE(image.allocated);
        // The virtual scanner's page: 80 by 100 mm at 50 dots per inch, solid black.
        EXPECT_EQ(picture->m_imageData->imagePixelSize, (plat::Size{157, 196}));
        // 80 / 25.4 x 50 is 157.48 and 100 / 25.4 x 50 is 196.85, so the pixel counts above are
        // cut down, not rounded.
        EXPECT_EQ(image.xResolution, 50);
        EXPECT_EQ(image.Row(0)[0], 0);
    }
    // Takes back the second scan alone, leaving 4 - 1 = 3 live elements.
    doc.Undo(&view, nullptr);
    std::size_t live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted ? 0 : 1;
    EXPECT_EQ(live, 3u);
}

TEST_F(DeviceCommands, AScanThatFailsSaysSoAndAddsNothing)
{
    // The scanner is found but reading from it fails, so the message differs from the one for no
    // scanner.
    SaneConfig config("test", "read-status-code \"SANE_STATUS_IO_ERROR\"");
    plat::ui::ScriptedResponder responder;
    EXPECT_TRUE(view.Handle(33026));
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Scanner Error "});
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(DeviceCommands, TheSourceIsAskedForOnceAndOfferedAgainWithTheChoiceMade)
{
    SaneConfig config("test", "resolution 50.0");
    std::vector<std::vector<std::string>> offered;
    std::vector<int> preselected;
    // Stands in for the user: notes what is offered and which entry is preselected, then picks
    // entry 1. The earlier runner is kept so that it can be put back before these locals go.
    plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CScannerSource>([&](CScannerSource& dialog) {
            offered.push_back(dialog.Sources());
            preselected.push_back(dialog.chosen);
            dialog.chosen = 1;
            return plat::ui::Dialog::IDOK;
        }));
    plat::ui::ScriptedResponder responder;
    // A source chosen earlier in the program's run is kept: choose afresh first.
    EXPECT_TRUE(view.Handle(33025));
    EXPECT_TRUE(view.Handle(33026));
    EXPECT_TRUE(view.Handle(33026));
    EXPECT_TRUE(view.Handle(33025));
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_TRUE(responder.Texts().empty());
    const std::vector<std::string> scanners{"test:0", "test:1"};
    // Four commands but two lists: only the two 33025 calls ask, and the scans between them use
    // the source already chosen.
    EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{scanners, scanners}));
    // The second time, the dialog opens on the entry picked the first time.
    EXPECT_EQ(preselected[1], 1);
    EXPECT_EQ(doc.elements.size(), 4u);
}

TEST_F(DeviceCommands, CutterSetupOpensTheLibraryDialogOnTheProgramFolder)
{
    const ScopedProgramFolders folderScope;
    // The process number in the name keeps test processes running at the same time out of each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("calquerix-cutter-setup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    EditProgramFolders().ProgramFolder = folder.string();
    std::vector<std::string> folders;
    plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CConfigPlotter>([&folders](CConfigPlotter& dialog) {
            folders.push_back(dialog.Folder());
            // Cancelled, so the test sees only how the dialog was opened.
            return plat::ui::Dialog::IDCANCEL;
        }));
    plat::ui::ScriptedResponder responder;
    EXPECT_TRUE(State(33006).enabled);
    EXPECT_TRUE(view.Handle(33006));
    plat::ui::Dialog::SetModalRunner(previous);
    std::filesystem::remove_all(folder);
    // A single entry shows both that the dialog opened once and on which folder.
    EXPECT_EQ(folders, std::vector<std::string>{folder.string()});
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(DeviceCommands, EscapeOfInPlaceEditingIsHarmlessAndObjectInsertionIsAbsent)
{
    EXPECT_TRUE(State(33005).enabled);
    // The command is handled and enabled but leaves the drawing alone, whereas 57856 has no
    // handler at all.
    EXPECT_TRUE(view.Handle(33005));
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_FALSE(view.HasHandler(57856));
}

} // namespace
