#include "imaging/window/CMyPropertyOmbrage.h"

#include "dialoghelpers/CDialog3d.h"
#include "geometry/GeoMath.h"
#include "imaging/window/EffectPageParts.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int TimerId = 1;
constexpr uint32_t LineColour = 0x800000; // RGB 0,0,128
constexpr uint32_t Red = 0x0000FF;

double Rounded(double value)
{
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return value;
}

} // namespace

class CMyPropertyOmbrage::MouseFilter : public EffectPageMouse {
public:
    explicit MouseFilter(CMyPropertyOmbrage& page) : page_(page) {}
    void Press(int x, int y) override { page_.OnLeftButtonDown(x, y); }
    void Move(int x, int y) override { page_.OnMouseMove(x, y); }
    void Release(int x, int y) override { page_.OnLeftButtonUp(x, y); }

private:
    CMyPropertyOmbrage& page_;
};

CMyPropertyOmbrage::CMyPropertyOmbrage() : PropertyPage(IDD, "Ombrage", 220, 65) {}

CMyPropertyOmbrage::~CMyPropertyOmbrage() = default;

void CMyPropertyOmbrage::SetOffsetX(double value)
{
    x = Rounded(value);
}

void CMyPropertyOmbrage::SetOffsetY(double value)
{
    y = Rounded(value);
}

void CMyPropertyOmbrage::SetDistance(double value)
{
    distance = Rounded(value);
}

void CMyPropertyOmbrage::SetAngle(double degrees)
{
    angle = degrees;
    Redraw();
}

void CMyPropertyOmbrage::BuildControls()
{
    EffectPageLayout place(*this);
    place(MakeGroup("", IDC_GROUP), 10, 7, 67, 37);
    place(MakeEdit(IDC_ANGLE), 39, 15, 26, 12);
    place(MakeEdit(IDC_DISTANCE), 39, 29, 26, 12);
    place.Disabled(MakeLabel("", IDC_DIAL), 13, 17, 24, 20);
    place(MakeLabel("X"), 7, 49, 8, 8);
    place(MakeEdit(IDC_X), 15, 46, 25, 12);
    place(MakeLabel("Y"), 45, 49, 8, 8);
    place(MakeEdit(IDC_Y), 52, 46, 25, 12);
    place(MakeLabel("Type d'ombrage :"), 85, 11, 56, 8);
    QComboBox* types = MakeCombo(IDC_TYPE);
    for (const char* item : {"AUCUN", "DROP", "DROP + FOND"})
        types->addItem(item);
    place(types, 85, 24, 74, 14);
    place.Disabled(MakeLabel("", IDC_SWATCH), 143, 47, 15, 12);
    QCheckBox* orientationBox = MakeCheck(IDC_ORIENTATION, "Orientation");
    place(orientationBox, 86, 46, 50, 12);
    place(MakeButton(IDC_ACTIVATE, "Activer"), 167, 10, 42, 17);
    place(MakeButton(plat::ui::Dialog::IDOK, "Appliquer", true), 178, 37, 22, 20);

    for (int id : {IDC_X, IDC_Y})
        OnChange(id, [this] {
            offsetPending_ = true;
            RestartTimer();
        });
    OnChange(IDC_DISTANCE, [this] {
        distancePending_ = true;
        RestartTimer();
    });
    OnChange(IDC_ANGLE, [this] {
        anglePending_ = true;
        RestartTimer();
    });
    QObject::connect(types, &QComboBox::activated, types, [this] {
        Dispatch dispatch(*this);
        UpdateData(true);
        if (SToolShadow* tool = Tool())
            tool->SetKind(shadowType);
    });
    OnCommand(IDC_ORIENTATION, [this] {
        if (UpdateData(true))
            if (SToolShadow* tool = Tool())
                tool->SetOrientationFlag(orientation);
    });
    OnCommand(IDC_ACTIVATE, [] {
        if (SView* view = GetActiveView())
            view->OnToolsShadow();
    });

    const std::pair<int, const char*> tips[] = {
        {plat::ui::Dialog::IDOK, "Création final de  l'ombrage."},
        {IDC_ANGLE, "Valeur de l'angle."},
        {IDC_DISTANCE, "Déplacement selon l'angle."},
        {IDC_SWATCH, "Couleur du pinceau pour l'ombrage."},
        {IDC_X, "Déplacement selon X."},
        {IDC_Y, "Déplacement selon Y."},
        {IDC_DIAL, "Représentation visuel de l'angle."},
        {IDC_TYPE, "Type d'ombrage à appliquer."},
        {IDC_ORIENTATION, "Tenir compte de l'orientation des chemins."},
        {IDC_ACTIVATE, "Active l'ombrage sur l'object en sélection"}};
    for (const auto& [id, text] : tips)
        SetToolTip(id, text);
}

