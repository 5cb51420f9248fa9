/*
 * Turns choices made on a pen page and a brush page into current settings and applies them to the
 * active view and its document. Handlers store a choice before they apply it, because calls such
 * as ApplyLineCapToSelection carry no value themselves. While code fills the controls, m_settingUp
 * is raised so that the tab, list and miter signals do not act as a user's choice. Typed miter
 * limits pass through a timer, and steps that belong together compare the undo level before and
 * after so that they share one level.
 */
#include "colours/window/CSetupPenBrush.h"

#include "colours/window/CDlgColorSetting.h"
#include "colours/elements/PenBrushSettings.h"
#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

CSetupPenBrush* PenBrushWindow = nullptr;

namespace {

constexpr int IDS_SOLID_PEN = 2921;
constexpr int IDS_TRANSPARENT_PEN = 2752;
constexpr int IDS_PEN_TAB = 2348;
constexpr int IDS_BRUSH_TAB = 2349;

// Pen style of each list item.
constexpr uint32_t ItemStyles[] = {0, 5, 7, 8, 1, 2, 3, 4, 6};

// Each control array runs parallel to its value array and to the radio lists in DoDataExchange, so
// one index serves all three: index 1 is the square cap, stored as 0x100. A change of order in one
// place has to be made in the others.
constexpr int CapControls[] = {CSetupPenBrush::IDC_CAP_ROUND, CSetupPenBrush::IDC_CAP_SQUARE,
                               CSetupPenBrush::IDC_CAP_FLAT};
constexpr int32_t CapValues[] = {0, 0x100, 0x200};
constexpr int JoinControls[] = {CSetupPenBrush::IDC_JOIN_ROUND, CSetupPenBrush::IDC_JOIN_BEVEL,
                                CSetupPenBrush::IDC_JOIN_MITER};
constexpr int32_t JoinValues[] = {0, 0x1000, 0x2000};
constexpr int HatchControls[] = {CSetupPenBrush::IDC_HATCH_BDIAGONAL, CSetupPenBrush::IDC_HATCH_DIAGCROSS,
                                 CSetupPenBrush::IDC_HATCH_VERTICAL, CSetupPenBrush::IDC_HATCH_CROSS,
                                 CSetupPenBrush::IDC_HATCH_FDIAGONAL};
constexpr int32_t HatchValues[] = {3, 5, 1, 4, 2};

// Finds the button for a stored value. An unknown value falls back to index 0, so the radio group
// still shows a choice.
template <std::size_t N> int IndexOf(const int32_t (&values)[N], int32_t value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return 0;
}

// Unlike IndexOf, this answers -1 when nothing matches, so that a handler can leave the settings
// alone instead of applying the first choice.
template <std::size_t N> int IndexOfControl(const int (&controls)[N], int control)
{
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i] == control)
            return static_cast<int>(i);
    return -1;
}

// A view without a document counts as no view, so callers use GetDocument() without a test of
// their own.
SView* ActiveView()
{
    SView* view = GetActiveView();
    return view && view->GetDocument() ? view : nullptr;
}

// The picture of the current pen style inside a sunken frame two pixels wide (white, grey and
// black); a left click in it is handed to the window.
class StylePicture : public QWidget {
public:
    explicit StylePicture(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect frame = rect();
        const QColor grey(128, 128, 128);
        const auto sunken = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        sunken(frame, grey, Qt::white);
        sunken(frame.adjusted(1, 1, -1, -1), Qt::black, grey);
        // The style is read at paint time, so after a change of pen an update() of this widget is
        // enough, as OnStyleChange does.
        const int picture = CSetupPenBrush::StylePictureOf(CurrentSettings().currentPenStyle);
        if (picture == 0)
            return;
        // The two rings of one pixel leave 36 by 36 of the 40 by 40 widget for the picture.
        const QRect inside = rect().adjusted(2, 2, -2, -2);
        QIcon(":/icons/" + QString::number(picture)).paint(&painter, inside);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && onClick) {
            onClick();
            return;
        }
        QWidget::mousePressEvent(event);
    }
};

} // namespace

CSetupPenBrush::CSetupPenBrush()
    : ToolWindow(IDD, "Pinceau et Plume", 150, 150, "Settings", "SEE_X_PB", "SEE_Y_PB")
{
}

