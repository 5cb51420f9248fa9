/*
 * Runs a palette of three exclusive tool buttons, each with its own list, plus one tolerance, and
 * passes these settings to the matching bitmap tools. Pressing a button makes its tool current and
 * then sends it the stored settings, while leaving a list or the tolerance field updates the tools
 * concerned without changing the current one. BitmapEditWindow holds the open palette; both the
 * closed handler and the destructor clear it, so it doesn't outlast the object. OK and Cancel both
 * go back to the selection tool before the window is destroyed.
 */
#include "dialogs/CEditionBitmap.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolColBmp.h"
#include "tools/SToolFillBmp.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

CEditionBitmap* BitmapEditWindow = nullptr;

namespace {

constexpr int IDS_SHAPE_POINT = 2420;     // "Point"
constexpr int IDS_SHAPE_POLYGON = 2419;   // "Polygone"
constexpr int IDS_SHAPE_LINE = 2421;      // "Ligne"
constexpr int IDS_SHAPE_RECTANGLE = 2422; // "Rectangle"
constexpr int IDS_MODE_ALL = 2416;        // "Tout"
constexpr int IDS_MODE_REGION = 2417;     // "Region"
constexpr int IDS_MODE_PLAIN = 2413;      // "Plane"
constexpr int IDS_MODE_AVERAGE = 2414;    // "Moyenne"
constexpr int SpinLow = 0;
constexpr int SpinHigh = 500;
// The shaded frame of the palette.
constexpr int FrameWidth = 12;
constexpr int FrameSides = 3;

std::string UpperCase(const std::string& text)
{
    // Going through QString converts accented letters too, which a byte-by-byte conversion of
    // UTF-8 text would miss.
    return QString::fromStdString(text).toUpper().toStdString();
}

// Calls `handler` each time the control loses the keyboard focus.
class FocusLossFilter : public QObject {
public:
    FocusLossFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && handler_)
            handler_();
        // The base returns false, so the control still handles its own loss of focus after the
        // handler has run; returning true would swallow the event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

void OnFocusLoss(QWidget* control, std::function<void()> handler)
{
    // The control is also the filter's parent, so Qt deletes the filter with it and no pointer has
    // to be kept.
    if (control)
        control->installEventFilter(new FocusLossFilter(control, std::move(handler)));
}

} // namespace

CEditionBitmap::CEditionBitmap()
    : ToolWindow(IDD, "Édition", 113, 129, "Settings", "EditionBitmapX", "EditionBitmapY")
{
}

CEditionBitmap::~CEditionBitmap()
{
    // A palette that was never registered, such as one whose creation failed, must not clear the
    // pointer to another.
    if (BitmapEditWindow == this)
        BitmapEditWindow = nullptr;
}

bool CEditionBitmap::CreatePanel(QWidget* owner)
{
    return Create(owner);
}

void CEditionBitmap::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* rows = new QGridLayout;
    const struct {
        int button;
        const char* icon;
        int list;
    } tools[] = {{IDC_FILL, ":/icons/2058", IDC_FILL_SHAPE},
                 {IDC_REPLACE, ":/icons/3033", IDC_REPLACE_MODE},
                 {IDC_TAKE, ":/icons/2059", IDC_TAKE_MODE}};
    int row = 0;
    for (const auto& tool : tools) {
        QPushButton* button = MakePictureButton(tool.button, tool.icon);
        button->setCheckable(true);
        // The handlers run long after the local table is gone, so they capture copies of the ids
        // rather than the loop's reference.
        const int id = tool.button;
        OnCommand(id, [this, id] { OnToolButton(id); });
        rows->addWidget(button, row, 0);
        QComboBox* list = MakeCombo(tool.list, true);
        rows->addWidget(list, row, 1);
        const int listId = tool.list;
        OnFocusLoss(list, [this, listId] { OnListKillFocus(listId); });
        ++row;
    }
    column->addLayout(rows);
    auto* tolerance = new QGridLayout;
    tolerance->addWidget(MakeEdit(IDC_TOLERANCE), 0, 0);
    plat::ui::SpinButton* spin = MakeSpin(IDC_TOLERANCE_SPIN, IDC_TOLERANCE, false);
    tolerance->addWidget(spin, 0, 1);
    spin->SetDeltaHandler([this](int position, int delta) {
        OnSpinStep(position, delta);
        return false;
    });
    OnFocusLoss(GetDlgItem(IDC_TOLERANCE), [this] { OnToleranceKillFocus(); });
    column->addLayout(tolerance);
    column->addWidget(MakeButton(IDC_QUIT, "< QUITTER >", true));
}

void CEditionBitmap::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_TOLERANCE, tolerance);
}

void CEditionBitmap::FillList(int id, std::initializer_list<int> stringIds, std::string& modeText)
{
    auto* list = Item<QComboBox>(id);
    if (!list)
        return;
    // A sorted list: the names in alphabetical order whatever order they are given in.
    std::vector<std::string> names;
    for (int stringId : stringIds)
        names.push_back(UpperCase(plat::ui::LoadString(stringId)));
    std::sort(names.begin(), names.end());
    list->clear();
    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    // The first name in sorted order becomes the starting choice, and modeText is set to match.
    // With the names noted beside the constants, the fill list starts on "LIGNE" although "Point"
    // is passed first.
    list->setCurrentIndex(0);
    modeText = list->currentText().toStdString();
}

