/*
 * Runs the path operations on elements picked in the drawing. OpenForCommand creates the single
 * panel, PickPathAt records each picked element with a working copy, and ApplyOperation decides
 * from the number of picks and the mode whether to wait or to compute. The computation goes
 * through RunOperation on a second thread, which gets copies of its own. ApplyOperation then saves
 * the undo state, File collects the resulting paths, and Finish adds them to the document and
 * resets the picks. The undo state must be saved before Finish, which changes the document and
 * clears picked_.
 */
#include "pathops/view/CSoudureDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "elements/CommandProgress.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "pathops/view/CShadowDlg.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Set by OpenForCommand before the window is built and nulled by the destructor. The panel is
// allocated with new and deletes itself after OnCancel.
CSoudureDlg* BooleanPanel = nullptr;

namespace {

constexpr int IDS_CONVERT_TO_PATH = 2511; // "Convertir l'élément en chemin"
constexpr uint32_t IDS_UNDO_WELD = 2556;
constexpr uint32_t IDS_UNDO_INTERSECTION = 2659;
constexpr uint32_t IDS_UNDO_DIFFERENCE = 2807;
constexpr uint32_t IDS_UNDO_SHADING = 2628;
constexpr int32_t SelectionTool = 1;
constexpr int32_t EllipseSteps = 100;

// Tree items: root, then the operations in the tree's order, with the mode of each.
constexpr int TreeTexts[5] = {2491, 2492, 2493, 2551, 2806};
// The position in the tree differs from the mode's value, so code has to go through this table:
// BooleanUnion is 1 but sits at index 2. TreeTexts, texts_ and items_ share the same indices.
constexpr int TreeModes[5] = {BooleanNone, BooleanIntersection, BooleanUnion, BooleanShading,
                              BooleanDifference};

std::unique_ptr<EPath> CopyOf(EPath& path)
{
    // Clone() returns an owner typed as a base class. Ownership is released and taken up again
    // under the real type, which relies on the clone of an EPath being an EPath.
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

// The operation on copies of its operands, on a thread of its own: the window stays painted
// and, once the operation has run half a second, the program's progress window shows and its
// "Annuler" ends the wait. Null, with `cancelled`, after a cancel: the thread then ends on its
// own with the copies it holds, and its result is dropped.
std::unique_ptr<EPath> RunOperation(std::vector<std::unique_ptr<EPath>> operands,
                                    std::function<std::unique_ptr<EPath>(std::vector<std::unique_ptr<EPath>>&)> operation,
                                    bool& cancelled)
{
    // Everything the worker touches lives here, held by a shared_ptr on both sides, so whichever
    // side ends last frees it. That is what lets a cancelled caller return while the thread is
    // still computing.
    struct Run {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        std::unique_ptr<EPath> result;
        std::vector<std::unique_ptr<EPath>> operands;
        std::function<std::unique_ptr<EPath>(std::vector<std::unique_ptr<EPath>>&)> operation;
    };
    auto run = std::make_shared<Run>();
    run->operands = std::move(operands);
    run->operation = std::move(operation);
    std::thread([run] {
        // Computed without the lock, so that the waiting side can keep polling. The lock is taken
        // just to publish the result and `done` together.
        std::unique_ptr<EPath> result = run->operation(run->operands);
        const std::lock_guard<std::mutex> hold(run->lock);
        run->result = std::move(result);
        run->done = true;
        run->ended.notify_all();
    }).detach();
    const CommandProgress progress;
    cancelled = false;
    std::unique_lock<std::mutex> hold(run->lock);
    for (;;) {
        // The cancel check runs unlocked so that the worker can store its result meanwhile. Cancel
        // is tested before completion, so a cancel wins over a result that arrives in the same
        // round.
        hold.unlock();
        if (CommandProgress::Cancelled()) {
            cancelled = true;
            return nullptr;
        }
        hold.lock();
        // Waits at most 20 ms before the next cancel check. The predicate on `done` covers
        // spurious wake-ups and a worker that finished before the wait began. A null result
        // without `cancelled` means that the operation itself gave none.
        if (run->ended.wait_for(hold, std::chrono::milliseconds(20), [&] { return run->done; }))
            return std::move(run->result);
    }
}

} // namespace

CSoudureDlg::CSoudureDlg(QWidget* owner) : Dialog(IDD, "Opération", 105, 114, owner), owner_(owner) {}

CSoudureDlg::~CSoudureDlg()
{
    // The pointer is cleared just when it names this object, so destroying another instance leaves
    // the open panel registered.
    if (BooleanPanel == this)
        BooleanPanel = nullptr;
}

void CSoudureDlg::OpenForCommand(ViewMapping* view, int mode, QWidget* owner)
{
    if (BooleanPanel)
        return;
    BooleanPanel = new CSoudureDlg(owner);
    BooleanPanel->CreateForCommand(view, mode);
    if (QDialog* window = BooleanPanel->Window()) {
        if (owner)
            owner->window()->activateWindow();
        window->setFocus();
    }
}

bool CSoudureDlg::CreateForCommand(ViewMapping* view, int mode)
{
    view_ = view;
    doc_ = view ? view->GetDocument() : nullptr;
    mode_ = mode;
    if (doc_)
        doc_->HideTracker(view_);
    if (!EnsureWindow())
        return false;
    QDialog& window = *Window();
    // The flag is changed before show() because Qt hides a widget whose window flags change.
    if (owner_)
        window.setWindowFlag(Qt::Tool, true);
    window.setModal(false);
    // Called by hand because this window is modeless and is opened with show(), not with
    // DoModal().
    OnInitDialog();
    window.show();
    return true;
}

void CSoudureDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    AddControl(IDC_TREE, tree_);
    // The signal also fires when code clears or fills the tree; filling_ lets through just the
    // changes that come from the user.
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, [this] {
        if (!filling_)
            OnTreeSelChanged();
    });
    column->addWidget(tree_);
    QGroupBox* group = MakeGroup("", IDC_GROUP);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(MakeCheck(IDC_SELECT_PATH, "Sélection du chemin"));
    OnCommand(IDC_SELECT_PATH, [this] { OnSelectPath(); });
    inside->addWidget(MakeButton(IDCANCEL, "Fermer", true));
    column->addWidget(group);
}

void CSoudureDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_SELECT_PATH, picking_);
}

bool CSoudureDlg::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    pickedCount_ = 0;
    FillTree();
    return true;
}

void CSoudureDlg::FillTree()
{
    if (!tree_)
        return;
    // Clearing the tree can leave no current item, and OnTreeSelChanged would then reset mode_ to
    // BooleanNone before SelectModeItem reads it. The flag must stay set until the item of the
    // mode is selected.
    filling_ = true;
    tree_->clear();
    for (int i = 0; i < 5; ++i)
        texts_[i] = plat::ui::LoadString(TreeTexts[i]);
    items_[0] = new QTreeWidgetItem(tree_, {QString::fromStdString(texts_[0])});
    for (int i = 1; i < 5; ++i)
        items_[i] = new QTreeWidgetItem(items_[0], {QString::fromStdString(texts_[i])});
    tree_->expandAll();
    SelectModeItem();
    filling_ = false;
}

void CSoudureDlg::SelectModeItem()
{
    // The root is the fallback, selected when mode_ is BooleanNone.
    QTreeWidgetItem* item = items_[0];
    for (int i = 1; i < 5; ++i)
        if (TreeModes[i] == mode_)
            item = items_[i];
    if (tree_ && item)
        tree_->setCurrentItem(item);
}

void CSoudureDlg::OnTreeSelChanged()
{
    QTreeWidgetItem* current = tree_ ? tree_->currentItem() : nullptr;
    if (!current)
        mode_ = BooleanNone;
    for (int i = 1; i < 5; ++i)
        if (current && current == items_[i])
            mode_ = TreeModes[i];
    // Operands picked for one operation do not carry over to the next one chosen.
    DropPicks();
}

void CSoudureDlg::OnSelectPath()
{
    // The member is toggled and then written to the check box, so picking_ decides what the box
    // shows. Turning it off forgets the operands picked so far.
    picking_ = picking_ ? 0 : 1;
    UpdateData(false);
    if (picking_) {
        if (doc_)
            doc_->HideTracker(view_);
    } else {
        DropPicks();
    }
    if (view_)
        view_->SelectTool(SelectionTool);
}

