// The cutting panel's set-up, its controls and its closing.

#include "cutting/window/CColorCut.h"

#include "logos/GlazoroDataBase.h"

#include "cutlink/Cutlink.h"
#include "cutlink/CutterFolder.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/window/CDExtraDecoupe.h"
#include "cutting/CRegistre.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupe.h"
#include "cutting/RouterHeights.h"
#include "cutting/window/ZelkoraTips.h"
#include "cutting/ZelkoraUsb.h"
#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "logos/CInfoweb.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFolders.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <cstdlib>

// Does not own the panel. The destructor clears it only while it still points to the panel being
// destroyed, so a pointer to another panel stays valid.
CColorCut* CutPanel = nullptr;

namespace {

constexpr int IDS_NO_CUTTER = 2658;

bool IsEmptyDrawing(SDoc& doc)
{
    // Bounds without width or without height count as empty, as do inverted ones.
    const IRect bounds = doc.GetDocumentBounds(false, false);
    return bounds.right <= bounds.left || bounds.bottom <= bounds.top;
}
constexpr int MeasureToolId = 13;
constexpr const char* PanelCaption = "Panneau de contrôle pour la découpe";

plat::Profile& AppProfile()
{
    return plat::Profile::Application();
}

// The leading number of a text, 0 when it has none (cutter files hold free text).
double LeadingNumber(const std::string& text)
{
    // Reading stops at the first character that cannot belong to a number, so "1016 dpi" gives
    // 1016. No error is reported: a text without a number cannot be told from a written 0, and
    // callers have to choose limits that suit both.
    return std::atof(text.c_str());
}

// The mouse of the panel's own window: left presses and moves go to the panel's handlers.
class PanelMouse : public QObject {
public:
    explicit PanelMouse(CColorCut& panel) : panel_(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        QDialog* window = panel_.Window();
        // Positions are relative to the watched widget, so only events of the panel's window
        // itself are passed on; those of a child would carry other coordinates.
        if (!widget || !window || widget != window)
            return false;
        const QPoint at = mouse->position().toPoint();
        const plat::Point point{at.x(), at.y()};
        if (event->type() == QEvent::MouseMove)
            panel_.OnMouseMove(point);
        else if (mouse->button() == Qt::LeftButton)
            panel_.OnLButtonDown((mouse->modifiers() & Qt::ShiftModifier) ? CColorCut::ShiftKey : 0, point);
        // The filter only watches. Returning true would keep the event from the window's own
        // handling.
        return false;
    }

private:
    CColorCut& panel_;
};

} // namespace

CColorCut::CColorCut(SView* owner, QWidget* parent) : Dialog(IDD, PanelCaption, 459, 86, parent), view(owner)
{
}

CColorCut::~CColorCut()
{
    // Frees the panel's own lists but does not bring back a drawing still stashed in the document.
    // PutDrawingBack has to run before, as it does in DestroyPanelWindow.
    SDoc::FreeList(cutList);
    SDoc::FreeList(previewCopy);
    SDoc::FreeList(selectionSource);
    if (CutPanel == this)
        CutPanel = nullptr;
}

// Returns true only when a window was destroyed. A panel that has no window also gives false, but
// its drawing has been put back by then.
bool DestroyPanelWindow(CColorCut* panel)
{
    if (!panel)
        return false;
    // A window that goes takes the panel's work with it: the drawing comes back first.
    panel->PutDrawingBack();
    if (!panel->HasWindow())
        return false;
    panel->DestroyWindowNow();
    return true;
}

// ---- Controls --------------------------------------------------------------------------------