CSetupPenBrush::~CSetupPenBrush()
{
    // The pointer is cleared only if it still names this window, so destroying an old window does
    // not lose a newer one.
    if (PenBrushWindow == this)
        PenBrushWindow = nullptr;
}

bool CSetupPenBrush::CreatePanel(QWidget* owner)
{
    return Create(owner);
}

// The list reports row -1 when no item is current; that and an index past the end both give style
// 0.
uint32_t CSetupPenBrush::StyleOfItem(int item)
{
    return item >= 0 && item < static_cast<int>(std::size(ItemStyles)) ? ItemStyles[item] : 0;
}

// The search can start at item 1 because item 0 is also the answer for a style that is not found:
// style 8 gives item 3, while styles 0 and 99 both give item 0.
int CSetupPenBrush::ItemOfStyle(uint32_t style)
{
    for (int item = 1; item < static_cast<int>(std::size(ItemStyles)); ++item)
        if (ItemStyles[item] == style)
            return item;
    return 0;
}

// The style itself is the index: 5 gives 2097. Styles from 7 up give 0, which StylePicture takes
// as a frame without a picture.
int CSetupPenBrush::StylePictureOf(uint32_t style)
{
    // Solid, dash, dot, dash-dot, dash-dot-dot, transparent, inside frame.
    constexpr int Pictures[] = {2098, 2093, 2095, 2092, 2094, 2097, 2096};
    return style < std::size(Pictures) ? Pictures[style] : 0;
}

void CSetupPenBrush::OnStylePictureClick()
{
    // A click on the picture applies the style already in force to the present selection. Clicking
    // the same list row again would not do that, since the list signals only a change of row.
    if (SView* view = ActiveView())
        ApplyPenStyle(*view);
    FocusView();
}

bool CSetupPenBrush::IsMiterTimerRunning() const
{
    // False before the first edit of the limit, when the timer does not exist yet, and again once
    // OnMiterTimer has stopped it.
    return m_miterTimer && m_miterTimer->IsActive();
}

// Has to run after the radio buttons have been made, since it looks them up by number and skips
// those it does not find.
void CSetupPenBrush::AttachChoicePictures()
{
    static constexpr std::pair<int, int> Pictures[] = {
        {IDC_CAP_FLAT, 2269},        {IDC_CAP_SQUARE, 2270},      {IDC_CAP_ROUND, 2272},
        {IDC_JOIN_ROUND, 2273},      {IDC_JOIN_BEVEL, 2275},      {IDC_JOIN_MITER, 2277},
        {IDC_HATCH_CROSS, 2279},     {IDC_HATCH_DIAGCROSS, 2281}, {IDC_HATCH_FDIAGONAL, 2285},
        {IDC_HATCH_BDIAGONAL, 2282}, {IDC_HATCH_VERTICAL, 2286}};
    for (const auto& [id, picture] : Pictures) {
        auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id));
        const QString file = ":/icons/" + QString::number(picture);
        // The choice is shown by its picture; its word stays as the tip. Without the picture
        // the word stays on the button.
        if (!radio || !QFile::exists(file))
            continue;
        // The tip has to be taken before the next line clears the text.
        radio->setToolTip(radio->text());
        radio->setText(QString());
        radio->setIcon(QIcon(file));
        radio->setIconSize(QSize(32, 32));
    }
}

