// The view's imports of HP-GL, plain text and point lists (each as one group on top of the
// drawing) and its exports of HP-GL and comma HP-GL.

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/view/HPLGIMPORT.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/BoundedRun.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each test writes a small input file, arranges the answers to the file chooser and to any dialog,
// sends a command number to the view, and then reads the document, the stored preferences or the
// written file. SetUp puts one rectangle in the drawing beforehand, so a successful import leaves
// two elements with the new group last, and a refused one leaves the count unchanged. The dialog
// runner is shared by the whole process, so it is set before the command and cleared in TearDown.
class VectorFileCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The process number keeps test processes running at the same time from deleting each
        // other's files.
        folder = std::filesystem::temp_directory_path() / ("calquerix-vector-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // This side of 500 is a twentieth of an inch, which the export test expects back as 50
        // plotter units or 1.27 mm.
        Add(MakeRect(0, 0, 500, 500));
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        std::filesystem::remove_all(folder);
        ViewDocumentTest::TearDown();
    }
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a command opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }
    std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The group the last import put on top, or null.
    EPicture* TopGroup()
    {
        // The cast gives null when the last element is not a group, as with the rectangle from
        // SetUp; the empty check comes first because back() needs an element.
        return doc.elements.empty() ? nullptr : dynamic_cast<EPicture*>(doc.elements.back().get());
    }
    void AnswerPlotterUnits(const std::string& units, bool keepPosition)
    {
        // The values are captured by copy because the runner is called after this function has
        // returned. IDOK is returned whatever OnOK answers, so the units passed here must be ones
        // the dialog accepts.
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<HPLGIMPORT>([=](HPLGIMPORT& d) {
            d.OnInitDialog();
            d.SetDlgItemText(HPLGIMPORT::IDC_UNITS, units);
            d.CheckDlgButton(HPLGIMPORT::IDC_KEEP_POSITION, keepPosition);
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }
    std::filesystem::path folder;
};

} // namespace

TEST_F(VectorFileCommands, PlotFileArrivesAsOneGroupWhereTheFilePutsIt)
{
    AnswerPlotterUnits("500", true);
    FileChoice chooser(File("carre.plt", "PU0,0;SP2;PD1000,0,1000,1000,0,1000,0,0;PU2000,0;PD3000,0;"));
    view.Handle(33034);
    ASSERT_EQ(doc.elements.size(), 2u);
    EPicture* group = TopGroup();
    ASSERT_NE(group, nullptr);
    // The closed square is one child, and the separate stroke from 2000 to 3000 is the other.
    EXPECT_EQ(group->GetChildCount(), 2);
    const IRect bounds = group->GetBoundRect(false);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 60000); // 3000 units at 500 per inch
    const plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetInt("Preference", "ImportHPGLRESOLUTION", 0), 500);
    EXPECT_EQ(profile.GetInt("Preference", "ImportPLTORIGINE", 0), 1);
}

TEST_F(VectorFileCommands, CancellingThePlotterDialogImportsNothing)
{
    // A stored 0, read back below with a default of -1, tells an untouched setting from a missing
    // one.
    plat::Profile::Application().WriteInt("Preference", "ImportPLTORIGINE", 0);
    plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<HPLGIMPORT>([](HPLGIMPORT&) { return plat::ui::Dialog::IDCANCEL; }));
    // Clearing the flag after SetUp's addition means that a modified document could only come from
    // the cancelled import.
    doc.SetModified(false);
    const int32_t levels = doc.docUndoLevel;
    FileChoice chooser(File("carre.plt", "PU0,0;SP2;PD1000,0,1000,1000,0,1000,0,0;"));
    view.Handle(33034);
    EXPECT_EQ(doc.elements.size(), 1u);
    EXPECT_EQ(TopGroup(), nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "ImportPLTORIGINE", -1), 0);
}

