/*
 * Runs a dialog in which a gradient is edited as a row of colour stops, and paints its preview.
 * Mouse events on the area and changes in the controls alter the same public members (stops, type,
 * angle, level, mosaic), then ask for a repaint, which reads those members afresh. Two flags keep
 * the controls from feeding back: showing_ is set while code writes to them, opened_ once the
 * dialog is filled. Stops run from position 0 to 100; the first and last frame the gradient, and
 * the mouse moves or deletes only those between. Type 5 replaces the stops by a picture.
 */
#include "dialogs/CColor.h"

#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/STool.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int IDS_HINT = 2050;
constexpr int IDS_COUNT_TIP = 2049;
constexpr int IDS_STRIP_TIP = 3013;
constexpr int IDS_IMPORT_TITLE = 2489;
constexpr int ModelTexts[] = {2542, 2544, 2543, 2545}; // Linéaire, Rectangulaire, Circulaire, Image
// The type code for each entry of the model list, in the order of ModelTexts: entry 1 gives type
// 4, entry 2 gives type 1. SelectModelOfType holds the reverse mapping, so the two have to change
// together.
constexpr int32_t TypeOfEntry[] = {0, 4, 1, 5};

constexpr int AreaWidth = 300;
// The constructor derives the right edges of the preview and the strip from AreaWidth, but writes
// their bottoms, 82 and 104, as plain numbers. A new height has to be carried over there by hand.
constexpr int AreaHeight = 112;