void CColorCut::BuildControls()
{
    using plat::ui::ListBox;
    auto* main = new QVBoxLayout(Content());
    main->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    main->addLayout(top);

    auto* cutters = new ListBox(0, Content());
    AddControl(IDC_CUTTERS, cutters);
    cutters->setMinimumWidth(UnitsX(90));
    // Filling the list or choosing a line from code raises this signal as well, which is why
    // OnInitDialog blocks the list's signals while it does so. The list is also the connection's
    // context, so the connection ends with it.
    QObject::connect(cutters, &QListWidget::itemSelectionChanged, cutters, [this] { OnCutterSelChange(); });
    top->addWidget(cutters, 3);

    auto* speeds = new ListBox(0, Content());
    AddControl(IDC_SPEEDS, speeds);
    speeds->setMinimumWidth(UnitsX(50));
    top->addWidget(speeds, 2);

    auto* panelColumn = new QVBoxLayout;
    panelColumn->addWidget(MakeLabel("Panneaux", 3884));
    auto* panels = new ListBox(ListBox::Sorted | ListBox::MultipleSelection, Content());
    AddControl(IDC_PANELS, panels);
    panels->setMinimumWidth(UnitsX(36));
    panelColumn->addWidget(panels);
    top->addLayout(panelColumn, 1);

    auto* checks = new QGridLayout;
    checks->addWidget(MakeCheck(IDC_MIRROR, "Miroir"), 0, 0);
    checks->addWidget(MakeCheck(IDC_ROTATE, "Rotation 90"), 1, 0);
    checks->addWidget(MakeCheck(IDC_CONTOUR, "Contour"), 2, 0);
    checks->addWidget(MakeCheck(IDC_MULTIPLE_CONTOUR, "Contour Multiple"), 3, 0);
    checks->addWidget(MakeCheck(IDC_SELECTION_ONLY, "Objet en sélection"), 0, 1);
    checks->addWidget(MakeCheck(IDC_ADVANCE, "Avancer"), 1, 1);
    checks->addWidget(MakeCheck(IDC_WRITE_TO_FILE, "Écrire sur fichier"), 2, 1);
    checks->addWidget(MakeCheck(IDC_ALL_COLOURS, "Toutes les couleurs"), 3, 1);
    top->addLayout(checks);

    auto* buttons = new QGridLayout;
    buttons->addWidget(MakeButton(IDOK, "Découper", true), 0, 0);
    buttons->addWidget(MakeButton(IDC_STOP, "Annuler"), 1, 0);
    buttons->addWidget(MakeButton(IDCANCEL, "Retour"), 2, 0);
    buttons->addWidget(MakeButton(IDC_OPTIONS, "Options"), 0, 1);
    buttons->addWidget(MakeButton(IDC_PAUSE, "Pause"), 1, 1);
    buttons->addWidget(MakeButton(IDC_AAS, "AAS Jaguard"), 2, 1);
    top->addLayout(buttons);

    auto* values = new QHBoxLayout;
    main->addLayout(values);
    values->addWidget(MakeLabel("Matériel :", IDC_MATERIAL_LABEL));
    QLineEdit* material = MakeEdit(IDC_MATERIAL);
    material->setMaximumWidth(UnitsX(30));
    values->addWidget(material);
    values->addWidget(MakeLabel("Pression :", IDC_PRESSURE_LABEL));
    QLineEdit* pressure = MakeEdit(IDC_PRESSURE);
    pressure->setMaximumWidth(UnitsX(26));
    values->addWidget(pressure);
    QLabel* sizeLabel = MakeLabel("Longueur x Hauteur");
    // The row is crowded: the label must not give up its width to the fields around it.
    sizeLabel->setMinimumWidth(sizeLabel->sizeHint().width());
    values->addWidget(sizeLabel);
    QLineEdit* size = MakeEdit(IDC_SIZE);
    size->setReadOnly(true);
    size->setMinimumWidth(UnitsX(80));
    values->addWidget(size);
    values->addWidget(MakeLabel("Surface :", IDC_SURFACE_LABEL));
    values->addWidget(MakeButton(IDC_COLOURS_LEFT, "<<"));
    // The swatches are painted on the panel itself over this empty area.
    auto* swatches = new QWidget(Content());
    // Mouse events pass this widget by, so a press over the swatches is not addressed to it but
    // can reach the window, where PanelMouse hands it to the panel.
    swatches->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Seven swatches of 24 pixels. PlaceSwatches divides the width by 7 to get the swatch size
    // back, so both sevens have to change together.
    swatches->setFixedSize(7 * 24, 24);
    AddControl(IDC_SWATCH_AREA, swatches);
    values->addWidget(swatches);
    values->addWidget(MakeButton(IDC_COLOURS_RIGHT, ">>"));
    QLabel* colourName = MakeLabel("", IDC_COLOUR_NAME);
    colourName->setMinimumWidth(UnitsX(20));
    values->addWidget(colourName);
    values->addStretch(1);

    QLabel* markNoteLabel = MakeLabel("", IDC_MARK_NOTE);
    markNoteLabel->setWordWrap(true);
    markNoteLabel->hide();
    main->addWidget(markNoteLabel);

    auto* router = new QHBoxLayout;
    main->addLayout(router);
    const auto routerEdit = [&](int labelId, const char* label, int editId) {
        router->addWidget(MakeLabel(label, labelId));
        QLineEdit* edit = MakeEdit(editId);
        edit->setMaximumWidth(UnitsX(26));
        router->addWidget(edit);
    };
    routerEdit(IDC_ZSPEED_LABEL, "ZSpeed :", IDC_ZSPEED);
    routerEdit(IDC_XYSPEED_LABEL, "XYSpeed:", IDC_XYSPEED);
    routerEdit(IDC_ZU_LABEL, "ZU:", IDC_ZU);
    routerEdit(IDC_ZD_LABEL, "ZD:", IDC_ZD);
    routerEdit(IDC_BIT_SIZE_LABEL, "Bit Size", IDC_BIT_SIZE);
    router->addWidget(MakeCheck(IDC_USE_OBJECT_DEPTH, "Use object depth"));
    auto* depths = new ListBox(ListBox::Sorted, Content());
    depths->setMaximumHeight(UnitsY(24));
    AddControl(IDC_DEPTHS, depths);
    QObject::connect(depths, &QListWidget::itemSelectionChanged, depths, [this] { OnDepthSelected(); });
    router->addWidget(depths);
    auto* horizontal = new QScrollBar(Qt::Horizontal, Content());
    auto* vertical = new QScrollBar(Qt::Vertical, Content());
    AddControl(IDC_JOG_HORIZONTAL, horizontal);
    AddControl(IDC_JOG_VERTICAL, vertical);
    // Arrow and page presses as the line and page codes of the jog commands.
    QObject::connect(horizontal, &QAbstractSlider::actionTriggered, horizontal, [this](int action) {
        // Page steps and drags are not passed on: horizontal jogging knows the two single steps
        // only, while the vertical bar below also takes the page steps.
        if (action == QAbstractSlider::SliderSingleStepSub)
            OnJogHorizontal(0);
        else if (action == QAbstractSlider::SliderSingleStepAdd)
            OnJogHorizontal(1);
    });
    QObject::connect(vertical, &QAbstractSlider::actionTriggered, vertical, [this](int action) {
        static constexpr int Codes[] = {-1, 1, 0, 3, 2}; // add, sub, page add, page sub
        // The action's own number is the index: a single step up is action 2 and gives code 0, a
        // page down is action 3 and gives code 3. The test keeps out 0, which means no action, and
        // the actions from 5 upward (to minimum, to maximum, slider moved), which would lie past
        // the end of the table.
        if (action >= 1 && action <= 4)
            OnJogVertical(Codes[action]);
    });
    router->addWidget(horizontal);
    router->addWidget(vertical);
    router->addStretch(1);
    // The int{...} gives the pairs one common type, without which the element type of the braced
    // list could not be deduced.
    for (const auto& [id, text] : {std::pair{int{IDC_ZOOM_IN}, "+"}, std::pair{int{IDC_ZOOM_OUT}, "-"},
                                   std::pair{int{IDC_ZOOM_ALL}, "[ ]"}, std::pair{int{IDC_TRACE}, "<->"},
                                   std::pair{int{IDC_ROTATE_BUTTON}, "Rotate"}})
        router->addWidget(MakeButton(id, text));

    // The vehicle template choice, never shown.
    for (int id : {4706, 4717, 4705}) {
        auto* combo = new plat::ui::ComboBox(false, Content());
        AddControl(id, combo);
        combo->hide();
    }
    static constexpr std::pair<int, const char*> VehicleButtons[] = {{IDC_ADD_TEMPLATE, "Add"},
                                                                     {IDC_UPDATE_PATTERNS, "Update Glazoro"},
                                                                     {4734, "+"},
                                                                     {4730, "Flat Glass"},
                                                                     {4737, "Plotter setting"}};
    for (const auto& [id, text] : VehicleButtons) {
        auto* button = MakeButton(id, text);
        // Hidden from the start, whatever the installation. OnInitDialog later shows
        // IDC_UPDATE_PATTERNS when the pattern set is there, so that button is the one that needs
        // a place in a layout.
        button->hide();
        // The one that is offered (where the pattern set is installed) has its place at the
        // start of the bottom row.
        if (id == IDC_UPDATE_PATTERNS)
            router->insertWidget(0, button);
    }
    // Its width and height are the strip's origin; set once the panel is laid out.
    auto* origin = new QWidget(Content());
    origin->hide();
    AddControl(IDC_STRIP_ORIGIN, origin);

    // Done after the controls have been made. OnToolTipText gives an empty text for an id it does
    // not know, and such a control is left without a tip.
    for (int id : {int{IDOK}, int{IDC_STOP}, int{IDC_TRACE}, int{IDC_ZOOM_IN}, int{IDC_ZOOM_OUT},
                   int{IDC_ZOOM_ALL}, int{IDC_ALL_COLOURS}, int{IDC_PANELS}})
        if (const std::string tip = OnToolTipText(id); !tip.empty())
            SetToolTip(id, tip);

    // "Avancer" and "Écrire sur fichier" get no handler here. Their state reaches the members when
    // DoDataExchange or ReadControlsQuietly runs, so code that needs it must call one of them
    // first.
    OnCommand(IDC_STOP, [this] { OnStopTransfer(); });
    OnCommand(IDC_UPDATE_PATTERNS, [this] { OnUpdatePatterns(); });
    OnCommand(IDC_OPTIONS, [this] { OnOptions(); });
    OnCommand(IDC_PAUSE, [this] { OnPause(); });
    OnCommand(IDC_AAS, [this] { OnAasOffsets(); });
    OnCommand(IDC_TRACE, [this] { OnTraceJob(); });
    OnCommand(IDC_ZOOM_IN, [this] { OnZoomIn(); });
    OnCommand(IDC_ZOOM_OUT, [this] { OnZoomOut(); });
    OnCommand(IDC_ZOOM_ALL, [this] { OnZoomAll(); });
    OnCommand(IDC_COLOURS_LEFT, [this] { OnColoursLeft(); });
    OnCommand(IDC_COLOURS_RIGHT, [this] { OnColoursRight(); });
    OnCommand(IDC_ALL_COLOURS, [this] { OnAllColors(); });
    OnCommand(IDC_ROTATE, [this] { ApplyMirrorRotation(); });
    OnCommand(IDC_MIRROR, [this] { ApplyMirrorRotation(); });
    OnCommand(IDC_CONTOUR, [this] { OnContour(); });
    OnCommand(IDC_SELECTION_ONLY, [this] { OnSelectionOnly(); });
    OnCommand(IDC_MULTIPLE_CONTOUR, [this] { OnMultipleContour(); });
    OnCommand(IDC_USE_OBJECT_DEPTH, [this] { OnUseObjectDepth(); });
    OnChange(IDC_MATERIAL, [this] { OnMaterialChange(); });
    OnChange(IDC_PRESSURE, [this] { OnPressureChange(); });
    OnChange(IDC_ZU, [this] { OnToolUpChange(); });
    OnChange(IDC_ZD, [this] { OnToolDownChange(); });
    OnChange(IDC_BIT_SIZE, [this] { OnBitSizeChange(); });

    // Without tracking, Qt reports moves only while a button is held down, and OnMouseMove would
    // not hear of a pointer that just passes over the panel.
    Window()->setMouseTracking(true);
    mouseFilter_ = std::make_unique<PanelMouse>(*this);
    Window()->installEventFilter(mouseFilter_.get());
}

