#pragma once
// The effect property sheet, inside the property frame: the contour and shadow tabs, and the
// perspective and 3-D rotation pages, which are no tabs. The perspective page keeps its tool's
// settings; the 3-D rotation page opens as a small window of its own, owned by the frame.

#include "imaging/window/CMyPropertyContour.h"
#include "imaging/window/CMyPropertyOmbrage.h"
#include "imaging/window/CMyPropertyPerspective3d.h"
#include "imaging/window/CMyPropertyRotation3D.h"
#include "platform/ui/PropertySheet.h"

class CMyPropertySheet : public plat::ui::PropertySheet {
public:
    static constexpr int ContourTab = 0;
    static constexpr int ShadowTab = 1;
    // The page index the 3-D rotation asks for; no tab has it.
    static constexpr int RotationPage = 3;

    explicit CMyPropertySheet(QWidget* parent);
    ~CMyPropertySheet() override;

    // Makes the sheet's window inside its parent and shows it; false when it cannot be made.
    virtual bool Create();
    // The frame became active (true) or inactive (false); the sheet keeps its pages' focus.
    virtual void OnFrameActivate(bool active);
    // The frame is closing: each page that has a window ends its work.
    virtual void OnFrameClose();
    // The 3-D rotation page's window, shown in front with no turn; the tabs stay as they are.
    bool ShowRotationPage();

    CMyPropertyContour& Contour() { return contour_; }
    CMyPropertyOmbrage& Shadow() { return shadow_; }
    CMyPropertyPerspective3d& Perspective() { return perspective_; }
    CMyPropertyRotation3D& Rotation() { return rotation_; }

private:
    CMyPropertyContour contour_;
    CMyPropertyOmbrage shadow_;
    CMyPropertyPerspective3d perspective_;
    CMyPropertyRotation3D rotation_;
};
