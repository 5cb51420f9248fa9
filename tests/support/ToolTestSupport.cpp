// The bodies of the tool fixture (tools/ToolTestSupport.h), compiled once for every test program
// that uses it.

#include "tools/ToolTestSupport.h"

#include "elements/EPath.h"
#include "support/LiveElements.h"

void ToolFixture::SetUp()
{
    settings_->undoLevels = 40;
    settings_->snapGrid = 0;
    settings_->snapMode = 1;
    EditGeometrySettings().MeasureUnit = 1;
    view.SetClientSize(800, 600);
    view.firstShowPending = 0;
    // Ten document units per pixel, the document origin at the client's lower left.
    view.scaleX = view.scaleY = 10.0;
    view.originX = 0;
    view.originY = 0;
    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
    CtrlHeld = ShiftHeld = 0;
}

void ToolFixture::TearDown() { SetCurrentTool(nullptr, nullptr, SelectionToolId, false); }

void ToolFixture::Choose(int32_t tool) { SetCurrentTool(&view, nullptr, tool, true); }

void ToolFixture::Drag(IPoint from, IPoint to, uint32_t modifiers)
{
    view.OnLButtonDown(MouseFlag::LButton | modifiers, from);
    view.OnMouseMove(MouseFlag::LButton | modifiers, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    view.OnMouseMove(MouseFlag::LButton | modifiers, to);
    view.OnLButtonUp(modifiers, to);
}

void ToolFixture::Click(IPoint at, uint32_t modifiers)
{
    view.OnLButtonDown(MouseFlag::LButton | modifiers, at);
    view.OnLButtonUp(modifiers, at);
}

IPoint ToolFixture::At(IPoint doc) { return view.DocToClient(doc); }

EPath* ToolFixture::AddRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected)
{
    return AddPath(std::make_unique<EPath>(left, bottom, right, top, 1), selected);
}

EPath* ToolFixture::AddPath(std::unique_ptr<EPath> path, bool selected)
{
    path->Recalc(0);
    path->Select(selected);
    EPath* raw = path.get();
    doc.AddElementNoUndo(std::move(path));
    if (selected)
        doc.AddSelectionKind(raw);
    return raw;
}

std::vector<SElem*> ToolFixture::Live() { return LiveElements(doc); }

std::vector<EPath*> ToolFixture::Paths()
{
    std::vector<EPath*> paths;
    for (SElem* element : Live())
        if (auto* path = dynamic_cast<EPath*>(element))
            paths.push_back(path);
    return paths;
}
