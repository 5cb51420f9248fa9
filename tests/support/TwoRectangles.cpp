// The bodies of the two rectangles' fixture (view/TwoRectangles.h), compiled once for every test
// program that uses it.

#include "view/TwoRectangles.h"

#include "elements/EPath.h"
#include "support/PathBuilders.h"

void TwoRectangles::SetUp()
{
    ViewDocumentTest::SetUp();
    first = Add(MakeRect(1000, 1000, 2000, 2000), true);
    Add(MakeRect(3000, 3000, 4000, 4000), true);
    SelectFirst(false);
}

void TwoRectangles::SelectFirst(bool selected)
{
    doc.DeselectAllElements();
    first->Select(selected);
    doc.RecomputeSelectionKinds(doc.elements);
}
