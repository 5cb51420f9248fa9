#pragma once
// The floating panel of the correction brush: the brush dimension (an edit with a spin) and, in
// the soften mode, the quality slider. Every change goes straight into the brush, which is made
// the current tool first when another tool is; the panel keeps its values in the profile when
// it changes mode and when it closes. Esc or the close box ends the brush and goes back to the
// selection tool.

#include "platform/ui/Dialog.h"
#include "view/ViewLink.h"

#include <cstdint>

class SView;

class CDlgAdoucir : public plat::ui::Dialog {
public:
    enum {
        IDD = 2301,
        IDC_QUALITY = 3906,
        IDC_DIMENSION = 3908,
        IDC_SPIN = 3909,
        IDC_DIMENSION_GROUP = 4147,
        IDC_QUALITY_GROUP = 4148,
    };

    explicit CDlgAdoucir(SView* view);

    // Makes and shows the window in a mode (0 retouch: the dimension alone; 1 soften: with the
    // quality); the quality is held within 3 ... 9.
    bool Open(int32_t mode, int32_t dimension, int32_t quality);
    // Reads the controls (false when that fails); a change of mode first stores the values of
    // the mode left and shows or hides the quality; then shows the values given.
    bool Update(int32_t mode, int32_t dimension, int32_t quality);
    void SetDimension(int32_t value);
    void SetQuality(int32_t value);
    // Stores the values of the present mode in the profile and closes the window.
    void SaveValues();

    bool OnInitDialog() override;
    // Enter makes the brush the current tool again; the panel stays.
    bool OnOK() override;
    // Esc and the close box: the brush lets its pictures and the panel go, and the selection
    // tool takes over.
    void OnCancel() override;

    // ---- The user's actions -----------------------------------------------------------------
    void OnDimensionChanged();
    // One arrow of the spin: the up arrow (a positive step) makes the brush larger.
    void OnSpinStep(int delta);
    void OnQualityReleased();

    int32_t mode = 1;
    int32_t dimension = 0;
    int32_t quality = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // The brush made current (in the panel's mode) when another tool is.
    void StartBrush();
    // The brush takes the dimension: the soften size, or the retouch half size with the source
    // spot and weight mask rebuilt around it.
    void GiveDimension(int32_t value);
    void ShowValues();
    void ShowQuality(bool shown);
    int QualityGroupHeight() const;

    ViewLink view_;
    // Our own writes to the edit are no user change.
    bool showing_ = false;
};