// Both pages sit in the same column below the tab bar, and ShowPages makes one of them visible at
// a time.
void CSetupPenBrush::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* tabs = new plat::ui::TabControl(Content());
    tabs->InsertItem(0, plat::ui::LoadString(IDS_PEN_TAB));
    tabs->InsertItem(1, plat::ui::LoadString(IDS_BRUSH_TAB));
    AddControl(IDC_TABS, tabs);
    column->addWidget(tabs);

    m_penPage = new QWidget(Content());
    auto* pen = new QGridLayout(m_penPage);
    auto* list = new plat::ui::ListBox(0, m_penPage);
    AddControl(IDC_STYLE_LIST, list);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(list, 1);
    auto* picture = new StylePicture(m_penPage);
    picture->onClick = [this] { OnStylePictureClick(); };
    AddControl(IDC_STYLE_PICTURE, picture);
    styleRow->addWidget(picture, 0, Qt::AlignTop);
    pen->addLayout(styleRow, 0, 0, 1, 2);
    QGroupBox* widthGroup = MakeGroup("Largeur");
    auto* widthRow = new QHBoxLayout(widthGroup);
    widthRow->addWidget(MakeEdit(IDC_WIDTH));
    widthRow->addWidget(MakeButton(IDC_NORMAL, "Normale"));
    pen->addWidget(widthGroup, 1, 0, 1, 2);
    QGroupBox* capGroup = MakeGroup("Extrémité");
    auto* caps = new QVBoxLayout(capGroup);
    caps->addWidget(MakeRadio(IDC_CAP_ROUND, "Ronde", true));
    caps->addWidget(MakeRadio(IDC_CAP_SQUARE, "Carrée"));
    caps->addWidget(MakeRadio(IDC_CAP_FLAT, "Plate"));
    pen->addWidget(capGroup, 2, 0);
    QGroupBox* joinGroup = MakeGroup("Jointure");
    auto* joins = new QVBoxLayout(joinGroup);
    joins->addWidget(MakeRadio(IDC_JOIN_ROUND, "Ronde", true));
    joins->addWidget(MakeRadio(IDC_JOIN_BEVEL, "Biseau"));
    joins->addWidget(MakeRadio(IDC_JOIN_MITER, "Onglet"));
    joins->addWidget(MakeEdit(IDC_MITER));
    pen->addWidget(joinGroup, 2, 1);
    pen->addWidget(MakeButton(IDC_APPLY, "Appliquer"), 3, 0, 1, 2);
    column->addWidget(m_penPage);

    m_brushPage = new QWidget(Content());
    auto* brush = new QVBoxLayout(m_brushPage);
    QGroupBox* typeGroup = MakeGroup("Type de pinceau");
    auto* types = new QVBoxLayout(typeGroup);
    types->addWidget(MakeRadio(IDC_SOLID, "Solide", true));
    types->addWidget(MakeRadio(IDC_HATCHED, "Hachuré"));
    brush->addWidget(typeGroup);
    QGroupBox* hatchGroup = MakeGroup("Hachure");
    auto* hatches = new QVBoxLayout(hatchGroup);
    hatches->addWidget(MakeRadio(IDC_HATCH_BDIAGONAL, "D L-R", true));
    hatches->addWidget(MakeRadio(IDC_HATCH_DIAGCROSS, "Croiser diagonale"));
    hatches->addWidget(MakeRadio(IDC_HATCH_VERTICAL, "Verticale"));
    hatches->addWidget(MakeRadio(IDC_HATCH_CROSS, "Croiser"));
    hatches->addWidget(MakeRadio(IDC_HATCH_FDIAGONAL, "U L-R"));
    brush->addWidget(hatchGroup);
    column->addWidget(m_brushPage);
    AttachChoicePictures();

    // Connected after the tabs are inserted, since QTabBar reports its first tab as a change.
    // Later changes made by code are held off by m_settingUp.
    QObject::connect(tabs, &QTabBar::currentChanged, [this](int tab) {
        if (!m_settingUp)
            SelectTab(tab);
    });
    QObject::connect(list, &QListWidget::currentRowChanged, [this](int item) {
        if (!m_settingUp)
            OnStyleChange(item);
    });
    for (int control : CapControls)
        OnCommand(control, [this, control] { OnCapChoice(control); });
    for (int control : JoinControls)
        OnCommand(control, [this, control] { OnJoinChoice(control); });
    for (int control : HatchControls)
        OnCommand(control, [this, control] { OnHatchChoice(control); });
    OnCommand(IDC_SOLID, [this] { OnSolid(); });
    OnCommand(IDC_HATCHED, [this] { OnHatched(); });
    OnCommand(IDC_NORMAL, [this] { OnNormal(); });
    OnCommand(IDC_APPLY, [this] { OnApply(); });
    OnChange(IDC_MITER, [this] {
        // UpdateData(false) rewrites the miter field too; without this test that would start the
        // timer although nobody typed.
        if (!m_settingUp)
            OnMiterChange();
    });
}

