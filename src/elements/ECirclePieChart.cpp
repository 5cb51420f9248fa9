// A pie chart built in a circle's place from ordinary elements: one filled wedge per value,
// value and percentage labels on leader lines, a title, a frame and a legend. The chart keeps
// no link to the circle or to its data.

#include "elements/ECircle.h"

#include "settings/ModelSettings.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ElementOwner.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/text/Text.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <cmath>

namespace {

constexpr double LabelHeight = 0.17;      // inches
constexpr double SmallLabelHeight = 0.08; // inches, percentages under a value
constexpr int32_t AnchorDistance = 5000;  // outer label anchor beyond the rim
constexpr int32_t FrameMargin = 1000;
constexpr int32_t LegendDistance = 10000; // from the chart to its legend
constexpr int32_t LegendLineStep = 2500;

constexpr uint32_t SolidPen = plat::gdi::pen::Solid;
constexpr uint32_t NoPen = plat::gdi::pen::Null;
constexpr uint32_t SolidBrush = plat::gdi::brush::Solid;
constexpr uint32_t HollowBrush = plat::gdi::brush::Null;

// Returns the result through a separate point, so callers can assign it back to the point they
// passed in.
IPoint Rotated(IPoint centre, IPoint p, double angle)
{
    IPoint r;
    RotatePoint(centre.x, centre.y, p.x, p.y, angle, r.x, r.y);
    return r;
}

void Style(SElem& element, plat::gdi::Color penColour, uint32_t penStyle, plat::gdi::Color brushColour,
           uint32_t brushStyle)
{
    element.SetPenColor(penColour, 0);
    element.SetPenStyle(penStyle, 0);
    element.SetBrushColor(brushColour, 0);
    element.SetBrushStyle(brushStyle, 0);
}

// Where the chart's parts go and what they cover.
class ChartBuilder {
public:
    // Keeps references to the circle and the view, so a builder must not outlive the call that
    // created it.
    ChartBuilder(ECircle& circle, SDoc& doc, ViewMapping& view) : circle_(circle), doc_(&doc), view_(view) {}

    // The title, frame and legend are placed from this, so the order in which parts are added
    // decides where the later ones go. The y axis points up: bottom, the larger y after
    // normalising, is the upper edge on screen.
    IRect extent; // what the chart covers so far, normalised

    // Right after the circle, so that every wedge comes directly behind it.
    void InsertAfterCircle(std::unique_ptr<SElem> element, bool newLevel)
    {
        // Measured first, because the element is moved away below. A circle that is not in the
        // document's list has no position, and the element then goes to the end.
        Take(*element);
        const int position = doc_.FindElement(&circle_);
        if (position >= 0)
            doc_.InsertElementAfter(position, std::move(element), newLevel);
        else
            doc_.AddElement(std::move(element), newLevel);
    }

    void Append(std::unique_ptr<SElem> element)
    {
        // Measuring and repainting need the element, so both come before its ownership passes to
        // the document.
        Take(*element);
        ShowNow(*element);
        doc_.AddElement(std::move(element), false);
    }

    // The line belongs to the caller and is not yet in the document. Callers run Recalc before
    // they read its bounds.
    std::unique_ptr<ETextLine> Text(const std::string& text, double height, IPoint at)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, at.x, at.y, nullptr, &view_, CurrentTextSettings().CurrentTextFont.name,
                      CurrentTextSettings().CurrentTextFont.kind,
                      CurrentTextSettings().CurrentTextFont.record, 1);
        return line;
    }

    // A closed rectangle around `area` widened by the margin: black outline, no fill.
    void Frame(const IRect& area)
    {
        // Computed before Append on purpose: callers pass extent itself as the area, and Append
        // enlarges it.
        const IRect r = Inflated(area, FrameMargin);
        auto frame = std::make_unique<EPath>();
        frame->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        frame->m_points = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        Style(*frame, 0, SolidPen, 0xFFFFFF, HollowBrush);
        frame->m_closed = 1;
        frame->Recalc(1);
        frame->Select(true);
        Append(std::move(frame));
    }

private:
    void Take(SElem& element) { extent = Normalized(UnionRects(extent, element.GetBoundRect(false))); }

    void ShowNow(SElem& element)
    {
        const IRect client = view_.DocRectToClient(element.GetBoundRect(true));
        view_.InvalidateArea(Inflated(Normalized(client), 1), false);
    }

    ECircle& circle_;
    ElementOwner doc_;
    ViewMapping& view_;
};

