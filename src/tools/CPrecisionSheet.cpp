/*
 * Assembles the six precision pages into one modal sheet and runs it for a view. The pages are
 * members of the sheet, so AddPage receives pointers that must not outlive it.
 */
#include "tools/CPrecisionSheet.h"

#include "geometry/Units.h"
#include "platform/ui/StringTable.h"
#include "tools/CurrentTool.h"
#include "tools/PrecisionStrings.h"
#include "tools/STool.h"

CPrecisionSheet::CPrecisionSheet(QWidget* parent)
    : PropertySheet(0, plat::ui::LoadString(IDS_PRECISION_SHEET), 400, 160)
{
    parent_ = parent;
    for (PrecisionPage* page : Pages())
        AddPage(page);
}

std::array<PrecisionPage*, 6> CPrecisionSheet::Pages()
{
    return {&m_segment, &m_rectangle, &m_arc, &m_circle, &m_diamond, &m_point};
}

void CPrecisionSheet::UpdatePages(SView* view, double unitsPerInch, double displayUnitsPerInch)
{
    for (PrecisionPage* page : Pages())
        page->SetView(view, unitsPerInch, displayUnitsPerInch);
}

void CPrecisionSheet::Run(SView* view, int startPage)
{
    CPrecisionSheet sheet;
    // The view and scales must be set before DoModal, since the pages use them when they
    // initialize and add elements.
    sheet.UpdatePages(view, DocUnitsPerInch, InternalToUnit(1.0, 1.0, CurrentGeometrySettings().MeasureUnit));
    sheet.SetStartPage(startPage);
    sheet.DoModal();
    SetCurrentTool(view, nullptr, SelectionToolId, true);
}