void CSetupPenBrush::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Radio({IDC_CAP_ROUND, IDC_CAP_SQUARE, IDC_CAP_FLAT}, m_capIndex);
    dx.Radio({IDC_JOIN_ROUND, IDC_JOIN_BEVEL, IDC_JOIN_MITER}, m_joinIndex);
    dx.Radio({IDC_SOLID, IDC_HATCHED}, m_brushIndex);
    dx.Radio(
        {IDC_HATCH_BDIAGONAL, IDC_HATCH_DIAGCROSS, IDC_HATCH_VERTICAL, IDC_HATCH_CROSS, IDC_HATCH_FDIAGONAL},
        m_hatchIndex);
    dx.Text(IDC_WIDTH, m_width);
    dx.Text(IDC_MITER, m_miterLimit);
}

bool CSetupPenBrush::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // From here on the controls are filled by code. Without the flag, SetCurSel on the style list
    // would run OnStyleChange and apply a pen style to the selection just because the window
    // opened.
    m_settingUp = true;
    auto* list = Item<plat::ui::ListBox>(IDC_STYLE_LIST);
    list->ResetContent();
    // The strings go in the order of ItemStyles, since OnStyleChange gets only the row number: the
    // fifth string is row 4, which stands for style 1.
    list->AddString(plat::ui::LoadString(IDS_SOLID_PEN));
    list->AddString(plat::ui::LoadString(IDS_TRANSPARENT_PEN));
    list->AddString("KissCut1 - - - - - - - -");
    list->AddString("KissCut2 __  __  __ __  __");
    list->AddString("- - - - - - - - - - - - - - - - - ");
    std::string dots;
    for (int i = 0; i < 33; ++i)
        dots += "·";
    list->AddString(dots);
    list->AddString("-·-·-·-·-·-·-·-·-·-··-·-·-·-·-·-");
    list->AddString("-··-··-··-··-··-··-··-··-··-··-··");
    list->AddString("INSIDEFRAME");
    Item<plat::ui::TabControl>(IDC_TABS)->SetCurSel(0);
    Window()->setWindowTitle(QString::fromStdString(plat::ui::LoadString(IDS_PEN_TAB)));
    m_width = InternalToUnit(CurrentSettings().currentPenWidth, DocUnitsPerInch,
                             CurrentGeometrySettings().MeasureUnit);
    m_miterLimit = CurrentMiterLimit;
    m_capIndex = IndexOf(CapValues, CurrentLineCap);
    m_joinIndex = IndexOf(JoinValues, CurrentLineJoin);
    m_brushIndex = CurrentSettings().CurrentBrushStyle == plat::gdi::brush::Hatched ? 1 : 0;
    // The hatch in use is shown, not always the first one.
    m_hatchIndex = IndexOf(HatchValues, CurrentSettings().CurrentBrushHatch);
    ShowPages();
    list->SetCurSel(ItemOfStyle(CurrentSettings().currentPenStyle));
    const bool result = ToolWindow::OnInitDialog();
    m_settingUp = false;
    return result;
}

void CSetupPenBrush::ShowPages()
{
    auto* tabs = Item<plat::ui::TabControl>(IDC_TABS);
    const bool pen = !tabs || tabs->GetCurSel() == 0;
    m_penPage->setVisible(pen);
    m_brushPage->setVisible(!pen);
    EnableHatches(CurrentSettings().CurrentBrushStyle == plat::gdi::brush::Hatched);
    if (HasWindow())
        Window()->update();
}

void CSetupPenBrush::SelectTab(int tab)
{
    // When the tab bar itself sent the change, GetCurSel already equals tab and nothing is set.
    // For a call from code, the flag stops currentChanged from entering this method a second time.
    if (auto* tabs = Item<plat::ui::TabControl>(IDC_TABS); tabs && tabs->GetCurSel() != tab) {
        m_settingUp = true;
        tabs->SetCurSel(tab);
        m_settingUp = false;
    }
    ShowPages();
    if (HasWindow())
        Window()->setWindowTitle(
            QString::fromStdString(plat::ui::LoadString(tab == 0 ? IDS_PEN_TAB : IDS_BRUSH_TAB)));
}

void CSetupPenBrush::EnableHatches(bool enabled)
{
    for (int control : HatchControls)
        EnableItem(control, enabled);
}

void CSetupPenBrush::FocusView()
{
    // The view takes the keyboard again; its window belongs to the main frame.
}

void CSetupPenBrush::ApplyPenStyle(SView& view)
{
    SDoc& doc = *view.GetDocument();
    const IRect area = doc.SetPenAppearance();
    // An empty default area means that the pen change touched nothing; the document is then
    // neither marked as modified nor redrawn.
    if (area != IRect{}) {
        doc.SetModified(true);
        doc.InvalidateArea(&view, area);
    }
}

