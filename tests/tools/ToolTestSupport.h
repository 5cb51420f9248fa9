#pragma once
// A document and a view without a window, driven by scripted mouse and key events through
// the view's input handlers, as the window hands them over.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "support/LiveElements.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override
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
    void TearDown() override { SetCurrentTool(nullptr, nullptr, SelectionToolId, false); }

    void Choose(int32_t tool) { SetCurrentTool(&view, nullptr, tool, true); }
    void Drag(IPoint from, IPoint to, uint32_t modifiers = 0)
    {
        view.OnLButtonDown(MouseFlag::LButton | modifiers, from);
        view.OnMouseMove(MouseFlag::LButton | modifiers, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        view.OnMouseMove(MouseFlag::LButton | modifiers, to);
        view.OnLButtonUp(modifiers, to);
    }
    void Click(IPoint at, uint32_t modifiers = 0)
    {
        view.OnLButtonDown(MouseFlag::LButton | modifiers, at);
        view.OnLButtonUp(modifiers, at);
    }
    // The client point of a document point.
    IPoint At(IPoint doc) { return view.DocToClient(doc); }
    // A closed rectangle path in document units, added without undo.
    EPath* AddRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected = false)
    {
        return AddPath(std::make_unique<EPath>(left, bottom, right, top, 1), selected);
    }
    // The path, recomputed and added without undo.
    EPath* AddPath(std::unique_ptr<EPath> path, bool selected)
    {
        path->Recalc(0);
        path->Select(selected);
        EPath* raw = path.get();
        doc.AddElementNoUndo(std::move(path));
        if (selected)
            doc.AddSelectionKind(raw);
        return raw;
    }
    // The live elements of the page.
    std::vector<SElem*> Live() { return LiveElements(doc); }
    // The live paths of the page.
    std::vector<EPath*> Paths()
    {
        std::vector<EPath*> paths;
        for (SElem* element : Live())
            if (auto* path = dynamic_cast<EPath*>(element))
                paths.push_back(path);
        return paths;
    }

    ScopedSettings settings_;
    SDoc doc;
    SView view{&doc};
};
