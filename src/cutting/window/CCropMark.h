#pragma once
// The registration-mark adjustment of JAGUARIII cutters: shows the width and height of the
// page's mark set and lets the user shift the cut origin by micro steps, with a small picture
// of the shift.

#include "dialoghelpers/CEditFloat.h"
#include "platform/Types.h"
#include "platform/ui/Dialog.h"

class QWidget;

class CCropMark : public plat::ui::Dialog {
public:
    static constexpr int IDD = 4006;
    static constexpr int IDC_OFFSET_X = 4775;
    static constexpr int IDC_OFFSET_Y = 4776;
    static constexpr int IDC_MICRO_X = 4778;
    static constexpr int IDC_MICRO_Y = 4779;
    static constexpr int IDC_SPIN_X = 4782;
    static constexpr int IDC_SPIN_Y = 4258;
    static constexpr int IDC_ANCHOR = 4780;
    // The micro steps the spins go through, wrapping at either end (document units).
    static constexpr int MicroLimit = 300;

    explicit CCropMark(QWidget* parent = nullptr);
    ~CCropMark() override;

    bool OnInitDialog() override;
    // Reads the fields as typed (the micro values unchecked), then ends the dialog.
    bool OnOK() override;

    // The picture: the square beside the anchor, its centre circle and the cross moved by
    // the micro shift (1 pixel per 20 units, up for positive Y).
    struct Preview {
        plat::Rect square;
        plat::Rect circle;
        plat::Point cross;
    };
    static Preview PreviewAt(const plat::Rect& anchor, double microX, double microY);

    CEditFloat offsetY;
    CEditFloat offsetX;
    CEditFloat microX;
    CEditFloat microY;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ReadField(int id, CEditFloat& field);
    void ReadFields();
};
