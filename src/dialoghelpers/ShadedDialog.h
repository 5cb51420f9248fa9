#pragma once
// A dialog with the program's shaded frame: it paints the grey bands of CDialog3d under its
// controls, and its layouts keep the controls off them.

#include "platform/ui/Dialog.h"

class QBoxLayout;

class ShadedDialog : public plat::ui::Dialog {
public:
    ShadedDialog(int templateId, std::string caption, int width, int height, int bandWidth = 8, int mode = 3,
                 QWidget* parent = nullptr);

protected:
    void OnPaint(plat::gdi::DC& dc) override;
    // The dialog's top-level layout, its margins clear of the bands.
    QBoxLayout* MakeMainLayout();

private:
    int bandWidth_;
    int mode_;
};
