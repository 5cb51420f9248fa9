/*
 * Shows the distortion choices and presets and passes the user's actions to the tool found in
 * ToolList. BuildControls wires the buttons and the preset list to handlers; a handler changes the
 * tool, has it remap the selection where the envelope or the copies changed, and mostly records
 * the choice in a member that DoDataExchange shows. Picking a preset also works the other way: it
 * sets the curve and patch choices and writes them back to the buttons. The list's icons are drawn
 * from the same presets.
 */
#include "tools/CDistortionDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "tools/DistortionTarget.h"
#include "tools/STool.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QBrush>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int IconSide = 24;

// The outline of a preset's envelope over a square, walked round its border: corners joined by
// straight lines, or every edge as the cubic of its four border points when the preset bends.
QPainterPath PresetOutline(const envelope::Preset& preset)
{
    // Eight points mean two by two cubic patches sharing their inner borders, so seven control
    // points a side; a single patch has four. Over the side of 600 the points stand 100 or 200
    // apart.
    const bool fourPatches = preset.pointCount == 8;
    const int last = fourPatches ? 6 : 3;
    constexpr double Side = 600.0;
    std::vector<std::vector<QPointF>> lattice(last + 1, std::vector<QPointF>(last + 1));
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c <= last; ++c)
            lattice[r][c] = {Side * c / last, Side * r / last};
    for (int pair = 0; pair < envelope::PresetPairCount; ++pair) {
        envelope::LatticePoint at{};
        if (!envelope::PairPoint(fourPatches, pair, at))
            continue;
        const IPoint move = preset.pairs[static_cast<std::size_t>(pair)];
        lattice[at.row][at.column] += QPointF(static_cast<double>(envelope::PairMove(600, move.x)),
                                              static_cast<double>(envelope::PairMove(600, move.y)));
    }
    std::vector<QPointF> border; // counter-clockwise from the lowest corner
    // Each loop leaves out its last corner, which the next loop adds, so no corner appears twice:
    // 12 points for one patch, 24 for four.
    for (int c = 0; c < last; ++c)
        border.push_back(lattice[0][c]);
    for (int r = 0; r < last; ++r)
        border.push_back(lattice[r][last]);
    for (int c = last; c > 0; --c)
        border.push_back(lattice[last][c]);
    for (int r = last; r > 0; --r)
        border.push_back(lattice[r][0]);
    QPainterPath outline(border.front());
    const std::size_t count = border.size();
    // Every third point ends an edge and the two between are its handles. The count is a multiple
    // of 3, so k + 2 stays inside; only the end wraps, from k = 9 to point 0 when there are 12
    // points.
    for (std::size_t k = 0; k < count; k += 3) {
        const QPointF& end = border[(k + 3) % count];
        if (preset.curved != 0)
            outline.cubicTo(border[k + 1], border[k + 2], end);
        else
            outline.lineTo(end);
    }
    outline.closeSubpath();
    return outline;
}

// The preset's picture: its envelope as a dark shape, y upward, fitted into the icon.
QPixmap PresetIcon(const envelope::Preset& preset)
{
    const QPainterPath outline = PresetOutline(preset);
    const QRectF box = outline.boundingRect();
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double margin = 2.0;
    // The longer side fills the icon less its margins and the proportions stay: an outline 600
    // across is scaled by 20 / 600.
    const double scale = (IconSide - 2 * margin) / std::max(box.width(), box.height());
    // Qt applies these to a point in reverse order: centred on the origin, scaled with y turned
    // upward, then moved to the icon's middle.
    painter.translate(IconSide / 2.0, IconSide / 2.0);
    painter.scale(scale, -scale);
    painter.translate(-box.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(48, 48, 64));
    painter.drawPath(outline);
    return pixmap;
}

} // namespace

CDistortionDlg::CDistortionDlg(SView* view) : Dialog(IDD, "Distorsion", 149, 227), m_view(view) {}

CDistortionDlg::~CDistortionDlg() = default;

// Looked up at each use instead of kept, so no old pointer stays behind; callers test the result
// for null.
DistortionTarget* CDistortionDlg::Tool() const
{
    return ToolList::FindAs<DistortionTarget>(ToolNumber);
}

bool CDistortionDlg::ShowDialog(QWidget* parent)
{
    m_boxChoice = 1;
    m_modeChoice = 0;
    m_selectedPreset = -1;
    m_workChoice = 1;
    m_pointsChoice = 0;
    parent_ = parent;
    if (!EnsureWindow())
        return false;
    QDialog& window = *Window();
    // Kept above the main window, which stays usable.
    window.setModal(false);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    OnInitDialog();
    // Shown only after the flags are set, since Qt hides a widget whose flags change.
    window.show();
    return true;
}

