#pragma once
// "Positionnement des couleurs": the user orders the colours of a drawing from underneath
// ("Dessous", top of the list) to on top ("Dessus", bottom of the list).

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <vector>

class CListCouleurCtl;

class CColorListDlg : public plat::ui::Dialog {
public:
    enum { IDD = 2120, IDC_LIST = 3169, IDC_UNDER = 3170, IDC_OVER = 3171, IDC_RESET = 4509 };

    explicit CColorListDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    void MoveUnder();
    void MoveOver();
    void Reset();
    CListCouleurCtl* List() const;

    // Filled by the caller; after "&Accepter" the order chosen, first underneath, last on
    // top; after "An&nuler" empty.
    std::vector<uint32_t> colourOrder;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Refill(const std::vector<uint32_t>& order);
    void Move(int from, int to);

    std::vector<uint32_t> savedOrder_;
};
