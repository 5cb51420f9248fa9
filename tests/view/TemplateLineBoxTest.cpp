// A template placeholder's text edited in place, in the edit box of the drawing view without
// a window: the lines shown while editing, and what the edit stores and hands to the
// placeholders of its code.

#include "elements/TemplateFillFixture.h"

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "platform/gdi/RecordingDC.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>

TEST_F(TemplateFill, TextBreaksAtEveryLfAndCr)
{
    // The in-place edit box belongs to the drawing view.
    auto view = std::make_unique<SView>();
    view->SetClientSize(2000, 2000);
    for (auto [text, lines] : {std::pair{"A\r\nB", 3u}, {"A\nB", 2u}, {"A\rB", 2u}, {"A", 1u}}) {
        SCOPED_TRACE(text);
        auto placeholder = Placeholder(CTemplate::Text, 1500);
        placeholder->m_text = text;
        plat::gdi::RecordingDC dc;
        placeholder->Draw(view.get(), &dc, {}, 0);
        EXPECT_EQ(Calls(dc, "ExtTextOut").size(), lines);
        EXPECT_TRUE(Calls(dc, "DrawText").empty()) << "a filled placeholder shows no letter";
    }
    // While the text is edited in place the edit box shows it.
    auto editing = Placeholder(CTemplate::Text, 1500);
    editing->m_text = "A";
    editing->BeginTextEdit(view.get());
    plat::gdi::RecordingDC dc;
    editing->Draw(view.get(), &dc, {}, 0);
    EXPECT_TRUE(Calls(dc, "ExtTextOut").empty());
}

TEST_F(TemplateFill, InPlaceEditingStoresTheLinesAndFillsThePlaceholdersWithTheSameCode)
{
    SDoc doc;
    // The in-place edit box belongs to the drawing view.
    auto view = std::make_unique<SView>();
    view->SetClientSize(640, 480);
    CTemplate* edited = nullptr;
    CTemplate* free = nullptr;
    CTemplate* locked = nullptr;
    CTemplate* otherCode = nullptr;
    for (CTemplate** slot : {&edited, &free, &locked, &otherCode}) {
        auto placeholder = Placeholder(CTemplate::Text);
        placeholder->m_idCode = slot == &otherCode ? "AUTRE" : "NOM";
        *slot = placeholder.get();
        doc.AddElementNoUndo(std::move(placeholder));
    }
    locked->m_text = "Garde";
    locked->m_lock = 1;

    edited->BeginTextEdit(view.get());
    ASSERT_TRUE(edited->IsEditingText());
    auto* box = dynamic_cast<TemplateLineBox*>(edited->m_textStyle.editWindow.get());
    ASSERT_NE(box, nullptr);
    box->lines = {"A", "", "  B  "};
    edited->EndTextEdit(view.get());
    EXPECT_FALSE(edited->IsEditingText());
    EXPECT_EQ(edited->m_text, "A\n  B");
    EXPECT_EQ(free->m_text, "A\n  B");
    EXPECT_EQ(locked->m_text, "Garde");
    EXPECT_TRUE(otherCode->m_text.empty());

    // A line of blanks also takes the line break before it away.
    edited->BeginTextEdit(view.get());
    dynamic_cast<TemplateLineBox&>(*edited->m_textStyle.editWindow).lines = {"A", "   "};
    edited->EndTextEdit(view.get());
    EXPECT_EQ(edited->m_text, "A");
}