void CDistortionDlg::ResetControls()
{
    m_boxChoice = 1;
    m_modeChoice = 0;
    m_selectedPreset = -1;
    m_pointsChoice = 0;
    m_workChoice = 1;
    m_ready = 0;
    if (HasWindow()) {
        if (m_presetList) {
            const QSignalBlocker quiet(m_presetList);
            m_presetList->clearSelection();
            // With no current row, a click on the preset used last counts as a change again;
            // clearSelection alone would leave that row current.
            m_presetList->setCurrentRow(-1);
        }
        UpdateData(false);
    }
}

// Copies the pairs into m_presetPairs, where OnPresetChanging takes them up; a point count of 0
// tells it there is no such preset.
std::pair<int32_t, int32_t> CDistortionDlg::GetPreset(int32_t index)
{
    const envelope::Preset* preset = envelope::FindPreset(index);
    if (!preset)
        return {0, 0};
    m_presetPairs = preset->pairs;
    return {preset->curved, preset->pointCount};
}

void CDistortionDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    m_presetList = new QListWidget(Content());
    m_presetList->setViewMode(QListView::IconMode);
    m_presetList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_presetList->setWordWrap(false);
    m_presetList->setMovement(QListView::Static);
    m_presetList->setResizeMode(QListView::Adjust);
    m_presetList->setIconSize(QSize(IconSide, IconSide));
    m_presetList->setFixedSize(UnitsX(125), UnitsY(73));
    AddControl(IDC_PRESETS, m_presetList);
    // The list is the context object, so the connection ends with it. Row -1 means no current item
    // and is not a pick.
    QObject::connect(m_presetList, &QListWidget::currentRowChanged, m_presetList, [this](int row) {
        if (row >= 0)
            OnPresetChanging(row);
    });
    column->addWidget(m_presetList);

    struct Pair {
        int group;
        const char* title;
        int first;
        const char* firstText;
        int second;
        const char* secondText;
    };
    // Each pair is one choice, its first button the value 0 (the mode pair lists its second
    // button first on screen).
    const Pair pairs[] = {
        {IDC_TYPE_GROUP, "Type de distorsion", IDC_FREEHAND, "Main levée", IDC_USE_SHAPES, "Utiliser formes"},
        {IDC_BOX_GROUP, "Boite", IDC_BOX_LINES, "Boite\navec lignes", IDC_BOX_CURVES, "Boite\navec courbes"},
        {IDC_WORK_GROUP, "Travail", IDC_KEEP_LINES, "Garde lignes", IDC_CONVERT_LINES,
         "Convertir  ligne en courbe"},
        {IDC_POINTS_GROUP, "Nombre de points", IDC_POINTS_4, "4", IDC_POINTS_8, "8"},
    };
    for (const Pair& pair : pairs) {
        QGroupBox* group = MakeGroup(pair.title, pair.group);
        auto* row = new QHBoxLayout(group);
        row->addWidget(MakeRadio(pair.first, pair.firstText, true));
        row->addWidget(MakeRadio(pair.second, pair.secondText));
        column->addWidget(group);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDCANCEL, "Annuler"));
    buttons->addWidget(MakeButton(IDC_APPLY, "Appliquer", true));
    column->addLayout(buttons);

    OnCommand(IDC_APPLY, [this] { OnApply(); });
    OnCommand(IDC_BOX_CURVES, [this] { OnBoxCurves(); });
    OnCommand(IDC_BOX_LINES, [this] { OnBoxLines(); });
    OnCommand(IDC_KEEP_LINES, [this] { OnLineConversion(false); });
    OnCommand(IDC_CONVERT_LINES, [this] { OnLineConversion(true); });
    OnCommand(IDC_POINTS_4, [this] { OnPatchCount(false); });
    OnCommand(IDC_POINTS_8, [this] { OnPatchCount(true); });
    OnCommand(IDC_USE_SHAPES, [this] { OnUseShapes(); });
    OnCommand(IDC_FREEHAND, [this] { OnFreehand(); });
}

// A radio value is the button's place in its list, counted from 0, so the order here must match
// the 0 and 1 the handlers store: IDC_BOX_CURVES is second and OnBoxCurves stores 1.
void CDistortionDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Radio({IDC_BOX_LINES, IDC_BOX_CURVES}, m_boxChoice);
    dx.Radio({IDC_FREEHAND, IDC_USE_SHAPES}, m_modeChoice);
    dx.Radio({IDC_KEEP_LINES, IDC_CONVERT_LINES}, m_workChoice);
    dx.Radio({IDC_POINTS_4, IDC_POINTS_8}, m_pointsChoice);
}