void CSoudureDlg::OnViewActivated(ViewMapping* view)
{
    // Focus returning to the same view keeps the picks, so the user can move between the panel and
    // the drawing in the middle of an operation.
    if (!view || view == view_)
        return;
    // picked_ points to elements of the old view's document, so it must be emptied before doc_
    // changes.
    DropPicks();
    view_ = view;
    doc_ = view->GetDocument();
}

void CSoudureDlg::OnViewGone(ViewMapping* view)
{
    if (view != view_)
        return;
    DropPicks();
    view_ = nullptr;
    doc_ = nullptr;
}

void CSoudureDlg::DropPicks()
{
    // The count and the two vectors describe the same picks and are reset together. The elements
    // in picked_ belong to the document; the copies belong to this window.
    pickedCount_ = 0;
    picked_.clear();
    copies_.clear();
}

void CSoudureDlg::PickPathAt(int32_t x, int32_t y)
{
    // No pick while an operation runs (its progress window handles the events meanwhile).
    if (!picking_ || !doc_ || !view_ || running_)
        return;
    bool picked = false;
    bool trackerHidden = false;
    // Goes through the list from its end, so where elements overlap the later one is picked. The
    // loop stops at the first usable hit.
    for (auto it = doc_->elements.rbegin(); it != doc_->elements.rend() && !picked; ++it) {
        SElem& element = **it;
        if (!element.HitTest(view_, x, y, 0))
            continue;
        if (!trackerHidden) {
            doc_->HideTracker(view_);
            trackerHidden = true;
        }
        // Elements marked deleted are still in the list and can pass the hit test, so they are
        // skipped here.
        if (element.m_deleted)
            continue;
        if (element.IsPath()) {
            auto* path = dynamic_cast<EPath*>(&element);
            if (!path)
                continue;
            picked_.push_back(&element);
            copies_.push_back(CopyOf(*path));
            picked = true;
        } else if (element.IsEllipse() || element.IsCircle()) {
            // An ellipse or circle takes part as a flattened path, while picked_ keeps the
            // original element for the undo state. If no path can be made, the search goes on
            // beneath it.
            std::unique_ptr<EPath> flat = element.CreateFlatPathCopy(EllipseSteps);
            if (!flat)
                continue;
            flat->Recalc(1);
            flat->CopyAttributesFrom(element);
            picked_.push_back(&element);
            copies_.push_back(std::move(flat));
            picked = true;
        } else if (element.IsTextLine() || element.IsPicture() || element.IsLignesCotes() ||
                   element.IsTemplate()) {
            plat::ui::ShowMessage(IDS_CONVERT_TO_PATH, plat::ui::Buttons::Ok);
        }
    }
    if (!picked)
        return;
    ++pickedCount_;
    ApplyOperation();
}

