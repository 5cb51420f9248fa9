/*
 * Runs a modeless window whose sliders rework the last contour traced in a view. A click reaches
 * it through TakeClick, which fixes the view and point, and the path made comes back through
 * TakeResult. Tolerance and smoothing moves replay that click, while offset moves swap the trace
 * for a contour derived from it. The remembered paths are plain pointers into the document, so
 * they are looked up there before use and forgotten when the view changes. One global pointer
 * holds the window from its successful creation until its destructor clears it.
 */
#include "dialogs/MagicContour.h"

#include "dialogs/CEditionBitmap.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "platform/settings/Profile.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

MagicContour* ContourCutWindow = nullptr;

namespace {

constexpr double OpeningTolerance = 35.0;

} // namespace

MagicContour::MagicContour()
    : ToolWindow(IDD, "Contour Cut", 124, 126, "Settings", "ContourCutX", "ContourCutY")
{
}

MagicContour::~MagicContour()
{
    // A window deleted because its panel could not be created was never put in the global, so the
    // global is cleared only when it points here.
    if (ContourCutWindow == this)
        ContourCutWindow = nullptr;
}

bool MagicContour::CreatePanel(QWidget* owner)
{
    return Create(owner);
}

void MagicContour::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* sliders = new QGridLayout;
    // Each slider takes two grid rows, the title above and the slider between its signs below: row
    // 1 fills grid rows 2 and 3. The slider is also the context object of its connection, so the
    // connection ends with it.
    const auto addSlider = [&](int row, const char* title, int id) {
        sliders->addWidget(MakeLabel(title), row * 2, 1);
        sliders->addWidget(MakeLabel("-"), row * 2 + 1, 0);
        QSlider* slider = MakeSlider(id);
        sliders->addWidget(slider, row * 2 + 1, 1);
        sliders->addWidget(MakeLabel("+"), row * 2 + 1, 2);
        QObject::connect(slider, &QSlider::valueChanged, slider,
                         [this, id](int value) { OnSliderMoved(id, value); });
    };
    addSlider(0, "Tolerance", IDC_TOLERANCE);
    addSlider(1, "Smoot", IDC_SMOOTHING);
    sliders->addWidget(MakePicture(-1, ""), 0, 2);
    column->addLayout(sliders);

    QSlider* offset = MakeSlider(IDC_OFFSET);
    QObject::connect(offset, &QSlider::valueChanged, offset,
                     [this](int value) { OnSliderMoved(IDC_OFFSET, value); });
    column->addWidget(offset);
    auto* marks = new QHBoxLayout;
    marks->addWidget(MakeLabel("Inline"));
    marks->addStretch(1);
    marks->addWidget(MakeLabel("0"));
    marks->addStretch(1);
    marks->addWidget(MakeLabel("Outline"));
    column->addLayout(marks);
    column->addWidget(MakeButton(IDC_ADD_PATH, "Add path"));
    OnCommand(IDC_ADD_PATH, [this] { OnAddPath(); });
}

bool MagicContour::OnInitDialog()
{
    if (!ToolWindow::OnInitDialog())
        return false;
    // These values must be set before the table below, which copies them as the starting slider
    // positions.
    smoothing = 1;
    tolerance = 30;
    lastPath = nullptr;
    lastContour_ = nullptr;
    const struct {
        int id, low, high, position;
    } ranges[] = {{IDC_OFFSET, 0, 2 * OffsetZero, OffsetZero},
                  {IDC_TOLERANCE, 5, 75, tolerance},
                  {IDC_SMOOTHING, 1, 45, smoothing}};
    for (const auto& r : ranges)
        if (auto* slider = Item<QSlider>(r.id)) {
            // Setting the range or the value can emit valueChanged, which would reach
            // OnSliderMoved and replay a click or offset a path while the window is still being
            // set up.
            const QSignalBlocker quiet(slider);
            slider->setRange(r.low, r.high);
            slider->setValue(r.position);
        }
    return true;
}

void MagicContour::OnCancel()
{
    Hide();
}

bool MagicContour::OnOK()
{
    Hide();
    return true;
}

bool MagicContour::IsShown() const
{
    return HasWindow() && Window()->isVisible();
}

void MagicContour::Show()
{
    if (HasWindow())
        Window()->show();
}

void MagicContour::Hide()
{
    if (HasWindow())
        Window()->hide();
}

// Handles the moves of all three sliders. Tolerance and smoothing store the new value before
// replaying the click, so that the trace made by that click can read it; the offset slider leaves
// the click alone and works on the existing trace.
void MagicContour::OnSliderMoved(int id, int position)
{
    if (position == lastSliderPosition)
        return;
    if (id == IDC_TOLERANCE || id == IDC_SMOOTHING) {
        (id == IDC_TOLERANCE ? tolerance : smoothing) = position;
        RerunClick();
    } else if (id == IDC_OFFSET) {
        OffsetResult(position);
    }
    // Stored last, so that it also overrides a reset made by TakeClick while the click is being
    // replayed.
    lastSliderPosition = position;
}

void MagicContour::OnAddPath()
{
    if (!view)
        return;
    view->Handle(cmd::DeselectAll);
    // The keyboard goes back to the drawing the window works on, so that the next click and
    // key stay on its document.
    view->TakeFocus();
}

