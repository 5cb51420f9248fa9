// The cut command: the wide-pen and picture warnings before the cutting panel, each able to end
// the command and to turn itself off; with no cutter installed the cutter set-up opens instead.

#include "cutlink/CConfigPlotter.h"
#include "cutting/window/WarningPenSize.h"
#include "elements/EBitmap.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/TwoRectangles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// How the user answers each warning.
struct Answers {
    // Tests fill these fields by position: pen answer, pen tick, picture answer, picture tick.
    // Reordering them would silently change what each test answers. An empty list accepts both
    // warnings and leaves them on.
    int penAnswer = Dialog::IDOK;
    bool penTicked = false;
    int bitmapAnswer = Dialog::IDOK;
    bool bitmapTicked = false;
};

class CutCommand : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("calquerix-cut-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        EditProgramFolders().ProgramFolder = folder.string();
        // The "turn off" ticks are stored in this section, so a leftover one would hide a warning
        // that a test expects.
        plat::Profile::Application().DeleteSection("Cut");
    }
    void TearDown() override
    {
        Dialog::SetModalRunner({});
        std::filesystem::remove_all(folder);
        TwoRectangles::TearDown();
    }

    // Runs the command; returns the dialogs shown, in order.
    std::vector<std::string> Run(const Answers& answers)
    {
        std::vector<std::string> shown;
        // The lambda refers to the local list and to the caller's answers, so it must be removed
        // before Run returns.
        Dialog::SetModalRunner([&](Dialog& dialog) {
            if (auto* pen = dynamic_cast<WarningPenSize*>(&dialog)) {
                shown.push_back("pen");
                pen->CheckDlgButton(WarningPenSize::IDC_HIDE, answers.penTicked);
                // No button is pressed here, so the member is set along with the check box for the
                // command to read.
                pen->hide = answers.penTicked;
                return answers.penAnswer;
            }
            if (auto* bitmap = dynamic_cast<WANINGVECTORIZATION*>(&dialog)) {
                shown.push_back("bitmap");
                bitmap->CheckDlgButton(WANINGVECTORIZATION::IDC_HIDE, answers.bitmapTicked);
                bitmap->hide = answers.bitmapTicked;
                return answers.bitmapAnswer;
            }
            if (dynamic_cast<CConfigPlotter*>(&dialog))
                shown.push_back("setup");
            // Set-up and any dialog not recognised above are cancelled. The braces turn the
            // constant into an int, so that all returns of the lambda agree in type.
            return int{Dialog::IDCANCEL};
        });
        // Starting from false lets a test tell whether the command itself switched the page on.
        view.showPage = false;
        view.Handle(33031);
        Dialog::SetModalRunner({});
        return shown;
    }

    // A missing key reads as 0, which means the warning is still on.
    int Stored(const char* key) { return plat::Profile::Application().GetInt("Cut", key, 0); }

    std::filesystem::path folder;
    plat::ui::ScriptedResponder messages;

private:
    ScopedProgramFolders folders_;
};

TEST_F(CutCommand, OnlyASelectedPenWiderThan700UnitsWarns)
{
    // The limit is strict: 700 passes and 701 warns. A far wider pen on an unselected element does
    // not count.
    const struct {
        int32_t width;
        bool selected;
        std::vector<std::string> shown;
    } cases[] = {
        {700, true, {"setup"}},
        {701, true, {"pen", "setup"}},
        {5000, false, {"setup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        first->SetPenWidth(c.width, 0);
        SelectFirst(c.selected);
        EXPECT_EQ(Run({}), c.shown);
    }
    EXPECT_TRUE(State(33031).enabled);
}

TEST_F(CutCommand, CancellingThePenWarningEndsTheCommandAndKeepsItOn)
{
    first->SetPenWidth(800, 0);
    SelectFirst();
    EditSettings().WireFrameMode = true;
    EXPECT_EQ(Run({Dialog::IDCANCEL, true}), std::vector<std::string>{"pen"});
    // Wire-frame mode is switched off even though the command ends at the warning.
    EXPECT_FALSE(CurrentSettings().WireFrameMode);
    EXPECT_FALSE(view.showPage);
    EXPECT_FALSE(view.cutPanelOpen);
    EXPECT_TRUE(messages.Texts().empty());
    // The box was ticked, but the tick is stored only when the warning is accepted.
    EXPECT_EQ(Stored("PenWARNING"), 0);

    EXPECT_EQ(Run({Dialog::IDOK, true}), (std::vector<std::string>{"pen", "setup"}));
    EXPECT_EQ(Stored("PenWARNING"), 1);
    // The pen is still 800 wide, so only the stored tick keeps the warning away.
    EXPECT_EQ(Run({}), std::vector<std::string>{"setup"});
}

TEST_F(CutCommand, AnnulerInThePictureWarningEndsTheCommand)
{
    auto* picture = Add(std::make_unique<EBitmap>(0, 0, 5000, 5000));
    // A deleted picture must not raise the warning.
    picture->m_deleted = 1;
    EXPECT_EQ(Run({}), std::vector<std::string>{"setup"});
    picture->m_deleted = 0;
    // The run above got as far as the set-up, so its messages are dropped before the check for
    // silence below.
    messages.Clear();

    // Ticked and "Annuler": the warning is off for good, and nothing is cut.
    EXPECT_EQ(Run({Dialog::IDOK, false, Dialog::IDCANCEL, true}), std::vector<std::string>{"bitmap"});
    // Here the tick is kept even with Annuler, unlike in the pen warning.
    EXPECT_EQ(Stored("BitmapWARNING"), 1);
    EXPECT_FALSE(view.showPage);
    EXPECT_TRUE(messages.Texts().empty());

    plat::Profile::Application().WriteInt("Cut", "BitmapWARNING", 0);
    EXPECT_EQ(Run({Dialog::IDOK, false, Dialog::IDOK, false}), (std::vector<std::string>{"bitmap", "setup"}));
    EXPECT_EQ(Stored("BitmapWARNING"), 0);
}

TEST_F(CutCommand, WithoutCuttersTheSetUpOpensAndNoPanelStaysOpen)
{
    EXPECT_EQ(Run({}), std::vector<std::string>{"setup"});
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucun découpeur de sélectionné."});
    EXPECT_FALSE(view.cutPanelOpen);
    // Run had set this to false, so the command switched the page on and left it on, although no
    // panel stays open.
    EXPECT_TRUE(view.showPage);
    EXPECT_EQ(State(33031).checked, 0);
}

} // namespace
