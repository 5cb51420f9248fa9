// The text caret in the drawing view: a click on a text line gives the view's window the
// keyboard, and showing the caret scrolls the view so that it stays inside.

#include "elements/TextLineFixtures.h"
#include "elements/TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SCursor.h"
#include "document/SDoc.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST_F(Caret, AClickGivesTheViewTheKeyboard)
{
    struct Window : SView::Window {
        void RequestRepaint(const IRect&) override {}
        IPoint ClientSize() const override { return {800, 600}; }
        std::unique_ptr<plat::gdi::DC> CreateDC() override { return nullptr; }
        void ScrollTo(IPoint) override {}
        void TakeFocus() override { ++focused; }
        int focused = 0;
    } window;
    SView view;
    view.SetWindow(&window);
    auto line = Make("AB");
    line->PlaceCaretAtPoint(0, 1, 1, nullptr, &view);
    EXPECT_EQ(window.focused, 1);
    view.SetWindow(nullptr);
}

TEST_F(Editing, ShowingTheCaretScrollsItTwentyPixelsInsideTheView)
{
    SDoc doc;
    SView view(&doc);
    view.SetClientSize(400, 300);
    view.firstShowPending = 0;
    view.scaleX = view.scaleY = 100.0; // the caret of a one-inch character is 100 pixels tall
    view.originX = 1000;
    view.originY = 2000;
    view.ResetScrollRange();
    doc.textCaret.reset(new SCursor());
    plat::gdi::RecordingDC dc(400, 300);

    const struct {
        int32_t x, y;       // where the text starts, in client pixels
        bool horizontal;    // which way the view scrolls
        int32_t wantedEdge; // where the caret's top (or foot) ends, in client pixels
    } cases[] = {{390, 150, true, 380}, {5, 150, true, 20}, {200, 295, false, 280}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.x);
        const IPoint at = view.ClientToDoc({t.x, t.y});
        auto line = Make("AB", at.x, at.y);
        line->m_doc = &doc;
        line->m_caretIndex = 0;
        line->m_currentMatrix = line->m_chars[0].m_matrix;
        const IPoint scroll = view.scrollPos;
        EXPECT_EQ(line->ShowCaret(&view, &dc, 1), 1);
        EXPECT_NE(view.scrollPos, scroll);
        const IPoint foot = view.DocToClient(doc.textCaret->from), head = view.DocToClient(doc.textCaret->to);
        if (t.horizontal)
            EXPECT_EQ(head.x, t.wantedEdge);
        else
            EXPECT_EQ(foot.y, t.wantedEdge);
        EXPECT_EQ(line->ShowCaret(&view, &dc, 1), 0) << "inside the margin nothing scrolls";
    }
}

} // namespace
