#pragma once
// The program started as a user starts it, on a program folder filled from data/, with one
// document holding a 200 x 100 mm rectangle saved to a file; what the main window lets the user
// reach (menus, their commands, toolbars); F10 through the command router.

#include "CutJobFixtures.h"
#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "cutting/window/CColorCut.h"
#include "cutting/CutActionSteps.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ScriptedFileDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace program_road {

namespace fs = std::filesystem;
using plat::ui::Answer;
using plat::ui::Dialog;

// What the user can reach in the main window: each top-level menu, each command of the menus
// (as its menu shows it when it opens) and each toolbar.
struct Reach {
    std::vector<bool> menus;
    std::map<std::string, bool> commands;
    std::vector<std::pair<std::string, bool>> bars;
    bool operator==(const Reach&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Reach& reach)
{
    out << "menus";
    for (bool on : reach.menus)
        out << ' ' << on;
    out << "; bars";
    for (const auto& [name, on] : reach.bars)
        out << ' ' << name << '=' << on;
    out << "; commands off:";
    for (const auto& [name, on] : reach.commands)
        if (!on)
            out << " [" << name << ']';
    return out;
}

class ProgramRoad : public ::testing::Test {
public:
    void SetUp() override
    {
        plat::Profile::Application().DeleteAll();
        runner_ = Dialog::SetModalRunner([](Dialog&) { return Dialog::IDCANCEL; });
        ASSERT_TRUE(app.InitInstance({"calquerix"}));
        ASSERT_NE(app.MainFrame(), nullptr);
        doc = app.NewDocument();
        ASSERT_NE(doc, nullptr);
        // 200 x 100 mm, an inch in from the page's corner.
        doc->AddElement(Recalculated(MakeRect(10000, 10000, 10000 + 78740, 10000 + 39370)), false);
        drawing = Bounds(*doc);
        {
            ScriptedFileDialog name(saved);
            ASSERT_TRUE(app.router.Execute(cmd::FileSaveAs));
        }
        ASSERT_TRUE(fs::exists(saved));
        before = Now();
    }
    void TearDown() override
    {
        if (CutPanel && CutPanel->drawingTaken)
            CutPanel->OnCancel();
        if (app.MainFrame()) {
            for (std::size_t i = 0; i < app.DocumentCount(); ++i)
                app.Document(i)->SetModified(false);
            app.MainFrame()->OnClose();
            app.CloseAllDocuments();
            app.ExitInstance();
        }
        Dialog::SetModalRunner(runner_);
        CutJobCreated = nullptr;
        std::error_code ignored;
        fs::remove_all(files, ignored);
    }

    static std::vector<IRect> Bounds(SDoc& document)
    {
        std::vector<IRect> bounds;
        for (auto& element : document.elements)
            if (!element->m_deleted)
                bounds.push_back(element->GetBoundRect(false));
        return bounds;
    }

    Reach Now()
    {
        Reach reach;
        CMainFrame& frame = *app.MainFrame();
        for (QAction* top : frame.menuBar()->actions()) {
            reach.menus.push_back(top->isEnabled());
            if (QMenu* menu = top->menu()) {
                emit menu->aboutToShow();
                for (QAction* action : menu->actions())
                    if (!action->isSeparator() && !action->menu())
                        reach.commands[menu->title().toStdString() + " > " + action->text().toStdString()] =
                            action->isEnabled();
            }
        }
        for (QToolBar* bar : frame.findChildren<QToolBar*>())
            reach.bars.push_back({bar->objectName().toStdString(), bar->isEnabled()});
        return reach;
    }

    // F10: the panel over the drawing, the menus it stands in for greyed.
    void OpenPanel()
    {
        ASSERT_TRUE(app.router.Execute(cmd::CutPanel));
        ASSERT_NE(CutPanel, nullptr);
        ASSERT_TRUE(CutPanel->drawingTaken);
        const Reach open = Now();
        const std::size_t count = open.menus.size();
        ASSERT_GT(count, 4u);
        for (std::size_t position = 0; position < count; ++position)
            EXPECT_EQ(open.menus[position], position == 0 || position == count - 3 || position == count - 2)
                << "menu " << position;
        // All but the reference-point bar, which long commands leave alone.
        for (const auto& [name, on] : open.bars)
            EXPECT_EQ(on, name == "bar" + std::to_string(cmd::ReferencePointBar)) << name;
    }

    CCalquerixApp& app = TheApp();
    SDoc* doc = nullptr;
    std::vector<IRect> drawing;
    Reach before;
    fs::path files = cut_test::MakeTempFolder("cutroad");
    std::string saved = (files / "enseigne.cqx").string();
    plat::ui::ScriptedResponder messages;

private:
    // The program's start reads the cut resolution and the units from the profile: the next
    // test gets them back as it found them.
    ScopedGeometrySettings geometry_;
    Dialog::ModalRunner runner_;
};

} // namespace program_road
