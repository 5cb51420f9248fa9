#pragma once
// The toolbar dialog: one ticked line per toolbar of the main window; a click on a line shows
// or hides that toolbar at once, and two buttons ask the main window for the default places
// or the default layout of its toolbars.

#include "platform/ui/Dialog.h"

#include <array>

namespace plat::ui {
class ListBox;
class MainFrame;
} // namespace plat::ui

class ToolBarManagement : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3554;
    static constexpr int IDC_BARS = 4789;
    static constexpr int IDC_DEFAULT = 4507;
    static constexpr int IDC_RESET = 3207;

    // A line of the list: the number of its text and the toolbar it controls.
    struct Line {
        int textId;
        int barId;
    };
    static const std::array<Line, 21>& Lines();

    explicit ToolBarManagement(plat::ui::MainFrame& frame, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    plat::ui::ListBox* List() const;

protected:
    void BuildControls() override;

private:
    void OnSelectionChanged();
    // The main window carries the command out after the dialog has closed.
    void PostToFrame(int command);

    plat::ui::MainFrame& frame_;
    int selected_ = -1;
};
