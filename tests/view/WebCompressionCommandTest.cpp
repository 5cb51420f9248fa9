// "Compression d'un image": the selected picture, or the selection drawn into a picture for the
// moment, shown compressed and written where the user chooses, with the page left exactly as it
// was.

#include "dialogs/CDlgWebCompression.h"
#include "dialogs/CExportImage.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"
#include "view/PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace imaging = plat::imaging;
using plat::ui::Dialog;

// Sends one command to the view with a selected picture, with selected rectangles only, and with
// an empty page. Each test first installs a runner that plays the dialogs in code, then calls
// Handle and checks what the runner left in captured variables. The first two also compare the
// element count, the modified flag and the undo level with their state before the command, since
// it must not show as an edit.
constexpr int Command = 33423;

class WebCompressionCommand : public PictureCommandTest {
protected:
    EBitmap* AddPicture(int32_t width, int32_t height)
    {
        return AddSelectedPicture(doc, width, height, [](int32_t x, int32_t y) {
            // Uneven colours give the compression something to lose, so its levels differ in size.
            // Pixel (3, 2) gets 111 + 22 = 133, 6 and 1 * 5 = 5; the remainders keep each channel
            // within 0..255.
            return plat::gdi::MakeColor((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 5 % 256);
        });
    }

    // Counts by actual type over the whole page, whether selected or not.
    int Pictures() const
    {
        return static_cast<int>(std::count_if(doc.elements.begin(), doc.elements.end(), [](const auto& e) {
            return dynamic_cast<const EBitmap*>(e.get()) != nullptr;
        }));
    }

};

TEST_F(WebCompressionCommand, PictureIsComparedAndWrittenButNeverChanged)
{
    EBitmap* picture = AddPicture(64, 48);
    // A copy, so a change made in place to the picture's own pixels would show.
    const std::vector<uint8_t> pixels = picture->m_imageData->bitmap.data;
    const TestFolder folder("webcommand");
    const std::string target = (folder / "web.jpg").string();
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        // The saving round runs first and leaves its file, which would make the cancelled round
        // look saved.
        std::filesystem::remove(target);
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        // New in each round, so `requests` counts only this round's questions for a file name.
        FileChoice choice(target);
        int64_t best = 0, smallest = 0;
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWebCompression>([&](CDlgWebCompression& d) {
            // The runner replaces the normal opening of the dialog, so the initialisation is
            // called by hand.
            d.OnInitDialog();
            d.SetQuality(2);
            best = d.CompressedSize();
            // A higher number compresses harder: 255 must give fewer bytes than 2. It is also the
            // last level set, so the saved file must have exactly this size.
            d.SetQuality(255);
            smallest = d.CompressedSize();
            if (!save) {
                d.OnCancel();
                return Dialog::IDCANCEL;
            }
            d.OnOK();
            return d.GetResult();
        }));
        view.Handle(Command);

        EXPECT_GT(smallest, 0);
        EXPECT_GT(best, smallest);
        // Cancelling must not even ask for a file name.
        EXPECT_EQ(choice.requests.size(), save ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(target), save);
        if (save) {
            imaging::Bitmap back;
            ASSERT_EQ(imaging::LoadFile(target, back, 0, imaging::order::Bgr), imaging::status::Success);
            EXPECT_EQ(back.width, 64);
            EXPECT_EQ(back.height, 48);
            EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(target)), smallest);
        }
        EXPECT_EQ(picture->m_imageData->bitmap.data, pixels);
        EXPECT_EQ(doc.elements.size(), 1u);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

TEST_F(WebCompressionCommand, SelectionWithoutPictureIsCompressedFromAPictureThatLeavesNoTrace)
{
    // Two rectangles of one inch side by side, two inches in all.
    Add(MakeRect(10000, 10000, 20000, 20000))->Select(true);
    // Starts at 20000, where the first one ends: together 20000 units wide and 10000 high, which
    // at 10000 units per inch and 100 pixels per inch makes 200 x 100 pixels.
    Add(MakeRect(20000, 10000, 30000, 20000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const int32_t level = doc.docUndoLevel;
    struct Case {
        bool exportAccepted;
        int compressed; // times the compression dialog opened
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.exportAccepted);
        doc.SetModifiedFlag(false);
        // Both rounds must start from the same selection, whatever the first one left selected.
        for (auto& element : doc.elements)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        plat::ui::ScriptedResponder messages;
        int exportOpened = 0, compressed = 0;
        imaging::Bitmap shown;
        // One runner serves both dialogs, as the export settings come before the compression; the
        // actual type tells which is open.
        Dialog::SetModalRunner([&](Dialog& dialog) {
            if (auto* settings = dynamic_cast<CExportImage*>(&dialog)) {
                // 100 pixels per inch, no border, full colour.
                ++exportOpened;
                // Called before the values below are set, so that it cannot overwrite them.
                settings->OnInitDialog();
                settings->resolutionX = settings->resolutionY = 100;
                settings->borderX = settings->borderY = 0;
                settings->bitsPerPixel = 24;
                return c.exportAccepted ? Dialog::IDOK : Dialog::IDCANCEL;
            }
            if (auto* web = dynamic_cast<CDlgWebCompression*>(&dialog)) {
                ++compressed;
                web->OnInitDialog();
                // Kept as a copy because the checks run after the dialog has closed.
                shown = web->Original();
                web->OnCancel();
            }
            return Dialog::IDCANCEL;
        });
        view.Handle(Command);

        EXPECT_EQ(exportOpened, 1);
        EXPECT_EQ(compressed, c.compressed);
        // Neither going through nor backing out of the export settings may bring up a message.
        EXPECT_TRUE(messages.Texts().empty());
        if (c.compressed) {
            // The two inches at 100 pixels per inch, whatever the outlines' pen adds.
            EXPECT_GE(shown.width, 200);
            EXPECT_LT(shown.width, 210);
            EXPECT_GE(shown.height, 100);
            EXPECT_LT(shown.height, 110);
        }
        EXPECT_EQ(doc.elements.size(), 2u);
        // The picture drawn for the compression must be gone again, in the cancelled round too.
        EXPECT_EQ(Pictures(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

TEST_F(WebCompressionCommand, WithoutTargetTheUserIsAskedToSelectAPicture)
{
    int opened = 0;
    // Counts any dialog at all: without a selection neither the export settings nor the
    // compression may open, only the message appears.
    Dialog::SetModalRunner([&](Dialog&) {
        ++opened;
        return Dialog::IDCANCEL;
    });
    plat::ui::ScriptedResponder messages;
    view.Handle(Command);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Sélectionnez une image."});
    EXPECT_EQ(opened, 0);
}

} // namespace
