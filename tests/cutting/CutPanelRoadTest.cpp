// The cutting panel in the program's window, on the road a user takes: the program started on a
// folder filled from data/, a drawing, F10 through the command router, the panel left by each
// of its ways out, and the main window's menus and toolbars as they were before. File > Save
// with the panel open writes the drawing, not the panel's turned preview. A drawing higher than
// the material is cut panel by panel, all of it; the size read-out is the job's extent.

#include "ProgramRoad.h"
#include "CutJobFixtures.h"
#include "CutterLanguageReaders.h"
#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "cutting/window/CColorCut.h"
#include "cutting/NDecoupe.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "support/ScriptedFileDialog.h"
#include "view/SView.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::ui::Answer;
using plat::ui::Dialog;

using plat::ui::Answer;
using plat::ui::Dialog;
using program_road::ProgramRoad;
using program_road::Reach;

class CutPanelRoad : public ProgramRoad {};

// The print preview answered at once; what the document held when it was asked to show it.
class PreviewSheet : public plat::ui::PrintDialogResponder {
public:
    explicit PreviewSheet(ProgramRoad& road) : road_(road) { previous_ = plat::ui::SetPrintDialogResponder(this); }
    ~PreviewSheet() override { plat::ui::SetPrintDialogResponder(previous_); }
    bool RespondPrintPreview(QPrinter&, const plat::ui::PreviewPainter&) override
    {
        shown = ProgramRoad::Bounds(*road_.doc);
        return true;
    }
    std::vector<IRect> shown;

private:
    ProgramRoad& road_;
    plat::ui::PrintDialogResponder* previous_ = nullptr;
};

// Each way out of the panel, after which the drawing is back as it was and the main window as
// before the panel opened.
struct WayOut {
    const char* name;
    std::function<void(CutPanelRoad&)> leave;
    bool documentStays = true;
};

TEST_F(CutPanelRoad, EveryWayOutGivesTheDrawingAndEveryCommandBack)
{
    const WayOut ways[] = {
        {"Retour", [](CutPanelRoad&) { CutPanel->ClickButton(Dialog::IDCANCEL); }},
        {"the close box", [](CutPanelRoad&) { CutPanel->Window()->close(); }},
        {"Découper to a file, then Retour",
         [](CutPanelRoad& road) {
             CutPanel->CheckDlgButton(CColorCut::IDC_WRITE_TO_FILE, true);
             ScriptedFileDialog name((road.files / "job.CUT").string());
             CutPanel->ClickButton(Dialog::IDOK);
             EXPECT_TRUE(fs::exists(road.files / "job.CUT"));
             // The cut leaves the panel open, the menus still greyed.
             ASSERT_NE(CutPanel, nullptr);
             EXPECT_TRUE(CutPanel->drawingTaken);
             EXPECT_FALSE(road.Now().menus[1]);
             CutPanel->ClickButton(Dialog::IDCANCEL);
         }},
        {"a send that fails, then Retour",
         [](CutPanelRoad& road) {
             CutJobCreated = [](NDecoupe& engine) { engine.deviceNode = "/nonexistent/ttyCUT"; };
             CutPanel->ClickButton(Dialog::IDOK);
             CutJobCreated = nullptr;
             EXPECT_FALSE(road.messages.Texts().empty());
             if (CutPanel && CutPanel->drawingTaken)
                 CutPanel->ClickButton(Dialog::IDCANCEL);
         }},
        {"F10 again over a turned preview, then Retour",
         [](CutPanelRoad& road) {
             CutPanel->CheckDlgButton(CColorCut::IDC_ROTATE, true);
             CutPanel->ClickButton(CColorCut::IDC_ROTATE);
             EXPECT_TRUE(road.app.router.Execute(cmd::CutPanel));
             ASSERT_NE(CutPanel, nullptr);
             // The new panel holds the drawing aside, not the old panel's preview.
             std::vector<IRect> stashed;
             for (auto& element : road.doc->stashList)
                 stashed.push_back(element->GetBoundRect(false));
             EXPECT_EQ(stashed, road.drawing);
             CutPanel->ClickButton(Dialog::IDCANCEL);

         }},
        {"Fichier > Aperçu avant impression",
         [](CutPanelRoad& road) {
             // The sheet shown is the drawing's, not the panel's turned preview.
             CutPanel->CheckDlgButton(CColorCut::IDC_ROTATE, true);
             CutPanel->ClickButton(CColorCut::IDC_ROTATE);
             PreviewSheet sheet(road);
             EXPECT_TRUE(road.app.router.Execute(cmd::FilePrintPreview));
             EXPECT_EQ(sheet.shown, road.drawing);
         }},
        {"Fichier > Nouveau", [](CutPanelRoad& road) { EXPECT_TRUE(road.app.router.Execute(cmd::FileNew)); }},
        {"Fichier > Ouvrir",
         [](CutPanelRoad& road) {
             ScriptedFileDialog name(std::nullopt);
             EXPECT_TRUE(road.app.router.Execute(cmd::FileOpen));
         }},
        {"a recent file",
         [](CutPanelRoad& road) { EXPECT_TRUE(road.app.router.Execute(cmd::RecentFile1)); }},
        {"a file handed to the program", [](CutPanelRoad& road) { road.app.OpenDocumentFile(road.saved); }},
        {"Fermer tout",
         [](CutPanelRoad& road) {
             road.messages.Script({Answer::No});
             EXPECT_TRUE(road.app.router.Execute(cmd::CloseAll));
         },
         false},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from the drawing alone in the program.
        for (std::size_t i = 0; i < app.DocumentCount(); ++i)
            app.Document(i)->SetModified(false);
        app.CloseAllDocuments();
        doc = app.OpenDocumentFile(saved);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(Bounds(*doc), drawing);
        // The panel leaves the selection tool current, as F10 makes it: the commands that
        // follow the tool are compared from there.
        ASSERT_TRUE(app.router.Execute(cmd::Selection));
        const Reach start = Now();
        OpenPanel();
        way.leave(*this);
        EXPECT_TRUE(CutPanel == nullptr || !CutPanel->drawingTaken);
        const Reach now = Now();
        EXPECT_EQ(now.menus, start.menus);
        EXPECT_EQ(now.bars, start.bars);
        if (!way.documentStays)
            continue;
        ASSERT_GE(app.DocumentCount(), 1u);
        EXPECT_EQ(app.Document(0), doc);
        EXPECT_EQ(Bounds(*doc), drawing);
        EXPECT_TRUE(doc->stashList.empty());
        EXPECT_FALSE(doc->previewShown);
        // Every command is as it was.
        for (const auto& [name, on] : start.commands) {
            // A second window opened adds its own line to the Window menu.
            if (now.commands.count(name) != 0 && name.rfind("Fe&nêtre > &", 0) != 0) {
                EXPECT_EQ(now.commands.at(name), on) << name;
            }
        }
        if (app.DocumentCount() == 1) {
            EXPECT_EQ(now, start);
        }
    }
}

