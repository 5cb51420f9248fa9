/*
 * Lets the user bend colour curves with the mouse and watch the effect on a picture before it is
 * applied. Canvas controls hand painting and mouse events to the dialog; the handlers edit the
 * chosen curve in tables_, and the release rebuilds that channel's table, recomputes preview_ and
 * repaints. The tables are never applied to picture_ itself, only to a copy made for each refresh.
 * channel_, selected_ and dragging_ carry the state from one mouse event to the next. After an
 * accepted run tables_ is still there for ApplyToElement to use.
 */
#include "dialogs/Clut.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "geometry/FileUtil.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

constexpr int IDS_IMPORT_TITLE = 2489;
constexpr int IDS_BAD_FORMAT = 2467;
constexpr int IDS_PREVIEW_ON = 2530;
constexpr int IDS_PREVIEW_OFF = 2535;
constexpr uint32_t IDS_UNDO_PICTURE = 2418;

// The graph control: the graph itself with room for its labels below and to the right.
constexpr int CanvasWidth = 300;
constexpr int CanvasHeight = 240;
// In the canvas's own pixels, so mouse points compare with it directly. It is 255 wide and 205
// high, which leaves 35 pixels on the right and 25 below for the labels.
constexpr plat::Rect GraphRect{10, 10, 265, 215};
// One column of two pixels per table entry.
constexpr int StripWidth = 258;
constexpr int StripHeight = 14;

// Pens of each channel's curve and handles.
const QColor CurveColours[5] = {QColor(0, 0, 0), QColor(0, 128, 128), QColor(128, 0, 128),
                                QColor(255, 255, 0), QColor(0, 0, 0)};
const QColor HandleColours[5] = {QColor(0, 0, 0), QColor(0, 128, 128), QColor(128, 0, 128), QColor(0, 0, 0),
                                 QColor(0, 0, 0)};

// A control that paints through the dialog and hands it the mouse in its own pixels.
class Canvas : public QWidget {
public:
    // Each callback may stay empty, and its event is then ignored: the strip and the preview set
    // only `paint`.
    std::function<void(QPainter&)> paint;
    std::function<void(plat::Point)> press, move, rightRelease;
    std::function<void()> release;

    Canvas(int width, int height)
    {
        setFixedSize(width, height);
        // Without tracking, Qt reports moves only while a button is down, and the percentages
        // could not follow a hovering mouse.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (paint)
            paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && press)
            press(At(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (move)
            move(At(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && release)
            release();
        else if (event->button() == Qt::RightButton && rightRelease)
            rightRelease(At(event));
    }

private:
    static plat::Point At(QMouseEvent* event)
    {
        const QPoint p = event->position().toPoint();
        return {p.x(), p.y()};
    }
};

// Truncates towards zero, and gives 0 for an empty size. An offset of 127 in 255 is 49.8 percent
// and returns 49.
int32_t Percent(int32_t offset, int32_t size)
{
    return size != 0 ? static_cast<int32_t>(100.0 * offset / size) : 0;
}

bool HasLutExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lut";
}

} // namespace

Clut::Clut(QWidget* parent) : plat::ui::Dialog(IDD, "Table de couleurs", 393, 218, parent), tables_(GraphRect)
{
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnCommand(IDC_SAVE, [this] { OnSave(); });
    OnCommand(IDC_OPEN, [this] { OnOpen(); });
    OnCommand(IDC_TOGGLE_PREVIEW, [this] { OnTogglePreview(); });
    // Relies on the five radio ids being consecutive, from IDC_ALL to IDC_BLACK.
    for (int id = IDC_ALL; id <= IDC_BLACK; ++id)
        OnCommand(id, [this] { OnChannel(); });
}

Clut::~Clut() = default;

