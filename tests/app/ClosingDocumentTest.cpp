// Closing a document window while a tool or a tool window works on it: two documents open, the
// tool (or window) started on the first, that window closed with its close box, then another
// tool chosen on the second and the window used. Nothing may reach the closed document's view.

#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/RecordCodes.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeometrySettings.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include "AppTestFolder.h"
#include "support/ScriptedFileDialog.h"
#include "support/StartedProgram.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ClosingDocument : public StartedProgramFixture {
protected:
    void TearDown() override
    {
        StartedProgramFixture::TearDown();
        CtrlHeld = ShiftHeld = 0;
    }

    // Two documents, each with a selected rectangle and a plain one; the first is active.
    void OpenTwo()
    {
        for (int n = 0; n < 2; ++n) {
            SDoc* doc = app.NewDocument();
            ASSERT_NE(doc, nullptr);
            for (const bool selected : {true, false}) {
                const int32_t left = selected ? 10000 : 40000;
                auto path = std::make_unique<EPath>(left, 10000, left + 20000, 30000, 1);
                path->Recalc(0);
                path->Select(selected);
                EPath* raw = path.get();
                doc->AddElementNoUndo(std::move(path));
                if (selected)
                    doc->AddSelectionKind(raw);
            }
            doc->RefreshSelection(GetActiveView());
        }
        ASSERT_TRUE(app.router.Execute(65280)); // the first document's window
        ASSERT_NE(GetActiveView(), nullptr);
        first = app.Document(0);
        ASSERT_EQ(GetActiveView()->GetDocument(), first);
    }
    // A press, a drag and a release over the selected rectangle, then a press and a drag held.
    static void Gesture(SView& view)
    {
        const IPoint from = view.DocToClient({20000, 20000});
        const IPoint to = view.DocToClient({26000, 24000});
        view.OnLButtonDown(MouseFlag::LButton, from);
        view.OnMouseMove(MouseFlag::LButton, to);
        view.OnLButtonUp(0, to);
        view.OnLButtonDown(MouseFlag::LButton, from);
        view.OnMouseMove(MouseFlag::LButton, to);
    }
    // The first document's window closed with its close box.
    void CloseFirst()
    {
        const std::vector<QMdiSubWindow*> windows = app.MainFrame()->DocumentWindows();
        ASSERT_EQ(windows.size(), 2u);
        app.Document(0)->SetModified(false);
        windows.front()->close();
        QApplication::processEvents();
        ASSERT_EQ(app.DocumentCount(), 1u);
        ASSERT_NE(GetActiveView(), nullptr);
    }
    // On the document left: tools chosen, a gesture, a paint with the tools' feedback, the
    // tools' panels refreshed.
    void WorkOnTheOther(int32_t tool)
    {
        SView& view = *GetActiveView();
        for (const int32_t chosen : {tool, static_cast<int32_t>(tool::Selection)}) {
            ViewTools::Select(&view, nullptr, chosen, true);
            Gesture(view);
            view.OnLButtonUp(0, view.DocToClient({26000, 24000}));
            if (std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC()) {
                view.OnPrepareDC(*dc);
                view.OnDraw(*dc);
                ToolService::Get().DrawFeedback(&view, *dc);
            }
            ToolService::Get().RefreshPanels();
        }
    }
    static std::set<QWidget*> TopLevels()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return {widgets.begin(), widgets.end()};
    }

    // What the tools and windows change of the program-wide values goes back with the test.
    ScopedSettings settings_;
    ScopedTextSettings textSettings_;
    ScopedGeometrySettings geometrySettings_;
    ScopedRecordCodes recordCodes_;
    plat::ui::ScriptedResponder messages;
    ScriptedFileDialog files{std::nullopt};
    AppTestFolder folder;
    SDoc* first = nullptr;

private:
    CancelledDialogs cancelled_;
};

TEST_F(ClosingDocument, TheCloseBoxClosesTheDocumentAndAsksToSaveItFirst)
{
    OpenTwo();
    first->SetModified(true);
    messages.Script({plat::ui::Answer::Cancel});
    app.MainFrame()->DocumentWindows().front()->close();
    QApplication::processEvents();
    EXPECT_EQ(app.DocumentCount(), 2u);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Enregistrer les modifications de Calqux1 ?"}));

    CloseFirst();
    EXPECT_EQ(app.MainFrame()->DocumentWindows().size(), 1u);
    EXPECT_NE(app.Document(0), first);
}

