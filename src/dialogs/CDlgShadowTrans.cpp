#include "dialogs/CDlgShadowTrans.h"

#include "dialoghelpers/CDialog3d.h"
#include "dialogs/MouseFilter.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Timer.h"
#include "view/SView.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

CDlgShadowTrans* ShadowTransWindow = nullptr;

namespace {

constexpr const char* Section = "Preference";
constexpr int BarSize = 255;
constexpr plat::gdi::Color MarkColor = 128; // dark red

bool InsideRect(const plat::Rect& r, plat::Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

plat::Point Centre(const plat::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

uint8_t Blend(uint8_t from, uint8_t to, int step, int steps)
{
    return static_cast<uint8_t>(from + (static_cast<int>(to) - from) * step / steps);
}

} // namespace

CDlgShadowTrans::CDlgShadowTrans(Target target)
    : ToolWindow(IDD, "Ombrage", 150, 142, Section, "ShadowTransX", "ShadowTransY"),
      target_(std::move(target))
{
    if (!target_.activeView)
        target_.activeView = [] { return GetActiveView(); };
}

CDlgShadowTrans::~CDlgShadowTrans()
{
    if (ShadowTransWindow == this)
        ShadowTransWindow = nullptr;
}

bool CDlgShadowTrans::CreatePanel(QWidget* owner)
{
    return Create(owner);
}

void CDlgShadowTrans::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    column->setContentsMargins(12, 12, 12, 12);
    auto* bar = new QFrame;
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setFixedSize(UnitsX(136), UnitsY(22));
    AddControl(IDC_BAR, bar);
    column->addWidget(bar);

    auto* middle = new QHBoxLayout;
    auto* padFrame = new QFrame;
    padFrame->setFrameShape(QFrame::StyledPanel);
    AddControl(IDC_PAD_FRAME, padFrame);
    auto* padRow = new QHBoxLayout(padFrame);
    auto* pad = new QFrame;
    pad->setFixedSize(UnitsY(52), UnitsY(52));
    AddControl(IDC_PAD, pad);
    padRow->addWidget(pad);
    auto* angle = new QVBoxLayout;
    angle->addStretch(1);
    angle->addWidget(MakeLabel("° :", IDC_ANGLE_LABEL));
    angle->addWidget(MakeEdit(IDC_ANGLE));
    angle->addStretch(1);
    padRow->addLayout(angle);
    middle->addWidget(padFrame);

    auto* right = new QVBoxLayout;
    right->addWidget(MakeLabel("D :", IDC_DISTANCE_LABEL));
    right->addWidget(MakeEdit(IDC_DISTANCE));
    right->addStretch(1);
    right->addWidget(MakeButton(IDC_APPLY, "Appliquer", true));
    right->addWidget(MakeButton(IDC_REMOVE, "Annuler"));
    right->addWidget(MakeButton(IDCANCEL, "Fermer"));
    middle->addLayout(right);
    column->addLayout(middle);

    OnCommand(IDC_APPLY, [this] { OnApply(); });
    OnCommand(IDC_REMOVE, [this] { OnRemoveShadow(); });
    OnChange(IDC_ANGLE, [this] {
        if (!filling_)
            RestartTimer();
    });
    OnChange(IDC_DISTANCE, [this] {
        if (!filling_)
            RestartTimer();
    });
    if (auto* edit = Item<QLineEdit>(IDC_DISTANCE))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { OnDistanceKillFocus(); });
}

void CDlgShadowTrans::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_ANGLE, wholeDirection, 0, 360);
    dx.Text(IDC_DISTANCE, distance);
}

plat::Rect CDlgShadowTrans::ClientRectOf(int id) const
{
    QWidget* item = GetDlgItem(id);
    if (!item || !Window())
        return {};
    const QPoint origin = item->mapTo(Window(), QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + item->width(), origin.y() + item->height()};
}

bool CDlgShadowTrans::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    Window()->ensurePolished();
    if (Window()->layout())
        Window()->layout()->activate();
    Window()->adjustSize();
    plat::imaging::CreateBitmap(bar_, BarSize, BarSize, 24);
    const plat::Rect area = ClientRectOf(IDC_BAR);
    barRect_ = {area.left + 5, area.top + 5, area.right - 5, area.bottom - 5};
    const plat::Profile& profile = plat::Profile::Application();
    const plat::Point middle = Centre(barRect_);
    marker_ = {profile.GetInt(Section, "Pos_ShadowX", middle.x),
               profile.GetInt(Section, "Pos_ShadowY", middle.y)};
    direction = profile.GetInt(Section, "Dir_Shadow", 450) / 10.0;
    shadowColor = profile.GetUInt(Section, "Col_Shadow", DefaultColor);
    FillBar(bar_, shadowColor);
    // The distance is stored signed: a shadow cast backwards keeps its negative distance.
    distance = profile.GetInt(Section, "Dis_Shadow", 5000) / 10000.0;
    wholeDirection = static_cast<int32_t>(direction);
    padRect_ = ClientRectOf(IDC_PAD);
    if (!eventFilter_)
        eventFilter_ =
            std::make_unique<MouseFilter>(Window(), [this](MouseFilter::Kind kind, bool left, plat::Point p) {
                if (kind == MouseFilter::Kind::Move)
                    OnMouseMove(p, left && Window()->isActiveWindow());
                else if (left && kind == MouseFilter::Kind::Press)
                    OnLButtonDown(p);
                else if (left && kind == MouseFilter::Kind::Release)
                    OnLButtonUp(p);
                else if (left && kind == MouseFilter::Kind::DoubleClick)
                    OnLButtonDblClk();
            });
    filling_ = true;
    const bool result = ToolWindow::OnInitDialog();
    filling_ = false;
    return result;
}