void Clut::BuildControls()
{
    auto* layout = new QHBoxLayout(Content());

    auto* left = new QVBoxLayout;
    auto* graph = new Canvas(CanvasWidth, CanvasHeight);
    graph->paint = [this](QPainter& painter) { PaintGraph(painter); };
    graph->press = [this](plat::Point p) { OnLButtonDown(p); };
    graph->move = [this](plat::Point p) { OnMouseMove(p); };
    graph->release = [this] { OnLButtonUp(); };
    graph->rightRelease = [this](plat::Point p) { OnRButtonUp(p); };
    AddControl(IDC_GRAPH, graph);
    left->addWidget(graph);
    auto* strip = new Canvas(StripWidth, StripHeight);
    strip->paint = [this](QPainter& painter) { PaintStrip(painter, StripWidth, StripHeight); };
    AddControl(IDC_STRIP, strip);
    left->addWidget(strip);
    left->addStretch(1);
    layout->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addWidget(MakeRadio(IDC_ALL, "Tous", true));
    middle->addWidget(MakeRadio(IDC_CYAN, "Cyan"));
    middle->addWidget(MakeRadio(IDC_MAGENTA, "Magenta"));
    middle->addWidget(MakeRadio(IDC_YELLOW, "Jaune"));
    middle->addWidget(MakeRadio(IDC_BLACK, "Noir"));
    QGroupBox* intensity = MakeGroup("Intensité", IDC_INTENSITY);
    auto* fields = new QHBoxLayout(intensity);
    fields->addWidget(MakeLabel("Entré:"));
    QLineEdit* input = MakeEdit(IDC_INPUT);
    input->setReadOnly(true);
    fields->addWidget(input);
    fields->addWidget(MakeLabel("%        Sortie:"));
    QLineEdit* output = MakeEdit(IDC_OUTPUT);
    output->setReadOnly(true);
    fields->addWidget(output);
    fields->addWidget(MakeLabel("%"));
    middle->addWidget(intensity);
    middle->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    middle->addWidget(MakeButton(IDC_SAVE, "Enregistrement"));
    middle->addWidget(MakeButton(IDC_OPEN, "Ouvrir"));
    middle->addWidget(MakeButton(IDC_TOGGLE_PREVIEW, "Visualise OFF"));
    middle->addStretch(1);
    middle->addLayout(MakeOkCancel("Accepter", "Annuler"));
    layout->addLayout(middle);

    QGroupBox* frame = MakeGroup("Visualisation", IDC_PREVIEW_FRAME);
    auto* framed = new QVBoxLayout(frame);
    auto* preview = new Canvas(UnitsX(110), UnitsY(150));
    // The lambda is stored inside the very canvas it captures, so the pointer lasts as long as the
    // lambda does.
    preview->paint = [this, preview](QPainter& painter) {
        PaintPreview(painter, preview->width(), preview->height());
    };
    AddControl(IDC_PREVIEW, preview);
    framed->addWidget(preview);
    layout->addWidget(frame);
}

void Clut::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The order of the ids decides channel_, so it has to follow the channel numbers of
    // ClutTables; ChosenCurve compares channel_ with those, and PaintGraph picks colours by them.
    dx.Radio({IDC_ALL, IDC_CYAN, IDC_MAGENTA, IDC_YELLOW, IDC_BLACK}, channel_);
    dx.Text(IDC_INPUT, inputPercent_);
    dx.Text(IDC_OUTPUT, outputPercent_);
}

// Builds the whole copy in a local bitmap and moves it into `target` as the last step, so a
// failure on the way returns its status and leaves `target` as it was. A copy whose rows start at
// the bottom has its row order flipped first.
int Clut::CopyImage(const imaging::Bitmap& source, imaging::Bitmap& target)
{
    if (!imaging::IsAllocated(source))
        return imaging::status::NotAllocated;
    imaging::Bitmap copy;
    if (const int result = imaging::CopyBitmap(copy, source); result != imaging::status::Success)
        return result;
    if (copy.viewPerspective == imaging::perspective::BottomLeft)
        if (const int result = imaging::FlipRowOrder(copy); result != imaging::status::Success)
            return result;
    imaging::FreeBitmap(target);
    target = std::move(copy);
    return imaging::status::Success;
}

