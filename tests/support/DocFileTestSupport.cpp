// The document file of the file tests that is cut short (document/DocFileTestSupport.h): made of
// paths, it is compiled once for every test program that uses it, and the header names no element
// class.

#include "document/DocFileTestSupport.h"

#include "elements/EPath.h"
#include "support/PathBuilders.h"

std::vector<uint8_t> ThreeRectanglesCutInsideTheLast()
{
    SDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddElementNoUndo(MakeRect(i * 1000, 0, i * 1000 + 500, 500));
    std::vector<uint8_t> bytes = SaveToBytes(doc);
    bytes.resize(bytes.size() - Tail({}, -1).Bytes().size() - 5);
    return bytes;
}
