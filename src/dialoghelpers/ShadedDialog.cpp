#include "dialoghelpers/ShadedDialog.h"

#include "dialoghelpers/CDialog3d.h"

#include <QVBoxLayout>

ShadedDialog::ShadedDialog(int templateId, std::string caption, int width, int height, int bandWidth,
                           int mode, QWidget* parent)
    : Dialog(templateId, std::move(caption), width, height, parent), bandWidth_(bandWidth), mode_(mode)
{
}

void ShadedDialog::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), bandWidth_, mode_);
}

QBoxLayout* ShadedDialog::MakeMainLayout()
{
    auto* layout = new QVBoxLayout(Content());
    const int side = bandWidth_ + 6;
    layout->setContentsMargins(side, 8, side, mode_ == 3 ? side : 8);
    return layout;
}
