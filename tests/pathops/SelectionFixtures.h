#pragma once
// A document on the test view with helpers that add selected rectangles and text lines, for
// the tests of the selection commands.

#include "document/DocumentFixtures.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "support/LiveElements.h"
#include "support/PathBuilders.h"

#include <memory>
#include <string>
#include <vector>

class SelectionTest : public DocumentTest {
protected:
    EPath* AddSelectedRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->Select(true);
        doc.AddSelectionKind(path);
        return path;
    }
    // The text in Arial at the height (inches), its origin at (1000, 1000).
    ETextLine* AddText(const std::string& text, bool selected = true, double height = 1.0)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, 1000, 1000, nullptr, &view, "Arial", 1, {}, 0);
        ETextLine* raw = Add(std::move(line));
        raw->Select(selected);
        doc.AddSelectionKind(raw);
        return raw;
    }
    // The elements that are not deleted, bottom first.
    std::vector<SElem*> Live() { return LiveElements(doc); }
};