// Runs in both directions: when saving, the controls fill the members, otherwise the members fill
// the controls. A change made to a member alone is lost at the next save unless it has been shown
// with UpdateData(false) before.
void CColorCut::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_ALL_COLOURS, allColours);
    dx.Check(IDC_CONTOUR, contour);
    dx.Check(IDC_ADVANCE, advance);
    dx.Check(IDC_MIRROR, mirrorCheck);
    dx.Check(IDC_ROTATE, rotateCheck);
    dx.Check(IDC_WRITE_TO_FILE, writeToFile);
    dx.Check(IDC_SELECTION_ONLY, selectionOnly);
    dx.Check(IDC_MULTIPLE_CONTOUR, multipleContour);
    dx.Check(IDC_USE_OBJECT_DEPTH, useObjectDepth);
    dx.Text(IDC_SIZE, sizeText);
    dx.Text(IDC_COLOUR_NAME, colourNameText);
    dx.Text(IDC_ZU, toolUp);
    dx.Text(IDC_ZSPEED, zSpeed);
    dx.Text(IDC_ZD, toolDown);
    dx.Text(IDC_XYSPEED, xySpeed);
    dx.Text(IDC_BIT_SIZE, bitSize);
    // Material and pressure go through their own accessors, because a field without a readable
    // number must keep the last value, and a field that already shows the right number must not be
    // rewritten.
    if (dx.Saving()) {
        materialValue = GetMaterial();
        pressureValue = GetPressure();
    } else {
        SetMaterial(materialValue);
        SetPressure(pressureValue);
    }
}