void CDlgShadowTrans::FillBar(plat::imaging::Bitmap& bar, plat::gdi::Color color)
{
    namespace gdi = plat::gdi;
    if (!bar.allocated)
        return;
    // Two runs of 125 bands: black up to the colour, then the colour up to white.
    const int steps = 125;
    const int half = 125;
    for (int x = 0; x < bar.width; ++x) {
        gdi::Color c;
        if (x < half) {
            const int step = x * steps / half;
            c = gdi::MakeColor(Blend(0, gdi::RedOf(color), step, steps),
                               Blend(0, gdi::GreenOf(color), step, steps),
                               Blend(0, gdi::BlueOf(color), step, steps));
        } else {
            const int step = (x - half) * steps / std::max(1, bar.width - 1 - half);
            c = gdi::MakeColor(Blend(gdi::RedOf(color), 255, step, steps),
                               Blend(gdi::GreenOf(color), 255, step, steps),
                               Blend(gdi::BlueOf(color), 255, step, steps));
        }
        for (int y = 0; y < bar.height; ++y)
            bar.SetPixelColor(x, y, c);
    }
}

double CDlgShadowTrans::PadDirection(plat::Point centre, plat::Point point)
{
    const double angle = QuadrantAngle(centre.x, centre.y, point.x, point.y);
    if (angle < 0)
        return -1;
    return 360.0 - RadiansToDegrees(angle);
}

void CDlgShadowTrans::OnPaint(plat::gdi::DC& dc)
{
    namespace gdi = plat::gdi;
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    if (bar_.allocated) {
        const plat::Rect into{barRect_.left, barRect_.top - 3, barRect_.right, barRect_.bottom + 3};
        plat::imaging::Paint(dc, bar_, nullptr, into);
        if (marker_.x != -1 || marker_.y != -1) {
            dc.SaveDC();
            dc.SelectPen(gdi::stock::NullPen());
            dc.SelectBrush(gdi::BrushRecord{gdi::brush::Solid, MarkColor, 0});
            dc.FillRect({marker_.x - 2, marker_.y - 2, marker_.x + 2, marker_.y + 2},
                        gdi::BrushRecord{gdi::brush::Solid, MarkColor, 0});
            dc.RestoreDC(-1);
        }
    }
    dc.SaveDC();
    dc.SelectPen(gdi::stock::BlackPen());
    dc.SelectBrush(gdi::BrushRecord{gdi::brush::Solid, gdi::MakeColor(128, 128, 128), 0});
    dc.Ellipse(padRect_.left + 3, padRect_.top + 3, padRect_.right - 3, padRect_.bottom - 3);
    // The needle points the way the shadow falls as the user sees it (screen y grows down).
    dc.SelectPen(gdi::PenRecord{gdi::pen::Solid, 1, 0, MarkColor});
    const plat::Point c = Centre(padRect_);
    const int length = (padRect_.right - padRect_.left - 10) / 2;
    const double t = DegreesToRadians(360.0 - direction);
    for (int dy : {0, 1, -1}) {
        dc.MoveTo(c.x, c.y + dy);
        dc.LineTo(c.x + static_cast<int32_t>(length * std::cos(t)),
                  c.y + dy + static_cast<int32_t>(length * std::sin(t)));
    }
    dc.RestoreDC(-1);
}

void CDlgShadowTrans::Repaint()
{
    if (Window())
        Window()->update();
}

bool CDlgShadowTrans::TimerPending() const
{
    return timer_ && timer_->IsActive();
}

void CDlgShadowTrans::RestartTimer()
{
    StopTimer();
    timer_ = std::make_unique<plat::ui::Timer>(ApplyTimerId, ApplyDelayMs, [this](int) { OnTimer(); });
    timer_->Start();
}

void CDlgShadowTrans::StopTimer()
{
    if (timer_)
        timer_->Stop();
}

void CDlgShadowTrans::OnTimer()
{
    if (!TimerPending())
        return;
    StopTimer();
    ApplyShadow(false);
}

void CDlgShadowTrans::ApplyShadow(bool useNeedle)
{
    if (!UpdateData(true))
        return;
    if (!useNeedle)
        direction = wholeDirection;
    SView* view = target_.activeView ? target_.activeView() : nullptr;
    if (view && target_.apply)
        target_.apply(*view, direction, distance, shadowColor);
    Repaint();
}

