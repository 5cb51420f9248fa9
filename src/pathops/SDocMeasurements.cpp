// The selection in numbers: the measurement report of the selected paths and circles, and
// the property lines of the selected elements with the counts of the drawing.

#include "document/SDoc.h"

#include "elements/DocumentHost.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "pathops/MeasurementReport.h"
#include "pathops/SelectionStrings.h"
#include "platform/gdi/DC.h"
#include "platform/system/SystemClipboard.h"
#include "platform/ui/StringTable.h"
#include "tools/elements/CMesureInfo.h"

#include <cstdio>

// Gives read-only access to the one settings object that EditMeasurementSettings owns, so a change
// made there is seen by the next measurement.
const MeasurementSettings& CurrentMeasurementSettings()
{
    return EditMeasurementSettings();
}

// The object is built on the first call and lives until the program ends, so the reference may be
// kept.
MeasurementSettings& EditMeasurementSettings()
{
    static MeasurementSettings settings;
    return settings;
}

// Empty until something is assigned. ShowMeasurements tests it before calling, and a true result
// means the report is to be added to the drawing as text.
std::function<bool(const MeasureRecords& records)> ShowMeasurementDialog;

namespace {

// Room round the measured elements for the numbers written beside them.
constexpr int32_t LabelMargin = 12;

// The parentheses matter: they give 41 dashes, while braces would make a two-character string.
const std::string PropertyRule(41, '-');

void PutTextOnClipboard(const std::string& text)
{
    plat::system::SetClipboardData("text/plain", std::vector<uint8_t>(text.begin(), text.end()));
}

// Writes the numbers 1, 2, ... at the label points, inverted: written twice they are gone.
void DrawLabelNumbers(ViewMapping* view, plat::gdi::DC* dc, const PointList& labels)
{
    if (!view || !dc)
        return;
    const int previous = dc->SetROP2(plat::gdi::rop::NotXorPen);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The points stay in document coordinates and are converted at each drawing, so the view
        // mapping must not change between the drawing that shows the numbers and the one that
        // erases them.
        const IPoint at = view->DocToClient(labels[i]);
        dc->TextOut(at.x, at.y, std::to_string(i + 1));
    }
    dc->SetROP2(previous);
}

} // namespace

std::string FormatMeasurementReport(const MeasureRecords& records)
{
    std::string text = "Numéro          Longueur           Surface         Angle\n";
    char row[160];
    int number = 1;
    for (const auto& record : records) {
        // A first length of 12.5 gives " 01" and "12.500" right-aligned in 23 columns. An overlong
        // row is truncated to the buffer. The space after the newline starts the following row.
        std::snprintf(row, sizeof row, "%3.2d  %23.3f  %18.3f  %16.3f\n ", number++, record->m_length,
                      record->m_area, record->m_angle);
        text += row;
    }
    return text;
}

// The labels are drawn before the dialog and again after it, so measureLabels must stay unchanged
// in between and is cleared only at the end.
void SDoc::ShowMeasurements(ViewMapping* view, plat::gdi::DC* dc)
{
    MeasureRecords records;
    IRect area;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (auto* path = element.IsPath() ? dynamic_cast<EPath*>(&element) : nullptr) {
            path->AppendMeasurement(records);
        } else if (auto* circle = element.IsCircle() ? dynamic_cast<ECircle*>(&element) : nullptr) {
            circle->AddMeasureInfo(view, records, 0);
        } else {
            continue;
        }
        area = UnionRects(area, element.GetBoundRect(false));
        measureLabels.push_back(element.GetAnchorPoint());
    }

    measureNumbersShown = true;
    DrawLabelNumbers(view, dc, measureLabels);
    const double scale = CurrentMeasurementSettings().DrawingScaleFactor;
    if (scale > 0.0) {
        // Scales the shared records in place, so dialog and report show the same values. With a
        // factor of 2, length 10 becomes 20 and area 25 becomes 100, while angles stay as they
        // are. A zero or negative factor leaves everything unscaled.
        for (auto& record : records) {
            record->m_length *= scale;
            record->m_area *= scale * scale;
        }
    }
    const bool add = ShowMeasurementDialog && ShowMeasurementDialog(records);
    DrawLabelNumbers(view, dc, measureLabels);

    if (add) {
        // The paste takes no text argument, so the report has to be on the clipboard first; it
        // replaces what was there.
        PutTextOnClipboard(FormatMeasurementReport(records));
        if (view) {
            view->PasteTextAsTextLines();
            view->InvalidateAll();
        }
    } else if (area != IRect{}) {
        InvalidateArea(view, {area.left - LabelMargin, area.top - LabelMargin, area.right + LabelMargin,
                              area.bottom + LabelMargin});
    }
    measureLabels.clear();
    measureNumbersShown = false;
}

// Deleted elements count only towards the total: 10 elements with 3 deleted give 7 active, and the
// selected ones are counted among those 7.
std::vector<std::string> SDoc::DescribeElements(ViewMapping* view)
{
    std::vector<std::string> lines{plat::ui::LoadString(IDS_LIST_BACK), PropertyRule};
    int32_t total = 0, active = 0, selected = 0;
    for (auto& item : elements) {
        SElem& element = *item;
        ++total;
        if (element.m_deleted)
            continue;
        ++active;
        if (!element.IsSelected())
            continue;
        ++selected;
        element.GetDescription(view, lines);
        lines.push_back(PropertyRule);
    }
    lines.push_back(plat::ui::LoadString(IDS_LIST_FRONT));
    lines.push_back(std::to_string(total) + plat::ui::LoadString(IDS_COUNT_TOTAL));
    lines.push_back(std::to_string(total - active) + plat::ui::LoadString(IDS_COUNT_DELETED));
    lines.push_back(std::to_string(active) + plat::ui::LoadString(IDS_COUNT_ACTIVE));
    lines.push_back(std::to_string(selected) + plat::ui::LoadString(IDS_COUNT_SELECTED));
    return lines;
}

void SDoc::ShowElementProperties(ViewMapping* view)
{
    std::vector<std::string> lines = DescribeElements(view);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // The clipboard text is built before the lines are moved to the host, which leaves the vector
    // unusable here.
    PutTextOnClipboard(text);
    DocumentHost::Get().ShowDataLines(std::move(lines));
}
