// The view's commands of the path operations: the fill sort and the operation window's four
// commands. They replace the disabled entries these commands had while waiting.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/CommandIds.h"
#include "pathops/view/CSoudureDlg.h"
#include "view/LongCommand.h"
#include "view/ViewWindowHost.h"

void SView::RegisterPathOperationCommands()
{
    On(cmd::SortColours, LongCommand(*this, [this] {
           if (m_doc)
               m_doc->SortElements(this);
       }));
    OnUpdate(cmd::SortColours, [this](plat::ui::CommandUI& ui) {
        bool any = false;
        if (m_doc)
            for (const auto& element : m_doc->elements)
                any = any || element->m_deleted == 0;
        ui.Enable(any);
    });

    const struct {
        int id;
        int mode;
    } operations[] = {{cmd::Intersection, BooleanIntersection},
                      {cmd::Difference, BooleanDifference},
                      {cmd::Union, BooleanUnion},
                      {cmd::PathShadow, BooleanShading}};
    for (const auto& operation : operations) {
        const int mode = operation.mode;
        On(operation.id,
           [this, mode] { CSoudureDlg::OpenForCommand(this, mode, ViewWindowHost::Get().MainWindow()); });
        OnUpdate(operation.id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    }
}
