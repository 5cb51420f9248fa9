// The envelope itself: which patch a point goes through, the map through a patch, the switch
// between one and four patches, the preset envelopes and the tool's dialog.

#include "tools/SToolDistortion.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "tools/CDistortionDlg.h"
#include "tools/EnvelopePreset.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

IRect Normalised(const IRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Width and height of a rectangle as doubles: the differences of extreme coordinates do not fit
// 32 bits.
double Extent(int32_t a, int32_t b)
{
    return std::abs(static_cast<double>(a) - static_cast<double>(b));
}

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The regular positions along one side: `parts` equal steps of the real extent, rounded, the
// last one exactly on the far edge.
std::array<int32_t, 7> RegularSteps(int32_t from, int32_t to, int parts)
{
    std::array<int32_t, 7> steps{};
    const double step = Extent(from, to) / parts;
    for (int k = 0; k < parts; ++k)
        steps[static_cast<std::size_t>(k)] = Clamped(from + static_cast<int64_t>(std::floor(k * step + 0.5)));
    steps[static_cast<std::size_t>(parts)] = to;
    return steps;
}

void RequireFourBoxes(const std::vector<SToolDistortion::DBox>& boxes)
{
    if (boxes.size() < 4)
        throw plat::InvalidArgException("the distortion envelope needs four boxes");
}

} // namespace

int32_t SToolDistortion::FindPatch(int32_t x, int32_t y) const
{
    if (!m_splitMode)
        return 0;
    const std::size_t count = std::min<std::size_t>(m_boxes.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const IRect r = Normalised(m_boxes[i].rect);
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        // Points outside every rectangle, and points on the shared edges, go to the quadrant on
        // their side.
        bool quadrant = false;
        switch (i) {
        case 0:
            quadrant = y <= r.bottom && x <= r.right;
            break;
        case 1:
            quadrant = y <= r.bottom && x >= r.left;
            break;
        case 2:
            quadrant = y >= r.top && x <= r.right;
            break;
        default:
            quadrant = y >= r.top && x >= r.left;
            break;
        }
        if (inside || quadrant)
            return static_cast<int32_t>(i);
    }
    return 0;
}

IPoint SToolDistortion::MapPoint(int32_t box, int32_t x, int32_t y) const
{
    if (box < 0 || static_cast<std::size_t>(box) >= m_boxes.size())
        throw plat::InvalidArgException("no distortion box " + std::to_string(box));
    const DBox& b = m_boxes[static_cast<std::size_t>(box)];
    // Distances, not differences: a point before the left or top edge maps like its mirror
    // image inside the box. A box without width or height leaves that direction at its first
    // row or column, which for an undistorted flat box is the point's own coordinate.
    const double width = Extent(b.rect.right, b.rect.left);
    const double height = Extent(b.rect.bottom, b.rect.top);
    const double u = width != 0.0 ? Extent(x, b.rect.left) / width : 0.0;
    const double v = height != 0.0 ? Extent(y, b.rect.top) / height : 0.0;
    static constexpr double M[4][4] = {{1, 0, 0, 0}, {-3, 3, 0, 0}, {3, -6, 3, 0}, {-1, 3, -3, 1}};
    const double powersU[4] = {1.0, u, u * u, u * u * u};
    const double powersV[4] = {1.0, v, v * v, v * v * v};
    // M^T times the u column: the column weights.
    double columnWeights[4];
    for (int c = 0; c < 4; ++c) {
        columnWeights[c] = 0.0;
        for (int k = 0; k < 4; ++k)
            columnWeights[c] += M[k][c] * powersU[k];
    }
    double mapped[2];
    for (int axis = 0; axis < 2; ++axis) {
        double rows[4]; // P times the column weights
        for (int r = 0; r < 4; ++r) {
            rows[r] = 0.0;
            for (int c = 0; c < 4; ++c)
                rows[r] += (axis == 0 ? b.points[r][c].x : b.points[r][c].y) * columnWeights[c];
        }
        double blended[4]; // M times that
        for (int r = 0; r < 4; ++r) {
            blended[r] = 0.0;
            for (int k = 0; k < 4; ++k)
                blended[r] += M[r][k] * rows[k];
        }
        mapped[axis] = 0.0;
        for (int k = 0; k < 4; ++k)
            mapped[axis] += powersV[k] * blended[k];
    }
    return {RoundToInt(mapped[0]), RoundToInt(mapped[1])};
}

void SToolDistortion::SetRegularGrid(const IRect& rect)
{
    DBox box;
    box.rect = rect;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            box.points[i][j] = {
                RoundToInt(rect.left + (static_cast<double>(rect.right) - rect.left) * j / 3.0),
                RoundToInt(rect.top + (static_cast<double>(rect.bottom) - rect.top) * i / 3.0)};
    m_boxes.assign(1, box);
    m_splitMode = false;
}

