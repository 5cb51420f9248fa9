// Number production: a run of numbered text lines, in columns on the page or into the
// numbering frames the user drew.

#include "document/NumberRun.h"
#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"

#include <string>
#include <vector>

namespace {

// Builds one text line for each number and adds it to the document, together with a border path
// when asked. Lines are first laid out down columns; where template frames exist, each line is
// then moved into the next frame. Once the frames are full their contents are marked deleted and
// filling starts again at the first one. The undo state is saved before anything is hidden or
// added.
constexpr uint32_t UndoLabel = 2431;

// The right and bottom edges are outside: in a rectangle from 0 to 100, a corner at 100 does not
// count.
bool CornerInside(const IRect& rect, int32_t x, int32_t y)
{
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

} // namespace

void SDoc::HideElementsInRect(const IRect& rect)
{
    for (auto& element : elements) {
        if (element->m_deleted || element->IsNumberTemplate())
            continue;
        const IRect bounds = element->GetBoundRect(false);
        // Both opposite corners must be inside, so an element that only overlaps the rectangle
        // stays.
        if (CornerInside(rect, bounds.left, bounds.top) && CornerInside(rect, bounds.right, bounds.bottom))
            element->m_deleted = 1;
    }
}

void SDoc::ProduceNumbers(const NumberRun& run)
{
    // A step below 1 would never pass the end number.
    if (run.step < 1)
        return;
    int32_t x = run.startX + run.horizontalSpace;
    int32_t y = run.startY + run.verticalSpace;
    int32_t w = 0, h = 0;
    bool firstPrint = true;

    // Everything is selected first so that the undo save covers any element the frames may hide.
    SelectAll();
    SaveUndoSelection(false, UndoLabel, true);

    // The rectangles are copied because the loop below adds to the element list.
    std::vector<IRect> frames;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsNumberTemplate())
            frames.push_back(element->GetBoundRect(false));
    for (const IRect& frame : frames)
        HideElementsInRect(frame);
    const std::size_t n = frames.size();
    std::size_t i = 0;

    std::unique_ptr<plat::gdi::DC> dc = run.view ? run.view->CreateClientDC() : nullptr;
    // Counted wide: an end number at the top of the range must still end the run.
    for (int64_t v = run.start; v <= run.end; v += run.step) {
        auto line = std::make_unique<ETextLine>();
        const std::string text = run.prefix + std::to_string(v) + run.suffix;
        line->SetText(text, run.letterHeight / 10000.0, x, y, dc.get(), run.view,
                      CurrentTextSettings().CurrentTextFont.name, CurrentTextSettings().CurrentTextFont.kind,
                      CurrentTextSettings().CurrentTextFont.record, 1);
        const IRect laid = line->GetBoundRect(false);
        if (v == run.start) {
            h = laid.bottom - laid.top;
            w = laid.right - laid.left;
        }
        w = std::max(w, laid.right - laid.left);

        y += h;
        // This places the next number. With a start of 0, a space of 100, a height of 300 and a
        // page of 1000, lines stand at 100 and 500; then 800 + 300 + 100 exceeds 1000 and a new
        // column begins.
        if (static_cast<int64_t>(y) + h + run.verticalSpace > pageHeight) {
            x += w + run.horizontalSpace;
            y = run.startY + run.verticalSpace;
            // The next line's width replaces this in the maximum, so each column is spaced by its
            // own widest line.
            w = 1;
        } else {
            y += run.verticalSpace;
        }

        if (i < n) {
            const IRect& frame = frames[i];
            line->Move((laid.left + laid.right) / 2, (laid.top + laid.bottom) / 2,
                       (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
            ++i;
        }
        // Bounds are read after the move, and before ownership passes to the document and leaves
        // the pointer null.
        const IRect bounds = line->GetBoundRect(false);
        const IRect placed = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
        AddElement(std::move(line), false);

        if (run.frame) {
            // Half the gap on each side lets the borders of neighbouring lines meet.
            const int32_t dx = run.horizontalSpace / 2, dy = run.verticalSpace / 2;
            auto border = std::make_unique<EPath>(placed.left - dx, placed.top - dy, placed.right + dx,
                                                  placed.bottom + dy, 1);
            border->Recalc(0);
            AddElement(std::move(border), false);
        }

        if (i == n) {
            if (run.print && run.view)
                run.view->PrintDirect(!firstPrint);
            firstPrint = false;
            for (const IRect& frame : frames)
                HideElementsInRect(frame);
            i = 0;
        }
    }
}
