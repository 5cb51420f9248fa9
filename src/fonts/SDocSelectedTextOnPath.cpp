// Which text on a path the text-on-path window works on.

#include "document/SDoc.h"

#include "elements/CSuperPath.h"

CSuperPath* SDoc::GetSelectedPathForText()
{
    for (auto& element : elements)
        if (element->m_deleted == 0 && element->IsSelected() && element->IsSuperPath())
            if (auto* composite = dynamic_cast<CSuperPath*>(element.get()))
                return composite;
    return nullptr;
}
