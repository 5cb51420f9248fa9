#pragma once
// A page with text lines in Arial (found as Liberation Sans) for the text layout commands.

#include "support/ViewDocumentFixtures.h"

#include "elements/ETextLine.h"

#include <string>

class TextPage : public ViewDocumentTest {
protected:
    // A text `height` inches high from (x, y); "\r" breaks a line.
    ETextLine* AddText(const std::string& text, int32_t x, int32_t y, double height = 0.5,
                       bool selected = true)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, x, y, nullptr, nullptr, "Arial", 1, {}, 0);
        ETextLine* raw = Add(std::move(line));
        if (selected) {
            raw->Select(true);
            doc.RecomputeSelectionKinds(doc.elements);
        }
        return raw;
    }

    static int32_t Width(const IRect& r) { return r.right - r.left; }

    // The live elements of the page of that class, bottom first.
    template <typename T> std::vector<T*> Live()
    {
        std::vector<T*> found;
        for (auto& element : doc.elements)
            if (auto* typed = dynamic_cast<T*>(element.get()); typed && !element->m_deleted)
                found.push_back(typed);
        return found;
    }
};
