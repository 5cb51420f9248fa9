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

using Envelope = DistortionEnvelope;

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
    const double step = Envelope::Extent(from, to) / parts;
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
