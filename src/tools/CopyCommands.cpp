// The view's commands that copy the selection or turn its circles into other circles or arcs,
// each with its parameter dialog.

#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/CMultiplyDlg.h"
#include "tools/SCirConcDlg.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t IDS_UNDO_BREAK_CIRCLES = 2562;
constexpr uint32_t IDS_UNDO_CONCENTRIC = 2635;

constexpr const char* Section = "Preference";

void OnMultipleCopies(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    plat::Profile& profile = plat::Profile::Application();
    const int32_t count = profile.GetInt(Section, "NBCp", 1);
    const int32_t verticalGap = profile.GetInt(Section, "SVCp", 2500);
    const int32_t horizontalGap = profile.GetInt(Section, "SHCp", 2500);
    const int32_t angle = profile.GetInt(Section, "ACp", 10);
    const int32_t radius = profile.GetInt(Section, "RCp", 100000);

    CMultiplyDlg dialog(nullptr, static_cast<uint32_t>(std::max(count, 0)), view.ToDisplayUnits(horizontalGap),
                        view.ToDisplayUnits(verticalGap));
    dialog.m_angle = angle;
    dialog.m_radius = view.ToDisplayUnits(radius);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;

    auto dc = view.CreateClientDC();
    plat::Rect clip;
    dc->GetClipBox(clip);
    IRect limit{clip.left, clip.top, clip.right, clip.bottom};
    if (limit.Width() <= 0 || limit.Height() <= 0)
        limit = {0, 0, view.clientWidth, view.clientHeight};
    const int previousRop = dc->SetROP2(plat::gdi::rop::CopyPen);

    const auto toDocument = [&view](double value) { return static_cast<int32_t>(view.FromDisplayUnits(value)); };
    const int32_t newVertical = toDocument(dialog.m_spacingY);
    const int32_t newHorizontal = toDocument(dialog.m_spacingX);
    const int32_t newRadius = toDocument(dialog.m_radius);
    profile.WriteInt(Section, "SVCp", newVertical);
    profile.WriteInt(Section, "SHCp", newHorizontal);
    profile.WriteInt(Section, "RCp", newRadius);
    profile.WriteInt(Section, "NBCp", static_cast<int32_t>(dialog.m_count));
    // The typed whole degrees must come back whole: a turn through radians may land a hair
    // under them.
    profile.WriteInt(Section, "ACp", static_cast<int32_t>(RadiansToDegrees(dialog.m_angle) + 1e-9));

    const int32_t copies = static_cast<int32_t>(dialog.m_count);
    if (dialog.m_layout == CMultiplyDlg::LayoutCircular) {
        const IRect bounds = doc->GetSelectionBounds(false, 0, false);
        const int32_t centreX = (bounds.left + bounds.right) / 2;
        const int32_t centreY = (bounds.top + bounds.bottom) / 2;
        doc->MakeRotatedCopies(&view, dc.get(), limit, copies, centreX - newRadius, centreY, centreX,
                                 centreY, dialog.m_angle, true);
    } else {
        doc->MakeGridCopies(&view, dc.get(), limit, copies, newVertical, newHorizontal, dialog.m_layout);
    }
    dc->SetROP2(previousRop);
}

void OnConcentricCircles(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    SCirConcDlg dialog;
    dialog.SetValues(view.ToDisplayUnits(500), 1, 1, 0);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    double thickness = 0.0;
    uint32_t count = 0;
    int32_t outside = 0, inside = 0;
    dialog.GetValues(thickness, count, outside, inside);
    thickness = view.FromDisplayUnits(thickness);

    plat::ui::WaitCursor wait;
    SElem* circle = nullptr;
    for (const auto& element : doc->elements)
        if (element->m_deleted == 0 && element->IsSelected() && element->IsCircle()) {
            circle = element.get();
            break;
        }
    if (!circle)
        return;
    IRect area = circle->GetBoundRect(false);
    doc->SaveUndoState(circle, false, IDS_UNDO_CONCENTRIC, true);
    for (uint32_t i = 1; i <= count; ++i)
        doc->AddConcentricCircles(area, &view, false, thickness * i, outside != 0, inside != 0, circle, 0,
                                    -1);
    if (outside) {
        const auto grow = static_cast<int32_t>(count * thickness);
        area = {area.left - grow, area.top - grow, area.right + grow, area.bottom + grow};
    }
    doc->InvalidateArea(&view, area);
}