namespace {

// A field that holds no number yet (before the panel filled it, or while the user retypes it)
// stands for the value it showed last.
double ReadReal(const plat::ui::Dialog& dialog, int id, double fallback)
{
    double value = 0.0;
    if (!dialog.HasWindow())
        return fallback;
    return plat::ui::ParseReal(dialog.GetDlgItemText(id), value) ? value : fallback;
}

} // namespace

double CColorCut::GetMaterial() const
{
    return ReadReal(*this, IDC_MATERIAL, materialValue);
}

void CColorCut::SetMaterial(double value)
{
    materialValue = value;
    double shown = 0.0;
    // The text is replaced only when its number differs. A field reading "12.50" is left alone for
    // the value 12.5, so what the user typed is not reformatted. Without a window just the member
    // changes, and GetMaterial then returns it.
    if (HasWindow() && (!plat::ui::ParseReal(GetDlgItemText(IDC_MATERIAL), shown) || shown != value))
        SetDlgItemText(IDC_MATERIAL, plat::ui::DataExchange::ShowNumber(value));
}

double CColorCut::GetPressure() const
{
    return ReadReal(*this, IDC_PRESSURE, pressureValue);
}

void CColorCut::SetPressure(double value)
{
    pressureValue = value;
    // The pressure shows no decimals.
    double shown = 0.0;
    // The comparison uses the truncated value because that is what the field can show: 99.7
    // appears as 99 and is not written again on the next call. While the window exists GetPressure
    // reads the field, so it then gives 99, not the 99.7 kept in pressureValue.
    if (HasWindow() && (!plat::ui::ParseReal(GetDlgItemText(IDC_PRESSURE), shown) || shown != std::trunc(value)))
        SetDlgItemText(IDC_PRESSURE, std::to_string(static_cast<int64_t>(std::trunc(value))));
}

// Brings the members up to date with the controls. A field that holds no number leaves its member
// as it was, so this can be called while the user is still typing. Without a window nothing
// changes.
void CColorCut::ReadControlsQuietly()
{
    if (!HasWindow())
        return;
    // These are the check boxes of DoDataExchange, and a new one has to be added in both places.
    // The first entry names std::pair and thereby fixes the type for the plain braces after it.
    for (const auto& [id, value] : {std::pair{int{IDC_ALL_COLOURS}, &allColours},
                                    {int{IDC_CONTOUR}, &contour},
                                    {int{IDC_ADVANCE}, &advance},
                                    {int{IDC_MIRROR}, &mirrorCheck},
                                    {int{IDC_ROTATE}, &rotateCheck},
                                    {int{IDC_WRITE_TO_FILE}, &writeToFile},
                                    {int{IDC_SELECTION_ONLY}, &selectionOnly},
                                    {int{IDC_MULTIPLE_CONTOUR}, &multipleContour},
                                    {int{IDC_USE_OBJECT_DEPTH}, &useObjectDepth}})
        *value = IsDlgButtonChecked(id) ? 1 : 0;
    double number = 0.0;
    // The calls share one variable, so a number has to be copied to its member before the next
    // field is read.
    const auto real = [&](int id) { return plat::ui::ParseReal(GetDlgItemText(id), number); };
    if (real(IDC_ZU))
        toolUp = number;
    if (real(IDC_ZD))
        toolDown = number;
    if (real(IDC_BIT_SIZE))
        bitSize = static_cast<float>(number);
    // The speeds are whole numbers: a typed 12.9 becomes 12.
    if (real(IDC_ZSPEED))
        zSpeed = static_cast<int32_t>(number);
    if (real(IDC_XYSPEED))
        xySpeed = static_cast<int32_t>(number);
    materialValue = GetMaterial();
    pressureValue = GetPressure();
}

void CColorCut::PlaceSwatches()
{
    QWidget* area = GetDlgItem(IDC_SWATCH_AREA);
    if (!area)
        return;
    // Before the window is shown Qt may not have run the layout yet, and the area would still
    // report a provisional size and place. Activating the layout gives usable coordinates during
    // set-up.
    if (QLayout* layout = Window()->layout(); layout && !Window()->isVisible())
        layout->activate();
    // The strip's origin lies one swatch step left of the area, where the first swatch would be.
    swatchSize = area->width() / 7;
    // Swatches are painted on the window, not on the area, so the position is needed in window
    // coordinates. With an area 168 wide at x = 500, the swatch size is 24 and the origin is 500 -
    // 27 = 473.
    const QPoint at = area->mapTo(Window(), QPoint(0, 0));
    swatchOriginX = at.x() - (swatchSize + 3);
    swatchOriginY = at.y();
    // The hidden widget carries the origin as its width and height. A width cannot be negative,
    // hence the lower bound, while swatchOriginX itself keeps the unbounded value.
    GetDlgItem(IDC_STRIP_ORIGIN)->setFixedSize(std::max(0, swatchOriginX), swatchOriginY);
    swatchArea = {at.x(), at.y(), at.x() + area->width(), at.y() + area->height()};
}

void CColorCut::ShowOrHide(int id, bool shown)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(shown);
}

void CColorCut::ShowCutterCaption(const PInformation& record)
{
    if (HasWindow())
        Window()->setWindowTitle(
            QString::fromStdString(loadedCaption + "   (" + record.type + "  " + record.port + ")"));
}

// ---- Opening ---------------------------------------------------------------------------------

