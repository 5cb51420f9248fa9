// The view's commands that prepare paths for cutting, routing and engraving, and the
// round-corner window's request.

#include "view/SView.h"

#include "app/CMainFrame.h"
#include "cutting/IDPATHTOPOINT.h"
#include "document/SDoc.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "tools/CPrecisionSheet.h"
#include "tools/RoudCorner.h"

#include <charconv>
#include <string>

namespace {

using plat::ui::CommandUI;

constexpr int CmdRoundCornerWindow = 4235;
constexpr int CmdUngroup = 33145;
constexpr int CmdEngraveInside = 33116;

// Commands whose dialogs, panels or document operations are not in the program yet.
constexpr int AwaitingCutPrepCommands[] = {
    33381, // the engraving settings dialog, male
    33382, // the engraving settings dialog, female
};

constexpr const char* Section = "Preference";

// A length kept as typed: a real number (older profiles hold whole numbers).
double ReadReal(const char* key, double fallback)
{
    double value = fallback;
    const std::string text = plat::Profile::Application().GetString(Section, key, "");
    if (!plat::ui::ParseReal(text, value))
        return fallback;
    return value;
}

void WriteReal(const char* key, double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    plat::Profile::Application().WriteString(Section, key, std::string(text, end));
}

} // namespace

void SView::OnEqualDistancePoints()
{
    IDPATHTOPOINT dialog;
    dialog.distance = ReadReal("DistanceEntrePoint", 1.0);
    if (!(dialog.distance > 0.0))
        dialog.distance = 0.1;
    dialog.passes = 1;
    dialog.depth = ReadReal("Profondeur", 0.0);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK || !m_doc)
        return;
    const double distance = UnitToInternal(dialog.distance, DocUnitsPerInch, MeasureUnit);
    m_doc->ConvertToEqualDistancePoints(distance, dialog.passes, dialog.depth);
    // Stored as typed: whole units would turn 0.5 into 0 and 2.5 into 2.
    WriteReal("DistanceEntrePoint", dialog.distance);
    WriteReal("Profondeur", dialog.depth);
    InvalidateAll(true);
}

void SView::RegisterCutPrepCommands()
{
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    const auto pathSelected = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedPath()); };
    const auto withDoc = [this](auto operation) {
        return [this, operation] {
            if (m_doc)
                operation(*m_doc);
        };
    };
    const auto command = [this](int id, std::function<void()> handler, UpdateHandler update) {
        On(id, std::move(handler));
        OnUpdate(id, std::move(update));
    };

    for (int id : AwaitingCutPrepCommands)
        if (!HasHandler(id))
            command(
                id, [] {}, [](CommandUI& ui) { ui.Enable(false); });

    // The window belongs to the main frame: one for the whole program.
    command(
        CmdRoundCornerWindow, [] { RoudCorner::OpenWindow(TheMainFrame()); }, always);

    command(33316, withDoc([this](SDoc& doc) {
                doc.HideTracker(this);
                auto dc = CreateClientDC();
                doc.SimulateCutting(this, dc.get());
                doc.DrawPathDirections(this, dc.get());
            }),
            always);
    command(33356, withDoc([](SDoc& doc) { doc.OrientPaths(); }), always);
    command(33378, withDoc([this](SDoc& doc) { doc.SortOrOffsetPaths(this, false, 0, true); }), always);
    command(
        33380, [this] { Handle(CmdEngraveInside); }, pathSelected);
    command(
        33386, [this] { CPrecisionSheet::Run(this, CPrecisionSheet::DrillPointPage); }, pathSelected);
    command(
        33388, [this] { OnEqualDistancePoints(); }, always);
    command(33401, withDoc([this](SDoc& doc) { doc.CreateClippingMask(this); }), always);
    command(33402, withDoc([this](SDoc& doc) {
                const IRect bounds = doc.GetSelectionBounds(false, 0, true);
                Handle(CmdUngroup);
                doc.InvalidateArea(this, bounds);
            }),
            [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasClippingMask()); });
    command(33416, withDoc([this](SDoc& doc) {
                doc.DeleteIdenticalPaths(doc.elements, false);
                InvalidateAll(true);
            }),
            always);
    command(33417, withDoc([this](SDoc& doc) {
                doc.DeleteSmallerPaths();
                InvalidateAll(true);
            }),
            always);
    command(33422, withDoc([this](SDoc& doc) { doc.DeleteInnerLoops(this); }),
            [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    command(33404, withDoc([this](SDoc& doc) { doc.AddCropMarks(this); }), always);
    command(33419, withDoc([this](SDoc& doc) {
                doc.ConvertPenToDoubleLine(this);
                InvalidateAll(true);
            }),
            always);
}
