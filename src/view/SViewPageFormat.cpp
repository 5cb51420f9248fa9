// The page format command of the view and the double click on the page corner: the page's
// size, colour and format through the unit and page page of the preference sheet.

#include "view/SView.h"

#include "view/ViewWindowHost.h"

void SView::EditPageFormat()
{
    if (m_doc)
        OnPreferences(ViewWindowHost::PreferenceUnitPage);
    OnZoomAllWithPage();
}
