#pragma once
// "Opération": the small window in which the user unites, intersects, subtracts or shades
// paths picked in the drawing. The operation is chosen in a tree; with "Sélection du chemin"
// checked, each left-button release in the drawing view picks the path under it, and as soon
// as enough operands are picked (two, one for shading) the result enters the document in one
// undo level. One such window is open at a time.

#include "platform/ui/Dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EPath;
class QTreeWidget;
class QTreeWidgetItem;
class SDoc;
class SElem;
class ViewMapping;

enum BooleanMode {
    BooleanNone = 0,
    BooleanUnion = 1,
    BooleanIntersection = 2,
    BooleanShading = 3,
    BooleanDifference = 4
};

class CSoudureDlg : public plat::ui::Dialog {
public:
    enum { IDD = 2157, IDC_SELECT_PATH = 4822, IDC_TREE = 4861, IDC_GROUP = 4864 };

    explicit CSoudureDlg(QWidget* owner = nullptr);
    ~CSoudureDlg() override;

    // The commands of the "Opération" menu: opens the window in the mode, owned by `owner`;
    // nothing when the window is open already.
    static void OpenForCommand(ViewMapping* view, int mode, QWidget* owner);

    // Takes the view, its document and the mode, and shows the window.
    bool CreateForCommand(ViewMapping* view, int mode);
    // A left-button release in the drawing view (client pixels), after the current tool had it.
    virtual void PickPathAt(int32_t x, int32_t y);
    // A view has taken the keyboard focus: the window follows it.
    void OnViewActivated(ViewMapping* view);
    // A view is going away: the window forgets it and its picks until another view takes the
    // focus.
    void OnViewGone(ViewMapping* view);

    bool OnInitDialog() override;
    // Drops everything and asks the owner to close the window.
    void OnCancel() override;
    void OnSelectPath();
    void OnTreeSelChanged();

    int Mode() const { return mode_; }
    int PickedCount() const { return pickedCount_; }
    bool Picking() const { return picking_ != 0; }
    ViewMapping* View() const { return view_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void FillTree();
    void SelectModeItem();
    void DropPicks();
    void ApplyOperation();
    void File(std::unique_ptr<EPath> result);
    void Finish(bool filed);

    QWidget* owner_;
    QTreeWidget* tree_ = nullptr;
    int picking_ = 0;
    ViewMapping* view_ = nullptr;
    SDoc* doc_ = nullptr;
    int pickedCount_ = 0;
    std::array<std::string, 5> texts_;
    int mode_ = BooleanNone;
    // Root "Opération", then "Intersection", "Union", "Ombrage", "Différence".
    std::array<QTreeWidgetItem*, 5> items_{};
    bool filling_ = false;
    std::vector<std::unique_ptr<EPath>> copies_; // one working copy per picked operand
    std::vector<std::unique_ptr<EPath>> results_;
    std::vector<SElem*> picked_; // the document's elements, in picking order
    bool running_ = false;       // an operation runs, its progress window up
    // Sets the flag while it lasts.
    struct ScopedFlag {
        explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
        ~ScopedFlag() { flag_ = false; }
        bool& flag_;
    };
};

// The open operation window, or null; the view hands it its left-button releases and focus.
extern CSoudureDlg* BooleanPanel;
