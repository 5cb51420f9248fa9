// Text lines made into paths, and text lines broken into one text line per character, word or
// line.

#include "TextFixtures.h"
#include "support/PathBuilders.h"

#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "tools/CurrentTool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class TextToPaths : public TextPage {};

TEST_F(TextToPaths, ConvertingReplacesTheTextByItsContoursUnderEveryOtherElement)
{
    EPath* shape = Add(MakeRect(0, 0, 500, 500));
    ETextLine* text = AddText("Bob", 1000, 5000, 1.0);

    doc.ConvertTextToPaths(&view, nullptr, 0);

    EXPECT_TRUE(text->m_deleted);
    std::vector<EPath*> paths = Live<EPath>();
    // B: outline and two counters; o and b: outline and one counter each; and the shape.
    ASSERT_EQ(paths.size(), 8u);
    EXPECT_EQ(paths.back(), shape) << "the contours lie below the elements that were there";
    paths.pop_back();
    for (EPath* path : paths)
        EXPECT_TRUE(path->IsSelected());
    // Every counter lies above the letter around it, so that a filled letter shows it.
    const auto encloses = [](EPath* outer, EPath* inner) {
        const IRect o = outer->GetBoundRect(false), i = inner->GetBoundRect(false);
        return o != i && o.left <= i.left && o.right >= i.right && o.top <= i.top && o.bottom >= i.bottom;
    };
    int counters = 0;
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = 0; j < paths.size(); ++j)
            if (encloses(paths[j], paths[i])) {
                ++counters;
                EXPECT_LT(j, i) << "counter " << i << " under its letter";
            }
    EXPECT_EQ(counters, 4);
}

TEST_F(TextToPaths, UndoTakesThePathsAwayThenBringsTheTextBack)
{
    AddText("Bob", 1000, 5000, 1.0);
    doc.ConvertTextToPaths(&view, nullptr, 0);
    ASSERT_EQ(doc.docUndoLevel, 2);

    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Live<EPath>().empty());
    EXPECT_TRUE(Live<ETextLine>().empty());
    doc.Undo(&view, nullptr);
    ASSERT_EQ(Live<ETextLine>().size(), 1u);
    EXPECT_EQ(Live<ETextLine>().front()->GetPlainText(), "Bob");
}

TEST_F(TextToPaths, TheOutlineFormKeepsTheText)
{
    ETextLine* text = AddText("Bob", 1000, 5000, 1.0);
    doc.ConvertTextToPaths(&view, nullptr, 1);
    EXPECT_FALSE(text->m_deleted);
    // Without contours attached to its letters the text gives no path.
    EXPECT_TRUE(Live<EPath>().empty());
}

TEST_F(TextToPaths, TheToolChoosesWhichTextsAreConverted)
{
    struct Case {
        int32_t tool;
        bool selectedGoes, typedGoes;
    };
    const Case cases[] = {
        {SelectionToolId, true, false},
        {TextToolId, false, true},
        {PointToolId, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        SDoc page;
        RecordingDrawingView pageView(&page);
        auto make = [&page](const char* text, int32_t y) {
            auto line = std::make_unique<ETextLine>();
            line->SetText(text, 0.5, 1000, y, nullptr, nullptr, "Arial", 1, {}, 0);
            ETextLine* raw = line.get();
            page.AddElement(std::move(line), false);
            return raw;
        };
        ETextLine* selected = make("S", 1000);
        selected->Select(true);
        ETextLine* typed = make("T", 4000);
        typed->m_textEditFlag = 1;
        page.RecomputeSelectionKinds(page.elements);
        CurrentToolId = c.tool;

        page.ConvertTextToPaths(&pageView, nullptr, 0);

        EXPECT_EQ(selected->m_deleted != 0, c.selectedGoes);
        EXPECT_EQ(typed->m_deleted != 0, c.typedGoes);
    }
}

class BreakText : public TextPage {
protected:
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (ETextLine* line : Live<ETextLine>())
            texts.push_back(line->GetPlainText());
        return texts;
    }
};

TEST_F(BreakText, IntoCharactersLeavesEachLetterWhereItStood)
{
    ETextLine* text = AddText("AB C", 1000, 5000);
    std::vector<IRect> boxes;
    for (const CCaractere& c : text->m_chars)
        if (text->IsDrawableCharacter(c))
            boxes.push_back(c.m_box);

    doc.BreakTextIntoCharacters(&view);

    EXPECT_TRUE(text->m_deleted);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B", "C"}));
    const std::vector<ETextLine*> pieces = Live<ETextLine>();
    ASSERT_EQ(pieces.size(), boxes.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->m_chars.front().m_box, boxes[i]) << i;
        EXPECT_EQ(pieces[i]->m_chars.back().m_code, 1);
    }
    EXPECT_EQ(doc.docUndoLevel, 1);
}

TEST_F(BreakText, IntoWordsOrLines)
{
    struct Case {
        const char* text;
        int32_t words;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"one two\rthree", 1, {"one", "two", "three"}},
        {"one two\rthree", 0, {"one two", "three"}},
        {"ab\r\rcd", 0, {"ab", "cd"}},
        {"a\tb c", 0, {"ab c"}},
        {"a\tb c", 1, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.words ? " words" : " lines"));
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        AddText(c.text, 1000, 5000);
        doc.BreakTextIntoWordsOrLines(&view, c.words);
        EXPECT_EQ(Texts(), c.pieces);
    }
}

TEST_F(BreakText, OneUndoBringsTheTextBack)
{
    AddText("one two", 1000, 5000);
    doc.BreakTextIntoWordsOrLines(&view, 1);
    ASSERT_EQ(Texts().size(), 2u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one two"}));
}

} // namespace