void MagicContour::TakeClick(SView& clicked, IPoint client)
{
    // A click in another document's view makes that view the window's: its trace is the one the
    // sliders re-run and "Add path" keeps.
    SetView(&clicked);
    // The point is stored after the view is set, since the two belong together: RerunClick sends
    // these client coordinates to that view.
    click = client;
    ResetOffsetSlider();
}

void MagicContour::TakeResult(EPath* path)
{
    lastPath = path;
    // A new trace starts without an offset contour. The earlier contour is only forgotten here,
    // not removed from the document.
    lastContour_ = nullptr;
}

void MagicContour::SetView(SView* newView)
{
    if (newView != view) {
        lastPath = nullptr;
        lastContour_ = nullptr;
    }
    view = newView;
}

void MagicContour::OnViewGone(SView* gone)
{
    if (gone == view)
        SetView(nullptr);
}

void MagicContour::ResetOffsetSlider()
{
    lastSliderPosition = 0;
    if (auto* slider = Item<QSlider>(IDC_OFFSET)) {
        // Without the blocker, centring the slider would count as a move to no offset and run
        // OffsetResult on the old trace.
        const QSignalBlocker quiet(slider);
        slider->setValue(OffsetZero);
    }
}

void MagicContour::RerunClick()
{
    if (view)
        view->ClickAt(click.x, click.y);
}

// Searches by pointer without reading through the path, so it can be asked about an element that
// may have left the document. The null checks cover a window with no view or a view with no
// document.
bool MagicContour::InDocument(const EPath* path) const
{
    return path && view && view->GetDocument() && view->GetDocument()->FindElement(path) >= 0;
}

// Replaces the current result by a contour at the slider's distance from zero. The contour is
// built from the trace each time, not from the previous contour, so moves do not add up: position
// 210 gives an offset of 10, and 195 after it gives -5 from the trace.
void MagicContour::OffsetResult(int position)
{
    if (!InDocument(lastPath))
        return;
    SDoc& doc = *view->GetDocument();
    // Only what this window made gives way: the contour of the last move, or the trace itself.
    bool first = true;
    // The flag passed to the undo state is true for the first path saved in a move and false for
    // later ones. Paths already marked deleted are skipped, so from the second move on the trace
    // is not saved again.
    const auto takeAway = [&](EPath* path) {
        if (!InDocument(path) || path->m_deleted)
            return;
        doc.SaveUndoState(path, true, IDS_UNDO_ERASE, first);
        first = false;
    };
    takeAway(lastContour_);
    lastContour_ = nullptr;
    if (position == OffsetZero) {
        // Back at no offset the trace itself is the result again.
        if (lastPath->m_deleted) {
            doc.SaveUndoState(lastPath, false, IDS_UNDO_ERASE, first);
            lastPath->m_deleted = 0;
            lastPath->Select(true);
            doc.RecomputeSelectionKinds(doc.elements);
        }
        doc.InvalidateArea(view, lastPath->GetBoundRect(true));
        return;
    }
    takeAway(lastPath);
    // A contour is recognised by the growth of the element list, and its last element is then
    // taken. If nothing was added, lastContour_ stays null and the next move has no contour to
    // remove.
    const std::size_t before = doc.elements.size();
    view->AddContourOfElement(position - OffsetZero, lastPath);
    if (doc.elements.size() > before)
        lastContour_ = dynamic_cast<EPath*>(doc.elements.back().get());
}

// Reuses the hidden window when there is one and otherwise creates it. The global is set only
// after the panel exists, so a failed creation leaves it null and the next call tries again.
void OpenContourCutWindow(QWidget* owner)
{
    SView* active = GetActiveView();
    if (BitmapEditWindow && BitmapEditWindow->Window())
        BitmapEditWindow->Window()->hide();
    // Selects the tool only when another one is current, and does nothing without an active view.
    const auto takeTool = [active] {
        if (active && CurrentToolId != SToolTakeColBmp::Id)
            SetCurrentTool(active, nullptr, SToolTakeColBmp::Id, true);
    };
    if (ContourCutWindow) {
        ContourCutWindow->Show();
        ContourCutWindow->ResetOffsetSlider();
        takeTool();
    } else {
        plat::Profile::Application().WriteInt("Preference", "ShowColorPalette", 1);
        auto* window = new MagicContour;
        if (!window->CreatePanel(owner)) {
            delete window;
            return;
        }
        ContourCutWindow = window;
        if (owner)
            owner->activateWindow();
        window->Window()->setFocus(Qt::OtherFocusReason);
        takeTool();
    }
    if (active)
        active->Handle(cmd::DeselectAll);
    // Both branches above leave a valid window here, because a failed creation has returned. A
    // null view is accepted and makes the sliders idle.
    ContourCutWindow->SetView(active);
    if (auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id))
        tool->SetMode("MOYENNE", OpeningTolerance);
}

void DestroyContourCutWindow()
{
    // The destructor resets the global, so a second call deletes null, which does nothing, and a
    // later open creates a new window.
    delete ContourCutWindow;
}
