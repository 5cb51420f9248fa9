// The shadow tool's link to the effect sheet's shadow page.
#include "tools/SToolShadow.h"

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"

namespace {

// The tool keeps the page it was given; the page goes when its frame is closed, so a page is
// only filled while it is still the open sheet's.
bool IsOpenPage(const CMyPropertyOmbrage* page)
{
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->GetPropertyFrame() : nullptr;
    return frame && frame->Sheet() && &frame->Sheet()->Shadow() == page;
}

} // namespace

CMyPropertyOmbrage* OpenShadowPage()
{
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    CMyPropertySheet* sheet = frame ? frame->Sheet() : nullptr;
    if (!sheet)
        return nullptr;
    sheet->SetActivePage(CMyPropertySheet::ShadowTab);
    return &sheet->Shadow();
}

void ShowShadowPageValues(CMyPropertyOmbrage* page, const ShadowPageValues& values)
{
    if (!page || !IsOpenPage(page))
        return;
    page->SetShadowType(values.shadowType);
    page->SetOffsetX(values.offsetX);
    page->SetOffsetY(values.offsetY);
    page->SetDistance(values.distance);
    page->SetAngle(values.angle);
    page->SetOrientation(values.orientation);
    page->colour = values.colour;
    page->ShowValues();
}
