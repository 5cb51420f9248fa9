#pragma once
// "Dispersion sur l'image": how much noise to add to a picture (0 to 999 by default) and on
// which colour plane (all, red, green or blue). The dialog changes nothing itself; its caller
// adds the noise after OK.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CNoise : public ShadedDialog {
public:
    enum {
        IDD = 2143,
        IDC_GROUP = 3347,
        IDC_ALL = 3349,
        IDC_RED = 3351,
        IDC_BLUE = 3352,
        IDC_GREEN = 3353,
        IDC_VALUE = 3354,
        IDC_SPIN = 3355,
    };
    enum Plane : int32_t { AllPlanes = 0, RedPlane = 1, GreenPlane = 2, BluePlane = 3 };

    explicit CNoise(QWidget* parent = nullptr);

    int32_t GetValue() const { return amount; }
    int32_t GetChannel() const { return plane; }
    void SetInitialValue(int32_t value) { initialAmount = value; }
    void SetLowerBound(int32_t value) { lowerBound = value; }
    void SetUpperBound(int32_t value) { upperBound = value; }
    void SetRange(int32_t lower, int32_t upper)
    {
        lowerBound = lower;
        upperBound = upper;
    }

    bool OnInitDialog() override;
    bool OnOK() override;
    // The amount typed: kept within the bounds and shown again at once.
    void OnChangeValue();
    // An arrow of the spin: the amount becomes the new position.
    void OnDeltaposSpin(int position, int delta);
    void OnChannelAll() { plane = AllPlanes; }
    void OnChannelRed() { plane = RedPlane; }
    void OnChannelGreen() { plane = GreenPlane; }
    void OnChannelBlue() { plane = BluePlane; }

    int32_t amount = 0;
    int32_t planeRadio = 0;
    int32_t initialAmount = 0;
    int32_t upperBound = 999;
    int32_t lowerBound = 0;
    int32_t plane = 0;
    int32_t initialising = 1;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