void CSoudureDlg::ApplyOperation()
{
    // One pick is enough for shading alone; the other modes return here and wait for the second.
    if (pickedCount_ == 1) {
        if (mode_ != BooleanShading)
            return;
        CShadowDlg settings(Window());
        if (settings.DoModal() != plat::ui::Dialog::IDOK)
            return;
        EPath& source = *copies_.front();
        std::unique_ptr<EPath> moved = CopyOf(source);
        const plat::gdi::Color colour = settings.GetColor();
        const auto [dx, dy] = settings.ComputeOffset(*view_);
        const IRect bounds = moved->GetBoundRect(false);
        // Move gets a start and an end point. The corner of the bounds serves as the start, so the
        // shift is exactly dx, dy: with left 100 and dx 20 the path goes from 100 to 120.
        moved->Move(bounds.left, bounds.top, bounds.left + dx, bounds.top + dy);
        std::vector<std::unique_ptr<EPath>> operands;
        operands.push_back(std::move(moved));
        operands.push_back(CopyOf(source));
        const bool interior = settings.IsInterior() != 0;
        bool cancelled = false;
        std::unique_ptr<EPath> result;
        {
            // The inner block ends the wait cursor and clears running_ before the result is filed.
            // While the flag is set PickPathAt refuses picks, so copies_ and picked_ do not grow
            // under the running operation.
            plat::ui::WaitCursor wait;
            const ScopedFlag busy(running_);
            result = RunOperation(
                std::move(operands),
                [interior](std::vector<std::unique_ptr<EPath>>& o) {
                    return interior ? o[1]->SubtractPath(*o[0]) : o[0]->SubtractPath(*o[1]);
                },
                cancelled);
        }
        const bool filed = result != nullptr && !cancelled;
        if (result) {
            doc_->SaveUndoState(picked_.front(), false, IDS_UNDO_SHADING, true);
            result->SetPenColor(colour, 0);
            File(std::move(result));
        }
        Finish(filed);
        return;
    }
    if (pickedCount_ == 2) {
        if (mode_ != BooleanUnion && mode_ != BooleanIntersection && mode_ != BooleanDifference)
            return;
        SElem* first = picked_.front();
        SElem* last = picked_.back();
        std::unique_ptr<EPath> result;
        bool cancelled = false;
        // Picking the same element twice computes nothing: the result stays null and Finish just
        // resets the picks.
        if (first != last) {
            plat::ui::WaitCursor wait;
            const ScopedFlag busy(running_);
            std::vector<std::unique_ptr<EPath>> operands;
            operands.push_back(CopyOf(*copies_.front()));
            operands.push_back(CopyOf(*copies_.back()));
            // A local copy for the lambda, which may still run after a cancel and so must not read
            // the member through this window.
            const int mode = mode_;
            result = RunOperation(
                std::move(operands),
                [mode](std::vector<std::unique_ptr<EPath>>& o) {
                    EPath& a = *o[0];
                    EPath& b = *o[1];
                    // The order of picking matters for a difference: the second path is cut out of
                    // the first.
                    return mode == BooleanUnion          ? a.UnionWith(b)
                           : mode == BooleanIntersection ? a.IntersectWith(b)
                                                         : a.SubtractPath(b);
                },
                cancelled);
        }
        const bool filed = result != nullptr && !cancelled;
        if (result) {
            // A difference saves the first operand alone. The other two modes save both under the
            // same label, and the last argument is true for the first save and false for the
            // second.
            if (mode_ == BooleanDifference) {
                doc_->SaveUndoState(first, true, IDS_UNDO_DIFFERENCE, true);
            } else {
                const uint32_t label = mode_ == BooleanUnion ? IDS_UNDO_WELD : IDS_UNDO_INTERSECTION;
                doc_->SaveUndoState(first, true, label, true);
                doc_->SaveUndoState(last, true, label, false);
            }
            File(std::move(result));
        }
        Finish(filed);
        return;
    }
    // Reached from the third pick on, when the earlier ones started no operation. The picks are
    // dropped and counting begins again.
    DropPicks();
    view_->InvalidateAll();
}

void CSoudureDlg::File(std::unique_ptr<EPath> result)
{
    // A result with a mark of 2 or more is split, and its pieces go into results_ in its place.
    if (result->m_booleanMark < 2)
        results_.push_back(std::move(result));
    else
        result->SplitIntoSubpaths(results_);
}

void CSoudureDlg::Finish(bool filed)
{
    // Picking ends whether or not there was a result, and UpdateData(false) below unchecks the
    // box. The user checks it again for the next operation.
    picking_ = 0;
    if (filed) {
        for (auto& result : results_) {
            // Selected before the move, after which the pointer is empty. Results of one point or
            // none are not added; results_.clear() frees them.
            result->Select(true);
            if (result->m_points.size() > 1)
                doc_->AddElement(std::move(result), false);
        }
        doc_->RefreshSelection(view_);
    }
    DropPicks();
    results_.clear();
    UpdateData(false);
    view_->InvalidateAll();
}

void CSoudureDlg::OnCancel()
{
    pickedCount_ = 0;
    if (tree_) {
        // Clearing the tree would otherwise call OnTreeSelChanged. The items are destroyed with
        // it, so items_ is nulled next.
        filling_ = true;
        tree_->clear();
        filling_ = false;
    }
    items_.fill(nullptr);
    mode_ = BooleanNone;
    picked_.clear();
    copies_.clear();
    // The owner closes the window once this event is over, as for the other tool windows.
    QTimer::singleShot(0, qApp, [this] {
        // Deleting at once would destroy the button whose click is still being handled. If the
        // panel is destroyed before the timer fires, the destructor has already nulled
        // BooleanPanel and the comparison prevents a second delete.
        if (BooleanPanel == this)
            delete this;
    });
}

void CSoudureDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
