#pragma once
// The effect property sheet as the property frame hosts it: a sheet made as a child of the
// frame, told when the frame is activated or deactivated. Its pages come with the effects.

#include "platform/ui/PropertySheet.h"

class CMyPropertySheet : public plat::ui::PropertySheet {
public:
    explicit CMyPropertySheet(QWidget* parent);

    // Makes the sheet's window inside its parent and shows it; false when it cannot be made.
    virtual bool Create();
    // The frame became active (true) or inactive (false); the sheet keeps its pages' focus.
    virtual void OnFrameActivate(bool active);
};