void OnBreakCircles(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    CDlgBreakCercle dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    if (dialog.m_count <= 0) {
        plat::ui::ShowMessage(IDS_NO_PIECES_ASKED, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }
    // The pieces land right after their circle: the circles are gathered first, with their
    // places in the page, and the selection's kinds are worked out once at the end. The
    // selection the command leaves is measured as it goes (the rest of the selection as the
    // circles are gathered, then what stands for each circle), so that the tracker needs no
    // walk of the page, which now has the pieces between its elements.
    const SDoc::SelectionKindsDeferred kinds(*doc);
    SDoc::SelectionMeasure left;
    std::vector<std::pair<SDoc::Position, ECircle*>> circles;
    for (auto it = doc->elements.begin(); it != doc->elements.end(); ++it) {
        if ((*it)->m_deleted != 0 || !(*it)->IsSelected())
            continue;
        if (auto* circle = (*it)->IsCircle() ? dynamic_cast<ECircle*>(it->get()) : nullptr)
            circles.emplace_back(it, circle);
        else
            left.Add(**it);
    }
    if (circles.empty()) {
        plat::ui::ShowMessage(IDS_NO_CIRCLE_TO_BREAK, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }
    bool first = true;
    int tooSmall = 0;
    for (const auto& [place, circle] : circles) {
        // A circle too small for the pieces asked is left as it is, with no undo record: a page
        // where nothing breaks keeps its undo levels.
        std::vector<std::unique_ptr<EPath>> pieces = circle->MakePieces(dialog.m_count, dialog.m_spacing, dialog.m_close);
        if (pieces.empty()) {
            ++tooSmall;
            left.Add(*circle);
        } else {
            // The circle goes unchanged: its presence is all undo needs.
            doc->SaveUndoPresence(*circle, true, IDS_UNDO_BREAK_CIRCLES, first);
            first = false;
            // Each piece lands right after the circle, so the pieces end up in reverse order.
            for (std::unique_ptr<EPath>& piece : pieces) {
                if (piece->IsSelected())
                    left.Add(*piece);
                doc->InsertElementAfter(place, std::move(piece), false);
            }
            const IRect client = view.DocRectToClient(circle->GetBoundRect(true));
            view.InvalidateArea(Inflated(NormalizedRect(client.left, client.top, client.right, client.bottom), 1),
                                false);
        }
        doc->InvalidateArea(&view, circle->GetBoundRect(true));
    }
    doc->RefreshSelection(&view, left);
    // The circles the gaps asked do not fit round stay whole: the user is told how many.
    if (tooSmall > 0) {
        std::string text = plat::ui::LoadString(IDS_CIRCLES_TOO_SMALL);
        if (const std::size_t at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(tooSmall));
        plat::ui::ShowMessage(text, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
    }
}

} // namespace

void RegisterCopyCommands(SView& view)
{
    using plat::ui::CommandUI;
    SView* v = &view;
    const auto add = [v](int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update) {
        AddToolCommand(*v, id, std::move(handler), std::move(update));
    };
    const auto hasSelection = [v](CommandUI& ui) { ui.Enable(v->GetDocument() && v->GetDocument()->HasSelection()); };
    add(cmd::MultipleCopies, [v] { OnMultipleCopies(*v); }, hasSelection);
    add(cmd::CopyText, [v] { OnMultipleCopies(*v); },
        [v](CommandUI& ui) {
            SDoc* doc = v->GetDocument();
            ui.Enable(CurrentToolId == tool::Text ||
                      (CurrentToolId == tool::Selection && doc && doc->HasSelectedTextLine()));
        });
    add(cmd::ConcentricCircles, [v] { OnConcentricCircles(*v); },
        [v](CommandUI& ui) { ui.Enable(v->GetDocument() && v->GetDocument()->HasSelectedCircle()); });
    add(cmd::BreakIntoPieces, [v] { OnBreakCircles(*v); }, [](CommandUI& ui) { ui.Enable(true); });
}