void CMyPropertyOmbrage::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_ORIENTATION, orientation);
    if (auto* types = Item<plat::ui::ComboBox>(IDC_TYPE)) {
        if (dx.Saving())
            shadowType = types->GetCurSel();
        else
            types->SetCurSel(shadowType);
    }
    dx.Text(IDC_ANGLE, angle);
    dx.Text(IDC_X, x);
    dx.Text(IDC_Y, y);
    dx.Text(IDC_DISTANCE, distance);
}

bool CMyPropertyOmbrage::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    colour = Red;
    auto* types = Item<plat::ui::ComboBox>(IDC_TYPE);
    if (shadowType < 0 || (types && shadowType >= types->GetCount()))
        shadowType = 0;
    if (QWidget* swatch = GetDlgItem(IDC_SWATCH))
        swatch_ = EffectPageLayout::ClientRect(swatch);
    if (QWidget* dial = GetDlgItem(IDC_DIAL))
        dial_ = EffectPageLayout::ClientRect(dial);
    (new MouseFilter(*this))->Watch(Window());
    // Showing the fields writes the edits; that is no change of the user's.
    UpdateData(false);
    anglePending_ = distancePending_ = offsetPending_ = false;
    StopTimer();
    return true;
}

SToolShadow* CMyPropertyOmbrage::Tool() const
{
    return ToolList::FindAs<SToolShadow>(SToolShadow::Id);
}

void CMyPropertyOmbrage::RestartTimer()
{
    if (!timer_)
        timer_ = std::make_unique<plat::ui::Timer>(TimerId, DelayMs, [this](int) { OnTimer(); });
    timer_->Start();
}

void CMyPropertyOmbrage::StopTimer()
{
    if (timer_)
        timer_->Stop();
}

bool CMyPropertyOmbrage::TimerRunning() const
{
    return timer_ && timer_->IsActive();
}

void CMyPropertyOmbrage::Redraw()
{
    if (HasWindow())
        Window()->update();
}

// Showing the members writes the edits, which would count as typed changes: they are not.
void CMyPropertyOmbrage::ShowValues()
{
    if (!HasWindow())
        return;
    const bool pending[] = {anglePending_, distancePending_, offsetPending_};
    const bool running = TimerRunning();
    UpdateData(false);
    anglePending_ = pending[0];
    distancePending_ = pending[1];
    offsetPending_ = pending[2];
    if (!running)
        StopTimer();
}

void CMyPropertyOmbrage::OffsetFromAngle()
{
    const double radians = DegreesToRadians(angle);
    x = Rounded(distance * std::cos(radians));
    y = Rounded(distance * std::sin(radians));
    ShowValues();
}

void CMyPropertyOmbrage::AngleFromOffset()
{
    const double bx = std::trunc(x * 10000.0);
    const double by = std::trunc(y * 10000.0);
    distance = Rounded(std::hypot(bx, by) / 10000.0);
    const double direction = QuadrantAngle(0.0, 0.0, bx, by);
    angle = direction < 0.0 ? 0.0 : std::trunc(RadiansToDegrees(direction));
    Redraw();
    ShowValues();
}

plat::Point CMyPropertyOmbrage::AngleLineEnd(const plat::Rect& dial, double angle)
{
    const int cx = (dial.left + dial.right) / 2;
    const int cy = (dial.top + dial.bottom) / 2;
    const double length = (dial.right - dial.left - 10) / 2.0;
    const double radians = DegreesToRadians(360.0 - angle);
    return {static_cast<int32_t>(cx + length * std::cos(radians)),
            static_cast<int32_t>(cy + length * std::sin(radians))};
}

double CMyPropertyOmbrage::AngleOfPoint(const plat::Rect& dial, int px, int py)
{
    const double cx = (dial.left + dial.right) / 2;
    const double cy = (dial.top + dial.bottom) / 2;
    const double direction = QuadrantAngle(cx, cy, px, py);
    return std::trunc(360.0 - RadiansToDegrees(direction < 0.0 ? 0.0 : direction));
}

