#pragma once
// A document and a view without a window, driven by scripted mouse and key events through
// the view's input handlers, as the window hands them over.

#include "document/SDoc.h"
#include "elements/SElemFwd.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class EPath;

class ToolFixture : public ::testing::Test {
protected:
    // Ten document units per pixel on a client of 800 x 600, the document origin at its lower
    // left, no grid, the selection tool.
    void SetUp() override;
    void TearDown() override;

    void Choose(int32_t tool);
    // Presses the left button at `from`, moves half way and on to `to`, and lets go there.
    void Drag(IPoint from, IPoint to, uint32_t modifiers = 0);
    void Click(IPoint at, uint32_t modifiers = 0);
    // The client point of a document point.
    IPoint At(IPoint doc);
    // A closed rectangle path in document units, added without undo.
    EPath* AddRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected = false);
    // The path, recomputed and added without undo.
    EPath* AddPath(std::unique_ptr<EPath> path, bool selected);
    // The live elements of the page.
    std::vector<SElem*> Live();
    // The live paths of the page.
    std::vector<EPath*> Paths();

    ScopedSettings settings_;
    SDoc doc;
    SView view{&doc};
};