// The area under "Visualiser": the preview above the strip of stops. It hands the dialog its
// mouse with the key flags the dialog tests.
class GradientArea : public QWidget {
public:
    explicit GradientArea(CColor& dialog) : dialog_(dialog)
    {
        setFixedSize(AreaWidth, AreaHeight);
        // Without tracking, Qt sends moves only while a button is held, so OnMouseMove sees drags
        // and not mere hovering.
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        dialog_.PaintArea(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dialog_.OnLButtonDown(Flags(event) | MouseFlag::LButton, At(event));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dialog_.OnLButtonDblClk(Flags(event) | MouseFlag::LButton, At(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override { dialog_.OnMouseMove(Flags(event), At(event)); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // On release Qt has already taken the left button out of buttons(), so the flags passed
        // here do not contain LButton for it.
        if (event->button() == Qt::LeftButton)
            dialog_.OnLButtonUp(Flags(event), At(event));
    }

private:
    static plat::Point At(QMouseEvent* event)
    {
        const QPoint p = event->position().toPoint();
        return {p.x(), p.y()};
    }
    static uint32_t Flags(QMouseEvent* event)
    {
        uint32_t flags = 0;
        if (event->buttons() & Qt::LeftButton)
            flags |= MouseFlag::LButton;
        if (event->modifiers() & Qt::ShiftModifier)
            flags |= MouseFlag::Shift;
        if (event->modifiers() & Qt::ControlModifier)
            flags |= MouseFlag::Control;
        return flags;
    }
    CColor& dialog_;
};

// Colours carry red in the lowest byte, then green, then blue: shifts 0, 8 and 16. 0x0000FF is
// therefore red, not blue.
uint32_t Channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

// Averages channel by channel so that no carry runs from one colour into the next. Halves are
// rounded down: black and white give 0x7F7F7F.
uint32_t AverageColour(uint32_t a, uint32_t b)
{
    uint32_t result = 0;
    for (int shift : {0, 8, 16})
        result |= ((Channel(a, shift) + Channel(b, shift)) / 2) << shift;
    return result;
}

QColor ToQt(uint32_t colour)
{
    return QColor(static_cast<int>(Channel(colour, 0)), static_cast<int>(Channel(colour, 8)),
                  static_cast<int>(Channel(colour, 16)));
}

// The pen is one to two pixels wider than the stripe, so neighbouring stripes overlap and rounding
// leaves no gaps: a width of 2.3 gives a pen of 4. Flat caps keep the line from running past its
// ends.
QPen StripePen(uint32_t colour, double width)
{
    QPen pen(ToQt(colour));
    pen.setWidth(static_cast<int>(std::ceil(width) + 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Takes the ramp colour at a fractional index, rounded down and held at the last entry, since the
// callers' steps can run past the end. The ramp must not be empty, or size() - 1 would wrap round;
// BuildColorRamp returns at least two entries.
uint32_t RampAt(const std::vector<uint32_t>& ramp, double k)
{
    const auto last = static_cast<double>(ramp.size() - 1);
    return ramp[static_cast<std::size_t>(std::min(std::trunc(k), last))];
}

// Turns p about centre. As y grows downwards, a positive angle turns clockwise on the screen.
QPointF Rotated(QPointF centre, QPointF p, int32_t degrees)
{
    if (degrees == 0)
        return p;
    const double a = degrees * M_PI / 180.0;
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return {centre.x() + dx * std::cos(a) - dy * std::sin(a),
            centre.y() + dx * std::sin(a) + dy * std::cos(a)};
}

// The rectangle, when turned, replaced by the box around its turned corners.
QRectF TurnedBox(const plat::Rect& r, int32_t degrees)
{
    QRectF box(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (degrees == 0)
        return box;
    // The painters turn this box by the same angle once more, and a box around the turned corners
    // is what then still covers the whole preview. At 90 degrees the 288 by 76 preview gives a box
    // about 76 wide and 288 high, which lies flat again once turned.
    const QPointF c = box.center();
    const QPointF corners[] = {Rotated(c, box.topLeft(), degrees), Rotated(c, box.topRight(), degrees),
                               Rotated(c, box.bottomLeft(), degrees), Rotated(c, box.bottomRight(), degrees)};
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF& p : corners) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(std::trunc(left), std::trunc(top)), QPointF(std::trunc(right), std::trunc(bottom)));
}

double Length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

// Starts with three stops: black, the current brush colour in the middle, and white. The dialog
// owns the picture and the timer, and the handlers registered here call back into this object.
CColor::CColor(QWidget* parent)
    : ShadedDialog(IDD, "Dégradé de couleur", 316, 143, 8, 3, parent),
      stops{{0.0, 0x000000, 0}, {50.0, CurrentSettings().currentBrushColour, 0}, {100.0, 0xFFFFFF, 0}},
      pictureFolder(CurrentProgramFolders().ImageFolder), previewRect_{6, 6, AreaWidth - 6, 82},
      stripRect_{6, 92, AreaWidth - 6, 104}
{
    colourCount = static_cast<int32_t>(stops.size());
    OnChange(IDC_COUNT, [this] { OnCountChange(); });
    OnChange(IDC_ANGLE, [this] { OnAngleChange(); });
    OnCommand(IDC_MOSAIC, [this] { OnMosaic(); });
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnCommand(IDC_IMPORT, [this] { OnImport(); });
    // The handler stops its own timer first, so one start leads to one repaint, a second later,
    // instead of one every second.
    previewTimer_ = std::make_unique<plat::ui::Timer>(PreviewTimerId, 1000, [this](int) {
        previewTimer_->Stop();
        RepaintArea();
    });
}

CColor::~CColor()
{
    FreePicture();
}

// Takes over the values only and touches no control; OnInitDialog later copies them into the
// controls. The picture is copied for type 5 alone. If that copy fails, pictureLoaded stays 0 from
// FreePicture and the preview remains white.
void CColor::LoadGradient(const SGradient& gradient)
{
    stops.clear();
    for (const SGradient::ColorDisplay& stop : gradient.stops)
        stops.push_back({stop.position, stop.color, 0});
    angle = gradient.angle;
    type = gradient.model;
    level = gradient.level;
    if (type == 5) {
        FreePicture();
        if (plat::imaging::CopyBitmap(picture, gradient.image) == plat::imaging::status::Success)
            pictureLoaded = 1;
        pictureWidth = gradient.tileWidth;
        pictureHeight = gradient.tileHeight;
        mosaic = gradient.mosaic;
    }
    colourCount = static_cast<int32_t>(stops.size());
}

// ---- The window ---------------------------------------------------------------------------------

void CColor::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;
    QGroupBox* viewGroup = MakeGroup("Visualiser", IDC_VIEW_GROUP);
    auto* viewLayout = new QVBoxLayout(viewGroup);
    auto* area = new GradientArea(*this);
    // Registered under its id because RepaintArea looks the area up by IDC_AREA.
    AddControl(IDC_AREA, area);
    viewLayout->addWidget(area);
    top->addWidget(viewGroup);

    auto* side = new QVBoxLayout;
    QGroupBox* modelGroup = MakeGroup("Modèle", 3657);
    auto* modelLayout = new QVBoxLayout(modelGroup);
    QComboBox* models = MakeCombo(IDC_MODEL);
    modelLayout->addWidget(models);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(MakeLabel("Angle :", 3659));
    angleRow->addWidget(MakeEdit(IDC_ANGLE, 4));
    angleRow->addWidget(MakeSpin(IDC_ANGLE_SPIN));
    modelLayout->addLayout(angleRow);
    modelLayout->addWidget(MakeLabel("Niveau de dégradé", 3660));
    modelLayout->addWidget(MakeSlider(IDC_LEVEL));
    side->addWidget(modelGroup);
    QGroupBox* mosaicGroup = MakeGroup("Mosaique", 3658);
    auto* mosaicLayout = new QHBoxLayout(mosaicGroup);
    mosaicLayout->addWidget(MakeCheck(IDC_MOSAIC, "Mosaique"));
    mosaicLayout->addWidget(MakeButton(IDC_IMPORT, "Importer"));
    side->addWidget(mosaicGroup);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(MakeLabel("# Couleurs:"));
    countRow->addWidget(MakeEdit(IDC_COUNT, 3));
    countRow->addWidget(MakeSpin(IDC_COUNT_SPIN, IDC_COUNT, true));
    side->addLayout(countRow);
    top->addLayout(side);
    layout->addLayout(top);

    auto* bottom = new QHBoxLayout;
    QLabel* hint = MakeLabel("", IDC_HINT);
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    bottom->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    bottom->addLayout(MakeOkCancel());
    layout->addLayout(bottom);

    // Qt also emits this signal when code changes the selection. Without the test of showing_,
    // merely selecting "Image" from code could open the file dialog through OnModelChange.
    QObject::connect(models, &QComboBox::currentIndexChanged, models, [this] {
        if (!showing_)
            OnModelChange();
    });
    auto* slider = Item<QSlider>(IDC_LEVEL);
    // The slider likewise reports values set by code, hence the same test.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this] {
        if (!showing_)
            OnLevelChange();
    });
}

void CColor::DoDataExchange(plat::ui::DataExchange& dx)
{
    // Only the count passes through the exchange. The angle is read in OnAngleChange as it is
    // typed, and the level from the slider in OnLevelChange and OnOK.
    dx.Text(IDC_COUNT, colourCount);
}

bool CColor::OnInitDialog()
{
    opened_ = false;
    // Holds the change handlers off while the controls are filled. Otherwise writing the count
    // would reach OnCountChange, which inserts or removes a stop. Both ways out of this method
    // have to clear it.
    showing_ = true;
    if (!ShadedDialog::OnInitDialog()) {
        showing_ = false;
        return false;
    }
    SetDlgItemText(IDC_HINT, plat::ui::LoadString(IDS_HINT));
    SetToolTip(IDC_VIEW_GROUP, plat::ui::LoadString(IDS_STRIP_TIP));
    SetToolTip(IDC_COUNT, plat::ui::LoadString(IDS_COUNT_TIP));
    if (auto* models = Item<plat::ui::ComboBox>(IDC_MODEL)) {
        models->ResetContent();
        for (int text : ModelTexts)
            models->AddString(plat::ui::LoadString(text));
    }
    if (plat::ui::SpinButton* spin = GetSpin(IDC_ANGLE_SPIN)) {
        spin->SetRange(0, 359);
        spin->SetAccel({{1, 1}, {2, 25}});
        spin->SetPos(angle);
        // The handler works out the angle and writes the text itself, through OnAngleSpin.
        spin->SetDeltaHandler([this](int position, int delta) {
            OnAngleSpin(position, delta);
            return false;
        });
    }
    ShowAngle();
    // Has to follow the filling of the list above, since it selects an entry by index.
    SelectModelOfType();
    if (auto* slider = Item<QSlider>(IDC_LEVEL)) {
        slider->setRange(0, LevelLimit);
        slider->setValue(level);
    }
    colourCount = static_cast<int32_t>(stops.size());
    if (plat::ui::SpinButton* spin = GetSpin(IDC_COUNT_SPIN)) {
        spin->SetRange(3, 50);
        spin->SetAccel({{1, 1}, {2, 25}});
        spin->SetPos(colourCount);
    }
    CheckDlgButton(IDC_MOSAIC, mosaic != 0);
    UpdateData(false);
    showing_ = false;
    // Set last: until here OnCountChange and OnAngleChange ignore their edits.
    opened_ = true;
    return true;
}

bool CColor::OnOK()
{
    // Stopped first so that an angle edit still waiting for its repaint does not fire while the
    // dialog closes.
    previewTimer_->Stop();
    if (auto* slider = Item<QSlider>(IDC_LEVEL))
        level = slider->value();
    // Keeps the handlers idle during the base class's work, so that text written to the count
    // there cannot add or remove a stop.
    showing_ = true;
    const bool ok = ShadedDialog::OnOK();
    showing_ = false;
    return ok;
}

void CColor::OnCancel()
{
    previewTimer_->Stop();
    // After a cancel the object holds no stops and no picture, so its gradient must not be read
    // any more. Painting still copes, because Bands returns nothing for fewer than two stops.
    stops.clear();
    FreePicture();
    ShadedDialog::OnCancel();
}

// ---- Controls ------------------------------------------------------------------------------------

void CColor::SelectModelOfType()
{
    // Type codes without a case below, 0 among them, show as the linear model, just as PaintArea
    // draws them.
    int entry = Linear;
    switch (type) {
    case 4:
        entry = Rectangular;
        break;
    case 1:
        entry = Circular;
        break;
    case 5:
        entry = Picture;
        break;
    default:
        break;
    }
    // The former value is restored rather than cleared, because OnInitDialog calls this with
    // showing_ already set and goes on filling controls afterwards.
    const bool wasShowing = showing_;
    showing_ = true;
    if (auto* models = Item<plat::ui::ComboBox>(IDC_MODEL))
        models->SetCurSel(entry);
    showing_ = wasShowing;
    // Called directly, because the list's own change handler was held off above.
    EnableForModel(entry);
}

// The level means nothing to a picture, and the circle looks the same at every angle, so those
// controls are disabled for them.
void CColor::EnableForModel(int entry)
{
    const bool pictureModel = entry == Picture;
    EnableItem(IDC_MOSAIC, pictureModel);
    EnableItem(IDC_IMPORT, pictureModel);
    EnableItem(IDC_LEVEL, !pictureModel);
    const bool turns = entry == Linear || entry == Rectangular;
    EnableItem(IDC_ANGLE, turns);
    EnableItem(IDC_ANGLE_SPIN, turns);
}

// Brings the count, its text and its spin button back in line with stops. To be called after stops
// changes size; showing_ keeps the new text from being taken for a typed number.
void CColor::ShowCount()
{
    colourCount = static_cast<int32_t>(stops.size());
    const bool wasShowing = showing_;
    showing_ = true;
    SetDlgItemText(IDC_COUNT, std::to_string(colourCount));
    if (plat::ui::SpinButton* spin = GetSpin(IDC_COUNT_SPIN))
        spin->SetPos(colourCount);
    showing_ = wasShowing;
}

void CColor::ShowAngle()
{
    const bool wasShowing = showing_;
    showing_ = true;
    SetDlgItemText(IDC_ANGLE, std::to_string(angle));
    showing_ = wasShowing;
}

// A change of the number moves the list by one stop at most, whatever the distance: a number not
// below the present size inserts one, a smaller one removes one. Both happen at index 1, so
// raising and then lowering the number takes the inserted stop out again.
void CColor::OnCountChange()
{
    if (!opened_ || showing_)
        return;
    int64_t wanted = 0;
    if (!plat::ui::ParseWhole(GetDlgItemText(IDC_COUNT), wanted))
        return;
    colourCount = static_cast<int32_t>(wanted);
    if (stops.size() < 2)
        return;
    if (wanted >= static_cast<int64_t>(stops.size())) {
        // Halfway between the first two stops, cut to a whole position: 0 and 25 give 12.
        ColorDisplay added{std::trunc((stops[0].position + stops[1].position) / 2),
                           AverageColour(stops[0].color, stops[1].color), 0};
        stops.insert(stops.begin() + 1, added);
        // A new stop on top of its neighbour would not show: it moves to the right.
        if (stops.size() >= 3 && stops[1].position == stops[2].position && stops[1].position < 90)
            stops[1].position += 10;
    } else if (stops.size() > 2) {
        // The end stops stay whatever number is typed.
        stops.erase(stops.begin() + 1);
    }
    RepaintArea();
}

// Wraps the angle round: 361 becomes 1 and -1 becomes 359, while 360 stays as it is. The text
// follows at once, the preview only when the timer fires.
void CColor::OnAngleSpin(int position, int delta)
{
    int32_t value = position + delta;
    if (value > 360)
        value -= 360;
    if (value < 0)
        value += 360;
    angle = value;
    ShowAngle();
    RestartPreviewTimer();
}

// Text that is not a whole number leaves the angle as it was, so a half-typed entry does no harm.
void CColor::OnAngleChange()
{
    if (!opened_ || showing_)
        return;
    int64_t typed = 0;
    if (!plat::ui::ParseWhole(GetDlgItemText(IDC_ANGLE), typed))
        return;
    int64_t value = typed;
    if (value > 360)
        value -= 360;
    if (value < 0)
        value += 360;
    angle = static_cast<int32_t>(value);
    // The field is rewritten only when wrapping changed the number, for example 400 into 40, so
    // ordinary typing is not disturbed.
    if (value != typed)
        ShowAngle();
    RestartPreviewTimer();
}

// Delays the repaint after an angle change, so that a number typed digit by digit need not be
// drawn at each stage.
void CColor::RestartPreviewTimer()
{
    previewTimer_->Start();
}

bool CColor::PreviewTimerRunning() const
{
    return previewTimer_->IsActive();
}

void CColor::OnModelChange()
{
    auto* models = Item<plat::ui::ComboBox>(IDC_MODEL);
    if (!models)
        return;
    // A negative index, as when nothing is selected, counts as entry 0.
    const int entry = std::clamp(models->GetCurSel(), 0, 3);
    EnableForModel(entry);
    // Without a picture type is left alone here: OnImport sets it to 5 on success, or to 0 and
    // selects the linear entry again. A picture loaded earlier is reused without asking.
    if (entry == Picture && !pictureLoaded) {
        OnImport();
        return;
    }
    type = TypeOfEntry[entry];
    RepaintArea();
}

void CColor::OnLevelChange()
{
    if (auto* slider = Item<QSlider>(IDC_LEVEL))
        level = slider->value();
    RepaintArea();
}

void CColor::OnMosaic()
{
    // Flips the member instead of reading the check box. This works as long as both start out
    // equal, which OnInitDialog and OnReset see to.
    mosaic = mosaic ? 0 : 1;
    RepaintArea();
}

void CColor::OnReset()
{
    selectedStop = -1;
    mosaic = 1;
    type = 0;
    level = 0;
    const bool wasShowing = showing_;
    showing_ = true;
    if (auto* slider = Item<QSlider>(IDC_LEVEL))
        slider->setValue(0);
    showing_ = wasShowing;
    // Each end shares its position with the inner stop beside it, so Bands drops both outer pairs
    // and the preview runs from green to red alone. Black and white appear once the inner stops
    // are dragged inwards.
    stops = {{0.0, 0x000000, 0}, {0.0, 0x00FF00, 0}, {100.0, 0x0000FF, 0}, {100.0, 0xFFFFFF, 0}};
    angle = 0;
    if (plat::ui::SpinButton* spin = GetSpin(IDC_ANGLE_SPIN))
        spin->SetPos(0);
    ShowAngle();
    // Relies on type having been set to 0 above; it also enables the angle and level again after a
    // picture model.
    SelectModelOfType();
    CheckDlgButton(IDC_MOSAIC, true);
    ShowCount();
    RepaintArea();
}

void CColor::OnImport()
{
    // Keeps a second import from starting while the file dialog of the first is still open.
    if (importing_)
        return;
    importing_ = true;
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_IMPORT_TITLE);
    request.folder = pictureFolder;
    request.filter = "Tous les fichiers (*.*);;Images (*.bmp *.jpg *.jpeg *.png *.tif *.tiff *.gif)";
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    if (path && OpenPicture(*path)) {
        const std::size_t cut = path->find_last_of("/\\");
        if (cut != std::string::npos)
            pictureFolder = path->substr(0, cut);
        pictureLoaded = 1;
        type = 5;
    } else {
        // A cancelled dialog ends here just as a failed load does: a picture loaded earlier is
        // dropped and the model returns to linear. The list still shows "Image" at this point, so
        // it is set back too.
        FreePicture();
        type = 0;
        SelectModelOfType();
    }
    importing_ = false;
    RepaintArea();
}

bool CColor::OpenPicture(const std::string& path)
{
    if (!view_)
        return false;
    // The old picture goes before the new one is read, so a failed load leaves none. This also
    // clears pictureLoaded, which OnImport sets again after success.
    FreePicture();
    plat::imaging::FileInfo info;
    if (plat::imaging::GetFileInfo(path, info) != plat::imaging::status::Success ||
        plat::imaging::LoadFile(path, picture, 0, plat::imaging::order::Bgr) !=
            plat::imaging::status::Success) {
        FreePicture();
        return false;
    }
    // The size follows from pixels and resolution: 600 pixels at 300 give 20000. The division is
    // done in double, so 100 pixels at 300 give 3333 and not 0. A file without a resolution, which
    // would divide by zero, keeps its pixel counts.
    if (info.xResolution != 0 && info.yResolution != 0) {
        pictureWidth =
            static_cast<int32_t>(std::trunc(picture.width / static_cast<double>(info.xResolution) * 10000));
        pictureHeight =
            static_cast<int32_t>(std::trunc(picture.height / static_cast<double>(info.yResolution) * 10000));
    } else {
        pictureWidth = picture.width;
        pictureHeight = picture.height;
    }
    return true;
}

// May be called with no picture present: the bitmap is released only if it is allocated, and the
// flag is cleared in either case.
void CColor::FreePicture()
{
    if (picture.allocated)
        plat::imaging::FreeBitmap(picture);
    pictureLoaded = 0;
}

void CColor::RepaintArea()
{
    // Does nothing without the area widget, so the members can be changed while no window exists.
    // update() only queues the painting, so several calls in a row may end in one repaint.
    if (QWidget* area = GetDlgItem(IDC_AREA))
        area->update();
}

// ---- The strip ------------------------------------------------------------------------------------

int32_t CColor::StopX(double position) const
{
    // Maps 0 to 100 onto the strip's width: with edges at 6 and 294, position 50 falls on x = 150.
    return static_cast<int32_t>(
        std::trunc(stripRect_.left + (stripRect_.right - stripRect_.left) / 100.0 * position));
}

int CColor::HitStop(plat::Point point) const
{
    const int32_t top = stripRect_.top;
    const int32_t bottom = stripRect_.bottom;
    if (point.y < top || point.y > bottom || stops.size() < 3)
        return -1;
    // Searches from the last inner stop down, because DrawStrip paints in rising order and the
    // later of two overlapping triangles lies on top. The end stops are left out and can never be
    // hit.
    for (int i = static_cast<int>(stops.size()) - 2; i >= 1; --i) {
        const int32_t x = StopX(stops[static_cast<std::size_t>(i)].position);
        // The triangle widens from its apex at the top to 5 pixels each side at the bottom.
        const double halfWidth = 5.0 * (point.y - top) / std::max(1, bottom - top);
        if (std::abs(point.x - x) <= halfWidth)
            return i;
    }
    return -1;
}

// The right and bottom edges do not belong to the strip here, whereas a press in OnLButtonDown is
// accepted on the bottom edge and 5 pixels beyond either side.
bool CColor::InStrip(plat::Point point) const
{
    return point.x >= stripRect_.left && point.x < stripRect_.right && point.y >= stripRect_.top &&
           point.y < stripRect_.bottom;
}

void CColor::InsertStopAt(plat::Point point)
{
    const int32_t left = stripRect_.left;
    const int32_t right = stripRect_.right;
    // The inverse of StopX, but unrounded: x = 78 gives 72 / 288 * 100 = 25.
    const double position = (point.x - left) / static_cast<double>(right - left) * 100.0;
    const int count = static_cast<int>(stops.size());
    if (count < 2)
        return;
    int j = 0;
    for (int k = 0; k <= count - 2; ++k)
        if (StopX(stops[k].position) < point.x && point.x < StopX(stops[k + 1].position))
            j = k;
    // j stays 0 when no later pair encloses the point. If the first two stops then share a
    // position, the new one goes behind the second, since nothing of that first pair is drawn.
    // Otherwise it goes between j and j + 1.
    const int index = stops[0].position == stops[1].position && j == 0 && count >= 3 ? j + 2 : j + 1;
    // The plain average of both neighbours, wherever between them the click lies.
    const uint32_t colour = AverageColour(stops[index - 1].color, stops[index].color);
    stops.insert(stops.begin() + index, ColorDisplay{position, colour, 0});
}

void CColor::OnLButtonDown(uint32_t flags, plat::Point point)
{
    if (type != 5) {
        moved = 0;
        // The 5 extra pixels on either side make the triangles of stops at 0 and 100 reachable
        // over their full width.
        if (point.x >= stripRect_.left - 5 && point.x <= stripRect_.right + 5 && point.y >= stripRect_.top &&
            point.y <= stripRect_.bottom) {
            selectedStop = HitStop(point);
            if (selectedStop < 0) {
                // selectedStop remains -1 here, so the new stop is not dragged by the same press;
                // it takes another press to move it.
                InsertStopAt(point);
            } else if (flags & MouseFlag::Shift) {
                // The copy stays where the stop was; the stop hit is dragged away from it.
                stops.insert(stops.begin() + selectedStop, stops[static_cast<std::size_t>(selectedStop)]);
                // The insertion pushed the stop that was hit one place up, and the index follows
                // it.
                ++selectedStop;
            }
            RepaintArea();
        }
    }
    ShowCount();
}

void CColor::OnMouseMove(uint32_t flags, plat::Point point)
{
    if (type == 5)
        return;
    moved = 1;
    // Only inner stops move. An index of -1 or 0, or that of the last stop, leaves the list
    // untouched.
    if (!(flags & MouseFlag::LButton) || selectedStop <= 0 ||
        selectedStop >= static_cast<int>(stops.size()) - 1)
        return;
    ColorDisplay& stop = stops[static_cast<std::size_t>(selectedStop)];
    // A pointer above or below the strip, but between its sides, matches none of the branches: the
    // stop keeps its last position, and letting go there deletes it in OnLButtonUp. Beyond the
    // sides the position is held at 0 or 100.
    if (InStrip(point))
        stop.position =
            (point.x - stripRect_.left) / static_cast<double>(stripRect_.right - stripRect_.left) * 100.0;
    else if (point.x < stripRect_.left)
        stop.position = 0.0;
    else if (point.x > stripRect_.right)
        stop.position = 100.0;
    RepaintArea();
}

void CColor::OnLButtonUp(uint32_t, plat::Point point)
{
    // Without a move there is nothing to delete or sort, so a plain click on a stop changes
    // nothing.
    if (type == 5 || selectedStop <= 0 || selectedStop >= static_cast<int>(stops.size()) - 1 || !moved)
        return;
    if (!InStrip(point) && stripRect_.left < point.x && point.x < stripRect_.right)
        stops.erase(stops.begin() + selectedStop);
    // The inner stops in position order; positions less than 1 apart count as equal and keep
    // their order. The end stops stay at the ends.
    if (stops.size() > 3) {
        // An insertion sort that starts from stops[1] as the sorted part; k > 1 keeps it off the
        // first stop. With inner stops at 40 and 70, dragging the second to 20 shifts 40 up and
        // puts 20 before it. At 39.5 the difference from 40 is under 1, and both stay where they
        // are.
        for (std::size_t i = 2; i + 1 < stops.size(); ++i) {
            ColorDisplay current = stops[i];
            std::size_t k = i;
            while (k > 1 && stops[k - 1].position - current.position >= 1.0) {
                stops[k] = stops[k - 1];
                --k;
            }
            stops[k] = current;
        }
    }
    // The sorting may have moved the dragged stop, so the old index no longer tells which one it
    // was.
    selectedStop = -1;
    moved = 0;
    ShowCount();
    RepaintArea();
}

void CColor::OnLButtonDblClk(uint32_t, plat::Point point)
{
    if (type == 5)
        return;
    // Qt delivers the first press of a double click through OnLButtonDown beforehand, so on a free
    // place this can find the stop which that press has just inserted.
    const int hit = HitStop(point);
    if (hit > 0) {
        plat::ui::ColorRequest request;
        request.initial = stops[static_cast<std::size_t>(hit)].color;
        if (std::optional<plat::gdi::Color> chosen = plat::ui::ChooseColor(request)) {
            // Keeps the three colour bytes and drops whatever the top byte holds.
            stops[static_cast<std::size_t>(hit)].color = *chosen & 0xFFFFFF;
            RepaintArea();
        }
    }
    // Cleared so that the release ending the double click does not count as the end of a drag.
    selectedStop = -1;
}

// ---- Painting -------------------------------------------------------------------------------------

std::vector<uint32_t> CColor::BuildColorRamp(uint32_t c1, uint32_t c2)
{
    // Signed values, because the differences below can be negative.
    const int r1 = static_cast<int>(Channel(c1, 0)), g1 = static_cast<int>(Channel(c1, 8)),
              b1 = static_cast<int>(Channel(c1, 16));
    const int r2 = static_cast<int>(Channel(c2, 0)), g2 = static_cast<int>(Channel(c2, 8)),
              b2 = static_cast<int>(Channel(c2, 16));
    // The number of steps is the distance between the colours in RGB space: black to white gives
    // 441 steps and 442 entries, green to red 360 steps. Equal colours are raised to one step,
    // which avoids a division by zero.
    const int steps =
        std::max(1, static_cast<int>(std::sqrt(double(r1 - r2) * (r1 - r2) + double(g1 - g2) * (g1 - g2) +
                                               double(b1 - b2) * (b1 - b2))));
    std::vector<uint32_t> ramp;
    ramp.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const auto channel = [&](int a, int b) {
            // Multiplying before dividing keeps the integer steps even, and at k = steps the
            // result is exactly b, so a ramp ends on the colour with which the next band begins.
            return static_cast<uint32_t>(std::min(255, a + k * (b - a) / steps));
        };
        ramp.push_back(channel(r1, r2) | channel(g1, g2) << 8 | channel(b1, b2) << 16);
    }
    return ramp;
}

// Returns the indices i of the pairs i, i + 1 to be drawn. With stops at 0, 0, 100 and 100 only
// pair 1 is left. An inner pair on one position stays in the list, so the painters have to cope
// with a length of zero.
std::vector<std::size_t> CColor::Bands() const
{
    std::vector<std::size_t> bands;
    // This test has to come first, as size() - 2 would wrap round for a shorter list.
    if (stops.size() < 2)
        return bands;
    const std::size_t last = stops.size() - 2;
    for (std::size_t i = 0; i <= last; ++i) {
        // A first or last pair that shares one position draws nothing.
        if ((i == 0 || i == last) && stops[i].position == stops[i + 1].position)
            continue;
        bands.push_back(i);
    }
    return bands;
}

void CColor::PaintArea(QPainter& painter)
{
    painter.save();
    const QRect preview(previewRect_.left, previewRect_.top, previewRect_.right - previewRect_.left,
                        previewRect_.bottom - previewRect_.top);
    // The painters draw past the preview, with turned stripes and circles larger than it; the clip
    // cuts that off and keeps the strip below free.
    painter.setClipRect(preview);
    painter.fillRect(preview, Qt::white);
    switch (type) {
    case 4:
        DrawRectangularPreview(painter);
        break;
    case 1:
        DrawCircularPreview(painter);
        break;
    case 5:
        if (pictureLoaded)
            DrawPicturePreview(painter);
        break;
    default:
        DrawLinearPreview(painter);
        break;
    }
    painter.restore();
    if (type != 5) {
        painter.save();
        // A QRect built from two points includes its bottom right corner, hence the - 1 that turns
        // the exclusive edges into inclusive ones.
        painter.setClipRect(QRect(QPoint(stripRect_.left - 5, stripRect_.top),
                                  QPoint(stripRect_.right + 5 - 1, stripRect_.bottom + 3 - 1)));
        DrawStrip(painter);
        painter.restore();
    }
}

void CColor::DrawStrip(QPainter& painter)
{
    // The strip takes the window's own background colour, with a light grey in its place when
    // there is no window to ask.
    const QWidget* area = HasWindow() ? GetDlgItem(IDC_AREA) : nullptr;
    painter.fillRect(QRect(QPoint(stripRect_.left - 5, stripRect_.top),
                           QPoint(stripRect_.right + 5, stripRect_.bottom + 3)),
                     area ? area->palette().color(QPalette::Window) : QColor(0xF0, 0xF0, 0xF0));
    const int32_t middle = stripRect_.top + (stripRect_.bottom - stripRect_.top) / 2 + 2;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(stripRect_.left, middle, stripRect_.right, middle);
    // Written as i + 1 < size() so that an empty list does not wrap round. The end stops get no
    // triangle, matching HitStop.
    for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
        const int32_t x = StopX(stops[i].position);
        const QPoint triangle[] = {
            {x, stripRect_.top}, {x - 3, stripRect_.bottom}, {x + 3, stripRect_.bottom}};
        painter.setBrush(ToQt(stops[i].color));
        painter.drawPolygon(triangle, 3);
    }
}

