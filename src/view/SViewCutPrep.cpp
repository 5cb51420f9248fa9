// The view's commands that prepare paths for cutting, routing and engraving, and the
// round-corner window's request.

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "view/LongCommand.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <charconv>
#include <string>

namespace {

using plat::ui::CommandUI;

constexpr const char* Section = "Preference";

// A length kept as typed: a real number (older profiles hold whole numbers).
double ReadReal(const char* key, double fallback)
{
    double value = fallback;
    const std::string text = plat::Profile::Application().GetString(Section, key, "");
    // Text that does not parse gives the fallback itself, whatever the parser left in value.
    if (!plat::ui::ParseReal(text, value))
        return fallback;
    return value;
}

void WriteReal(const char* key, double value)
{
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // with a point in any locale: 0.1 is kept as "0.1". That form fits well within 32 characters.
    // No terminating zero is written, so the string is built from the range up to end.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    plat::Profile::Application().WriteString(Section, key, std::string(text, end));
}

} // namespace

// Offers the stored distance and depth, converts the document with the answer, then stores that
// answer as the next preset. The number of passes is not stored and starts at 1 each time.
void SView::OnEqualDistancePoints()
{
    double typed = ReadReal("DistanceEntrePoint", 1.0);
    // Written as a negation so that NaN would be caught along with zero and negative numbers: a
    // stored -2 is offered as 0.1.
    if (!(typed > 0.0))
        typed = 0.1;
    int32_t passes = 1;
    double depth = ReadReal("Profondeur", 0.0);
    // A refused window or a view without a document ends here, before the profile is written, so
    // the earlier presets stay.
    if (!ViewWindowHost::Get().AskEqualDistancePoints(typed, passes, depth) || !m_doc)
        return;
    // Only the distance is converted from the user's measure unit; depth is handed on as typed.
    const double distance = UnitToInternal(typed, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    m_doc->ConvertToEqualDistancePoints(distance, passes, depth);
    // Stored as typed: whole units would turn 0.5 into 0 and 2.5 into 2.
    WriteReal("DistanceEntrePoint", typed);
    WriteReal("Profondeur", depth);
    InvalidateAll(true);
}

void SView::RegisterCutPrepCommands()
{
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    const auto pathSelected = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedPath()); };
    // Tests m_doc when the command runs, not when it is registered, so a command enabled without a
    // document does nothing. The operation is captured by copy because the returned handler
    // outlives this call.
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

    // The window belongs to the main frame: one for the whole program.
    command(
        cmd::RemoveSharpCorners, [] { ViewWindowHost::Get().OpenRoundCornerWindow(); }, always);

    command(cmd::Simulation, withDoc([this](SDoc& doc) {
                doc.HideTracker(this);
                auto dc = CreateClientDC();
                doc.SimulateCutting(this, dc.get());
                doc.DrawPathDirections(this, dc.get());
            }),
            always);
    command(cmd::PathOrientation, LongCommand(*this, withDoc([](SDoc& doc) { doc.OrientPaths(); })), always);
    // ApplyContour also runs this command, through Handle, when the contour page asks for sorting.
    command(cmd::SortInsideOut,
            LongCommand(*this, withDoc([this](SDoc& doc) { doc.SortOrOffsetPaths(this, false, 0, true); })),
            always);
    command(
        cmd::MarkFill, [this] { Handle(cmd::EngraveInside); }, pathSelected);
    command(
        cmd::EqualDistancePoints, [this] { OnEqualDistancePoints(); }, always);
    command(cmd::ClipMaskCreate, withDoc([this](SDoc& doc) { doc.CreateClippingMask(this); }), always);
    command(cmd::ClipMaskCancel, withDoc([this](SDoc& doc) {
                // Read before the ungroup, which can change the selection these bounds are taken
                // from.
                const IRect bounds = doc.GetSelectionBounds(false, 0, true);
                Handle(cmd::Ungroup);
                doc.InvalidateArea(this, bounds);
            }),
            [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasClippingMask()); });
    // Unlike the other long commands here, this one names when its restore point is taken: at the
    // first change.
    command(cmd::EraseIdenticalPaths,
            LongCommand(*this, withDoc([this](SDoc& doc) {
                doc.DeleteIdenticalPaths(doc.elements, false);
                InvalidateAll(true);
            }),
                        DocumentRestorePoint::Taken::AtFirstChange),
            always);
    command(cmd::EraseSmallerPaths, LongCommand(*this, withDoc([this](SDoc& doc) {
                doc.DeleteSmallerPaths();
                InvalidateAll(true);
            })),
            always);
    command(cmd::EraseInnerLoops, LongCommand(*this, withDoc([this](SDoc& doc) { doc.DeleteInnerLoops(this); })),
            [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    command(cmd::CropMarks, withDoc([this](SDoc& doc) { doc.AddCropMarks(this); }), always);
    command(cmd::CornerMarks, withDoc([this](SDoc& doc) { doc.AddCornerMarks(this); }), always);
    command(cmd::PenToDoubleLine, withDoc([this](SDoc& doc) {
                doc.ConvertPenToDoubleLine(this);
                InvalidateAll(true);
            }),
            always);
}
