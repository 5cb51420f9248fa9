#include "tools/GradientCommands.h"

#include "document/SDoc.h"
#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "generated/CommandIds.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolColGradient.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <memory>

namespace {

SToolColGradient* TheGradientTool()
{
    return ToolList::FindAs<SToolColGradient>(SToolColGradient::Id);
}

// The gradient of the first selected shape that is filled with one: the kinds the editor can
// start from (text on a path only when `withComposite`).
const SGradient* FirstSelectedGradient(SDoc& doc, bool withComposite)
{
    for (const auto& owned : doc.elements) {
        SElem& element = *owned;
        if (element.m_deleted || !element.IsSelected())
            continue;
        const bool kind = element.IsPath() || element.IsTextLine() || element.IsCircle() ||
                          element.IsEllipse() || (withComposite && element.IsSuperPath());
        if (!kind || element.IsRegistre() || element.IsTemplate() || element.IsLignesCotes())
            continue;
        const auto* shape = dynamic_cast<const EShape*>(&element);
        if (shape && shape->m_gradientFlag != 0 && shape->m_gradient)
            return shape->m_gradient.get();
    }
    return nullptr;
}

// Lends the tool the gradient of the first selected shape that has one; returns the tool's
// own gradient, set aside (null when it had none or nothing was lent).
std::unique_ptr<SGradient> LendSelectedGradient(SView& view, SToolColGradient& tool, bool withComposite,
                                                bool& lent)
{
    lent = false;
    SDoc* doc = view.GetDocument();
    if (!doc || !doc->HasSelection())
        return nullptr;
    const SGradient* gradient = FirstSelectedGradient(*doc, withComposite);
    if (!gradient)
        return nullptr;
    std::unique_ptr<SGradient> kept = tool.TakeGradient();
    tool.SetGradient(gradient->Clone());
    lent = true;
    return kept;
}

void OnGradientSelection(SView& view)
{
    SToolColGradient* tool = TheGradientTool();
    if (!tool)
        return;
    SDoc* doc = view.GetDocument();
    if (doc && doc->HasSelection() && CurrentSettings().WireFrameMode) {
        EditSettings().WireFrameMode = false;
        view.InvalidateAll(true);
    }
    bool lent = false;
    std::unique_ptr<SGradient> kept = LendSelectedGradient(view, *tool, true, lent);
    if (tool->EditGradient(&view) == 1)
        tool->ApplyToSelection(&view);
    if (kept)
        tool->SetGradient(std::move(kept));
}

void OnGradientTool(SView& view)
{
    SetCurrentTool(&view, nullptr, SToolColGradient::Id, true);
    SToolColGradient* tool = TheGradientTool();
    if (!tool)
        return;
    bool lent = false;
    std::unique_ptr<SGradient> kept = LendSelectedGradient(view, *tool, false, lent);
    // After OK the tool keeps the edited gradient; after Annuler its own comes back.
    if (tool->EditGradient(&view) != 1 && kept)
        tool->SetGradient(std::move(kept));
}

} // namespace

void RegisterGradientCommands(SView& view)
{
    SView* v = &view;
    view.On(cmd::GradientSelection, [v] { OnGradientSelection(*v); });
    view.OnUpdate(cmd::GradientSelection, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    view.On(cmd::GradientTool, [v] { OnGradientTool(*v); });
    view.OnUpdate(cmd::GradientTool, [](plat::ui::CommandUI& ui) {
        ui.SetCheck(CurrentToolId == SToolColGradient::Id ? 1 : 0);
    });
    view.On(cmd::GradientSettings, [v] {
        if (SToolColGradient* tool = TheGradientTool())
            tool->EditGradient(v);
    });
    view.OnUpdate(cmd::GradientSettings, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
