// The text tool's highlight of the chosen characters, drawn again over the letters of the line
// it edits when the line is drawn.

#include "elements/TextLineSamples.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "platform/gdi/RecordingDC.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"

#include <gtest/gtest.h>

namespace {

// A text line is drawn into a recording device context, and the call log is searched for the
// inverted band that marks the chosen characters. The fixture supplies a stroke font line, a fixed
// view and the recorder. No clicks are sent: the test writes the range, the edited line and the
// current tool id straight into the tool found through ToolList, so it has to put that shared
// state back before it ends.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(800, 600);
        view.scaleX = view.scaleY = 25.0; // document units per pixel
    }
    std::unique_ptr<ETextLine> Make(const std::string& text, double height = 1.0)
    {
        return StrokeLine(folder, text, height, 1000, 2000);
    }
    std::size_t Count(const char* name) const { return dc.CallsNamed(name).size(); }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    FixedViewMapping view;
    plat::gdi::RecordingDC dc{800, 600};
};

} // namespace

TEST_F(TextDrawing, TheTextToolsHighlightIsInvertedAgainOverTheLetters)
{
    auto line = Make("AB");
    auto* tool = ToolList::FindAs<SToolTex>(TextToolId);
    ASSERT_NE(tool, nullptr);
    const int32_t savedTool = CurrentToolId;
    CurrentToolId = TextToolId;
    tool->currentLine = line.get();
    tool->highlightFirst = 0;
    tool->highlightLast = 1;
    // This stays set for both draws, so m_textEditFlag is what makes the difference between no
    // band and one.
    line->m_spacingToolActive = 1;

    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    EXPECT_EQ(Count("Rectangle"), 0u) << "only the line the tool edits shows its highlight";

    line->m_textEditFlag = 1;
    dc.Clear();
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    const auto calls = dc.CallTexts();
    // The list size stands for "not found"; a match replaces it with an index below the size.
    std::size_t inverted = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == "SetROP2(" + std::to_string(plat::gdi::rop::NotXorPen) + ")")
            inverted = i;
    ASSERT_LT(inverted, calls.size());
    const auto rectangles = dc.CallsNamed("Rectangle");
    ASSERT_EQ(rectangles.size(), 1u) << "one band over the one line";
    // From A's origin to the end character's, as tall as the line.
    const IPoint from = view.DocToClient({1000, 2000});
    // In "AB" characters 0 and 1 are letters and 2 is the end character, whose origin closes the
    // range 0 to 1.
    const IPoint to = view.DocToClient({static_cast<int32_t>(line->m_chars[2].m_matrix.m02), 2000});
    EXPECT_EQ(rectangles[0].arguments.substr(0, rectangles[0].arguments.find(',')), std::to_string(from.x));
    EXPECT_NE(rectangles[0].arguments.find("," + std::to_string(to.x) + ","), std::string::npos);
    EXPECT_EQ(tool->highlightFirst, 0) << "the highlight is remembered for the next paint";
    EXPECT_EQ(tool->highlightLast, 1);

    // The line is a local of this test, so the tool must drop its pointer before the line is
    // destroyed.
    tool->currentLine = nullptr;
    tool->highlightFirst = tool->highlightLast = -1;
    CurrentToolId = savedTool;
}
