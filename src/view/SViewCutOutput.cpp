/*
 * Passes the view's wait for cut output to the window host.
 */
#include "view/SView.h"

#include "view/ViewWindowHost.h"

void SView::WaitForCutOutput()
{
    ViewWindowHost::Get().WaitForCutTransfer();
}