TEST_F(ClosingDocument, EveryToolLeftInUseOnAClosedDocumentLetsTheNextToolWork)
{
    const std::vector<int32_t> tools = ToolList::ToolIds();
    ASSERT_GE(tools.size(), 50u);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const int32_t tool = tools[i];
        SCOPED_TRACE("tool " + std::to_string(tool));
        OpenTwo();
        SView& view = *GetActiveView();
        ViewTools::Select(&view, nullptr, tool, true);
        if (ViewTool* current = ViewTools::Current())
            current->Start(&view);
        Gesture(view);
        CloseFirst();
        WorkOnTheOther(tools[(i + 1) % tools.size()]);
        app.Document(0)->SetModified(false);
        app.CloseAllDocuments();
    }
}

TEST_F(ClosingDocument, EveryToolWindowOpenOnAClosedDocumentCanStillBeUsed)
{
    // The transform panel, the stencil bridge width, the visual spacing panel, the distortion
    // window, the contour cut window, the weld panel and the transparent shadow window.
    const int commands[] = {cmd::Position,   cmd::StencilBridges, cmd::VisualSpacing,    cmd::Distortion,
                            cmd::ContourCut, cmd::Union,          cmd::TransparentShadow};
    for (const int command : commands) {
        SCOPED_TRACE("command " + std::to_string(command));
        OpenTwo();
        const std::set<QWidget*> before = TopLevels();
        app.router.Execute(command);
        Gesture(*GetActiveView());
        std::vector<QPointer<QWidget>> controls;
        for (QWidget* window : TopLevels())
            if (!before.count(window) && window->isVisible())
                for (QWidget* control : window->findChildren<QWidget*>())
                    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                        qobject_cast<QAbstractSlider*>(control))
                        controls.emplace_back(control);
        // The visual spacing panel opens only over a text line.
        if (command != cmd::VisualSpacing) {
            EXPECT_FALSE(controls.empty());
        }
        CloseFirst();
        WorkOnTheOther(tool::Rectangle);
        // Every field of the window typed in, every slider moved and every button pressed, as
        // long as the window is there.
        for (const QPointer<QWidget>& control : controls) {
            if (!control || !control->isVisible() || !control->isEnabled())
                continue;
            if (auto* edit = qobject_cast<QLineEdit*>(control.data())) {
                edit->setText("2");
                if (edit)
                    emit edit->editingFinished();
            } else if (auto* slider = qobject_cast<QAbstractSlider*>(control.data())) {
                slider->setValue((slider->minimum() + slider->maximum()) / 2);
            } else if (auto* button = qobject_cast<QAbstractButton*>(control.data())) {
                button->click();
            }
            QApplication::processEvents();
        }
        WorkOnTheOther(tool::Point);
        app.Document(0)->SetModified(false);
        app.CloseAllDocuments();
    }
}

// The main window's close box ends the program: no tool window it opened stays on the screen
// (Qt would not quit while one is shown), and the next start opens them anew.
TEST_F(ClosingDocument, TheMainWindowsCloseBoxClosesEveryToolWindow)
{
    const int commands[] = {cmd::Position,   cmd::StencilBridges, cmd::VisualSpacing,    cmd::Distortion,
                            cmd::ContourCut, cmd::Union,          cmd::TransparentShadow};
    for (const int command : commands) {
        SCOPED_TRACE("command " + std::to_string(command));
        OpenTwo();
        const std::set<QWidget*> before = TopLevels();
        app.router.Execute(command);
        Gesture(*GetActiveView());
        for (std::size_t i = 0; i < app.DocumentCount(); ++i)
            app.Document(i)->SetModified(false);
        ASSERT_TRUE(app.MainFrame()->close());
        QApplication::processEvents();
        for (QWidget* window : TopLevels())
            EXPECT_FALSE(!before.count(window) && window->isVisible())
                << "\"" << window->windowTitle().toStdString() << "\" is still shown";
        app.ExitInstance();
        ASSERT_TRUE(app.InitInstance({"calquerix"}));
    }
}

} // namespace