bool CEditionBitmap::OnInitDialog()
{
    if (!ToolWindow::OnInitDialog())
        return false;
    FillList(IDC_FILL_SHAPE, {IDS_SHAPE_POINT, IDS_SHAPE_POLYGON, IDS_SHAPE_LINE, IDS_SHAPE_RECTANGLE},
             fillShape);
    FillList(IDC_REPLACE_MODE, {IDS_MODE_ALL, IDS_MODE_REGION}, replaceMode);
    FillList(IDC_TAKE_MODE, {IDS_MODE_PLAIN, IDS_MODE_AVERAGE}, takeMode);
    tolerance = StartTolerance;
    if (plat::ui::SpinButton* spin = GetSpin(IDC_TOLERANCE_SPIN)) {
        spin->SetRange(SpinLow, SpinHigh);
        spin->SetPos(static_cast<int>(StartTolerance));
    }
    // The field must show the starting tolerance before any handler calls UpdateData(true), which
    // would read the field back over the member.
    UpdateData(false);
    // Comes last because it sends fillShape to the fill tool, and FillList has to have set it by
    // then.
    OnToolButton(IDC_FILL);
    return true;
}

void CEditionBitmap::OnToolButton(int id)
{
    // A checkable button flips itself when clicked, so pressing the current one would release it;
    // setting all three again keeps exactly the chosen one down.
    for (int button : {IDC_FILL, IDC_REPLACE, IDC_TAKE})
        CheckDlgButton(button, button == id);
    SView* view = GetActiveView();
    switch (id) {
    case IDC_FILL:
        SetCurrentTool(view, nullptr, SToolFillBmp::Id, true);
        TellFillTool();
        break;
    case IDC_REPLACE:
        SetCurrentTool(view, nullptr, SToolColBmp::Id, true);
        TellReplaceTool();
        break;
    case IDC_TAKE:
        SetCurrentTool(view, nullptr, SToolTakeColBmp::Id, true);
        TellTakeTool();
        break;
    default:
        break;
    }
}

void CEditionBitmap::OnListKillFocus(int id)
{
    // Picks up the tolerance as typed so far, since the replace and take tools receive it together
    // with their mode.
    UpdateData(true);
    auto* list = Item<QComboBox>(id);
    // With nothing selected, the previous choice stays in force and no tool is told.
    if (!list || list->currentIndex() < 0)
        return;
    const std::string text = list->currentText().toStdString();
    switch (id) {
    case IDC_FILL_SHAPE:
        fillShape = text;
        TellFillTool();
        break;
    case IDC_REPLACE_MODE:
        replaceMode = text;
        TellReplaceTool();
        break;
    case IDC_TAKE_MODE:
        takeMode = text;
        TellTakeTool();
        break;
    default:
        break;
    }
}

void CEditionBitmap::OnToleranceKillFocus()
{
    UpdateData(true);
    // Both tools that use the tolerance get it, whichever is current; the fill tool takes only a
    // shape.
    TellTakeTool();
    TellReplaceTool();
}

void CEditionBitmap::OnSpinStep(int position, int delta)
{
    // A step of 1 from 10 shows 11. The tools aren't told here: they get the value when the
    // tolerance field loses the focus, or when their button is pressed or their list is left.
    tolerance = position + delta;
    UpdateData(false);
}

void CEditionBitmap::TellFillTool() const
{
    // The tool is looked up at each call rather than kept. If the list has none, the setting stays
    // in the member and goes out with the next call that finds it.
    if (auto* tool = ToolList::FindAs<SToolFillBmp>(SToolFillBmp::Id))
        tool->SetShape(fillShape);
}

void CEditionBitmap::TellReplaceTool() const
{
    if (auto* tool = ToolList::FindAs<SToolColBmp>(SToolColBmp::Id))
        tool->SetMode(replaceMode, tolerance);
}

void CEditionBitmap::TellTakeTool() const
{
    if (auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id))
        tool->SetMode(takeMode, tolerance);
}

void CEditionBitmap::Close()
{
    SetCurrentTool(GetActiveView(), nullptr, SelectionToolId, true);
    // Must stay last: the closed handler installed by OpenBitmapEditPalette deletes this object,
    // so no member may be used after it has run.
    DestroyWindow();
}

bool CEditionBitmap::OnOK()
{
    EndDialog(IDOK);
    Close();
    return true;
}

void CEditionBitmap::OnCancel()
{
    EndDialog(IDCANCEL);
    Close();
}

void CEditionBitmap::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), FrameWidth, FrameSides);
}

void OpenBitmapEditPalette(QWidget* owner)
{
    ToolWindowHost& host = ToolWindowHost::Get();
    // Done before the test for an existing palette, so that showing a hidden one also puts the
    // contour cut window away.
    if (host.ContourCutWindowShown())
        host.HideContourCutWindow();
    if (BitmapEditWindow) {
        // The Contour Cut command hides the palette; the palette's own command shows it again.
        if (QDialog* window = BitmapEditWindow->Window(); window && !window->isVisible())
            window->show();
        return;
    }
    auto* palette = new CEditionBitmap;
    // The global is assigned only after this succeeds, so a failed creation leaves it null and the
    // next command tries again.
    if (!palette->CreatePanel(owner)) {
        delete palette;
        return;
    }
    BitmapEditWindow = palette;
    // The main frame destroys the palette once it has closed.
    palette->SetClosedHandler([](plat::ui::ToolWindow& window) {
        if (BitmapEditWindow == &window)
            BitmapEditWindow = nullptr;
        delete &window;
    });
    if (QDialog* window = palette->Window())
        window->raise();
    if (owner)
        owner->activateWindow();
    // In Qt, setFocus doesn't activate a window, so an owner activated just above stays active and
    // the palette takes the keyboard once it is activated itself.
    if (QDialog* window = palette->Window())
        window->setFocus(Qt::OtherFocusReason);
}

void DestroyBitmapEditPalette()
{
    // Deleting null does nothing and the destructor clears the global, so this may be called with
    // no palette open, or twice.
    delete BitmapEditWindow;
}
