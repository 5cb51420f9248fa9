// The page format command of the view and the double click on the page corner: the page's
// size, colour and format through the unit and page page of the preference sheet.

#include "view/SView.h"

#include "app/AppSettings.h"
#include "app/CChildFrame.h"
#include "dialogs/CPreferenceSheet.h"
#include "document/SDoc.h"
#include "geometry/Units.h"

#include <cmath>

void SView::EditPageFormat()
{
    if (!m_doc) {
        OnZoomAllWithPage();
        return;
    }
    const int unitBefore = MeasureUnit;
    CPreferenceSheet sheet(ToDisplayUnits(m_doc->pageWidth), ToDisplayUnits(m_doc->pageHeight), paperColour,
                           m_doc->pageFormat);
    sheet.SetActivePage(CPreferenceSheet::UnitPage);
    if (sheet.DoModal() == plat::ui::Dialog::IDOK) {
        paperColour = sheet.colour;
        m_doc->pageColour = sheet.colour;
        InvalidateAll(true);
        // Rounded: a size only converted out and back must come back whole, not one unit short.
        m_doc->pageHeight = static_cast<int32_t>(std::lround(FromDisplayUnits(sheet.height)));
        m_doc->pageWidth = static_cast<int32_t>(std::lround(FromDisplayUnits(sheet.width)));
        m_doc->pageFormat = sheet.format;
        if (MeasureUnit != unitBefore && m_frame)
            m_frame->DrawRulerTicks();
        // Each side through the printer's resolution along it; without a printer the typed
        // page stays.
        if (UsePrinterPage) {
            if (const auto printerSheet = SDoc::DefaultPrinterSheet()) {
                m_doc->pageWidth = printerSheet->x;
                m_doc->pageHeight = printerSheet->y;
                m_doc->pageFormat = 0;
            }
        }
    }
    OnZoomAllWithPage();
}