void CSetupPenBrush::OnStyleChange(int item)
{
    // Read before the setting is overwritten, since leaving the transparent pen shows only in a
    // comparison of the old style with the new one.
    const uint32_t previous = CurrentSettings().currentPenStyle;
    const uint32_t style = StyleOfItem(item);
    if (ColorPanel) {
        // Choosing the transparent pen hides the pen in the colour panel and leaving it shows the
        // pen again; going from dash to dot makes neither call.
        if (style == plat::gdi::pen::Null)
            ColorPanel->SetPenVisible(false);
        else if (previous == plat::gdi::pen::Null)
            ColorPanel->SetPenVisible(true);
    }
    EditSettings().currentPenStyle = style;
    if (ColorPanel)
        ColorPanel->RememberPenStyle();
    if (SView* view = ActiveView())
        ApplyPenStyle(*view);
    if (QWidget* picture = GetDlgItem(IDC_STYLE_PICTURE))
        picture->update();
    FocusView();
}

void CSetupPenBrush::OnCapChoice(int control)
{
    const int index = IndexOfControl(CapControls, control);
    if (index < 0)
        return;
    m_capIndex = index;
    // Stored before a view is looked for, so the choice becomes the current cap even with no
    // document open.
    CurrentLineCap = CapValues[index];
    if (SView* view = ActiveView())
        view->ApplyLineCapToSelection();
    FocusView();
}

void CSetupPenBrush::OnJoinChoice(int control)
{
    const int index = IndexOfControl(JoinControls, control);
    if (index < 0)
        return;
    m_joinIndex = index;
    CurrentLineJoin = JoinValues[index];
    if (SView* view = ActiveView())
        view->ApplyLineJoinToSelection();
}

// Waits for a pause in typing. Each change restarts the same timer, so typing 1, 2 and 5 in quick
// succession applies the limit once, after the last key.
void CSetupPenBrush::OnMiterChange()
{
    if (!m_miterTimer)
        m_miterTimer =
            std::make_unique<plat::ui::Timer>(MiterTimerId, MiterDelayMs, [this](int) { OnMiterTimer(); });
    m_miterTimer->Stop();
    m_miterTimer->Start();
}

void CSetupPenBrush::OnMiterTimer()
{
    // Stopped first so that one pause in typing gives one run; the next edit starts the timer
    // again.
    m_miterTimer->Stop();
    if (!UpdateData(true))
        return;
    CurrentMiterLimit = m_miterLimit;
    if (SView* view = ActiveView())
        view->ApplyMiterLimitToSelection();
}