void Clut::SetImageAndRegions(const imaging::Bitmap& picture, std::vector<Outline> outlines)
{
    if (!imaging::IsAllocated(picture))
        return;
    // If the copy fails the dialog goes on without a picture, and RefreshPreview then clears
    // preview_.
    if (CopyImage(picture, picture_) != imaging::status::Success)
        imaging::FreeBitmap(picture_);
    // Added to the outlines already held, not put in their place. They are cleared by
    // LoadSampleImage and when the dialog is accepted or cancelled.
    outlines_.insert(outlines_.end(), std::make_move_iterator(outlines.begin()),
                     std::make_move_iterator(outlines.end()));
    RefreshPreview();
}

void Clut::LoadSampleImage()
{
    imaging::Bitmap sample;
    if (imaging::CreateBitmap(sample, SampleWidth, SampleHeight, 24) != imaging::status::Success)
        return;
    // The upper three quarters sweep the hues from left to right, from white at the top
    // through the pure colour to black; the lowest quarter is a grey ramp from black to white.
    const int32_t sweepHeight = SampleHeight * 3 / 4;
    for (int32_t y = 0; y < SampleHeight; ++y)
        for (int32_t x = 0; x < SampleWidth; ++x) {
            if (y >= sweepHeight) {
                const auto grey = static_cast<uint8_t>(x * 255 / (SampleWidth - 1));
                sample.SetPixelColor(x, y, MakeColor(grey, grey, grey));
                continue;
            }
            // Stops at 359, the highest hue fromHsv takes; 360 would be the red of the left edge
            // again.
            const QColor hue = QColor::fromHsv(x * 359 / (SampleWidth - 1), 255, 255);
            const double t = 2.0 * y / (sweepHeight - 1); // 0 white, 1 pure, 2 black
            const auto shade = [t](int channel) {
                // The first half blends from white to the hue, the second from the hue to black.
                // At t = 0.5 a channel of 0 gives 127.5, stored as 128; at t = 1.5 a channel of
                // 255 gives the same.
                const double value = t <= 1.0 ? 255.0 + (channel - 255.0) * t : channel * (2.0 - t);
                return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            sample.SetPixelColor(x, y, MakeColor(shade(hue.red()), shade(hue.green()), shade(hue.blue())));
        }
    // The outlines belonged to the former picture. They go only now, so a failed CreateBitmap
    // above leaves both picture and outlines in place.
    outlines_.clear();
    imaging::FreeBitmap(picture_);
    picture_ = std::move(sample);
    RefreshPreview();
}

bool Clut::OnInitDialog()
{
    if (!plat::ui::Dialog::OnInitDialog())
        return false;
    previewShown_ = 1;
    // Every opening starts from new tables, whatever an earlier run of the same dialog left
    // behind.
    tables_ = ClutTables(GraphRect);
    selected_ = -1;
    dragging_ = 0;
    if (Window()) {
        // The graph keeps its pixel size: the dialog grows to hold it beside the other panels.
        if (const QLayout* layout = Content()->layout())
            Window()->resize(std::max(Window()->width(), layout->minimumSize().width() + 20),
                             Window()->height());
        // Taken after the dialog has grown, because OnTogglePreview works out both of its widths
        // from this one.
        initialWidth_ = Window()->width();
        initialHeight_ = Window()->height();
    }
    RefreshPreview();
    UpdateData(true);
    return true;
}

// Drops the picture, the outlines and the preview but leaves tables_ alone, since ApplyToElement
// reads the accepted curves from there and needs nothing else of the dialog.
bool Clut::OnOK()
{
    outlines_.clear();
    imaging::FreeBitmap(picture_);
    preview_ = QImage();
    EndDialog(1);
    return true;
}

void Clut::OnCancel()
{
    outlines_.clear();
    imaging::FreeBitmap(picture_);
    preview_ = QImage();
    // The caller must not apply what the user cancelled.
    FreeTables();
    EndDialog(2);
}

// Null while "Tous" is chosen, as there is no single curve to edit then. The mouse handlers test
// this before they call HitPoint or HoldWithin, which do not check the channel themselves.
ClutTables::Curve* Clut::ChosenCurve()
{
    if (channel_ < ClutTables::Cyan || channel_ > ClutTables::Black)
        return nullptr;
    return &tables_.CurveOf(channel_);
}

// Index of the handle under the point, or -1. The target reaches from 5 pixels before the handle's
// centre to 4 after it, wider than the 6 pixel square drawn. Where handles overlap the later one
// wins, because the loop runs on after a hit.
int32_t Clut::HitPoint(plat::Point point) const
{
    const ClutTables::Curve& curve = tables_.CurveOf(channel_);
    int32_t hit = -1;
    for (std::size_t i = 0; i < curve.size(); ++i)
        if (point.x >= curve[i].x - 5 && point.x < curve[i].x + 5 && point.y >= curve[i].y - 5 &&
            point.y < curve[i].y + 5)
            hit = static_cast<int32_t>(i);
    return hit;
}

// Moves an inner point while keeping the curve ordered: x never falls and y never goes down the
// screen from one point to the next. The index must have a neighbour on both sides. Between
// (60,180) and (120,90), a point asked for at (130,70) is held at (120,90).
void Clut::HoldWithin(std::size_t index, plat::Point point)
{
    ClutTables::Curve& curve = *ChosenCurve();
    const plat::Point previous = curve[index - 1];
    const plat::Point next = curve[index + 1];
    // std::clamp needs a lower bound no greater than its upper one, hence the max in case the
    // neighbours are out of order.
    point.x = std::clamp(point.x, previous.x, std::max(previous.x, next.x));
    // y grows downward: not above the next point, not below the previous one, which wins.
    point.y = std::min(std::max(point.y, next.y), previous.y);
    curve[index] = point;
}

void Clut::SetPercents(plat::Point point)
{
    const plat::Rect& graph = tables_.Graph();
    inputPercent_ = Percent(point.x - graph.left, graph.right - graph.left);
    // Screen y grows downward while output grows upward, hence the subtraction. At y = 112 the
    // offset is 102 of 205, which truncates to 49 percent, and the output shown is 51.
    outputPercent_ = 100 - Percent(point.y - graph.top, graph.bottom - graph.top);
}

void Clut::ShowPercents()
{
    if (HasWindow())
        UpdateData(false);
}

// Picks the handle under the mouse or, where there is none, adds a point to the curve there, and
// starts a drag. The table is not rebuilt until OnLButtonUp, so the strip and the preview keep the
// old values during the drag.
void Clut::OnLButtonDown(plat::Point point)
{
    ClutTables::Curve* curve = ChosenCurve();
    if (!curve)
        return;
    selected_ = HitPoint(point);
    if (selected_ < 0) {
        // Starting at 1 keeps the first point first, and inserting before an existing point keeps
        // the last one last. A press at or beyond the last point's x finds no place, so nothing is
        // selected.
        for (std::size_t i = 1; i < curve->size(); ++i)
            if ((*curve)[i].x > point.x) {
                curve->insert(curve->begin() + static_cast<std::ptrdiff_t>(i), point);
                selected_ = static_cast<int32_t>(i);
                break;
            }
    }
    if (selected_ < 0)
        return;
    dragging_ = 1;
    const auto index = static_cast<std::size_t>(selected_);
    // An end point has only one neighbour, so HoldWithin cannot take it; it stays put until
    // OnMouseMove handles it. A point just inserted is always an inner one and is brought into
    // order here.
    if (index > 0 && index + 1 < curve->size()) {
        HoldWithin(index, point);
        SetPercents((*curve)[index]);
        ShowPercents();
    }
    Repaint();
}

void Clut::OnMouseMove(plat::Point point)
{
    const plat::Rect& graph = tables_.Graph();
    ClutTables::Curve* curve = ChosenCurve();
    if (dragging_ && selected_ >= 0 && curve) {
        // Qt goes on sending moves to the pressed control when the mouse leaves it, so the point
        // may lie well outside the graph.
        point.x = std::clamp(point.x, graph.left, graph.right);
        point.y = std::clamp(point.y, graph.top, graph.bottom);
        const auto index = static_cast<std::size_t>(selected_);
        // The end points slide only up and down, pinned to the left and right edges, so the curve
        // always spans the full input range. Their y still stops at that of the neighbouring
        // point.
        if (index == 0) {
            (*curve)[0] = {graph.left, std::max(point.y, (*curve)[1].y)};
            inputPercent_ = 0;
        } else if (index + 1 == curve->size()) {
            (*curve)[index] = {graph.right, std::min(point.y, (*curve)[index - 1].y)};
            inputPercent_ = 100;
        } else {
            HoldWithin(index, point);
        }
        // Read back from the curve and not from the mouse, so that the figure is that of the point
        // as it was held.
        outputPercent_ = 100 - Percent((*curve)[index].y - graph.top, graph.bottom - graph.top);
        ShowPercents();
        Repaint();
        return;
    }
    // With no drag under way the fields follow the mouse over the graph, even when "Tous" is
    // chosen.
    if (!dragging_ && point.x >= graph.left && point.x <= graph.right && point.y >= graph.top &&
        point.y <= graph.bottom) {
        SetPercents(point);
        ShowPercents();
    }
}

void Clut::OnLButtonUp()
{
    if (dragging_ && ChosenCurve()) {
        // Done once for the whole drag, and in this order: the preview is computed from the
        // rebuilt table, and the repaint then shows it.
        tables_.RebuildTable(channel_);
        RefreshPreview();
        Repaint();
    }
    selected_ = -1;
    dragging_ = 0;
}

void Clut::OnRButtonUp(plat::Point point)
{
    ClutTables::Curve* curve = ChosenCurve();
    if (!curve)
        return;
    const int32_t hit = HitPoint(point);
    // Only inner points can be removed; the first and the last stay, so a curve keeps both its
    // ends.
    if (hit > 0 && static_cast<std::size_t>(hit) + 1 < curve->size())
        curve->erase(curve->begin() + hit);
    tables_.RebuildTable(channel_);
    // Erasing shifts the later indexes. With -1 a left drag still under way moves nothing more, as
    // OnMouseMove wants a valid selection.
    selected_ = -1;
    RefreshPreview();
    Repaint();
}

void Clut::OnChannel()
{
    UpdateData(true);
    Repaint();
}

void Clut::OnReset()
{
    // Passes channel_ on as it is, "Tous" included; unlike the mouse handlers, this needs no
    // single curve.
    tables_.Reset(channel_);
    selected_ = -1;
    ShowPercents();
    RefreshPreview();
    Repaint();
}

void Clut::OnTogglePreview()
{
    previewShown_ = previewShown_ ? 0 : 1;
    // The button names what the next press will do, so it reads the "off" text while the preview
    // is shown.
    SetDlgItemText(IDC_TOGGLE_PREVIEW,
                   plat::ui::LoadString(previewShown_ ? IDS_PREVIEW_OFF : IDS_PREVIEW_ON));
    QWidget* frame = GetDlgItem(IDC_PREVIEW_FRAME);
    if (!frame || !Window())
        return;
    const int previewWidth = GetDlgItem(IDC_PREVIEW)->width();
    frame->setVisible(previewShown_ != 0);
    // The dialog keeps its corner and height; without the preview it loses the preview's width
    // and the margin around it.
    const int width = previewShown_ ? initialWidth_ : initialWidth_ - previewWidth - 25;
    Window()->resize(std::max(width, Window()->minimumSizeHint().width()), initialHeight_);
}

bool Clut::AskLutPath(bool saving, std::string& path) const
{
    const std::string folder =
        (std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "lut").string();
    EnsureDirectoryExists(folder);
    plat::ui::FileDialogRequest request;
    request.saving = saving;
    request.caption = plat::ui::LoadString(saving ? cmd::Export : IDS_IMPORT_TITLE);
    request.folder = folder;
    request.fileName = "custom";
    request.filter = "lut (*.lut)";
    request.defaultExtension = "lut";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    // A cancel and a name with another extension both return false and leave `path` untouched.
    // Case does not matter: "A.LUT" is accepted.
    if (!chosen || !HasLutExtension(*chosen))
        return false;
    path = *chosen;
    return true;
}

void Clut::OnSave()
{
    std::string path;
    if (!AskLutPath(true, path))
        return;
    try {
        plat::AtomicFile file(path);
        plat::Archive archive(file, plat::Archive::Mode::Store);
        tables_.Write(archive);
        // The archive is closed before the file is committed, so that all it has to write is in
        // the file by then. An exception on the way skips Commit and ends in the message below.
        archive.Close();
        file.Commit();
    } catch (const plat::Exception& error) {
        plat::ui::ShowMessage(error.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
    }
}

void Clut::OnOpen()
{
    std::string path;
    if (!AskLutPath(false, path))
        return;
    try {
        plat::DiskFile file(path, plat::DiskFile::Mode::Read);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        tables_.Read(archive);
    } catch (const plat::Exception& error) {
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_BAD_FORMAT) + "\n" + error.what(),
                              plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }
    // An index into the former curves need not exist in the ones just read, so any selection or
    // drag is dropped.
    selected_ = -1;
    dragging_ = 0;
    RefreshPreview();
    Repaint();
}

plat::gdi::Color Clut::StripColor(int entry) const
{
    // "Tous" has no colour of its own, so the strip shows the black table in greys.
    const int channel = channel_ == ClutTables::All ? ClutTables::Black : channel_;
    const auto v = static_cast<uint8_t>(std::clamp(tables_.TableOf(channel)[entry], 0, 255));
    // Ink takes light away: a cyan value of 200 leaves 55 of red and full green and blue.
    const auto light = static_cast<uint8_t>(255 - v);
    switch (channel) {
    case ClutTables::Cyan:
        return MakeColor(light, 255, 255);
    case ClutTables::Magenta:
        return MakeColor(255, light, 255);
    case ClutTables::Yellow:
        return MakeColor(255, 255, light);
    default:
        return MakeColor(light, light, light);
    }
}

// Recomputes preview_ and no more; Repaint is what brings it to the screen. Starting from picture_
// each time keeps the tables from being applied on top of their own earlier result. Without a
// picture, or when the copy fails, preview_ becomes null and PaintPreview draws only its
// background.
void Clut::RefreshPreview()
{
    if (!imaging::IsAllocated(picture_)) {
        preview_ = QImage();
        return;
    }
    imaging::Bitmap copy;
    if (CopyImage(picture_, copy) != imaging::status::Success) {
        preview_ = QImage();
        return;
    }
    tables_.ApplyTables(copy);
    preview_ = imaging::ToQImage(copy);
}

void Clut::Repaint()
{
    for (int id : {IDC_GRAPH, IDC_STRIP, IDC_PREVIEW})
        if (QWidget* control = GetDlgItem(id))
            control->update();
}

void Clut::PaintGraph(QPainter& painter) const
{
    const plat::Rect& g = tables_.Graph();
    const QRect graph(g.left, g.top, g.right - g.left, g.bottom - g.top);
    painter.fillRect(graph, Qt::white);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(graph.adjusted(-1, -1, 0, 0));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(graph.adjusted(-2, -2, 1, 1));

    QPen dashed(QColor(192, 192, 192), 1, Qt::DashLine);
    QPen solid(QColor(128, 128, 128), 2);
    const double width = g.right - g.left;
    const int heightStep = std::max(1, static_cast<int>((g.bottom - g.top) / 10.0));
    int label = 0;
    // The small allowance keeps the last line, at the right edge, from being lost to rounding in
    // the summed x.
    for (double x = g.left; x <= g.right + 1e-9; x += width / 10.0, label += 10) {
        const int at = static_cast<int>(x);
        if (at > g.left && at < g.right) {
            for (int offset : {-2, 2}) {
                painter.setPen(dashed);
                painter.drawLine(at + offset, g.top, at + offset, g.bottom);
            }
            painter.setPen(solid);
            painter.drawLine(at, g.top, at, g.bottom);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(at - 5, g.bottom + 1, 30, 14), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(label));
    }
    label = 100;
    // The step is cut to whole pixels: 205 / 10 gives 20, so the eleven labels run from 100 at y =
    // 10 to 0 at y = 210.
    for (int y = g.top; y <= g.bottom && label >= 0; y += heightStep, label -= 10) {
        if (y > g.top && y < g.bottom) {
            for (int offset : {-2, 2}) {
                painter.setPen(dashed);
                painter.drawLine(g.left, y + offset, g.right, y + offset);
            }
            painter.setPen(solid);
            painter.drawLine(g.left, y, g.right, y);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(g.right + 3, y - 13 + 6, 30, 14), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(label));
    }

    // The chosen channel's curve is drawn last, on top of the others.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int step = 1; step <= 4; ++step) {
        // Goes round the four channels starting after the chosen one, so that one comes last. For
        // channel 2 the order is 3, 4, 1, 2; for "Tous" it is 1 to 4.
        const int channel = channel_ == ClutTables::All ? step : (channel_ + step - 1) % 4 + 1;
        const ClutTables::Curve& curve = tables_.CurveOf(channel);
        QPolygon line;
        for (const plat::Point& p : curve)
            line << QPoint(p.x, p.y);
        painter.setPen(QPen(CurveColours[channel], 2));
        painter.drawPolyline(line);
        painter.setPen(QPen(HandleColours[channel], 1));
        painter.setBrush(Qt::white);
        for (const plat::Point& p : curve)
            painter.drawRect(p.x - 3, p.y - 3, 6, 6);
        painter.setBrush(Qt::NoBrush);
    }
}

