#include "dialogs/CDlgHistogramme.h"

#include "platform/imaging/ImageOps.h"
#include "platform/ui/DataExchange.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

// The levels the graph's width is shared among: 256 and a margin of 4 on the left.
constexpr int64_t GraphSlots = 260;
constexpr int32_t RampSteps = 255;

// A transparent stand-in whose place in the window is an area the dialog paints itself.
QWidget* MakeArea(int width, int height)
{
    auto* area = new QWidget;
    area->setMinimumSize(width, height);
    return area;
}

Color GraphColour(int32_t channel)
{
    switch (channel) {
    case CDlgHistogramme::Red:
        return MakeColor(128, 0, 0);
    case CDlgHistogramme::Green:
        return MakeColor(0, 128, 0);
    case CDlgHistogramme::Blue:
        return MakeColor(0, 0, 128);
    default:
        return MakeColor(0, 0, 0);
    }
}

int32_t LevelX(int32_t level, const plat::Rect& area)
{
    return static_cast<int32_t>((int64_t{level} + 4) * area.Width() / GraphSlots) + area.left;
}

} // namespace

CDlgHistogramme::CDlgHistogramme(QWidget* parent) : ShadedDialog(IDD, "Histogramme", 320, 200, 8, 3, parent)
{
    for (int id : {IDC_RED, IDC_GREEN, IDC_BLUE, IDC_ALL})
        OnCommand(id, [this] { OnChannel(); });
    OnCommand(IDC_NEXT, [this] { OnNext(); });
    OnCommand(IDC_PREVIOUS, [this] { OnPrevious(); });
}

void CDlgHistogramme::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    AddControl(IDC_GRAPH, MakeArea(UnitsX(170), UnitsY(100)));
    left->addWidget(GetDlgItem(IDC_GRAPH), 1);
    AddControl(IDC_RAMP, MakeArea(UnitsX(170), UnitsY(8)));
    left->addWidget(GetDlgItem(IDC_RAMP));
    auto* figures = new QGridLayout;
    const std::pair<int, const char*> rows[] = {{IDC_LOWEST, "Intensité Min:"},
                                                {IDC_HIGHEST, "Intensité Max:"},
                                                {IDC_MEDIAN, "Intensité Moy."},
                                                {IDC_PEAK, "Intensité Globale:"}};
    for (int row = 0; row < 4; ++row) {
        figures->addWidget(MakeLabel(rows[row].second), row, 0);
        figures->addWidget(MakeLabel("0", rows[row].first), row, 1);
    }
    left->addLayout(figures);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    AddControl(IDC_PICTURE, MakeArea(UnitsX(100), UnitsY(100)));
    right->addWidget(GetDlgItem(IDC_PICTURE), 1);
    right->addWidget(MakeRadio(IDC_RED, "Rouge", true));
    right->addWidget(MakeRadio(IDC_GREEN, "Vert"));
    right->addWidget(MakeRadio(IDC_BLUE, "Bleu"));
    right->addWidget(MakeRadio(IDC_ALL, "Tous"));
    auto* steps = new QHBoxLayout;
    steps->addWidget(MakeButton(IDC_PREVIOUS, "<<"));
    steps->addWidget(MakeButton(IDC_NEXT, ">>"));
    right->addLayout(steps);
    top->addLayout(right);

    layout->addLayout(top, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    layout->addLayout(buttons);
}

void CDlgHistogramme::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Radio({IDC_RED, IDC_GREEN, IDC_BLUE, IDC_ALL}, channel_);
}

void CDlgHistogramme::AddImage(const imaging::Bitmap& picture)
{
    if (!imaging::IsAllocated(picture))
        return;
    HistInfo record;
    if (imaging::CopyBitmap(record.picture, picture) != imaging::status::Success)
        return;
    const int32_t channels[4] = {imaging::channel::Red, imaging::channel::Green, imaging::channel::Blue,
                                 imaging::channel::All};
    for (int k = 0; k < 4; ++k)
        if (imaging::Histogram(record.picture, channels[k], record.counts[k].data()) !=
            imaging::status::Success)
            return;
    imaging::Bitmap planes[4];
    if (imaging::SeparatePlanes(record.picture, planes, 0) != imaging::status::Success)
        return;
    const int32_t tints[3] = {imaging::component::Blue, imaging::component::Green, imaging::component::Red};
    for (int k = 0; k < 3; ++k) {
        if (imaging::TintPlane(planes[k], tints[k]) != imaging::status::Success)
            return;
        record.planes[k] = std::move(planes[k]);
    }
    records_.push_back(std::move(record));
    current_ = 0;
}