bool CDistortionDlg::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    // Filled once; a later call finds the items there. Rows go in preset order, because the row
    // number is the index GetPreset is later given.
    if (m_presetList && m_presetList->count() == 0) {
        const QSignalBlocker quiet(m_presetList);
        for (int index = 0; index < m_imageCount; ++index)
            m_presetList->addItem(
                new QListWidgetItem(QIcon(PresetIcon(*envelope::FindPreset(index))), QString()));
        m_presetList->setCurrentRow(-1);
    }
    // Armed at once, so the first click after opening counts, unlike the one after ResetControls.
    m_ready = 1;
    UpdateData(true);
    return true;
}

void CDistortionDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

// The radio handlers test this before the tool, so the click arms the dialog even if there is no
// tool or the choice already holds. The preset list does not ask it: a preset takes effect at
// once.
bool CDistortionDlg::Armed()
{
    if (m_ready != 0)
        return true;
    m_ready = 1;
    return false;
}

// ---- Buttons --------------------------------------------------------------------------------

bool CDistortionDlg::OnOK()
{
    OnApply();
    return true;
}

void CDistortionDlg::OnApply()
{
    DistortionTarget* tool = Tool();
    if (!tool || !m_view)
        return;
    // The device context lives for this call only, and the view prepares it before the tool draws
    // with it.
    std::unique_ptr<plat::gdi::DC> dc = m_view->CreateClientDC();
    m_view->OnPrepareDC(*dc);
    tool->OnApply(m_view, dc.get());
}

void CDistortionDlg::OnCancel()
{
    if (DistortionTarget* tool = Tool())
        tool->CancelDistortion(m_view);
}

// Closing the window counts as a cancel, so the distortion is not kept.
void CDistortionDlg::OnClose()
{
    OnCancel();
}

// ---- Working choices ---------------------------------------------------------------------

void CDistortionDlg::OnBoxCurves()
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool || tool->m_curveBoxes)
        return;
    // The envelope keeps its points: only the next edits may bend the edges.
    tool->m_curveBoxes = true;
    m_boxChoice = 1;
}

void CDistortionDlg::OnBoxLines()
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool || !tool->m_curveBoxes)
        return;
    tool->m_curveBoxes = false;
    // Straightened first, so that the selection is mapped through the straight edges.
    tool->StraightenEdges();
    tool->RemapSelection(m_view);
    m_boxChoice = 0;
}

void CDistortionDlg::OnLineConversion(bool convert)
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool || tool->m_convertLines == convert)
        return;
    tool->m_convertLines = convert;
    // The copies are restarted under the new choice before the remap, which would otherwise work
    // on copies made under the old one.
    tool->RestartWorkingCopies(m_view);
    tool->RemapSelection(m_view);
    m_workChoice = convert ? 1 : 0;
}

// The tool's own state decides whether anything changes: asking for four patches on an envelope
// already split returns early.
void CDistortionDlg::OnPatchCount(bool four)
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool || tool->IsSplit() == four)
        return;
    tool->SetSplitMode(four ? 1 : 0);
    tool->RemapSelection(m_view);
}

// Sets the mode alone; the envelope changes when a preset is picked.
void CDistortionDlg::OnUseShapes()
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool)
        return;
    tool->m_useShapes = true;
    m_modeChoice = 1;
}

void CDistortionDlg::OnFreehand()
{
    DistortionTarget* tool = Tool();
    if (!Armed() || !tool)
        return;
    tool->m_useShapes = false;
    m_modeChoice = 0;
    // No test for an unchanged value stands before this, so choosing freehand again resets the
    // boxes again.
    tool->ResetBoxes(m_view);
}

// ---- Presets ------------------------------------------------------------------------------

void CDistortionDlg::OnPresetChanging(int item)
{
    // Set ahead of the UpdateData(false) below, so the buttons move to the shapes mode together
    // with the preset's own choices.
    m_modeChoice = 1;
    if (item == m_selectedPreset)
        return;
    DistortionTarget* tool = Tool();
    const auto [curved, pointCount] = GetPreset(item);
    // GetPreset has refilled m_presetPairs by now, even without a tool; m_selectedPreset still
    // names the earlier pick.
    if (!tool || pointCount == 0)
        return;
    m_selectedPreset = item;
    // The curve flag and the patch count go to the tool before the pairs, because where a pair
    // lands in the lattice depends on whether there is one patch or four.
    tool->m_curveBoxes = curved != 0;
    m_boxChoice = curved != 0 ? 1 : 0;
    if (pointCount == 4) {
        tool->SetSplitMode(0);
        m_pointsChoice = 0;
    } else {
        tool->SetSplitMode(1);
        m_pointsChoice = 1;
    }
    tool->ApplyPreset(m_view, m_presetPairs);
    if (HasWindow())
        UpdateData(false);
    tool->m_useShapes = true;
    m_modeChoice = 1;
}
