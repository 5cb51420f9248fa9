#include "view/SView.h"

#include "cutting/CWaitCutting.h"

void SView::WaitForCutOutput()
{
    WaitForPendingTransfer();
}