TEST_F(CutPanelRoad, SaveWithThePanelOpenWritesTheDrawingNotTheTurnedPreview)
{
    OpenPanel();
    CutPanel->CheckDlgButton(CColorCut::IDC_ROTATE, true);
    CutPanel->ClickButton(CColorCut::IDC_ROTATE);
    // The preview is the drawing turned: 100 mm wide now.
    const IRect preview = doc->GetDocumentBounds(false, false);
    ASSERT_NEAR(preview.right - preview.left, 39370, 2);
    doc->SetModified(true);
    EXPECT_TRUE(app.router.Execute(cmd::FileSave));
    EXPECT_FALSE(doc->IsModified());
    // The preview stays in the panel.
    EXPECT_EQ(doc->GetDocumentBounds(false, false), preview);

    SDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(saved));
    EXPECT_EQ(Bounds(reread), drawing);
    CutPanel->ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(Bounds(*doc), drawing);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Gives each file dialog the next name of a list.
class NamedFiles : public plat::ui::FileDialogResponder {
public:
    explicit NamedFiles(std::vector<std::string> names) : names_(std::move(names))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~NamedFiles() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        titles.push_back(request.caption);
        if (asked >= names_.size())
            return std::nullopt;
        return names_[asked++];
    }
    std::size_t asked = 0;
    std::vector<std::string> titles;

private:
    std::vector<std::string> names_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

// The bounds of a reading's runs, document units.
IRect RunBounds(const cut_read::Reading& reading)
{
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    for (const auto& run : reading.runs)
        for (const cut_read::Point& p : run) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    return {static_cast<int32_t>(std::lround(left)), static_cast<int32_t>(std::lround(bottom)),
            static_cast<int32_t>(std::lround(right)), static_cast<int32_t>(std::lround(top))};
}