// 18,000 strokes, each ending where the one before it starts (drawn backwards): joining them
// one by one onto the chain so far once took memory quadratic in the chain (3.8 GB).
TEST_F(VectorFileCommands, AStrokeChainDrawnBackwardsArrivesAsOnePathInLittleMemory)
{
    constexpr int strokes = 18000;
    std::string hpgl = "IN;SP1;";
    // The first stroke runs from 72000,0 to 71996,4 and the second from there to 71992,0. The
    // zigzag gives 18,001 distinct points if all strokes join.
    for (int i = strokes; i > 0; --i)
        hpgl += "PU" + std::to_string(i * 4) + "," + std::to_string(i % 2 * 4) + ";PD" +
                std::to_string(i * 4 - 4) + "," + std::to_string((i - 1) % 2 * 4) + ";";
    const std::string path = File("chaine.plt", hpgl);
    AnswerPlotterUnits("1000", true);
    const BoundedRun run = RunBounded(
        [&] {
            FileChoice chooser(path);
            view.Handle(33034);
            EPicture* group = TopGroup();
            // The return code tells the failures apart: 1 for no group or a child count other than
            // one, 2 for a child that is no path or has the wrong number of points.
            if (!group || group->GetChildCount() != 1)
                return 1;
            const auto* chain = dynamic_cast<const EPath*>(group->m_children.front().get());
            return chain && chain->m_points.size() == strokes + 1 ? 0 : 2;
        },
        int64_t{256} << 20, 60);
    EXPECT_TRUE(run.exited) << "stopped: " << run.killed;
    EXPECT_EQ(run.code, 0);
    EXPECT_LT(run.seconds, 20.0);
}

TEST_F(VectorFileCommands, PlotterUnitsOutsideTheRangeKeepTheDialogOpen)
{
    plat::Profile::Application().WriteInt("Preference", "ImportHPGLRESOLUTION", 1000);
    for (const char* typed : {"5001", "9"}) {
        plat::ui::ScriptedResponder responder;
        HPLGIMPORT dialog;
        // Starting from true, a false value afterwards proves that OnOK ran and refused the
        // number.
        bool accepted = true;
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<HPLGIMPORT>([&](HPLGIMPORT& d) {
            d.OnInitDialog();
            d.SetDlgItemText(HPLGIMPORT::IDC_UNITS, typed);
            accepted = d.OnOK();
            d.OnCancel();
            return plat::ui::Dialog::IDCANCEL;
        }));
        dialog.DoModal();
        EXPECT_FALSE(accepted) << typed;
        // The responder is made anew for each typed value, so one message is expected per refusal.
        EXPECT_EQ(responder.Texts().size(), 1u) << typed;
        EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "ImportHPGLRESOLUTION", 0), 1000);
    }
}

TEST_F(VectorFileCommands, TextFileArrivesAsOneGroupOfTextLines)
{
    FileChoice chooser(File("lignes.txt", "Un\r\n\r\nDeux\r\n"));
    view.Handle(33036);
    EPicture* group = TopGroup();
    ASSERT_NE(group, nullptr);
    // The blank line between the two words yields no child.
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(VectorFileCommands, PointListCommandAddsOneGroupOnTop)
{
    {
        FileChoice chooser(File("points.txt", "(0,0 1,0 1,1 0,1 0,0)"));
        view.Handle(33403);
        ASSERT_EQ(chooser.requests.size(), 1u);
        EXPECT_EQ(chooser.requests[0].filter, "BMP (*.txt)");
    }
    ASSERT_EQ(doc.elements.size(), 2u);
    EPicture* group = TopGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 1);
    // One unit in the list becomes 10000 in the document.
    EXPECT_EQ(group->GetBoundRect(false).right, 10000);

    // A file without points must not add an empty group.
    FileChoice empty(File("vide.txt", "rien"));
    view.Handle(33403);
    EXPECT_EQ(doc.elements.size(), 2u);
    // An empty optional stands for a chooser closed without a file.
    FileChoice cancelled(std::nullopt);
    view.Handle(33403);
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(VectorFileCommands, ExportWritesHpglAndCommaHpglOfTheDrawing)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"dessin.plt", "PU 0 0;\r\nSP 13;\r\nPD 50 0;\r\nPD 50 50;\r\nPD 0 50;\r\nPD 0 0;\r\n\r\n"},
        {"dessin.lun",
         "PU 0.00 ,0.00 \r\nPD 1.27 ,0.00 \r\nPD 1.27 ,1.27 \r\nPD 0.00 ,1.27 \r\nPD 0.00 ,0.00 "
         "\r\nPU 0,0\r\n"},
    };
    // The command is the same for both cases; only the extension of the chosen name differs.
    for (const Case& c : cases) {
        // The file already has contents, so the exact comparison also shows that the export
        // replaces them instead of appending.
        const std::string path = File(c.name, "old contents");
        FileChoice chooser(path);
        view.Handle(33027);
        EXPECT_EQ(Bytes(path), c.expected) << c.name;
        EXPECT_EQ(doc.elements.size(), 1u);
    }
}