void CColor::DrawLinearPreview(QPainter& painter)
{
    const QRectF p = TurnedBox(previewRect_, angle);
    const QPointF centre = p.center();
    for (std::size_t band : Bands()) {
        const std::vector<uint32_t> ramp = BuildColorRamp(stops[band].color, stops[band + 1].color);
        const auto n = static_cast<double>(ramp.size());
        // The band's edges are laid out along the unturned box; only the four end points are then
        // turned, and the stripes run between them.
        const double xs = std::trunc(p.left() + p.width() / 100.0 * stops[band].position);
        const double xe = std::trunc(p.left() + p.width() / 100.0 * stops[band + 1].position);
        const QPointF topStart = Rotated(centre, {xs, p.top()}, angle);
        const QPointF topEnd = Rotated(centre, {xe, p.top()}, angle);
        const QPointF bottomStart = Rotated(centre, {xs, p.bottom()}, angle);
        const QPointF bottomEnd = Rotated(centre, {xe, p.bottom()}, angle);
        double length = angle != 0 && angle != 180 ? Length(topEnd - topStart) : std::abs(xe - xs);
        // Two stops on one position would otherwise lead to a division by zero below.
        if (length == 0)
            length = 1;
        const double l = level;
        // The level trades colours for width. At 0 there is one stripe per ramp entry. At
        // LevelLimit w equals length, and a single stripe in the band's first colour remains.
        // Halfway, a black to white band 288 long has w of about 144 and step 221.5: two stripes,
        // using entries 0 and 221.
        const double step = (n - 1) * l / LevelLimit + 1;
        double w = length / n;
        w = w + l * (length - w) / LevelLimit;
        const QPointF topAdvance = (topEnd - topStart) / (length / w);
        const QPointF bottomAdvance = (bottomEnd - bottomStart) / (length / w);
        // A pen spreads to both sides of its line, so the first line lies half a stripe inside the
        // band.
        QPointF top = topStart + topAdvance / 2;
        QPointF bottom = bottomStart + bottomAdvance / 2;
        double k = 0;
        // t follows the centres of the stripes and starts at half a width, so the loop ends once a
        // centre would lie outside the band.
        for (double t = w / 2; length > t;) {
            t += w;
            painter.setPen(StripePen(RampAt(ramp, k), w));
            painter.drawLine(top, bottom);
            top += topAdvance;
            bottom += bottomAdvance;
            k += step;
        }
    }
}

