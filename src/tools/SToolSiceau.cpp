/*
 * Cuts an outline at the point of a release: the hit element is checked, a circle or ellipse is
 * first replaced by a flat path, and the path then gets a node and is split there. Undo is saved
 * before the document changes, and m_found holds the hit element only while the release is
 * handled.
 */
#include "tools/SToolSiceau.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/ui/WaitCursor.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

namespace {

constexpr int32_t ScissorsFlattenSteps = 100;

} // namespace

void SToolSiceau::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc) {
        plat::ui::WaitCursor wait;
        m_found = doc->FindSegmentAt(view, dc, x, y, false);
        EPath* path = nullptr;
        if (m_found && !m_found->IsPicture() && !m_found->IsTextLine() && !m_found->IsBitmap() &&
            !m_found->IsSuperPath()) {
            if (m_found->IsPath()) {
                path = dynamic_cast<EPath*>(m_found);
                if (path)
                    doc->SaveUndoState(m_found, false, IDS_UNDO_ADD_POINT, true);
            } else if (m_found->IsCircle() || m_found->IsEllipse()) {
                // The round shape gives way to a path along its outline, kept in the same undo
                // level so that one undo brings the shape back.
                std::unique_ptr<EPath> copy = m_found->CreateFlatPathCopy(ScissorsFlattenSteps);
                if (copy) {
                    doc->SaveUndoState(m_found, true, IDS_UNDO_ADD_POINT, true);
                    copy->CopyAttributesFrom(*m_found);
                    doc->InsertElementBefore(doc->FindPosition(m_found), std::move(copy), false);
                    // The copy now belongs to the document, so it is looked up again by hit test;
                    // if something other than a path is found, nothing is cut.
                    path = dynamic_cast<EPath*>(doc->FindSegmentAt(view, dc, x, y, false));
                }
            }
        }
        if (path) {
            const IPoint point = view->ClientToDoc({x, y});
            // The node is added before the path is detached at it. SplitAtPoint takes document
            // units, SplitPathAtPoint client units.
            path->SplitAtPoint(view, dc, point.x, point.y);
            doc->SplitPathAtPoint(view, {x, y});
        }
        m_found = nullptr;
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolSiceau::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, m_found);
}
