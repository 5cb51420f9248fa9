#include "imaging/window/CMyPropertyContour.h"

#include "dialoghelpers/CDialog3d.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "imaging/window/EffectPageParts.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/LongCommand.h"
#include "view/SView.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

CMyPropertyContour* ActiveContourPage = nullptr;
int32_t SortRequested = 0;

namespace {

constexpr const char* Preference = "Preference";
constexpr int TimerId = 1;
constexpr uint32_t Red = 0x0000FF;

// A text's number as the old C conversion reads it: the longest number at its start, 0 when
// there is none.
double LeadingNumber(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0.0;
    if (text[start] == '+')
        ++start;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

std::string Printf(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "%f" without its trailing zeros; a whole value keeps its decimal point.
std::string WithoutTrailingZeros(double value)
{
    std::string text = Printf("%f", value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

} // namespace

void DDX_RealText(plat::ui::Dialog& dialog, plat::ui::DataExchange& dx, int id, double& value)
{
    if (dx.Failed() || !dialog.GetDlgItem(id))
        return;
    if (dx.Saving()) {
        const std::string text = dialog.GetDlgItemText(id).substr(0, 18);
        if (std::count(text.begin(), text.end(), '.') <= 1) {
            value = LeadingNumber(text);
            return;
        }
        dialog.SetDlgItemText(id, WithoutTrailingZeros(value));
        plat::ui::Beep();
        return;
    }
    if (LeadingNumber(dialog.GetDlgItemText(id)) != value)
        dialog.SetDlgItemText(id, Printf("%2.2f", value));
}

class CMyPropertyContour::MouseFilter : public EffectPageMouse {
public:
    explicit MouseFilter(CMyPropertyContour& page) : page_(page) {}
    void Press(int x, int y) override { page_.OnLeftButtonDown(x, y); }
    void Release(int x, int y) override { page_.OnLeftButtonUp(x, y); }

private:
    CMyPropertyContour& page_;
};

CMyPropertyContour::CMyPropertyContour() : PropertyPage(IDD, "Contour", 238, 66) {}

CMyPropertyContour::~CMyPropertyContour()
{
    if (ActiveContourPage == this)
        ActiveContourPage = nullptr;
}

void CMyPropertyContour::BuildControls()
{
    EffectPageLayout place(*this);
    place.Hidden(MakeLabel("", IDC_CUBE_FRAME), 0, 0, 149, 48);
    place.Hidden(MakeEdit(IDC_CUBE_ORIGIN), 0, 0, 126, 28);
    place(MakeLabel("Épaisseur : "), 9, 9, 38, 12);
    place(MakeEdit(IDC_THICKNESS, 18), 48, 7, 34, 13);
    place(MakeSpin(IDC_THICKNESS_SPIN, IDC_THICKNESS, true), 75, 3, 14, 19);
    place(MakeLabel("Nombre : "), 10, 23, 34, 9);
    place(MakeEdit(IDC_NUMBER), 48, 23, 33, 12);
    place(MakeSpin(IDC_NUMBER_SPIN, IDC_NUMBER, true), 75, 24, 10, 13);
    place(MakeCheck(IDC_OUTSIDE, "Extérieur"), 5, 39, 41, 10);
    place(MakeCheck(IDC_INSIDE, "Intérieur"), 47, 39, 37, 10);
    place(MakeCheck(IDC_CONTOUR_ONLY, "Contour"), 5, 51, 41, 11);
    place(MakeCheck(IDC_GRADIENT, "Dégradé"), 47, 51, 39, 11);
    place(MakeCheck(IDC_SPLIT_TEXT, "Sépare texte"), 88, 51, 53, 11);
    place(MakeCheck(IDC_SORT, "Trie"), 144, 52, 26, 10);
    place(MakeGroup(""), 164, 0, 67, 38);
    place(MakeEdit(IDC_MITRE_LIMIT), 202, 6, 25, 12);
    const int corners[] = {IDC_SHARP, IDC_BEVEL, IDC_ROUND};
    for (int type = 0; type < 3; ++type) {
        QRadioButton* radio = MakeRadio(corners[type], "", type == 0);
        radio->setIcon(CornerIcon(type));
        place(radio, 175 + 18 * type, 21, 17, 15);
        OnCommand(corners[type], [this, type] { OnCorner(type); });
    }
    place.Disabled(MakeLabel("", IDC_SWATCH), 179, 45, 15, 12);
    place(MakeButton(IDC_APPLY, "Appliquer", true), 210, 44, 23, 18);

    OnCommand(IDC_APPLY, [this] { OnApply(); });
    OnChange(IDC_THICKNESS, [this] { OnThicknessChanged(); });
    OnChange(IDC_NUMBER, [this] { OnNumberChanged(); });
    OnChange(IDC_MITRE_LIMIT, [this] {
        if (!ready_)
            return;
        UpdateData(true);
        finalFlag = 0;
        UpdateData(false);
    });
    for (int id : {IDC_OUTSIDE, IDC_INSIDE, IDC_CONTOUR_ONLY})
        OnCommand(id, [this, id] { OnSideChoice(id); });
    OnCommand(IDC_GRADIENT, [this] { gradient = IsDlgButtonChecked(IDC_GRADIENT) ? 1 : 0; });
    OnCommand(IDC_SPLIT_TEXT, [this] { UpdateData(true); });
    OnCommand(IDC_SORT, [this] { sort = sort ? 0 : 1; });

    const std::pair<int, const char*> tips[] = {
        {IDC_THICKNESS, "Largeur du outline"},
        {IDC_NUMBER, "Nombre de contour désiré"},
        {IDC_OUTSIDE, "Active le contour extérieur"},
        {IDC_INSIDE, "Active le contour intérieur"},
        {IDC_CONTOUR_ONLY, "Contour sans intérieur"},
        {IDC_MITRE_LIMIT, "Spécifie la distance maximale entre outline et objet sans couper"},
        {IDC_APPLY, "Création final du contour"},
        {IDC_SWATCH, "Permet de changer la couleur du outline"}};
    for (const auto& [id, text] : tips)
        SetToolTip(id, text);
}

void CMyPropertyContour::DoDataExchange(plat::ui::DataExchange& dx)
{
    DDX_RealText(*this, dx, IDC_THICKNESS, thickness);
    dx.Text(IDC_NUMBER, count);
    dx.Check(IDC_INSIDE, inside);
    dx.Text(IDC_MITRE_LIMIT, cornerLimit);
    dx.Check(IDC_OUTSIDE, outside);
    dx.Check(IDC_CONTOUR_ONLY, contour);
    dx.Check(IDC_GRADIENT, gradient);
    dx.Check(IDC_SPLIT_TEXT, splitText);
    dx.Check(IDC_SORT, sort);
}

bool CMyPropertyContour::OnInitDialog()
{
    ready_ = 0;
    if (!EnsureWindow())
        return false;
    firstActivation_ = 1;
    spinStep_ = 0;
    if (auto* spin = GetSpin(IDC_THICKNESS_SPIN)) {
        spin->SetRange(0, 5000);
        spin->SetWrap(true);
        spin->SetAccel({{1, 1}, {2, 5}, {3, 10}});
        spin->SetDeltaHandler([this](int, int delta) { return OnThicknessStep(delta); });
    }
    if (auto* spin = GetSpin(IDC_NUMBER_SPIN)) {
        spin->SetRange(1, 100);
        spin->SetWrap(true);
        spin->SetDeltaHandler([this](int position, int delta) { return OnNumberStep(position, delta); });
    }
    count = 1;
    splitText = 0;
    colour = Red;

    const plat::Profile& profile = plat::Profile::Application();
    thickness = InternalToUnit(profile.GetInt(Preference, "Outline", 1), DocUnitsPerInch,
                               CurrentGeometrySettings().MeasureUnit);
    cornerLimit = InternalToUnit(profile.GetInt(Preference, "OngletLimite", 10500), DocUnitsPerInch,
                                 CurrentGeometrySettings().MeasureUnit);
    outside = profile.GetInt(Preference, "CheckOutline", 1);
    inside = profile.GetInt(Preference, "CheckInline", 0);
    contour = profile.GetInt(Preference, "CheckContourOnly", 0);
    if (outside == 0 && inside == 0 && contour == 0)
        outside = 1;

    if (auto* spin = GetSpin(IDC_THICKNESS_SPIN))
        spin->SetPos(static_cast<int16_t>(TruncateToInt(thickness * 100.0)));
    RoundToDecimals(thickness, 3);

    cornerType = profile.GetInt(Preference, "TypeCoin", 0);
    const int corners[] = {IDC_SHARP, IDC_BEVEL, IDC_ROUND};
    if (cornerType >= 0 && cornerType <= 2)
        CheckRadioButton(IDC_SHARP, IDC_ROUND, corners[cornerType]);
    EnableItem(IDC_MITRE_LIMIT, cornerType == 0);

    if (QWidget* swatch = GetDlgItem(IDC_SWATCH))
        swatch_ = EffectPageLayout::ClientRect(swatch);
    if (!mouse_) {
        mouse_ = new MouseFilter(*this);
        mouse_->Watch(Window());
    }
    lastPreviewThickness_ = thickness;
    UpdateData(false);
    ready_ = 1;
    return true;
}

bool CMyPropertyContour::OnSetActive()
{
    ActiveContourPage = this;
    return PropertyPage::OnSetActive();
}

bool CMyPropertyContour::OnKillActive()
{
    if (firstActivation_)
        firstActivation_ = 0;
    else
        EndViewPreview();
    if (ActiveContourPage == this)
        ActiveContourPage = nullptr;
    return PropertyPage::OnKillActive();
}

void CMyPropertyContour::OnCancel()
{
    EndViewPreview();
    PropertyPage::OnCancel();
}

void CMyPropertyContour::OnClose()
{
    EndViewPreview();
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "CheckOutline", outside);
    profile.WriteInt(Preference, "CheckInline", inside);
    profile.WriteInt(Preference, "CheckContourOnly", contour);
}

void CMyPropertyContour::OnFrameDestroyed()
{
    if (timer_)
        timer_->Stop();
    if (ActiveContourPage == this)
        ActiveContourPage = nullptr;
    SView* active = GetActiveView();
    if (!active)
        return;
    active->ForgetPropertyFrame();
    SetCurrentTool(active, nullptr, SelectionToolId, true);
    active->RedrawAfterShadowPage();
}

void CMyPropertyContour::EndViewPreview()
{
    if (SView* active = GetActiveView())
        active->RefreshTrackers(true);
}

void CMyPropertyContour::SendApply(uint8_t flag)
{
    SView* active = GetActiveView();
    if (!active)
        return;
    // The contours that join the drawing, and the preview: a long run can be cancelled, the
    // preview then dropped.
    if (flag != 0)
        RunLongCommand(*active, [active, flag] { active->ApplyPropertySheet(flag); });
    else
        RunLongCommand(
            *active, [active] { active->ApplyPropertySheet(0); }, [active] { active->contourList.clear(); });
}

void CMyPropertyContour::Preview()
{
    finalFlag = 0;
    UpdateData(false);
    SendApply(0);
}

void CMyPropertyContour::OnApply()
{
    if (timer_)
        timer_->Stop();
    finalFlag = 1;
    SendApply(1);
}

bool CMyPropertyContour::PreviewPending() const
{
    return timer_ && timer_->IsActive();
}

void CMyPropertyContour::OnThicknessChanged()
{
    if (!ready_)
        return;
    finalFlag = 0;
    if (timer_)
        timer_->Stop();
    const double before = thickness;
    if (!spinStep_)
        UpdateData(true);
    if (thickness != before || spinStep_) {
        if (spinStep_) {
            SendApply(0);
        } else {
            if (!timer_)
                timer_ =
                    std::make_unique<plat::ui::Timer>(TimerId, PreviewDelayMs, [this](int) { OnTimer(); });
            timer_->Start();
        }
    }
    // Showing the fields rewrites the step's whole number; that change is no new step.
    spinStep_ = 0;
    UpdateData(false);
}

bool CMyPropertyContour::OnThicknessStep(int delta)
{
    thickness += delta / 10.0;
    if (thickness < 0.001)
        thickness = 0.001;
    UpdateData(false);
    spinStep_ = 1;
    return false;
}

bool CMyPropertyContour::OnNumberStep(int position, int delta)
{
    count = position + delta;
    if (count == 0) {
        count = 1;
        UpdateData(false);
        return true;
    }
    return false;
}

void CMyPropertyContour::OnNumberChanged()
{
    if (!ready_)
        return;
    finalFlag = 0;
    UpdateData(true);
    SendApply(0);
    UpdateData(false);
}

void CMyPropertyContour::OnSideChoice(int id)
{
    const int checked = IsDlgButtonChecked(id) ? 1 : 0;
    if (id == IDC_CONTOUR_ONLY) {
        contour = checked;
        inside = outside = 0;
        CheckDlgButton(IDC_INSIDE, false);
        CheckDlgButton(IDC_OUTSIDE, false);
        if (!contour)
            outside = 1;
    } else {
        (id == IDC_OUTSIDE ? outside : inside) = checked;
        CheckDlgButton(IDC_CONTOUR_ONLY, false);
        contour = 0;
        if (!outside && !inside)
            outside = 1;
    }
    CheckDlgButton(IDC_OUTSIDE, outside != 0);
    Preview();
}

void CMyPropertyContour::OnCorner(int type)
{
    EnableItem(IDC_MITRE_LIMIT, type == 0);
    cornerType = type;
    Preview();
}

void CMyPropertyContour::OnTimer()
{
    if (!PreviewPending())
        return;
    if (!spinStep_)
        UpdateData(true);
    if (thickness != lastPreviewThickness_ || spinStep_) {
        SendApply(finalFlag);
        UpdateData(false);
        lastPreviewThickness_ = thickness;
        timer_->Stop();
    }
}

void CMyPropertyContour::TakeColour(uint32_t newColour)
{
    colour = newColour;
    if (HasWindow())
        Window()->update();
    SView* active = GetActiveView();
    if (active)
        active->RecolourSelection(colour);
}

uint32_t CMyPropertyContour::ColourAt(int x, int y)
{
    return HasWindow() ? EffectPageLayout::PixelAt(Window(), x, y) : 0;
}

void CMyPropertyContour::OnLeftButtonDown(int x, int y)
{
    TakeColour(ColourAt(x, y));
}

void CMyPropertyContour::OnLeftButtonUp(int x, int y)
{
    if (!Contains(swatch_, x, y))
        return;
    plat::ui::ColorRequest request;
    request.initial = colour;
    if (const auto chosen = plat::ui::ChooseColor(request))
        TakeColour(*chosen);
}

void CMyPropertyContour::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 6, 3);
    SView* active = GetActiveView();
    if (active)
        active->ApplyColorProfile(dc);
    PaintSwatch(dc, swatch_, colour);
    PaintCube(dc);
    if (active)
        active->MatchPaintedColours(dc);
}

void CMyPropertyContour::PaintCube(plat::gdi::DC& dc)
{
    QWidget* origin = GetDlgItem(IDC_CUBE_ORIGIN);
    if (!origin)
        return;
    const int originX = origin->width();
    const int originY = origin->height();
    const double cos30 = std::cos(Pi / 6.0);
    const double sin30 = std::sin(Pi / 6.0);
    int lastX = INT32_MIN, lastY = INT32_MIN;
    const auto plot = [&](int r, int g, int b) {
        const int x = static_cast<int>(std::trunc((b - g) * cos30)) / 6 + originX;
        const int y = static_cast<int>(std::trunc(r - (g + b) * sin30)) / 6 + originY;
        if (x == lastX && y == lastY)
            return;
        dc.SetPixel(x, y, plat::gdi::MakeColor(r, g, b));
        lastX = x;
        lastY = y;
    };
    for (int first = 0; first < 256; first += 2)
        for (int second = 0; second < 256; second += 2)
            plot(0, first, second);
    for (int first = 0; first < 256; first += 2)
        for (int second = 0; second < 256; second += 2)
            plot(first, 0, second);
    for (int first = 0; first < 256; first += 2)
        for (int second = 0; second < 256; second += 2)
            plot(first, second, 0);
}