void CSetupPenBrush::OnNormal()
{
    m_width = InternalToUnit(NormalPenWidth, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    // The stored width is converted back from the figure shown in the field, the same way OnApply
    // does it, and the cast drops any fraction of an internal unit.
    EditSettings().currentPenWidth =
        static_cast<int32_t>(UnitToInternal(m_width, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    // The row change and the rewritten miter field both send signals; the flag keeps OnStyleChange
    // and OnMiterChange from running.
    m_settingUp = true;
    if (auto* list = Item<plat::ui::ListBox>(IDC_STYLE_LIST))
        list->SetCurSel(0);
    UpdateData(false);
    m_settingUp = false;
    if (SView* view = ActiveView()) {
        SDoc& doc = *view->GetDocument();
        const IRect area = doc.ApplyPenWidth();
        if (area != IRect{}) {
            doc.SetModified(true);
            doc.InvalidateArea(view, area);
        }
    }
    FocusView();
}

void CSetupPenBrush::OnApply()
{
    if (!UpdateData(true))
        return;
    // Width and miter limit become current even with no document open; the profile entry further
    // down is written only when there is one.
    EditSettings().currentPenWidth =
        static_cast<int32_t>(UnitToInternal(m_width, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    CurrentMiterLimit = m_miterLimit;
    SView* view = ActiveView();
    if (!view)
        return;
    SDoc& doc = *view->GetDocument();
    const int32_t levelBefore = doc.docUndoLevel;
    const IRect area = doc.ApplyPenWidth();
    if (area != IRect{})
        doc.InvalidateArea(view, area);
    plat::Profile::Application().WriteInt("Preference", "DefaultPenSize", CurrentSettings().currentPenWidth);
    // One "Appliquer" is one step of undo.
    auto newLevel = [&] { return doc.docUndoLevel == levelBefore; };
    // newLevel() is worked out afresh for each call: it is true while the undo level still equals
    // levelBefore, and false for the calls after the first step that raises it. If ApplyPenWidth
    // has already taken the level from 7 to 8, all three calls get false.
    view->ApplyMiterLimitToSelection(newLevel());
    view->ApplyLineCapToSelection(newLevel());
    view->ApplyLineJoinToSelection(newLevel());
    // An undo level that has not moved means that none of the four steps recorded a change, so the
    // document is not marked as modified.
    if (doc.docUndoLevel != levelBefore)
        doc.SetModified(true);
    FocusView();
}

void CSetupPenBrush::SetBrushStyle(uint32_t style)
{
    UpdateData(true);
    EnableHatches(style == plat::gdi::brush::Hatched);
    // ApplyBrushToSelection takes the style from the settings, so it has to be stored before that
    // call.
    EditSettings().CurrentBrushStyle = style;
    if (ColorPanel)
        ColorPanel->RememberBrushStyle();
    if (SView* view = ActiveView()) {
        ApplyBrushToSelection(*view, style == plat::gdi::brush::Hatched);
        if (style == plat::gdi::brush::Solid)
            view->InvalidateArea(view->GetClientRect(), true);
    }
    FocusView();
}

void CSetupPenBrush::ApplyBrushToSelection(SView& view, bool withHatch)
{
    SDoc& doc = *view.GetDocument();
    // The level tells whether ApplyBrushStyle has recorded a step. Starting from 3, a level still
    // at 3 passes true to the hatch call, and a level of 4 passes false, so that the hatch joins
    // the step already made.
    const int32_t levelBefore = doc.docUndoLevel;
    doc.ApplyBrushStyle(CurrentSettings().CurrentBrushStyle);
    // The style and the hatch are one step of undo.
    if (withHatch)
        view.ApplyHatchToSelection(doc.docUndoLevel == levelBefore);
    if (doc.docUndoLevel != levelBefore)
        doc.SetModified(true);
}

void CSetupPenBrush::OnSolid()
{
    // A click on the type already in force does nothing, so it does not restyle the selection.
    if (CurrentSettings().CurrentBrushStyle != plat::gdi::brush::Solid)
        SetBrushStyle(plat::gdi::brush::Solid);
}

void CSetupPenBrush::OnHatched()
{
    if (CurrentSettings().CurrentBrushStyle != plat::gdi::brush::Hatched)
        SetBrushStyle(plat::gdi::brush::Hatched);
}

void CSetupPenBrush::OnHatchChoice(int control)
{
    const int index = IndexOfControl(HatchControls, control);
    if (index < 0)
        return;
    UpdateData(true);
    m_hatchIndex = index;
    EditSettings().CurrentBrushHatch = HatchValues[index];
    // Picking a hatch also makes the brush hatched; both settings are stored first and then
    // applied together.
    EditSettings().CurrentBrushStyle = plat::gdi::brush::Hatched;
    if (SView* view = ActiveView())
        ApplyBrushToSelection(*view, true);
    FocusView();
}

// Brings the field in line with the pen width in the settings. The member is refreshed even
// without a window, and the flag is needed because UpdateData(false) also writes the miter field.
void CSetupPenBrush::RefreshWidth()
{
    m_width = InternalToUnit(CurrentSettings().currentPenWidth, DocUnitsPerInch,
                             CurrentGeometrySettings().MeasureUnit);
    if (HasWindow()) {
        m_settingUp = true;
        UpdateData(false);
        m_settingUp = false;
    }
}

void CSetupPenBrush::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

bool CSetupPenBrush::OnOK()
{
    // Stopping the timer drops a limit still waiting for its pause, and keeps OnMiterTimer from
    // reading the controls of a window that is being closed.
    if (m_miterTimer)
        m_miterTimer->Stop();
    EndDialog(IDOK);
    DestroyWindow();
    return true;
}

void CSetupPenBrush::OnCancel()
{
    if (m_miterTimer)
        m_miterTimer->Stop();
    ToolWindow::OnCancel();
}