std::string NumberLabel(double value)
{
    // Whole values print without decimals, 3.0 as "3" and 2.5 as "2.500000". The limit of 2 to the
    // 31st keeps the cast to int in range; larger whole values use the other format.
    if (value == std::floor(value) && std::fabs(value) < 2147483648.0)
        return plat::text::Format("%d", static_cast<int>(value));
    return plat::text::Format("%f", value);
}

} // namespace

// Checks everything that can refuse the chart before the first element is added. Then it adds the
// wedges with their labels, the title, the frame and the legend, each placed by what the chart
// covers so far.
bool ECircle::BuildPieChart(ViewMapping* view, const std::vector<double>& values,
                            const std::vector<plat::gdi::Color>& colours, int32_t closed, int32_t showNumbers,
                            int32_t showPercentages, int32_t showLegend, int32_t showFrame,
                            const std::string& title, const std::vector<std::string>& legends)
{
    if (!view)
        return false;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    // The sum divides every value below. Values that cancel out, such as 5 and -5, also end here.
    if (sum == 0.0)
        return false;
    // The circle's own document comes first; the view's serves a circle that has none.
    SDoc* doc = m_doc ? m_doc : view->GetDocument();
    if (!doc)
        return false;
    // Every wedge and legend line needs its colour; refuse before anything is built.
    if (colours.size() < values.size() || (showLegend != 0 && colours.size() < legends.size()))
        throw plat::InvalidArgException("pie chart colours fewer than its values");

    ChartBuilder chart(*this, *doc, *view);
    const IRect r = GetBoundRect(false);
    const IPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The first wedge starts at the rightmost point. The leader runs from anchor, on the rim, to
    // outer, 5000 units further out on the same ray.
    IPoint rim{r.right, r.top + (r.bottom - r.top) / 2};
    IPoint anchor = rim;
    IPoint outer{r.right + AnchorDistance, rim.y};
    const bool labelled = showNumbers != 0 || showPercentages != 0;

    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each value takes its share of the full turn: the values 1 and 3 give a quarter and three
        // quarters.
        const double angle = TwoPi * values[i] / sum;
        const double half = angle / 2.0;
        const plat::gdi::Color colour = colours[i];

        const IPoint end = Rotated(centre, rim, angle);
        auto wedge = std::make_unique<EPath>();
        const IPoint counterClockwise{0, 0};
        if (closed != 0) {
            // Centre, start of the arc, the arc's three points (centre, direction, end) and back
            // to the centre. The open form has the arc alone, so it starts on the rim and needs no
            // closing line.
            wedge->m_points = {centre, rim, centre, counterClockwise, end, centre};
            wedge->m_kinds = {PathMoveTo, PathLineTo, PathArc, PathLineTo};
            wedge->m_closed = 1;
        } else {
            wedge->m_points = {rim, centre, counterClockwise, end};
            wedge->m_kinds = {PathMoveTo, PathArc};
        }
        // The next wedge starts from this very rounded point, so neighbours meet without a gap.
        rim = end;
        if (labelled) {
            // Half the angle brings the leader to the middle of the wedge. The other half follows
            // after the labels, so both points are at the start of the next wedge when it begins:
            // for a quarter they stand at 45 degrees, then at 90.
            anchor = Rotated(centre, anchor, half);
            outer = Rotated(centre, outer, half);
        }
        Style(*wedge, 0, SolidPen, colour, SolidBrush);
        wedge->Recalc(1);
        wedge->Select(true);
        // The first wedge opens the chart's undo level; everything after joins it.
        chart.InsertAfterCircle(std::move(wedge), i == 0);

        if (labelled) {
            auto leader = std::make_unique<EPath>();
            leader->m_kinds = {PathMoveTo, PathLineTo};
            leader->m_points = {anchor, outer};
            leader->SetPenColor(0, 0);
            leader->SetPenStyle(SolidPen, 0);
            leader->Recalc(1);
            leader->Select(true);
            chart.Append(std::move(leader));

            // A label left of the centre ends at the anchor; any other starts there.
            const bool leftSide = outer.x < centre.x;
            auto edgeX = [leftSide](const IRect& b) { return leftSide ? b.right : b.left; };
            if (showNumbers != 0) {
                std::unique_ptr<ETextLine> label = chart.Text(NumberLabel(values[i]), LabelHeight, outer);
                // Run before the bounds are read, and again after the move because Append measures
                // the label in its final place.
                label->Recalc(1);
                const IRect b = label->GetBoundRect(false);
                const int32_t height = b.bottom - b.top;
                int32_t referenceY = b.top + height / 2;
                if (showPercentages != 0)
                    referenceY -= height / 2; // the value stands on the anchor
                Style(*label, 0, NoPen, colour, SolidBrush);
                // Shifts the label so that its reference point lands on outer. A label 400 high
                // spans outer.y - 200 to outer.y + 200 when alone, and outer.y to outer.y + 400
                // when a percentage goes below it.
                label->Move(edgeX(b), referenceY, outer.x, outer.y);
                label->Recalc(1);
                label->Select(true);
                chart.Append(std::move(label));
            }
            if (showPercentages != 0) {
                const double height = showNumbers != 0 ? SmallLabelHeight : LabelHeight;
                // The share of the sum, not the raw value: 1 out of 4 reads "25.00 %".
                std::unique_ptr<ETextLine> label =
                    chart.Text(plat::text::Format("%.2f %%", values[i] / sum * 100.0), height, outer);
                label->Recalc(1);
                const IRect b = label->GetBoundRect(false);
                const int32_t labelHeight = b.bottom - b.top;
                // Alone it is centred on the anchor; under a value it hangs half its height below.
                const int32_t referenceY =
                    showNumbers != 0 ? b.top + labelHeight * 3 / 2 : b.top + labelHeight / 2;
                Style(*label, 0, NoPen, colour, SolidBrush);
                // Under a value, a label 200 high has its reference 300 above its lower edge and
                // so spans outer.y - 300 to outer.y - 100, clear of the value above.
                label->Move(edgeX(b), referenceY, outer.x, outer.y);
                label->Recalc(1);
                label->Select(true);
                chart.Append(std::move(label));
            }
            anchor = Rotated(centre, anchor, half);
            outer = Rotated(centre, outer, half);
        }
    }

    if (!title.empty()) {
        std::unique_ptr<ETextLine> line = chart.Text(title, LabelHeight, {0, 0});
        line->Recalc(1);
        const IRect b = line->GetBoundRect(false);
        const double width = b.right - b.left;
        const int32_t height = b.bottom - b.top;
        const double middle = (chart.extent.left + chart.extent.right) / 2;
        // The text was created at the origin, so this move places it directly. It is centred over
        // the chart: an extent from 0 to 10000 and a title 3000 wide give x = 3500. Its origin
        // lies two text heights above the upper edge.
        line->Move(0, 0, TruncateToInt(middle - width / 2.0), chart.extent.bottom + 2 * height);
        Style(*line, CurrentSettings().currentPenColour, NoPen, CurrentSettings().currentBrushColour,
              SolidBrush);
        line->Recalc(1);
        line->Select(true);
        chart.Append(std::move(line));
    }

    if (showFrame != 0)
        chart.Frame(chart.extent);

    if (showLegend != 0) {
        // Both coordinates must be read before extent is reset. With a frame the extent already
        // includes its margin, so the distance counts from the frame.
        const int32_t x = chart.extent.right + LegendDistance;
        int32_t y = chart.extent.bottom;
        // Starts the measuring afresh, so that the closing frame surrounds the legend and not the
        // whole chart.
        chart.extent = IRect{};
        for (std::size_t i = 0; i < legends.size(); ++i) {
            std::unique_ptr<ETextLine> line = chart.Text(legends[i], LabelHeight, {0, 0});
            line->Recalc(1);
            line->Move(0, 0, x, y);
            line->Recalc(1);
            line->Select(true);
            // The size check at the start guarantees a colour for each legend line. The text shows
            // through its fill, as the pen is off.
            Style(*line, colours[i], NoPen, colours[i], SolidBrush);
            chart.Append(std::move(line));
            // Lines run downward from the chart's upper edge: 20000, 17500, 15000 and so on.
            y -= LegendLineStep;
        }
        // The legend is always framed.
        chart.Frame(chart.extent);
    }
    return true;
}
