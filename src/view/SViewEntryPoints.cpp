// What panels and dialogs of other parts of the program ask of the document through the view
// they work in.

#include "view/SView.h"

#include "document/SDoc.h"
#include "fonts/FontFinderSearch.h"
#include "view/ViewWindowHost.h"

void SView::RecolourSelection(uint32_t value)
{
    if (m_doc)
        m_doc->ColourSelectedText(this, value);
}

void SView::IdentifyFont()
{
    // The search reads the letter and the library from the finder and lists its results there.
    if (RecherchePolice* finder = ViewWindowHost::Get().FontFinder(); m_doc && finder)
        FindFontOfSelection(*m_doc, *finder);
}

void SView::AddContourOfElement(int32_t offset, SElem* element)
{
    if (m_doc)
        m_doc->PreviewContour(this, static_cast<double>(offset), element);
}

void SView::ReplaceByText(const std::string& text)
{
    if (m_doc)
        m_doc->ReplaceSelectionByText(text, this);
}