TEST_F(CutPanelRoad, TheSizeReadOutIsTheExtentOfTheJobSent)
{
    ASSERT_EQ(std::system("command -v hp2xx > /dev/null"), 0) << "hp2xx is a test dependency";
    EditGeometrySettings().MeasureUnit = 5; // mm
    // Plain, and with the weeding frame "Contour" cuts round the job.
    for (const bool contour : {false, true}) {
        SCOPED_TRACE(contour ? "Contour" : "plain");
        OpenPanel();
        CutPanel->CheckDlgButton(CColorCut::IDC_WRITE_TO_FILE, true);
        if (contour) {
            CutPanel->CheckDlgButton(CColorCut::IDC_CONTOUR, true);
            CutPanel->ClickButton(CColorCut::IDC_CONTOUR);
        }
        const std::string text = CutPanel->GetDlgItemText(CColorCut::IDC_SIZE);
        double length = 0, height = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf x %lf", &length, &height), 2) << text;
        const fs::path file = files / (contour ? "contour.CUT" : "plain.CUT");
        NamedFiles names({file.string()});
        CutPanel->ClickButton(Dialog::IDOK);
        ASSERT_EQ(names.asked, 1u);
        EXPECT_EQ(names.titles, std::vector<std::string>{"ENVOYEZ LA DÉCOUPE VERS UN FICHIER"});
        const cut_read::Reading reading = cut_read::ReplayWithHp2xx(cut_test::ReadAll(file), files);
        ASSERT_EQ(reading.error, "");
        // From the material's origin to the far corner of what was cut.
        const IRect cut = RunBounds(reading);
        EXPECT_NEAR(length, cut.right / 10000.0 * 25.4, 0.05) << text;
        EXPECT_NEAR(height, cut.bottom / 10000.0 * 25.4, 0.05) << text;
        CutPanel->ClickButton(Dialog::IDCANCEL);
    }
}

TEST_F(CutPanelRoad, AJobHigherThanTheMaterialIsCutPanelByPanelAllOfIt)
{
    ASSERT_EQ(std::system("command -v hp2xx > /dev/null"), 0) << "hp2xx is a test dependency";
    // One-inch squares at 0 and at 20 inches, on material 14 inches wide (the stored default).
    doc->elements.clear();
    doc->AddElement(Recalculated(MakeRect(10000, 0, 20000, 10000)), false);
    doc->AddElement(Recalculated(MakeRect(10000, 200000, 20000, 210000)), false);
    OpenPanel();
    ASSERT_EQ(CutPanel->GetMaterial(), 14.0);
    auto* panels = CutPanel->Item<plat::ui::ListBox>(CColorCut::IDC_PANELS);
    std::vector<std::string> chosen;
    for (int line : panels->GetSelItems())
        chosen.push_back(panels->GetText(line));
    std::string listed;
    for (int line = 0; line < panels->GetCount(); ++line)
        listed += panels->GetText(line) + " ";
    EXPECT_EQ(chosen, (std::vector<std::string>{"101", "201"})) << listed;

    CutPanel->CheckDlgButton(CColorCut::IDC_WRITE_TO_FILE, true);
    NamedFiles names({(files / "101.CUT").string(), (files / "201.CUT").string()});
    CutPanel->ClickButton(Dialog::IDOK);
    ASSERT_EQ(names.asked, 2u);
    // Each panel holds its square, the second one's from the start of its own strip of material.
    const struct {
        const char* file;
        IRect square;
    } expected[] = {{"101.CUT", {10000, 0, 20000, 10000}}, {"201.CUT", {10000, 60000, 20000, 70000}}};
    for (const auto& panel : expected) {
        SCOPED_TRACE(panel.file);
        const cut_read::Reading reading = cut_read::ReplayWithHp2xx(cut_test::ReadAll(files / panel.file), files);
        ASSERT_EQ(reading.error, "");
        const IRect cut = RunBounds(reading);
        EXPECT_NEAR(cut.left, panel.square.left, reading.step + 1);
        EXPECT_NEAR(cut.right, panel.square.right, reading.step + 1);
        EXPECT_NEAR(cut.top, panel.square.top, reading.step + 1);
        EXPECT_NEAR(cut.bottom, panel.square.bottom, reading.step + 1);
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});

    // Leaving the second panel out is said, with the sizes, before anything is cut.
    panels->SetSel(-1, false);
    panels->SetSel(panels->FindStringExact(-1, "101"), true);
    messages.Script({Answer::No});
    NamedFiles none({});
    CutPanel->ClickButton(Dialog::IDOK);
    EXPECT_EQ(none.asked, 0u);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string text = messages.Texts()[0];
    EXPECT_EQ(text.rfind("Le travail (2.00 x 21.00 ", 0), 0u) << text;
    EXPECT_NE(text.find(") dépasse un panneau (1200.00 x 14.00 "), std::string::npos) << text;
    EXPECT_NE(messages.Texts()[0].find("les panneaux 201 en tiennent une partie"), std::string::npos);
    CutPanel->ClickButton(Dialog::IDCANCEL);
}

}  // namespace