bool CColorCut::PrepareJob(CCutInfo* job, const std::vector<uint32_t>& colours)
{
    // Checked first: without a cutter the user gets a message, the caller gets false, and nothing
    // of the job has been taken over.
    cutterCount = GetNbPlotter(CurrentProgramFolders().ProgramFolder.c_str());
    if (cutterCount < 1) {
        plat::ui::ShowMessage(IDS_NO_CUTTER);
        return false;
    }
    const plat::Profile& profile = AppProfile();
    // The pointer is kept, not a copy. OnInitDialog reads the speed preset through it, so the job
    // has to live at least until the panel has been set up.
    jobSettings = job;
    allColours = job->allColours;
    // Stored in ten-thousandths: the default 1500 gives 0.15. Both this margin and contour have to
    // be set before UpdateSizeText below, which adds the frame to the size shown.
    weedMargin = static_cast<float>(profile.GetInt("Cut", "Weed", 1500) / 10000.0);
    speedIndex = job->option;
    contour = job->weed;
    resolution = static_cast<int32_t>(job->resolution);
    LoadCutResolution(profile);
    materialValue = job->material;
    advance = profile.GetInt("Cut", "Avance", 1);
    startOrientation = profile.GetInt("Cut", "StartOrientationCouteau", 1) == 1 ? 1 : 0;
    cutDefault = job->cutDefault;
    jobBox = {job->left, job->top, job->right, job->bottom};
    pressureValue = job->pressure;
    // Covers the -1 of a cutter without a pressure command as well as values out of range. This is
    // a first value only, since OnInitDialog sets the pressure again from the profile.
    if (pressureValue > 5000 || pressureValue < 0)
        pressureValue = 100;
    documentColours = colours;
    originalColours = colours;
    UpdateSizeText();
    return true;
}

void CColorCut::CreatePanel()
{
    if (!EnsureWindow())
        return;
    Window()->setModal(false);
    // The controls are filled before the window is sized and shown, so adjustSize works with the
    // final texts and with the hidden controls already hidden.
    OnInitDialog();
    Window()->adjustSize();
    Window()->move(0, 0);
    Window()->show();
    // OnInitDialog has placed the swatches once, but sizing and showing the window can move the
    // area, so the coordinates are taken again.
    PlaceSwatches();
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        // From here the document shows the preview in place of its drawing. The stash and the two
        // colour copies are what PutDrawingBack needs, and drawingTaken tells it that they are
        // there. The copies must be made before later work on the panel changes the document's
        // colours.
        doc->StashElements();
        doc->previewShown = true;
        drawingTaken = true;
        savedColourList = doc->colourList;
        savedColourStates = doc->colourStates;
        RebuildCutList(false, selectionOnly != 0);
        doc->UpdateSelectionDisplay(view);
    }
    // aasMode is set when the user accepts the marks during OnInitDialog. The members are changed
    // after the offsets have been dealt with, and the final UpdateData shows the cleared contour
    // boxes, which would otherwise still hold their old state.
    if (aasMode) {
        OnAasOffsets();
        moveToOrigin = 1;
        contour = 0;
        rotated = 0;
        mirrored = 0;
        multipleContour = 0;
        UpdateData(false);
    }
}