void Clut::PaintStrip(QPainter& painter, int, int height) const
{
    // Runs downwards because the fills overlap by a pixel and the later one stays on top. Pixel
    // 100 is first filled by entry 100 and then by entry 99, while entry 255 keeps pixel 256.
    for (int i = 255; i >= 0; --i) {
        const plat::gdi::Color colour = StripColor(i);
        painter.fillRect(
            i, 0, 2, height,
            QColor(plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour), plat::gdi::BlueOf(colour)));
    }
}

void Clut::PaintPreview(QPainter& painter, int width, int height) const
{
    painter.fillRect(0, 0, width, height, QColor(128, 128, 128));
    if (!previewShown_ || preview_.isNull())
        return;
    const int w = preview_.width();
    const int h = preview_.height();
    QRect fitted;
    // A wide picture takes the full width and is centred in height; others take the full height
    // and are centred in width. In a control of 180 by 240, a 400 by 200 picture is drawn 90 high
    // at y = 75, and a 200 by 400 one 120 wide at x = 30.
    if (h < w) {
        const int d = width * h / w;
        fitted = QRect(0, (height - d) / 2, width, d);
    } else {
        const int d = height * w / h;
        fitted = QRect((width - d) / 2, 0, d, height);
    }
    if (!outlines_.empty()) {
        QPainterPath clip;
        std::size_t points = 0;
        for (const Outline& outline : outlines_) {
            QPolygonF polygon;
            // Outline points are in picture pixels with y growing upward, so y is measured from
            // the bottom of the fitted rectangle. For the 400 by 200 picture drawn at y = 75, the
            // point (100,50) lands on (45,142).
            for (const plat::PointD& p : outline)
                polygon << QPointF(std::trunc(p.x / w * fitted.width() + fitted.left()),
                                   std::trunc(fitted.top() + fitted.height() - p.y / h * fitted.height()));
            points += outline.size();
            clip.addPolygon(polygon);
            clip.closeSubpath();
        }
        // Fewer than three points enclose no area and would clip everything away, so the picture
        // is then drawn whole. The path keeps Qt's odd-even fill, which makes an outline inside
        // another one a hole.
        if (points > 2)
            painter.setClipPath(clip);
    }
    painter.drawImage(fitted, preview_);
}

// Returns false, with element and document untouched, when the element has no picture or the
// tables cannot be applied to it.
bool Clut::ApplyToElement(SDoc& document, EBitmap& element) const
{
    if (!element.m_imageData || !imaging::IsAllocated(element.m_imageData->bitmap))
        return false;
    imaging::Bitmap changed = element.m_imageData->bitmap;
    if (tables_.ApplyTables(changed) != imaging::status::Success)
        return false;
    // The undo state has to be saved before the assignment below, while the element still holds
    // its old picture. With bitmapUndoImages at 0 the change is made without an undo step.
    if (CurrentSettings().bitmapUndoImages > 0)
        document.SaveUndoState(&element, false, IDS_UNDO_PICTURE, true);
    element.m_imageData->bitmap = std::move(changed);
    document.SetModifiedFlag(true);
    return true;
}