void CColor::DrawCircularPreview(QPainter& painter)
{
    const int32_t width = previewRect_.right - previewRect_.left;
    const int32_t height = previewRect_.bottom - previewRect_.top;
    // A square around the preview's centre, enlarged until its circle nearly reaches the corners:
    // for 288 by 76 the half diagonal is 148.9, so it grows by 4 on each side. Position 0 lies on
    // the rim and 100 in the centre.
    QRectF outer(previewRect_.left, previewRect_.top - (width - height) / 2, width, width);
    const double grow = std::trunc(std::hypot(width, height) / 2 - width / 2.0);
    outer.adjust(-grow, -grow, grow, grow);
    const QRectF square = outer;
    for (std::size_t band : Bands()) {
        const std::vector<uint32_t> ramp = BuildColorRamp(stops[band].color, stops[band + 1].color);
        const auto n = static_cast<double>(ramp.size());
        const double xs = std::trunc(square.left() + square.width() / 100.0 * stops[band].position);
        const double xe = std::trunc(square.left() + square.width() / 100.0 * stops[band + 1].position);
        // Positions are measured across the whole square, but the rings close in from both sides,
        // so a band covers half that distance.
        double v = (xe - xs) / 2;
        if (v == 0)
            v = 1;
        const double l = level;
        // At level 0 the rings are 1 pixel apart, and step spreads the n colours over v pixels. At
        // LevelLimit d is v / 2 and step is n, so the second ring already takes the last colour.
        const double c = n / v;
        const double step = c + (n - c) * l / LevelLimit;
        const double d = l * (v / 2 - 1) / LevelLimit + 1;
        // With d at zero r would never grow and the loop would not end.
        if (d == 0)
            continue;
        double k = 0;
        for (double r = 0; v >= r; r += d) {
            if (outer.height() > 0) {
                const uint32_t colour = RampAt(ramp, k);
                QPen pen(ToQt(colour));
                pen.setWidth(d < 1 ? 1 : static_cast<int>(d + 1));
                painter.setPen(pen);
                painter.setBrush(ToQt(colour));
                // Filled discs are painted from the outside in, each smaller one covering the
                // middle of the one before, so the order cannot be reversed.
                painter.drawEllipse(outer);
            }
            // outer is carried over from band to band, so the next one continues where this one
            // stopped. Once it has shrunk to nothing, the height test above stops the drawing.
            outer.adjust(d, d, -d, -d);
            k += step;
        }
    }
}

