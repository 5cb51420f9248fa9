// The clipboard's plain text put on the page as text lines, one a line of the text, as the
// measurement report's "Ajouter" adds its rows to the drawing.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/system/SystemClipboard.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* PlainTextMimeType = "text/plain";
constexpr const char* PastedFace = "Times New Roman";
// The size a pasted text takes in the rich text control: 500 twips.
constexpr int32_t PastedHeightTwips = 500;
constexpr double LineSpacing = 1.44;

// The lines of the text: split at line feeds, carriage returns and tabs dropped, blank lines
// kept as gaps so that the rows stay where the text has them.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r' && c != '\t')
            lines.back() += c;
    }
    return lines;
}

} // namespace

bool SView::PasteTextAsTextLines()
{
    if (!m_doc)
        return false;
    const std::optional<std::vector<uint8_t>> bytes = plat::system::GetClipboardData(PlainTextMimeType);
    if (!bytes)
        return false;
    std::string text(bytes->begin(), bytes->end());
    text.resize(std::min(text.size(), text.find('\0')));

    plat::gdi::FontRecord font;
    std::strncpy(font.faceName, PastedFace, sizeof font.faceName - 1);
    font.height = PastedHeightTwips;
    font.weight = 400;
    font.outPrecision = 4;
    font.quality = 2;
    const double heightInches = PastedHeightTwips / 1440.0;
    const auto pitch = static_cast<int32_t>(heightInches * DocUnitsPerInch * LineSpacing);

    // The first row stands at the top left of what the view shows.
    const IRect shown = ClientRectToDoc(GetClientRect());
    const IRect area = NormalizedRect(shown.left, shown.top, shown.right, shown.bottom);
    int32_t y = area.bottom - pitch;
    std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
    for (const std::string& row : LinesOf(text)) {
        if (row.find_first_not_of(' ') != std::string::npos) {
            auto line = std::make_unique<ETextLine>();
            line->SetText(row, heightInches, area.left, y, dc.get(), this, PastedFace, 1, font,
                          CurrentSettings().TrueTypeHeightOption);
            line->Recalc(0);
            line->Select(true);
            m_doc->AddElement(std::move(line), true);
        }
        y -= pitch;
    }
    return true;
}
