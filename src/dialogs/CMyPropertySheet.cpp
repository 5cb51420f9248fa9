#include "dialogs/CMyPropertySheet.h"

#include <QDialog>
#include <QWidget>

CMyPropertySheet::CMyPropertySheet(QWidget* parent) : PropertySheet(0, "TransFormation", 200, 150)
{
    parent_ = parent;
    SetEmbedded(true);
}

bool CMyPropertySheet::Create()
{
    if (!OnInitDialog())
        return false;
    Window()->show();
    return true;
}

void CMyPropertySheet::OnFrameActivate(bool) {}