bool CDlgHistogramme::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    UpdateButtons();
    ShowFigures();
    FitCurrentPicture();
    return true;
}

const CDlgHistogramme::HistInfo* CDlgHistogramme::CurrentRecord() const
{
    if (current_ < 0 || current_ >= Count())
        return nullptr;
    return &records_[static_cast<std::size_t>(current_)];
}

const imaging::Bitmap* CDlgHistogramme::ShownPicture() const
{
    const HistInfo* record = CurrentRecord();
    if (!record)
        return nullptr;
    switch (channel_) {
    case Red:
        return &record->planes[2];
    case Green:
        return &record->planes[1];
    case Blue:
        return &record->planes[0];
    default:
        return &record->picture;
    }
}

Color CDlgHistogramme::RampColour() const
{
    switch (channel_) {
    case Red:
        return MakeColor(255, 0, 0);
    case Green:
        return MakeColor(0, 255, 0);
    case Blue:
        return MakeColor(0, 0, 255);
    default:
        return MakeColor(255, 255, 255);
    }
}

void CDlgHistogramme::ShowFigures()
{
    const HistInfo* record = CurrentRecord();
    if (record && channel_ >= Red && channel_ <= All)
        figures_ = imaging::FiguresOf(record->counts[static_cast<std::size_t>(channel_)].data());
    else
        figures_ = {0, 0, 0, 0};
    SetDlgItemText(IDC_LOWEST, std::to_string(figures_.lowest));
    SetDlgItemText(IDC_HIGHEST, std::to_string(figures_.highest));
    SetDlgItemText(IDC_MEDIAN, std::to_string(figures_.median));
    SetDlgItemText(IDC_PEAK, std::to_string(figures_.peak));
}

void CDlgHistogramme::UpdateButtons()
{
    const bool stepping = Count() > 1;
    for (int id : {IDC_PREVIOUS, IDC_NEXT})
        if (QWidget* button = GetDlgItem(id))
            button->setVisible(stepping);
    EnableItem(IDC_NEXT, stepping && current_ >= 0 && current_ < Count() - 1);
    EnableItem(IDC_PREVIOUS, stepping && current_ > 0);
}

plat::Rect CDlgHistogramme::AreaOf(int id) const
{
    const QWidget* area = GetDlgItem(id);
    if (!area || !Window())
        return {};
    const QPoint origin = area->mapTo(Window(), QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + area->width(), origin.y() + area->height()};
}

plat::Rect CDlgHistogramme::FitPicture(const plat::Rect& area, int32_t width, int32_t height)
{
    plat::Rect r = area;
    const int32_t areaWidth = area.right - area.left;
    const int32_t areaHeight = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {area.left, area.top, area.left, area.top};
    if (width > height) {
        const auto fittedHeight = static_cast<int32_t>(int64_t{areaWidth} * height / width);
        r.top = area.top + (areaHeight - fittedHeight) / 2;
        r.bottom = r.top + fittedHeight;
    } else {
        const auto fittedWidth = static_cast<int32_t>(int64_t{areaHeight} * width / height);
        r.left = area.left + (areaWidth - fittedWidth) / 2;
        r.right = r.left + fittedWidth;
    }
    return r;
}

void CDlgHistogramme::FitCurrentPicture()
{
    const HistInfo* record = CurrentRecord();
    fitted_ = record ? FitPicture(AreaOf(IDC_PICTURE), record->picture.width, record->picture.height)
                     : plat::Rect{};
}

std::vector<CDlgHistogramme::GraphLine> CDlgHistogramme::GraphLines(const uint32_t counts[256],
                                                                    const plat::Rect& area)
{
    std::vector<GraphLine> lines;
    const uint32_t most = *std::max_element(counts, counts + 256);
    if (most == 0)
        return lines;
    const double scale = static_cast<double>(area.bottom - area.top) / most;
    for (int32_t level = 0; level < 256; ++level) {
        if (counts[level] == 0)
            continue;
        const auto height = std::max<int32_t>(1, static_cast<int32_t>(counts[level] * scale));
        lines.push_back({LevelX(level, area), area.bottom - height});
    }
    return lines;
}