namespace {

// Box 0 on the thirds grid of the rectangle.
void FillThirds(SToolDistortion::DBox& box, const IRect& whole)
{
    const auto columns = RegularSteps(whole.left, whole.right, 3);
    const auto rows = RegularSteps(whole.top, whole.bottom, 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            box.points[r][c] = {columns[static_cast<std::size_t>(c)], rows[static_cast<std::size_t>(r)]};
}

// The four boxes on the sixths lattice of the whole rectangle, with their rectangles.
void FillSixths(std::vector<SToolDistortion::DBox>& boxes, const IRect& whole)
{
    const auto columns = RegularSteps(whole.left, whole.right, 6);
    const auto rows = RegularSteps(whole.top, whole.bottom, 6);
    for (int b = 0; b < 4; ++b) {
        SToolDistortion::DBox& box = boxes[static_cast<std::size_t>(b)];
        const int firstRow = 3 * (b / 2);
        const int firstColumn = 3 * (b % 2);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                box.points[r][c] = {columns[static_cast<std::size_t>(firstColumn + c)],
                                    rows[static_cast<std::size_t>(firstRow + r)]};
        box.rect = {columns[static_cast<std::size_t>(firstColumn)], rows[static_cast<std::size_t>(firstRow)],
                    columns[static_cast<std::size_t>(firstColumn + 3)],
                    rows[static_cast<std::size_t>(firstRow + 3)]};
    }
}

} // namespace

void SToolDistortion::SetSplitMode(int32_t mode)
{
    if (mode == 1 && !m_splitMode) {
        RequireFourBoxes(m_boxes);
        const IRect whole = Normalised(m_boxes[0].rect);
        m_splitMode = true;
        FillSixths(m_boxes, whole);
    } else if (mode == 0 && m_splitMode) {
        RequireFourBoxes(m_boxes);
        const IRect whole{m_boxes[0].rect.left, m_boxes[0].rect.top, m_boxes[3].rect.right,
                          m_boxes[3].rect.bottom};
        m_splitMode = false;
        FillThirds(m_boxes[0], whole);
        m_boxes[0].rect = {whole.left, whole.top, RoundToInt(whole.left + Extent(whole.left, whole.right)),
                           RoundToInt(whole.top + Extent(whole.top, whole.bottom))};
    }
}

void SToolDistortion::ApplyPreset(SView* view, const PresetPairs& pairs)
{
    if (m_boxes.empty())
        throw plat::InvalidArgException("the distortion envelope has no box");
    IRect whole = m_boxes[0].rect;
    if (m_splitMode) {
        RequireFourBoxes(m_boxes);
        whole = {m_boxes[0].rect.left, m_boxes[0].rect.top, m_boxes[3].rect.right, m_boxes[3].rect.bottom};
        FillSixths(m_boxes, whole);
    } else {
        FillThirds(m_boxes[0], whole);
    }
    const int64_t width = RoundToInt(Extent(whole.left, whole.right));
    const int64_t height = RoundToInt(Extent(whole.top, whole.bottom));
    for (int pair = 0; pair < envelope::PresetPairCount; ++pair) {
        envelope::LatticePoint at{};
        if (!envelope::PairPoint(m_splitMode, pair, at))
            continue;
        const IPoint divisors = pairs[static_cast<std::size_t>(pair)];
        const int64_t dx = envelope::PairMove(width, divisors.x);
        const int64_t dy = envelope::PairMove(height, divisors.y);
        const IPoint p = m_splitMode ? GridPoint(at.row, at.column) : m_boxes[0].points[at.row][at.column];
        const IPoint moved{Clamped(p.x + dx), Clamped(p.y + dy)};
        if (m_splitMode)
            SetGridPoint(at.row, at.column, moved);
        else
            m_boxes[0].points[at.row][at.column] = moved;
    }
    // Straight boxes keep only the corner moves of a preset.
    if (m_curveBoxes)
        RebuildInteriorPoints();
    else
        StraightenEdges();
    RemapSelection(view);
}

// ---- The dialog ---------------------------------------------------------------------------

namespace {

// Dialogs closed while one of their own handlers may still be running: deleted once the event
// loop is back, or at the next close when there is no event loop.
std::unique_ptr<CDistortionDlg>& Retired()
{
    static std::unique_ptr<CDistortionDlg> retired;
    return retired;
}

} // namespace

void SToolDistortion::OpenDialog(SView* view)
{
    if (!m_dialog) {
        m_dialog = new CDistortionDlg(view);
        m_dialog->ShowDialog();
        if (QDialog* window = m_dialog->Window())
            window->activateWindow();
    }
    m_dialog->SetView(view);
}

void SToolDistortion::CloseDialog()
{
    if (!m_dialog)
        return;
    CDistortionDlg* dialog = m_dialog;
    m_dialog = nullptr;
    dialog->CloseWindow();
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [dialog] { delete dialog; });
    else
        Retired().reset(dialog);
}

void SToolDistortion::ResetDialogControls()
{
    if (m_dialog)
        m_dialog->ResetControls();
}
