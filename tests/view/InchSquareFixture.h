#pragma once
// A page in inches whose selection is one square of one inch at the origin.

#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/ui/Dialog.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

class InchSquareTest : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        square = Add(MakeRect(0, 0, 10000, 10000));
        SelectOnlyTheSquare();
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        view.contourList.clear();
        ViewDocumentTest::TearDown();
    }

    // Back to the square alone, selected.
    void SelectOnlyTheSquare()
    {
        doc.elements.remove_if([this](const auto& element) { return element.get() != square; });
        square->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    // The bounds of the live elements other than the square, bottom first.
    std::vector<IRect> Added()
    {
        std::vector<IRect> bounds;
        for (auto& element : doc.elements)
            if (element.get() != square && element->m_deleted == 0)
                bounds.push_back(element->GetBoundRect(false));
        return bounds;
    }

    SElem* square = nullptr;

private:
    ScopedGeometrySettings geometry_;
};
