// The commands that open and close the floating tool windows: the colour palette, the pen and
// brush window and the text on a path.

#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSetupPenBrush.h"
#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "generated/CommandIds.h"
#include "platform/settings/Profile.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QDialog>

namespace {

void StoreWindowShown(const char* key, bool shown)
{
    plat::Profile::Application().WriteInt("Preference", key, shown ? 1 : 0);
}

// A new tool window stays above the main frame where the profile placed it; the main frame
// stays the active window and the keys go to the tool window.
void FocusNewToolWindow(plat::ui::ToolWindow& window)
{
    if (QWidget* frame = ViewWindowHost::Get().MainWindow())
        frame->activateWindow();
    if (window.HasWindow())
        window.Window()->setFocus(Qt::OtherFocusReason);
}

QWidget* MainFrameWidget()
{
    return ViewWindowHost::Get().MainWindow();
}

// A tool window closed by the user is gone: the next command makes a new one.
void DeleteWhenClosed(plat::ui::ToolWindow& window)
{
    window.SetClosedHandler([](plat::ui::ToolWindow& closed) { delete &closed; });
}

// Makes the window into its program-wide pointer, owned above the main frame; its end clears
// the pointer.
template <typename Window> void OpenToolWindow(Window*& pointer, const char* key)
{
    StoreWindowShown(key, true);
    auto* window = new Window;
    pointer = window;
    DeleteWhenClosed(*window);
    if (!window->CreatePanel(MainFrameWidget())) {
        delete window;
        return;
    }
    FocusNewToolWindow(*window);
}

void ToggleColorPalette()
{
    if (ColorPanel) {
        StoreWindowShown("ShowColorPalette", false);
        if (!ColorPanel->HasWindow())
            return;
        QDialog* window = ColorPanel->Window();
        if (window->isVisible())
            window->hide();
        else
            window->showNormal();
        return;
    }
    OpenToolWindow(ColorPanel, "ShowColorPalette");
}

void TogglePenBrushWindow()
{
    if (PenBrushWindow) {
        StoreWindowShown("ShowPenBrush", false);
        // The window's end clears the pointer.
        delete PenBrushWindow;
        return;
    }
    OpenToolWindow(PenBrushWindow, "ShowPenBrush");
}

void OpenTextOnPathWindow(SView& view)
{
    if (!TextOnCircleWindow)
        TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->Show(true);
    SDoc* doc = view.GetDocument();
    CSuperPath* composite = doc ? doc->GetSelectedPathForText() : nullptr;
    if (composite && composite->m_straightText)
        TextOnCircleWindow->TakeLayoutOf(*composite->m_straightText);
    else
        TextOnCircleWindow->ResetControls();
    // The spacing tool, once the program has it, takes over the text on its path.
    constexpr int32_t visualSpacingTool = 32;
    if (composite && ViewTools::Find(visualSpacingTool))
        ViewTools::Select(&view, nullptr, visualSpacingTool, true);
}

void RegisterToolWindowCommands(SView& view)
{
    using plat::ui::CommandUI;
    view.On(cmd::ColourPalette, [] { ToggleColorPalette(); });
    view.OnUpdate(cmd::ColourPalette, [](CommandUI& ui) { ui.SetCheck(ColorPanel ? 1 : 0); });
    view.On(cmd::PenBrush, [] { TogglePenBrushWindow(); });
    view.OnUpdate(cmd::PenBrush, [](CommandUI& ui) { ui.SetCheck(PenBrushWindow ? 1 : 0); });
    view.On(cmd::WriteOnPath, [&view] { OpenTextOnPathWindow(view); });
    view.OnUpdate(cmd::WriteOnPath, [](CommandUI& ui) { ui.Enable(true); });
}

const bool ToolWindowCommandsRegistered = AddViewCommands(RegisterToolWindowCommands);

} // namespace