// Fills the panel in a fixed order: the cutter list, the record of the current cutter, the rules
// of its family, then tiling, speeds and router values. Several values taken over by PrepareJob,
// among them allColours, contour and the pressure, are replaced here by fixed or stored ones.
bool CColorCut::OnInitDialog()
{
    plat::Profile& profile = AppProfile();
    profile.WriteInt("Cut", "SkipMini", 0);
    zelkoraLinkOpen = 0;
    paused = false;
    flatGlassWindow.reset();
    busy = 0;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc)
        drawingBoundsAtSetup = doc->GetDocumentBounds(false, false);
    zelkoraDeviceValue = 1650;

    loadedCaption = Caption();
    captionCopy = loadedCaption;
    paletteWindowCreated = 0;
    allColours = 1;
    if (!Dialog::OnInitDialog())
        return false;
    knifeOffset = 10;

    sortOption = profile.GetInt("Cut", "Sort", 0);
    cutLineOnPanel = profile.GetInt("Cut", "CutLinePannel", 0);
    moveToOrigin = profile.GetInt("Cut", "Save Materiel", 0);

    auto* cutters = Item<plat::ui::ListBox>(IDC_CUTTERS);
    int currentLine = 0;
    {
        // Each change of the selection would run OnCutterSelChange while cutterRecords is still
        // being filled and its entries do not yet match the lines of the list.
        const QSignalBlocker quiet(cutters);
        cutters->ResetContent();
        cutterRecords.clear();
        const int count = GetNbPlotter(CurrentProgramFolders().ProgramFolder.c_str());
        for (int i = 0; i < count; ++i) {
            PInformation record;
            GetPlotterInfo(CurrentProgramFolders().ProgramFolder.c_str(), i, &record);
            cutters->AddString(record.type);
            cutterRecords.push_back(record);
        }
        if (cutters->GetCurSel() < 0 && cutters->GetCount() > 0) {
            // The cutter the set-up made current, else the first.
            const int chosen = ReadCurrentCutter(CurrentProgramFolders().ProgramFolder);
            currentLine = chosen >= 0 && chosen < cutters->GetCount() ? chosen : 0;
            cutters->SetCurSel(currentLine);
            ShowCutterCaption(cutterRecords[static_cast<std::size_t>(currentLine)]);
        }
    }
    // currentLine is 0 when no cutter was read, and the records are indexed with it further down.
    // An empty record keeps that index valid; its texts give 0 as their leading number.
    if (cutterRecords.empty())
        cutterRecords.emplace_back();
    const int selected = std::max(0, cutters->GetCurSel());
    const PInformation& current = cutterRecords[std::min<std::size_t>(selected, cutterRecords.size() - 1)];
    deviceResolution = LeadingNumber(current.resolution);
    deviceResolutionMm = deviceResolution * 25.4;

    if (current.tangentMin == "ORIENTATION") {
        advance = profile.GetInt("Cut", "Avance", 1);
        // Writes back what was just read, so it matters only when the entry was missing: the
        // default 1 then becomes a stored value.
        profile.WriteInt("Cut", "StartOrientationCouteau",
                         profile.GetInt("Cut", "StartOrientationCouteau", 1));
        EnableItem(IDC_PRESSURE, false);
        EnableItem(IDC_PRESSURE_LABEL, false);
    } else {
        advance = profile.GetInt("Cut", "Avance", 0);
    }
    ShowOrHide(IDC_ADD_TEMPLATE, false);
    // The update of the partner's patterns is offered where the pattern set is installed.
    ShowOrHide(IDC_UPDATE_PATTERNS, GlazoroDataBase::PatternSetInstalled());

    // Family rules, in this order.
    const std::string& family = current.vinylCmd;
    // The frame is read as floats but rounded as doubles, hence the two temporaries. This reading
    // covers marks already in the drawing; if the user has marks added further down, it is done
    // again.
    if (family == "REDSAIL" && doc) {
        doc->GetCornerMarkFrame(redsailMarkHeight, redsailMarkWidth);
        double height = redsailMarkHeight, width = redsailMarkWidth;
        RoundToDecimals(height, 2);
        RoundToDecimals(width, 2);
        redsailMarkHeight = static_cast<float>(height);
        redsailMarkWidth = static_cast<float>(width);
    }
    int32_t offset = 0;
    if (family == "GRAPHTEC" || family == "SUMMA") {
        offset = profile.GetInt("Cut", "Offset", 0);
    } else if (family == "JSI" || family == "CREATION" || family == "DIKA" || family == "SEIKITECH" ||
               family == "MINICUT" || family == "REDSAIL") {
        offset = profile.GetInt("Cut", "Offset", 10);
    } else {
        // For other families the record itself supplies the default offset. When its number is
        // below 1, the offset is 0 and a stored one is not even looked at. ZELKORA passes through
        // here too, but gets its own offset later.
        const int32_t fromRecord = static_cast<int32_t>(LeadingNumber(current.cutCmd));
        offset = fromRecord >= 1 ? profile.GetInt("Cut", "Offset", fromRecord) : 0;
    }
    if (family != "MINICUT") {
        ShowOrHide(IDC_JOG_HORIZONTAL, false);
        ShowOrHide(IDC_JOG_VERTICAL, false);
    }
    if (family == "GRAPHTEC") {
        ShowOrHide(IDC_PRESSURE, false);
        ShowOrHide(IDC_PRESSURE_LABEL, false);
    }
    zelkora = family == "ZELKORA" ? 1 : 0;
    if (family == "JAGUARIII") {
        jaguar = 1;
        microX = profile.GetInt("Cut", "MicroX", 0);
        microY = profile.GetInt("Cut", "MicroY", 0);
        // Cleared before the question, so that only a Yes given now turns the mode on and nothing
        // is left from an earlier opening.
        aasMode = 0;
        AskForRegistrationMarks();
    }
    ShowOrHide(IDC_AAS, false);
    if (family == "REDSAIL" && doc && OfferCornerMarks()) {
        // The marks just added can change both the extent of the drawing and the frame, so the
        // values read earlier in this method are taken again.
        drawingBoundsAtSetup = doc->GetDocumentBounds(false, false);
        doc->GetCornerMarkFrame(redsailMarkHeight, redsailMarkWidth);
        double height = redsailMarkHeight, width = redsailMarkWidth;
        RoundToDecimals(height, 2);
        RoundToDecimals(width, 2);
        redsailMarkHeight = static_cast<float>(height);
        redsailMarkWidth = static_cast<float>(width);
    }
    // Has to follow both questions about marks: the note it shows depends on aasMode, and the
    // corner marks it looks for may have been added a moment ago.
    FindPageMarks();
    if (zelkora) {
        offset = profile.GetInt("Cut", "Offset", 13);
        SetDlgItemText(IDC_PAUSE, "Tips");
        ShowOrHide(IDC_PAUSE, true);
        ZelkoraTips::ShowOnPanelOpening(nullptr);
        ShowOrHide(IDC_WRITE_TO_FILE, false);
        SetPressure(profile.GetInt("ROUTER", "ZStep", 450));
        // Set whether or not a device answers. OnCancel takes it as the sign that there may be a
        // link to close, and asks IsConnected before closing.
        zelkoraLinkOpen = 1;
        ZelkoraUsb::Parameter pressure;
        pressure.code = 1;
        // GetPressure reads the field that SetPressure has just filled, so the device gets the
        // number the user sees. A stored 450 is sent as 83.
        pressure.value = ZelkoraPressureValue(GetPressure());
        TheZelkoraUsb().SetParameter(this, pressure);
    } else {
        SetPressure(profile.GetInt("ROUTER", "ZStep", 100));
    }

    // Replaces the provisional 10 set near the start, now that the family and the profile have
    // decided.
    knifeOffset = offset;
    cutterIndex = currentLine;
    {
        const QSignalBlocker quiet(cutters);
        cutters->SetCurSel(currentLine);
    }
    const PInformation& first = cutterRecords[static_cast<std::size_t>(currentLine)];
    resolution = static_cast<int32_t>(LeadingNumber(first.resolution));
    // Decimals are dropped, so "610.9" gives 610. A record without a number gives 0, which is
    // raised to 2, so the limit cannot be zero or negative.
    cutLengthLimit = std::trunc(LeadingNumber(first.hardwareWidth));
    if (cutLengthLimit < 2.0)
        cutLengthLimit = 2.0;

    // The panel tiling reads the controls back: they must show what was just set.
    UpdateData(false);
    ComputePanels(panelRows, panelColumns);

    PlaceSwatches();

    // The lines must exist before the stored preset can be matched to one of them and that line
    // selected.
    FillSpeedList(cutterRecords[static_cast<std::size_t>(currentLine)]);
    // The last job kept the preset it sent, not the line it was chosen on.
    if (jobSettings)
        speedIndex = LineOfSpeedPreset(jobSettings->option);
    Item<plat::ui::ListBox>(IDC_SPEEDS)->SetCurSel(speedIndex);
    ChooseHeldPanels();

    routerMode = false;
    SetRouterControls(false);

    // The number is added to the text the box already has, giving "Toutes les couleurs (4)" for
    // four colours. Running this twice on one window would add it twice.
    SetDlgItemText(IDC_ALL_COLOURS,
                   GetDlgItemText(IDC_ALL_COLOURS) + " (" + std::to_string(documentColours.size()) + ")");
    // Replaces the value PrepareJob took from the job. A Yes in AskForRegistrationMarks has
    // written 0 to this entry, so the weeding contour is off here when the cutter reads the marks
    // itself.
    contour = profile.GetInt("Cut", "UseWeed", 0);

    // Heights are stored in thousandths: 125 reads back as 0.125. The two globals are set along
    // with the members so that both start with the same heights, and the last UpdateData shows
    // them.
    toolDown = profile.GetInt("ROUTER", "ZD", 0) / 1000.0;
    toolUp = profile.GetInt("ROUTER", "ZU", 0) / 1000.0;
    RouterToolDownHeight = toolDown;
    RouterToolUpHeight = toolUp;
    zSpeed = profile.GetInt("ROUTER", "ZSpeed", 1);
    xySpeed = profile.GetInt("ROUTER", "XYSpeed", 1);
    UpdateData(false);
    return true;
}

