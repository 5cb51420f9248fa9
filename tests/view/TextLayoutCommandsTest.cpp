// The view's commands of text justification, text on a circle, text made into paths and text
// broken apart: when each is enabled and that it reaches the document.

#include "elements/ECircle.h"
#include "elements/ETextLine.h"
#include "support/PathBuilders.h"
#include "tools/CurrentTool.h"
#include "view/TwoRectangles.h"

#include <gtest/gtest.h>

namespace {

// Fixture that puts text lines into the inherited document and selects them, so a command id can
// be sent to the view and its effect read back from the element list. The first test uses the
// fixture for nothing but its environment and builds a separate page and view for each case.
class TextLayoutCommands : public TwoRectangles {
protected:
    ETextLine* AddText(const char* text)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.5, 1000, 6000, nullptr, nullptr, "Arial", 1, {}, 0);
        return Add(std::move(line));
    }
    // The element's own flag and the document's record of selected kinds are two things, so the
    // recomputation has to follow the change of the flag.
    void Select(SElem* element)
    {
        element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }
};

// Enabling depends on two inputs, what is selected and which tool is current. For example, 33359
// is enabled with tool 32 while a rectangle is selected, but disabled with the selection tool on
// an empty page.
TEST_F(TextLayoutCommands, EachIsEnabledWhenItsTargetsAreThere)
{
    enum Setup { Nothing, Rectangle, Text, TextAndCircle };
    struct Case {
        int id;
        Setup setup;
        int32_t tool;
        bool enabled;
    };
    const Case cases[] = {
        {33086, Rectangle, SelectionToolId, true},
        {33086, Nothing, SelectionToolId, false},
        {33087, Rectangle, 32, false},
        {33088, Rectangle, TextToolId, true},
        {33359, Rectangle, 32, true},
        {33359, Nothing, SelectionToolId, false},
        {33083, Nothing, PointToolId, true},
        {33201, Text, SelectionToolId, false},
        {33201, TextAndCircle, SelectionToolId, true},
        {2898, Text, SelectionToolId, true},
        {2898, Rectangle, SelectionToolId, false},
        {2898, Nothing, TextToolId, true},
        {2898, Text, PointToolId, false},
        {33351, Nothing, SelectionToolId, true},
        {33345, Nothing, 32, false},
        {33346, Text, PointToolId, true},
        {33347, Text, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " setup " << c.setup << " tool " << c.tool);
        SDoc page;
        RecordingDrawingView pageView(&page);
        // Selects the element before handing it over, so whatever a setup places on the page is
        // also selected.
        const auto add = [&page](std::unique_ptr<SElem> element) {
            element->Select(true);
            page.AddElement(std::move(element), false);
        };
        if (c.setup == Rectangle)
            add(MakeRect(0, 0, 1000, 1000));
        if (c.setup == Text || c.setup == TextAndCircle) {
            auto line = std::make_unique<ETextLine>();
            line->SetText("A", 0.5, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 0);
            add(std::move(line));
        }
        // Adds the circle to the text line made above. Command 33201 needs both: it is disabled
        // for the text alone and enabled for the pair.
        if (c.setup == TextAndCircle)
            add(std::make_unique<ECircle>(0, 0, 4000, 4000));
        // Has to come after the last element is added and before Update, which is asked about this
        // selection.
        page.RecomputeSelectionKinds(page.elements);
        CurrentToolId = c.tool;
        plat::ui::CommandUI ui;
        ui.id = c.id;
        pageView.Update(ui);
        EXPECT_EQ(ui.enabled, c.enabled);
    }
}

// The cases share one document. Elements of earlier cases stay in the list marked as deleted, so
// the counts below skip them.
TEST_F(TextLayoutCommands, TheCommandsReachTheDocument)
{
    struct Case {
        int id;
        const char* text;
        std::size_t textLines; // live text lines afterwards
        bool paths;            // paths were added
    };
    const Case cases[] = {
        {2898, "AB", 0, true},
        {33345, "AB", 2, false},
        {33346, "A B", 2, false},
        {33347, "A\rB", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Retires what the case before left behind, so that the command finds the new line as its
        // one target.
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        doc.DeselectAllElements();
        Select(AddText(c.text));
        // Counted after the new line was added, so any growth comes from the command itself.
        const std::size_t before = doc.elements.size();
        ASSERT_TRUE(view.Handle(c.id));
        std::size_t lines = 0, paths = 0;
        // Whatever is not a text line counts as a path. Making paths of "AB" must leave 0 live
        // lines and at least one path, while breaking "A B" must leave 2 lines and no path.
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                (element->IsTextLine() ? lines : paths) += 1;
        EXPECT_EQ(lines, c.textLines);
        EXPECT_EQ(paths > 0, c.paths);
        EXPECT_GT(doc.elements.size(), before);
    }
}

} // namespace
