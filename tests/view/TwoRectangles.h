#pragma once
// A document of two rectangle paths on a view, the first of them selected or not.

#include "support/ViewDocumentFixtures.h"

#include "elements/SElemFwd.h"
#include "platform/ui/CommandRouter.h"

class TwoRectangles : public ViewDocumentTest {
protected:
    void SetUp() override;
    void SelectFirst(bool selected = true);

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