void CColor::DrawRectangularPreview(QPainter& painter)
{
    const QRectF p = TurnedBox(previewRect_, angle);
    const QPointF centre = p.center();
    const auto inset = [&](double position) {
        // Divided by 200 because opposite sides both move in: at position 100 the four corners
        // meet in the centre.
        const double dx = p.width() * position / 200.0;
        const double dy = p.height() * position / 200.0;
        return std::array<QPointF, 4>{Rotated(centre, {p.left() + dx, p.top() + dy}, angle),
                                      Rotated(centre, {p.right() - dx, p.top() + dy}, angle),
                                      Rotated(centre, {p.right() - dx, p.bottom() - dy}, angle),
                                      Rotated(centre, {p.left() + dx, p.bottom() - dy}, angle)};
    };
    painter.setBrush(Qt::NoBrush);
    for (std::size_t band : Bands()) {
        const std::vector<uint32_t> ramp = BuildColorRamp(stops[band].color, stops[band + 1].color);
        const auto n = static_cast<double>(ramp.size());
        const std::array<QPointF, 4> from = inset(stops[band].position);
        const std::array<QPointF, 4> to = inset(stops[band + 1].position);
        // One corner's path is enough, since by symmetry the other three are equally long.
        double length = Length(to[0] - from[0]);
        if (length == 0)
            length = 1;
        double w = length / n;
        double step = 1;
        // Equal colours give a ramp of only two entries, which would mean two very thick frames;
        // frames 5 pixels apart are drawn instead, with step reduced to match.
        if (stops[band].color == stops[band + 1].color) {
            w = 5;
            step = n * 5 / length;
        }
        const double l = level;
        // The same trade as in DrawLinearPreview: at LevelLimit step reaches n and w the full
        // length, which leaves one frame.
        step = step + (n - step) * l / LevelLimit;
        w = w + l * (length - w) / LevelLimit;
        std::array<QPointF, 4> advance;
        std::array<QPointF, 4> corner;
        for (std::size_t i = 0; i < 4; ++i) {
            advance[i] = (to[i] - from[i]) / (length / w);
            corner[i] = from[i] + advance[i] / 2;
        }
        double k = 0;
        for (double t = w / 2; length > t;) {
            t += w;
            painter.setPen(StripePen(RampAt(ramp, k), w));
            // With no brush set, only the outline is drawn; the corners go round in order, so the
            // frame does not cross itself.
            painter.drawPolygon(corner.data(), 4);
            for (std::size_t i = 0; i < 4; ++i)
                corner[i] += advance[i];
            k += step;
        }
    }
}

void CColor::DrawPicturePreview(QPainter& painter)
{
    const QImage image = plat::imaging::ToQImage(picture);
    if (image.isNull())
        return;
    const double left = previewRect_.left, top = previewRect_.top;
    const double width = previewRect_.right - previewRect_.left;
    const double height = previewRect_.bottom - previewRect_.top;
    // Without the mosaic the picture is stretched over the whole preview, and its proportions are
    // not kept.
    if (!mosaic) {
        painter.drawImage(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                static_cast<int>(height)),
                          image);
        return;
    }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const auto x0 = static_cast<int>(left + width / 4 * column);
            const auto y0 = static_cast<int>(top + height / 4 * row);
            // The right edge is computed just as the next tile's left edge is, so the tiles meet
            // without a gap even where the size does not divide by 4.
            const auto x1 = static_cast<int>(left + width / 4 * (column + 1));
            const auto y1 = static_cast<int>(top + height / 4 * (row + 1));
            painter.drawImage(QRect(x0, y0, x1 - x0, y1 - y0), image);
        }
}