void CDlgShadowTrans::PickColor(plat::Point point)
{
    // The bar is painted stretched from the picture: read the picture's pixel under the mouse.
    const int w = std::max(1, barRect_.Width());
    const int h = std::max(1, barRect_.Height() + 6);
    const int x = std::clamp((point.x - barRect_.left) * BarSize / w, 0, BarSize - 1);
    const int y = std::clamp((point.y - barRect_.top + 3) * BarSize / h, 0, BarSize - 1);
    shadowColor = bar_.allocated ? bar_.GetPixelColor(x, y) : shadowColor;
    marker_ = point;
}

void CDlgShadowTrans::ChooseDirection(plat::Point point, bool released)
{
    const double chosen = PadDirection(Centre(padRect_), point);
    // The centre itself has no direction: the needle stays where it was.
    if (chosen >= 0)
        direction = released && chosen >= 360.0 ? 0.0 : chosen;
}

void CDlgShadowTrans::OnLButtonDown(plat::Point point)
{
    if (InsideRect(barRect_, point)) {
        PickColor(point);
        RestartTimer();
        Repaint();
    } else if (InsideRect(padRect_, point)) {
        ChooseDirection(point, false);
        RestartTimer();
        Repaint();
    }
}

void CDlgShadowTrans::OnMouseMove(plat::Point point, bool held)
{
    if (held)
        OnLButtonDown(point);
}

void CDlgShadowTrans::OnLButtonUp(plat::Point point)
{
    if (InsideRect(barRect_, point)) {
        PickColor(point);
        StopTimer();
        Repaint();
        ApplyShadow(false);
    } else if (InsideRect(padRect_, point)) {
        ChooseDirection(point, true);
        StopTimer();
        wholeDirection = static_cast<int32_t>(direction);
        filling_ = true;
        UpdateData(false);
        filling_ = false;
        ApplyShadow(false);
    }
}

void CDlgShadowTrans::OnLButtonDblClk()
{
    plat::ui::ColorRequest request;
    request.initial = shadowColor;
    const auto chosen = plat::ui::ChooseColor(request);
    if (!chosen)
        return;
    shadowColor = *chosen;
    FillBar(bar_, shadowColor);
    marker_ = {barRect_.left + (barRect_.right - barRect_.left) / 2,
               barRect_.top + (barRect_.bottom - barRect_.top) / 2};
    ApplyShadow(false);
}

void CDlgShadowTrans::OnApply()
{
    ApplyShadow(true);
}

void CDlgShadowTrans::OnRemoveShadow()
{
    SView* view = target_.activeView ? target_.activeView() : nullptr;
    if (view && target_.separate)
        target_.separate(*view);
    Repaint();
}

void CDlgShadowTrans::OnDistanceKillFocus()
{
    if (!TimerPending())
        return;
    StopTimer();
    ApplyShadow(false);
}

void CDlgShadowTrans::SetFromShadow(double newDirection, double distanceInDocumentUnits)
{
    direction = newDirection;
    wholeDirection = static_cast<int32_t>(newDirection);
    distance = RoundToInt(distanceInDocumentUnits / 10000.0 * 1000.0) / 1000.0;
    filling_ = true;
    UpdateData(false);
    filling_ = false;
    Repaint();
}

bool CDlgShadowTrans::OnOK()
{
    OnApply();
    return false;
}

void CDlgShadowTrans::OnCancel()
{
    if (!UpdateData(true))
        return;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "Pos_ShadowX", marker_.x);
    profile.WriteInt(Section, "Pos_ShadowY", marker_.y);
    profile.WriteInt(Section, "Dir_Shadow", static_cast<int32_t>(direction * 10));
    profile.WriteUInt(Section, "Col_Shadow", shadowColor);
    const double scaled = std::clamp(distance * 10000, -2147483648.0, 2147483647.0);
    profile.WriteInt(Section, "Dis_Shadow", static_cast<int32_t>(scaled));
    plat::imaging::FreeBitmap(bar_);
    StopTimer();
    ToolWindow::OnCancel();
}

void ToggleShadowTransWindow(QWidget* owner)
{
    if (CDlgShadowTrans* open = ShadowTransWindow) {
        ShadowTransWindow = nullptr;
        open->DestroyWindow();
        return;
    }
    CDlgShadowTrans::Target target;
    target.apply = [](SView& view, double direction, double distance, plat::gdi::Color colour) {
        view.ApplyShadow(direction, distance, colour);
    };
    target.separate = [](SView& view) { view.SeparateShadows(); };
    auto* window = new CDlgShadowTrans(std::move(target));
    window->SetClosedHandler([](plat::ui::ToolWindow& closed) { delete &closed; });
    if (!window->CreatePanel(owner)) {
        delete window;
        return;
    }
    ShadowTransWindow = window;
    if (owner)
        owner->activateWindow();
    window->Window()->setFocus(Qt::OtherFocusReason);
}
