// Members of the cutting panel whose work is not in the program yet: the cut, the direct
// device commands and the registration-mark offsets. They do nothing.

#include "cutting/CColorCut.h"

#include "cutting/CCutInfo.h"

bool CColorCut::OnOK()
{
    return true;
}

void CColorCut::FillCutInfo(CCutInfo&) {}

void CColorCut::OnAasOffsets() {}

void CColorCut::SendDeviceCommand(const std::string&) {}

void CColorCut::OnTraceJob() {}

void CColorCut::OnStopTransfer() {}

void CColorCut::OnPanelChar() {}

void CColorCut::OnPressureChange() {}

void CColorCut::OnPause() {}

int CColorCut::OnDeviceStatus(intptr_t, intptr_t)
{
    return 1;
}

int CColorCut::OnDeviceNotice(intptr_t, intptr_t)
{
    return 1;
}

void CColorCut::OnJogVertical(int) {}

void CColorCut::OnJogHorizontal(int) {}
