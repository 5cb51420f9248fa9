#include "io/CTxt.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "elements/ViewMapping.h"

#include <cctype>

namespace {

std::string Trimmed(const std::string& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

} // namespace

CTxt::CTxt(const std::string& path, int forReading) : CFichierImp(path, forReading) {}

CTxt::~CTxt() = default;

void CTxt::Import(ViewMapping* view)
{
    plat::ui::WaitCursor wait;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!opened || !doc)
        return;
    ShowProgress();
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    int32_t offset = 0;
    std::string line;
    while (ReadLine(line)) {
        const std::string text = Trimmed(line);
        if (text.empty())
            continue;
        ETextLine element;
        element.SetText(text, 1.0, 0, 0, dc.get(), view, CurrentTextSettings().CurrentTextFont.name,
                        CurrentTextSettings().CurrentTextFont.kind,
                        CurrentTextSettings().CurrentTextFont.record, 1);
        offset += LineSpacing;
        if (offset > LineSpacing)
            element.Move(0, 0, 0, -(offset - LineSpacing));
        doc->AddElement(element.Clone(), false);
        doc->elements.back()->Select(true);
    }
    HideProgress();
    Close();
}
