#pragma once
// The warnings the cut command shows before it opens the cutting panel: pens too wide for a
// knife to follow, and pictures, which a cutter cannot cut. Each has a box that turns it off
// for good.

#include "platform/ui/Dialog.h"

#include <cstdint>

class QWidget;

class WarningPenSize : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3065;
    static constexpr int IDC_HIDE = 4845;

    explicit WarningPenSize(QWidget* parent = nullptr);

    // "Don't show this warning".
    int32_t hide = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};

class WANINGVECTORIZATION : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3075;
    static constexpr int IDC_HIDE = 4845;

    explicit WANINGVECTORIZATION(QWidget* parent = nullptr);

    // "Ne plus afficher ".
    int32_t hide = 0;
    // The box is read whichever button closes the warning.
    void OnCancel() override;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