void CColorCut::UpdateSizeText()
{
    // The corners may come in either order, and the sums below need left and top to be the smaller
    // ones.
    jobBox = NormalizedRect(jobBox.left, jobBox.top, jobBox.right, jobBox.bottom);
    // The job lies from the material origin to its far corner.
    const double factor = DisplayUnitFactor(CurrentGeometrySettings().MeasureUnit);
    // With "Contour" the weeding frame is cut round the job, its margin beyond the far corner.
    const int32_t frame = contour ? static_cast<int32_t>(weedMargin * 10000) : 0;
    // Left and width add up to the right edge: a job from 20000 to 50000 measures 50000, not
    // 30000. With a margin of 0.15 the frame adds 1500, which makes 5.15 before the factor for the
    // display unit.
    sizeWidth = (jobBox.left + (jobBox.right - jobBox.left) + frame) / 10000.0 * factor;
    sizeHeight = (jobBox.top + (jobBox.bottom - jobBox.top) + frame) / 10000.0 * factor;
    sizeText = FormatNumber(sizeWidth, 2) + "   x   " + FormatNumber(sizeHeight, 2);
    if (HasWindow())
        SetDlgItemText(IDC_SIZE, sizeText);
}

std::string CColorCut::OnToolTipText(int controlId)
{
    static constexpr std::pair<int, int> Tips[] = {
        {IDOK, 2953},      {IDC_SWATCH_AREA, 2025}, {IDC_ALL_COLOURS, 2017}, {IDC_PANELS, 2025},
        {IDC_TRACE, 2016}, {IDC_ZOOM_IN, 2500},     {IDC_ZOOM_OUT, 2504},    {IDC_ZOOM_ALL, 33112},
    };
    for (const auto& [control, text] : Tips)
        if (control == controlId)
            return plat::ui::LoadString(text);
    return {};
}

void CColorCut::OnMaterialChange()
{
    // The tiling is worked out before the view is redrawn, so that the redraw can use the new
    // panels.
    ComputePanels(panelRows, panelColumns);
    if (view)
        view->InvalidateAll(true);
}

void CColorCut::OnCancel()
{
    flatGlassWindow.reset();
    if (zelkora && zelkoraLinkOpen) {
        // While the link is busy the panel refuses to close. Nothing has been saved and the
        // drawing is still the preview, so the user can simply try again later.
        if (busy)
            return;
        if (TheZelkoraUsb().IsConnected())
            TheZelkoraUsb().CloseLink();
    }
    // Several controls have no handler that copies them to their members, so they are read now;
    // otherwise the entries below would store old values.
    ReadControlsQuietly();
    plat::Profile& profile = AppProfile();
    profile.WriteInt("ROUTER", "ZSpeed", zSpeed);
    profile.WriteInt("ROUTER", "XYSpeed", xySpeed);
    profile.WriteInt("Cut", "Avance", advance);
    profile.WriteInt("Cut", "UseWeed", contour);
    // The pressure is kept under the same entry that OnInitDialog reads, and in whole numbers, as
    // the field shows it.
    profile.WriteInt("ROUTER", "ZStep", static_cast<int32_t>(std::trunc(GetPressure())));
    if (paletteWindowCreated)
        ClosePaletteWindow();
    // Must come after "UseWeed" has been written, or the user's choice would always be stored as
    // 0.
    contour = 0;
    CheckDlgButton(IDC_CONTOUR, false);
    // With a job still present the settings have been saved, but the drawing is not put back and
    // the panel is not closed.
    if (currentJob)
        return;

    PutDrawingBack();
    if (view) {
        auto dc = view->CreateClientDC();
        PrepareXorDC(view, dc.get());
        SetCurrentTool(view, dc.get(), MeasureToolId, true);
    }
    if (cutList.empty()) {
        EndDialog(IDCANCEL);
        if (HasWindow())
            Window()->hide();
    }
}

void CColorCut::PutDrawingBack()
{
    // Makes repeated calls harmless: OnCancel and DestroyPanelWindow may both get here, and once
    // the flags are cleared a second call returns without touching the document again.
    const bool wasOpen = panelOpen || drawingTaken;
    panelOpen = 0;
    if (!wasOpen)
        return;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && drawingTaken) {
        SDoc::FreeList(previewCopy);
        // The document's present elements are the preview. They have to be freed before the stash
        // comes back, since afterwards the same list holds the user's drawing.
        SDoc::FreeList(doc->elements);
        doc->RestoreStashedElements(false, IRect{});
        doc->previewShown = false;
        // What the preview had selected went with it: the selection is the drawing's again.
        doc->RecomputeSelectionKinds(doc->elements);
        doc->DeletePanelInsertedElements();
        doc->colourList = std::move(savedColourList);
        doc->colourStates = savedColourStates;
        // A moved-from list is valid but its contents are not specified, so it is emptied
        // explicitly.
        savedColourList.clear();
    }
    drawingTaken = false;
    if (view) {
        view->SetCutMode(false);
        view->InvalidateAll(true);
    }
}

