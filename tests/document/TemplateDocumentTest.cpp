// What the document does with template placeholders: whole-page moves and scales take them
// along only when asked, and the fonts a document embeds include those of their text.

#include "DocumentFixtures.h"

#include "elements/CTemplate.h"
#include "elements/EBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Takes placeholders through whole-page moves, scales and the font collection of a document. Add
// receives the element by unique_ptr and hands back a raw pointer, which the tests use to read the
// state the document calls leave behind. Placeholder rectangles are given in inches and bounds are
// read in document units, 10000 to the inch.
class TemplateDocument : public DocumentTest {
protected:
    // A drawing placeholder over (0, 0)-(1000, 1000) holding a picture of the same size.
    CTemplate* AddFilled()
    {
        // 0.1 inch is 1000 units, so the frame and the bitmap start with equal bounds and one
        // expected rectangle serves for both.
        auto made = std::make_unique<CTemplate>(0.0, 0.0, 0.1, 0.1);
        made->m_type = CTemplate::Drawing;
        made->m_content = std::make_unique<EBitmap>(0, 0, 1000, 1000);
        return Add(std::move(made));
    }
};

} // namespace

TEST_F(TemplateDocument, WholePageMovesAndScalesTakePlaceholdersOnlyWhenAsked)
{
    struct Case {
        const char* name;
        bool includeTemplates;
        IRect moved;
        IRect scaled;
    } cases[] = {
        {"left where they are", false, {0, 0, 1000, 1000}, {0, 0, 1000, 1000}},
        {"taken along", true, {500, 0, 1500, 1000}, {1000, 0, 3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTemplate* placeholder = AddFilled();
        // Taken along, x goes from 0..1000 to 500..1500; doubling about (0, 0) then gives
        // 1000..3000, and 0..2000 in y.
        doc.MoveAllElements(0, 0, 500, 0, c.includeTemplates);
        EXPECT_EQ(placeholder->GetBoundRect(false), c.moved);
        EXPECT_EQ(placeholder->m_content->GetBoundRect(false), c.moved);
        doc.ScaleAllElements(2.0, 0, 0, c.includeTemplates);
        EXPECT_EQ(placeholder->GetBoundRect(false), c.scaled);
        EXPECT_EQ(placeholder->m_content->GetBoundRect(false), c.scaled);
        // The inch rectangle has to follow the bounds: 3000 / 10000 = 0.3 when taken along, 0.1
        // when left.
        EXPECT_DOUBLE_EQ(placeholder->m_placeRect.x2, c.scaled.right / 10000.0);
        // Empties the page for the next case; the placeholder pointer is not used after this.
        doc.elements.clear();
    }
}

TEST_F(TemplateDocument, FontsOfATextPlaceholderAreEmbedded)
{
    auto made = std::make_unique<CTemplate>(0.0, 0.0, 2.0, 1.0);
    made->m_type = CTemplate::Text;
    made->m_text = "Soldes";
    made->m_textStyle.fontSize = 24;
    std::strncpy(made->m_textStyle.logFont.faceName, "Liberation Sans", 31);
    made->m_textStyle.faceName = "Liberation Sans";
    CTemplate* placeholder = Add(std::move(made));
    const std::vector<SDoc::FontUse> uses = SDoc::CollectFontUses({placeholder});
    ASSERT_FALSE(uses.empty());
    EXPECT_TRUE(uses.front().trueType);
    EXPECT_STREQ(uses.front().logFont.faceName, "Liberation Sans");

    // The font settings stay as they were, so the missing text alone decides the result.
    placeholder->m_text.clear();
    EXPECT_TRUE(SDoc::CollectFontUses({placeholder}).empty()) << "an empty text has no font to embed";
}
