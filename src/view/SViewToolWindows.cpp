// The view's commands that open and close the floating tool windows (colour palette, pen and
// brush, text on a path), what the view does when other windows tell it the user applied
// something there, and the size line of the status bar.

#include "view/SView.h"

#include "colours/CDlgColorSetting.h"
#include "colours/CSetupPenBrush.h"
#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "fonts/DEcritureEnCercle.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QDialog>

#include <algorithm>
#include <cstdlib>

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

std::string SizeNumber(double value)
{
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return FormatNumber(value, CurrentSettings().displayPrecision);
}

} // namespace

void SView::ToggleColorPalette()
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

void SView::TogglePenBrushWindow()
{
    if (PenBrushWindow) {
        StoreWindowShown("ShowPenBrush", false);
        // The window's end clears the pointer.
        delete PenBrushWindow;
        return;
    }
    OpenToolWindow(PenBrushWindow, "ShowPenBrush");
}

void SView::OpenTextOnPathWindow()
{
    if (!TextOnCircleWindow)
        TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->Show(true);
    CSuperPath* composite = m_doc ? m_doc->GetSelectedPathForText() : nullptr;
    if (composite && composite->m_straightText)
        TextOnCircleWindow->TakeLayoutOf(*composite->m_straightText);
    else
        TextOnCircleWindow->ResetControls();
    // The spacing tool, once the program has it, takes over the text on its path.
    constexpr int32_t visualSpacingTool = 32;
    if (composite && ViewTools::Find(visualSpacingTool))
        ViewTools::Select(this, nullptr, visualSpacingTool, true);
}

void SView::OnRoundCornersAccepted()
{
    if (!m_doc)
        return;
    plat::ui::WaitCursor wait;
    m_doc->RoundCorners(this);
}

void SView::OnEffectFrameClosed()
{
    if (ViewTool* tool = ViewTools::Find(CurrentToolId)) {
        auto dc = CreateClientDC();
        tool->Deactivate(this, dc.get());
    }
}

void SView::UpdateSelectionStatus()
{
    if (!showSizeReadout || !m_doc)
        return;
    IRect rect;
    if (const std::optional<IRect> dragged = ToolService::Get().MovedTrackerRect(*m_doc))
        rect = *dragged;
    else
        rect = m_doc->GetSelectionBounds(false, 0, false);
    std::string text;
    if (rect == IRect{}) {
        text = "H:0.0   L:0.0";
    } else {
        text = "H:" + SizeNumber(ToDisplayUnits(std::abs(rect.top - rect.bottom))) +
               "   L:" + SizeNumber(ToDisplayUnits(std::abs(rect.right - rect.left)));
        if (m_doc->selectionDepth > 0.0)
            text += "   Z:" + SizeNumber(m_doc->selectionDepth);
    }
    text += " " + GetUnitName(MeasureUnit);
    lastSizeText = text;
    if (ViewHost* host = GetViewHost())
        host->SetSizePaneText(text);
}

void SView::RegisterToolWindowCommands()
{
    using plat::ui::CommandUI;
    On(cmd::ColourPalette, [this] { ToggleColorPalette(); });
    OnUpdate(cmd::ColourPalette, [](CommandUI& ui) { ui.SetCheck(ColorPanel ? 1 : 0); });
    On(cmd::PenBrush, [this] { TogglePenBrushWindow(); });
    OnUpdate(cmd::PenBrush, [](CommandUI& ui) { ui.SetCheck(PenBrushWindow ? 1 : 0); });
    On(cmd::WriteOnPath, [this] { OpenTextOnPathWindow(); });
    OnUpdate(cmd::WriteOnPath, [](CommandUI& ui) { ui.Enable(true); });
}