void CColorCut::OnOptions()
{
    CDExtraDecoupe dialog;
    const auto* cutters = Item<plat::ui::ListBox>(IDC_CUTTERS);
    PInformation record;
    // The record is read again for the selected line, because the family name in vinylCmd decides
    // how the dialog loads its values. With no line selected, the first cutter is used.
    GetPlotterInfo(CurrentProgramFolders().ProgramFolder.c_str(),
                   cutters ? std::max(0, cutters->GetCurSel()) : 0, &record);
    plat::Profile& profile = AppProfile();
    dialog.LoadFromProfile(profile, record.vinylCmd);
    // These four members take the stored values before the dialog opens, so they are updated even
    // when the user cancels. The remaining ones change after OK only.
    resolution = dialog.curveResolution;
    sortOption = dialog.sort;
    cutLineOnPanel = dialog.cutLineOnPanel;
    moveToOrigin = dialog.moveToOrigin;
    if (dialog.DoModal() != IDOK)
        return;
    dialog.SaveToProfile(profile);
    knifeOffset = dialog.knifeOffset;
    RouterToolDownHeight = dialog.depth;
    RouterToolUpHeight = dialog.toolUpHeight;
    weedMargin = dialog.weedingDistance;
    resolution = dialog.curveResolution;
    EditGeometrySettings().CutResolution = dialog.curveResolution;
    // UpdateData below writes the members back to the controls, so anything typed but not yet read
    // has to be fetched first. The two heights follow after this call, because it would replace
    // them with the old numbers still standing in the fields.
    ReadControlsQuietly();
    toolUp = dialog.toolUpHeight;
    toolDown = dialog.depth;
    UpdateData(false);
    sortOption = dialog.sort;
    if (sortOption)
        SortByPosition();
    cutLineOnPanel = dialog.cutLineOnPanel;
    moveToOrigin = dialog.moveToOrigin;
    // Comes after the options have reached the members and the geometry settings, so the new cut
    // list is built with them.
    RebuildCutList(true, selectionOnly != 0);
    RedrawView();
    if (view) {
        if (SDoc* doc = view->GetDocument())
            doc->UpdateSelectionDisplay(view);
        view->InvalidateAll(true);
    }
}

// Returns true only when marks were added, which tells OnInitDialog to measure the drawing again.
// An empty drawing, marks already present or any answer but Yes give false and leave the document
// unchanged.
bool CColorCut::OfferCornerMarks()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || IsEmptyDrawing(*doc))
        return false;
    for (auto& element : doc->elements)
        if (auto* mark = dynamic_cast<CRegistre*>(element.get());
            mark && !mark->m_deleted && mark->m_markType == CRegistre::CornerMark)
            return false;
    const plat::ui::Answer answer = plat::ui::ShowMessage(
        "Ce découpeur lit les repères d'angle imprimés avec le dessin. Les ajouter autour du dessin ?\n"
        "(Imprimez la feuille avec ses repères avant de la découper.)",
        plat::ui::Buttons::YesNo, plat::ui::Icon::Question);
    if (answer != plat::ui::Answer::Yes)
        return false;
    doc->AddCornerMarks(view);
    return true;
}

void CColorCut::AskForRegistrationMarks()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    double height = 0.0, width = 0.0;
    if (!doc || !doc->GetCropMarkSpan(height, width))
        return;
    const plat::ui::Answer answer =
        plat::ui::ShowMessage("CropMark detected do you want to use Morvane AAS", plat::ui::Buttons::YesNo);
    if (answer == plat::ui::Answer::Yes) {
        aasMode = 1;
        // Stored rather than set in the member, because OnInitDialog reads contour from this entry
        // after the question has been answered.
        AppProfile().WriteInt("Cut", "UseWeed", 0);
    }
    if (view)
        view->InvalidateAll(true);
}

void CColorCut::FindPageMarks()
{
    // Reset first, so that a drawing without marks does not keep the result of an earlier search.
    pageMarks = PageMarks::None;
    markNote.clear();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    bool corners = false;
    for (auto& element : doc->elements)
        if (auto* mark = dynamic_cast<CRegistre*>(element.get());
            mark && !mark->m_deleted && mark->m_markType == CRegistre::CornerMark)
            corners = true;
    double height = 0.0, width = 0.0;
    // Corner marks come first: when a drawing holds both kinds, the crop marks are not even
    // measured.
    if (corners) {
        float frameHeight = 0.0f, frameWidth = 0.0f;
        doc->GetCornerMarkFrame(frameHeight, frameWidth);
        pageMarks = PageMarks::Corners;
        // The corner frame is scaled by 10000, so 8.5 is kept as 85000, while the span of the crop
        // marks below is taken over as it comes.
        markSetHeight = frameHeight * 10000.0;
        markSetWidth = frameWidth * 10000.0;
    } else if (doc->GetCropMarkSpan(height, width)) {
        pageMarks = PageMarks::Squares;
        markSetHeight = height;
        markSetWidth = width;
    } else {
        ShowOrHide(IDC_MARK_NOTE, false);
        return;
    }
    // Only a JAGUARIII with the mode switched on reads the marks itself. In the other cases the
    // user has to place the tool on the lower left mark, and the note says so.
    if (jaguar && aasMode)
        markNote = "Repères : le découpeur les lit lui-même (AAS) et place la découpe sur l'impression.";
    else
        markNote = "Repères : l'origine de la découpe est le coin du repère en bas à gauche. Placez-y l'outil "
                   "avant de découper.";
    SetDlgItemText(IDC_MARK_NOTE, markNote);
    ShowOrHide(IDC_MARK_NOTE, true);
}

void CColorCut::ShowZelkoraTips()
{
    ZelkoraTips tips;
    tips.DoModal();
}

void CColorCut::ApplyBitSize(SDoc& doc, int32_t offset)
{
    doc.SortOrOffsetPaths(view, true, offset, false);
}

void CColorCut::OnUpdatePatterns()
{
    // The folder is brought up to date before the import, so that the import finds the new
    // patterns.
    CInfoweb().UpdateFolder(SView::PartnerPatternFolder());
    if (view)
        view->ImportPartnerLogoDatabase();
}
