#pragma once
// A document of two rectangle paths on a view, the first of them selected or not.

#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

class TwoRectangles : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        first = Add(MakeRect(1000, 1000, 2000, 2000), true);
        Add(MakeRect(3000, 3000, 4000, 4000), true);
        SelectFirst(false);
    }
    void SelectFirst(bool selected = true)
    {
        doc.DeselectAllElements();
        first->Select(selected);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    // What the view's update handler of the command says now.
    plat::ui::CommandUI State(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui;
    }

    SElem* first = nullptr;
};
