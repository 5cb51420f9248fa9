// The bodies of the inch square's fixture (view/InchSquareFixture.h), compiled once for every
// test program that uses it.

#include "view/InchSquareFixture.h"

#include "elements/EPath.h"
#include "platform/ui/Dialog.h"
#include "support/PathBuilders.h"

void InchSquareTest::SetUp()
{
    ViewDocumentTest::SetUp();
    EditGeometrySettings().MeasureUnit = 1;
    square = Add(MakeRect(0, 0, 10000, 10000));
    SelectOnlyTheSquare();
}

void InchSquareTest::TearDown()
{
    plat::ui::Dialog::SetModalRunner(nullptr);
    view.contourList.clear();
    ViewDocumentTest::TearDown();
}

void InchSquareTest::SelectOnlyTheSquare()
{
    doc.elements.remove_if([this](const auto& element) { return element.get() != square; });
    square->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
}

std::vector<IRect> InchSquareTest::Added()
{
    std::vector<IRect> bounds;
    for (auto& element : doc.elements)
        if (element.get() != square && element->m_deleted == 0)
            bounds.push_back(element->GetBoundRect(false));
    return bounds;
}