void CDlgHistogramme::OnPaint(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    // The window may have been laid out or resized since the picture was last fitted.
    FitCurrentPicture();
    const plat::Rect graph = AreaOf(IDC_GRAPH);
    const HistInfo* record = CurrentRecord();
    plat::gdi::PenRecord pen;
    if (record) {
        pen.color = GraphColour(channel_);
        const plat::gdi::PenRecord before = dc.SelectPen(pen);
        for (const GraphLine& line :
             GraphLines(record->counts[static_cast<std::size_t>(channel_)].data(), graph)) {
            dc.MoveTo(line.x, graph.bottom);
            dc.LineTo(line.x, line.top);
        }
        dc.SelectPen(before);
    }

    pen.color = MakeColor(0, 0, 0);
    plat::gdi::PenRecord before = dc.SelectPen(pen);
    dc.MoveTo(graph.left - 2, graph.top);
    dc.LineTo(graph.left - 2, graph.bottom + 3);
    dc.LineTo(graph.right + 2, graph.bottom + 3);
    pen.style = plat::gdi::pen::Dot;
    pen.color = MakeColor(255, 255, 0);
    dc.SelectPen(pen);
    const int32_t medianX = LevelX(figures_.median, graph);
    dc.MoveTo(medianX, graph.bottom + 3);
    dc.LineTo(medianX, graph.top - 2);
    dc.SelectPen(before);

    if (const imaging::Bitmap* shown = ShownPicture(); shown && imaging::IsAllocated(*shown)) {
        // A copy of its own, so that painting never touches the record.
        imaging::Bitmap copy;
        if (imaging::CopyBitmap(copy, *shown) == imaging::status::Success)
            imaging::Paint(dc, copy, nullptr, fitted_);
    }

    // The ramp from black to the channel's colour in equal steps.
    const plat::Rect ramp = AreaOf(IDC_RAMP);
    const Color end = RampColour();
    const int32_t width = ramp.right - ramp.left;
    for (int32_t step = 0; step < RampSteps && width > 0; ++step) {
        const int32_t left = ramp.left + static_cast<int32_t>(int64_t{width} * step / RampSteps);
        const int32_t right = ramp.left + static_cast<int32_t>(int64_t{width} * (step + 1) / RampSteps);
        if (right <= left)
            continue;
        const auto part = [step](int component) {
            return static_cast<uint8_t>(component * step / (RampSteps - 1));
        };
        dc.FillSolidRect({left, ramp.top, right, ramp.bottom},
                         MakeColor(part(plat::gdi::RedOf(end)), part(plat::gdi::GreenOf(end)),
                                   part(plat::gdi::BlueOf(end))));
    }
}

void CDlgHistogramme::RepaintArea(const plat::Rect& area)
{
    if (QDialog* window = Window())
        window->update(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void CDlgHistogramme::RepaintGraphAndPicture()
{
    if (CurrentRecord()) {
        const plat::Rect graph = AreaOf(IDC_GRAPH);
        // The axes and the median marker lie just outside the graph's area.
        RepaintArea({graph.left - 1 - 2, graph.top - 5 - 2, graph.right + 1 + 2, graph.bottom + 5 + 3});
        RepaintArea(fitted_);
    }
    RepaintArea(AreaOf(IDC_RAMP));
}

void CDlgHistogramme::OnChannel()
{
    UpdateData(true);
    ShowFigures();
    RepaintGraphAndPicture();
}

void CDlgHistogramme::OnNext()
{
    current_ = std::min(current_ + 1, Count() - 1);
    UpdateButtons();
    ShowFigures();
    RepaintGraphAndPicture();
    FitCurrentPicture();
    RepaintArea(fitted_);
}

void CDlgHistogramme::OnPrevious()
{
    current_ = std::max(current_ - 1, 0);
    UpdateButtons();
    ShowFigures();
    RepaintGraphAndPicture();
    FitCurrentPicture();
    RepaintArea(fitted_);
}

void CDlgHistogramme::FreeRecords()
{
    records_.clear();
    current_ = -1;
}

bool CDlgHistogramme::OnOK()
{
    if (!ShadedDialog::OnOK())
        return false;
    FreeRecords();
    return true;
}

void CDlgHistogramme::OnCancel()
{
    FreeRecords();
    ShadedDialog::OnCancel();
}