void CMyPropertyOmbrage::OnLeftButtonDown(int px, int py)
{
    if (!Contains(dial_, px, py))
        return;
    dragging_ = true;
    anglePending_ = true;
    RestartTimer();
    angle = AngleOfPoint(dial_, px, py);
    ShowValues();
    Redraw();
}

void CMyPropertyOmbrage::OnMouseMove(int px, int py)
{
    if (!dragging_ || !Contains(dial_, px, py))
        return;
    anglePending_ = true;
    RestartTimer();
    angle = AngleOfPoint(dial_, px, py);
    ShowValues();
    Redraw();
}

void CMyPropertyOmbrage::OnLeftButtonUp(int px, int py)
{
    if (Contains(swatch_, px, py)) {
        plat::ui::ColorRequest request;
        request.initial = colour;
        if (const auto chosen = plat::ui::ChooseColor(request)) {
            colour = *chosen;
            if (SToolShadow* tool = Tool())
                tool->SetColor(colour);
            Redraw();
        }
    } else if (dragging_ && Contains(dial_, px, py)) {
        StopTimer();
        anglePending_ = false;
        angle = AngleOfPoint(dial_, px, py);
        if (SToolShadow* tool = Tool())
            tool->SetDepth(angle);
        OffsetFromAngle();
        Redraw();
    }
    dragging_ = false;
}

void CMyPropertyOmbrage::OnTimer()
{
    const bool offset = offsetPending_;
    const bool length = distancePending_;
    const bool turn = anglePending_;
    anglePending_ = distancePending_ = offsetPending_ = false;
    StopTimer();
    SToolShadow* tool = Tool();
    if (offset && UpdateData(true)) {
        if (tool)
            tool->SetOffsets(x, y);
        AngleFromOffset();
    }
    if (length && UpdateData(true)) {
        distance = std::fabs(distance);
        // The whole length goes to the tool: a shadow closer than one display unit keeps its
        // offset.
        if (tool)
            tool->SetDistance(distance);
        OffsetFromAngle();
    }
    if (turn) {
        if (UpdateData(true)) {
            if (tool)
                tool->SetDepth(angle);
            OffsetFromAngle();
        }
        Redraw();
    }
    anglePending_ = distancePending_ = offsetPending_ = false;
    StopTimer();
}

void CMyPropertyOmbrage::SendKey(uint32_t key)
{
    SToolShadow* tool = Tool();
    if (!tool)
        return;
    SView* view = tool->GetBoundView() ? tool->GetBoundView() : GetActiveView();
    if (!view)
        return;
    auto dc = view->CreateClientDC();
    tool->OnKeyDown(view, dc.get(), key, 1, 0);
}

bool CMyPropertyOmbrage::OnOK()
{
    StopTimer();
    SendKey(13);
    return true;
}

void CMyPropertyOmbrage::OnCancel()
{
    StopTimer();
    SendKey(27);
}

bool CMyPropertyOmbrage::OnKillActive()
{
    if (SView* view = GetActiveView()) {
        const auto* tool = dynamic_cast<const SToolShadow*>(ToolList::FindTool(CurrentToolId));
        const bool previews = tool && (!tool->OuterShapes().empty() || !tool->InnerShapes().empty());
        SetCurrentTool(view, nullptr, SelectionToolId, previews);
        if (previews)
            view->RedrawAfterShadowPage();
    }
    return PropertyPage::OnKillActive();
}

void CMyPropertyOmbrage::OnClose()
{
    StopTimer();
    if (SView* view = GetActiveView())
        view->RefreshTrackers(true);
}

void CMyPropertyOmbrage::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    PaintSwatch(dc, swatch_, colour);
    if (dial_.right <= dial_.left)
        return;
    // A grey-to-white wash behind the dial, left to right.
    const int width = dial_.right - dial_.left;
    for (int column = 0; column < width; ++column) {
        const int level = 192 + (255 - 192) * column / std::max(1, width - 1);
        dc.FillRect({dial_.left + column, dial_.top, dial_.left + column + 1, dial_.bottom},
                    {plat::gdi::brush::Solid, plat::gdi::MakeColor(level, level, level), 0});
    }
    const plat::gdi::PenRecord pen{plat::gdi::pen::Solid, 3, 0, LineColour};
    const plat::gdi::PenRecord old = dc.SelectPen(pen);
    dc.MoveTo((dial_.left + dial_.right) / 2, (dial_.top + dial_.bottom) / 2);
    dc.LineTo(AngleLineEnd(dial_, angle));
    dc.SelectPen(old);
}
