#pragma once
// "Préparation pour la découpe ": the quality of the cutting conversion (one of three buttons,
// each of which accepts the dialog) and whether the overlap gluing runs afterwards.

#include "platform/ui/Dialog.h"

class SetQualite : public plat::ui::Dialog {
public:
    enum { IDD = 3059, IDC_LOW = 4591, IDC_MEDIUM = 4592, IDC_HIGH = 4593, IDC_OVERLAP = 4597 };

    explicit SetQualite(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    int m_quality = 2; // 1 "Basse", 2 "Medium", 3 "Haute"
    int m_overlap = 0; // the check box

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Choose(int quality);
};
