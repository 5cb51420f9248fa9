#include "dialogs/CMyPropertySheet.h"

#include "platform/ui/StringTable.h"

#include <QDialog>
#include <QWidget>

namespace {

constexpr int IDS_TRANSFORMATION = 2036;

} // namespace

CMyPropertySheet::CMyPropertySheet(QWidget* parent)
    : PropertySheet(0, plat::ui::LoadString(IDS_TRANSFORMATION), 200, 60)
{
    parent_ = parent;
    SetEmbedded(true);
    SetButtonsShown(false);
    AddPage(&contour_);
    AddPage(&shadow_);
    rotation_.SetOwner(parent);
}

CMyPropertySheet::~CMyPropertySheet()
{
    // The pages' windows live inside the sheet's: they go with it, before the pages.
    DestroyWindowNow();
}

bool CMyPropertySheet::Create()
{
    if (!OnInitDialog())
        return false;
    Window()->show();
    return true;
}

void CMyPropertySheet::OnFrameActivate(bool) {}

void CMyPropertySheet::OnFrameClose()
{
    // A rotation still turning is cancelled: its elements must not stay hidden.
    if (rotation_.IsWindowShown())
        rotation_.OnClose();
    if (shadow_.HasWindow())
        shadow_.OnClose();
    if (contour_.HasWindow()) {
        contour_.OnClose();
        contour_.OnFrameDestroyed();
    }
}

bool CMyPropertySheet::ShowRotationPage()
{
    return rotation_.ShowWindow();
}
