// The count of embedded objects of other programs that ends a document file: always written as
// none, and a file that claims some keeps its drawing and tells the user that part is missing.

#include "DocFileTestSupport.h"

#include "elements/EPath.h"

#include <memory>

namespace {

class EmbeddedObjects : public DocFileFixture {};

TEST_F(EmbeddedObjects, ACountOtherThanNoneKeepsTheDrawingAndSaysPartIsMissing)
{
    SDoc doc;
    doc.AddElementNoUndo(std::make_unique<EPath>(0, 500, 500, 0, 1));
    doc.AddElementNoUndo(std::make_unique<EPath>(1000, 1500, 1500, 1000, 1));
    const std::vector<uint8_t> saved = SaveToBytes(doc);
    ASSERT_GE(saved.size(), 4u);
    ASSERT_EQ(std::vector<uint8_t>(saved.end() - 4, saved.end()), std::vector<uint8_t>(4, 0));

    const struct {
        uint8_t lowByte, highByte;
        bool partly;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0xFF, 0xFF, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lowByte));
        responder_.Clear();
        std::vector<uint8_t> bytes = saved;
        bytes[bytes.size() - 4] = c.lowByte;
        bytes[bytes.size() - 1] = c.highByte;
        SDoc copy;
        LoadFromBytes(copy, bytes);
        EXPECT_EQ(copy.elements.size(), 2u);
        EXPECT_EQ(copy.IsPartlyRead(), c.partly);
        EXPECT_EQ(responder_.Texts().size(), c.partly ? 1u : 0u);
    }
}

} // namespace
