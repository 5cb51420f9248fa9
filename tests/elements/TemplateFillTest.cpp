// Filling a template placeholder and what it shows: fitting pictures and groups, text from
// text lines, frames and marker letters, text lines on the screen, printing, protection, the
// tick of a choice and propagation by identification code.

#include "PathViewFixtures.h"
#include "TemplateFillFixture.h"

#include "elements/CTemplate.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// The scaled size decides the margin: the 100 x 50 picture becomes 300 x 150, which leaves (300 -
// 150) / 2 = 75 above and below. Where the source lies in the document has no influence, as the
// picture at (5000, 5000) shows.
TEST_F(TemplateFill, PicturesAndGroupsAreScaledToFitAndCentred)
{
    struct Case {
        const char* name;
        IRect source;
        IRect expected;
    } cases[] = {
        // sx 3, sy 6: the smaller wins; the copy is centred in the 300 x 300 frame.
        {"wide picture", {0, 0, 100, 50}, {0, 75, 300, 225}},
        {"tall picture far away", {5000, 5000, 5050, 5100}, {75, 0, 225, 300}},
        {"square picture, tie", {10, 10, 110, 110}, {0, 0, 300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto placeholder = Placeholder(CTemplate::Image);
        EBitmap picture(c.source.left, c.source.top, c.source.right, c.source.bottom);
        placeholder->CopyFrom(picture);
        ASSERT_TRUE(placeholder->m_content);
        EXPECT_TRUE(placeholder->m_content->IsBitmap());
        EXPECT_EQ(placeholder->m_content->GetBoundRect(false), c.expected);
        // CopyFrom scales and moves its own copy, so the caller's element can be used again.
        EXPECT_EQ(picture.GetBoundRect(false), c.source) << "the source stays as it was";
    }
    auto drawing = Placeholder(CTemplate::Drawing);
    EPicture group;
    // The group measures 200 x 100 through its only child, so the factor is 300 / 200 = 1.5 and
    // the result has the same 75 unit margins as the wide picture.
    EPath square(1000, 1000, 1200, 1100, 1);
    group.AddChildCopy(square, nullptr);
    group.Recalc(0);
    drawing->CopyFrom(group);
    ASSERT_TRUE(drawing->m_content);
    EXPECT_EQ(drawing->m_content->GetBoundRect(false), (IRect{0, 75, 300, 225}));
}

// A text placeholder takes over the characters but keeps its own style, here the size 48, and
// builds no content element at this point.
TEST_F(TemplateFill, TextLineGivesItsTextOnly)
{
    auto placeholder = Placeholder(CTemplate::Text);
    placeholder->m_text = "Ancien";
    placeholder->m_textStyle.fontSize = 48;
    ETextLine line;
    line.SetText("Neuf", 0.5, 0, 0, nullptr, nullptr, "Liberation Sans", 1, placeholder->m_textStyle.logFont,
                 1);
    placeholder->CopyFrom(line);
    EXPECT_EQ(placeholder->m_text, "Neuf");
    EXPECT_FALSE(placeholder->m_content);
    EXPECT_EQ(placeholder->m_textStyle.fontSize, 48);
    // Other kinds of element change nothing.
    EPath path(0, 0, 100, 100, 1);
    placeholder->CopyFrom(path);
    EXPECT_EQ(placeholder->m_text, "Neuf");
}

// The frame is drawn in all six cases. Only the letter depends on the type and the room: a width
// of 3 leaves it out, and so does a placeholder whose type is unset.
TEST_F(TemplateFill, EmptyPlaceholdersShowAFrameAndTheirLetterWhenThereIsRoom)
{
    auto view = MakeView(1.0);
    struct Case {
        const char* name;
        int32_t type;
        int32_t width;
        const char* letter;
    } cases[] = {
        {"choice", CTemplate::Choice, 100, "?"},       {"image", CTemplate::Image, 100, "I"},
        {"text", CTemplate::Text, 100, "T"},           {"drawing", CTemplate::Drawing, 100, "D"},
        {"too narrow", CTemplate::Choice, 3, nullptr}, {"unset", CTemplate::Unset, 100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The corners are given in units of 10000 document units, so 0.01 is a height of 100 and
        // c.width / 10000.0 gives the width back in document units.
        CTemplate placeholder(0.0, 0.0, c.width / 10000.0, 0.01);
        placeholder.m_type = c.type;
        plat::gdi::RecordingDC dc;
        placeholder.Draw(view.get(), &dc, {}, 0);
        EXPECT_EQ(Calls(dc, "Rectangle").size(), 1u);
        const std::vector<std::string> letters = Calls(dc, "DrawText");
        if (c.letter) {
            ASSERT_EQ(letters.size(), 1u);
            // The letter, centred in the frame's client rectangle on one line.
            EXPECT_EQ(letters[0], std::string("\"") + c.letter + "\",0 381 100 481,0x25");
        } else {
            EXPECT_TRUE(letters.empty());
        }
    }
}

// On paper an empty text or drawing placeholder leaves no frame, in contrast to the screen, where
// each type gets one.
TEST_F(TemplateFill, PrintingShowsFramesOfEmptyPicturesAndChoicesOnly)
{
    struct Case {
        int32_t type;
        std::size_t frames;
    } cases[] = {
        {CTemplate::Text, 0}, {CTemplate::Drawing, 0}, {CTemplate::Image, 1}, {CTemplate::Choice, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto placeholder = Placeholder(c.type);
        plat::gdi::RecordingDC dc;
        placeholder->Print(&dc, 1.0, {0, 0, 1000, 1000});
        EXPECT_EQ(Calls(dc, "Rectangle").size(), c.frames);
    }
}

TEST_F(TemplateFill, ProtectionLocksFilledPlaceholdersOutsideTheEditMode)
{
    auto view = MakeView(1.0);
    auto filled = Placeholder(CTemplate::Choice, 100);
    // The tick is what makes this placeholder filled. The lock alone has no such effect, as the
    // empty one below can still be selected.
    filled->ToggleChoice(nullptr);
    filled->m_lock = 1;
    auto empty = Placeholder(CTemplate::Choice, 100);
    empty->m_lock = 1;

    filled->Select(true);
    EXPECT_FALSE(filled->IsSelected());
    // Row 430 is document y 51, so the point lies inside the 100 x 100 box and only the protection
    // can refuse the hit.
    EXPECT_FALSE(filled->SelectIfHit(view.get(), 50, 430, 0));
    EXPECT_FALSE(filled->SelectIfInRect(view.get(), {0, 300, 640, 480}));
    filled->SetPenColor(0xFF, 0);
    EXPECT_EQ(filled->m_framePen.color, 0u);
    empty->Select(true);
    EXPECT_TRUE(empty->IsSelected());
    empty->SetPenColor(0xFF, 0);
    // Two separate rules meet here: selection is refused for a locked placeholder with content,
    // while the frame colour of an empty one depends on the edit mode.
    EXPECT_EQ(empty->m_framePen.color, 0u) << "an empty placeholder takes colours in the edit mode only";

    // The edit mode lifts both restrictions although m_lock is still 1 on both placeholders.
    EditSettings().TemplateEditMode = 1;
    filled->Select(true);
    EXPECT_TRUE(filled->IsSelected());
    filled->SetPenColor(0xFF, 0);
    EXPECT_EQ(filled->m_framePen.color, 0xFFu);
    empty->SetPenColor(0xFF00, 0);
    EXPECT_EQ(empty->m_framePen.color, 0xFF00u);
}

TEST_F(TemplateFill, FrameScalesAloneInTheEditModeAndWithItsContentOnWholePageChanges)
{
    auto placeholder = Placeholder(CTemplate::Drawing);
    EBitmap picture(0, 0, 300, 300);
    placeholder->CopyFrom(picture);
    // Outside the edit mode ScaleAbout leaves the frame alone, so an ordinary scaling of selected
    // elements can't disturb the page layout.
    placeholder->ScaleAbout(0, 0, 2.0, 1);
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{0, 0, 300, 300}));

    EditSettings().TemplateEditMode = 1;
    // In the edit mode the same call doubles the frame to 600 and leaves the picture at 300. The
    // stored rectangle follows in its own unit: 600 / 10000 = 0.06.
    placeholder->ScaleAbout(0, 0, 2.0, 1);
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{0, 0, 600, 600}));
    EXPECT_EQ(placeholder->m_content->GetBoundRect(false), (IRect{0, 0, 300, 300}));
    EXPECT_DOUBLE_EQ(placeholder->m_placeRect.x2, 0.06);

    EditSettings().TemplateEditMode = 0;
    // The WithContent pair works without the edit mode and treats frame and content alike. Halving
    // gives 300 and 150, and the move by 100 then shifts both, so the frame ends at 400 and the
    // content at 250.
    placeholder->ScaleAboutWithContent(0, 0, 0.5, 1);
    placeholder->MoveWithContent(0, 0, 100, 0);
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{100, 0, 400, 300}));
    EXPECT_EQ(placeholder->m_content->GetBoundRect(false), (IRect{100, 0, 250, 150}));
}

// The state of a choice is the presence of its content: ticking puts a path there, and unticking
// removes it. No separate flag has to be kept in step.
TEST_F(TemplateFill, ChoiceTicksWithAMarkAndUnticks)
{
    CTemplate box(0.0, 0.0, 0.1, 0.08);
    box.m_type = CTemplate::Choice;
    EXPECT_EQ(box.ToggleChoice(nullptr), 1);
    // The placeholder owns the mark and this is a bare pointer into it, so its points are checked
    // before the second toggle takes the tick away.
    auto* mark = dynamic_cast<EPath*>(box.m_content.get());
    ASSERT_NE(mark, nullptr);
    // The box is 1000 x 800 and the corners of the mark are fractions of it: the full size, half
    // the width at the bottom, half the height at the left, then half the width at a quarter of
    // the height. The last point repeats the first and closes the outline.
    EXPECT_EQ(mark->m_points, (PointList{{1000, 800}, {500, 0}, {0, 400}, {500, 200}, {1000, 800}}));
    EXPECT_EQ(mark->m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo}));
    EXPECT_TRUE(box.HasContent());
    box.ToggleChoice(nullptr);
    EXPECT_FALSE(box.HasContent());
}

// The placeholders' editors ask the document's host; the host of code without windows
// answers Cancel, and the placeholder stays as it was.
class EditorHost final : public SilentDocumentHost {
public:
    // The current host is remembered in the initialiser list, before the body registers this one.
    // In the opposite order previous_ would point to this object, and the destructor would leave a
    // destroyed host registered.
    explicit EditorHost(bool answer) : answer_(answer), previous_(&DocumentHost::Get())
    {
        DocumentHost::Register(this);
    }
    // Restoring the previous host assumes that hosts are destroyed in the reverse order of their
    // creation, which a local variable in a test guarantees.
    ~EditorHost() override { DocumentHost::Register(previous_); }

    bool AskPlaceholderText(PlaceholderTextQuestion& fields) override
    {
        // The question is copied before anything is filled in, so a test sees what the placeholder
        // asked and not the answer. heightPoints is left as it came, which stands for a user who
        // did not edit the size.
        asked = fields;
        if (!answer_)
            return false;
        fields.text = "Un\rDeux";
        fields.fontName = "DejaVu Sans";
        fields.colour = plat::gdi::MakeColor(10, 20, 30);
        fields.alignment = 2;
        return true;
    }
    PlaceholderTextQuestion asked;

private:
    bool answer_;
    // Not owned: it has to outlive this object, because the destructor registers it again.
    DocumentHost* previous_;
};

// For pictures and drawings the refusal comes from the inherited host, since EditorHost only
// answers the text question itself.
TEST_F(TemplateFill, EditorsCancelledByTheHostLeaveThePlaceholderAsItWas)
{
    EditorHost host(false);
    for (const int32_t type : {CTemplate::Image, CTemplate::Text, CTemplate::Drawing}) {
        SCOPED_TRACE(type);
        auto placeholder = Placeholder(type);
        placeholder->m_text = "Avant";
        placeholder->EditContent(nullptr);
        EXPECT_EQ(placeholder->m_content, nullptr);
        EXPECT_EQ(placeholder->m_text, "Avant");
    }
}

TEST_F(TemplateFill, TextEditorHandsItsTextAndFontToTheHostAndTakesTheAnswer)
{
    EditorHost host(true);
    auto placeholder = Placeholder(CTemplate::Text);
    placeholder->m_text = "Ligne\nSuite";
    EXPECT_EQ(placeholder->EditTextInDialog(nullptr), 1);
    // The stored line feed is handed over as a carriage return and line feed pair. The way back
    // has no such conversion in this case: the single carriage return of the answer is stored as
    // it is.
    EXPECT_EQ(host.asked.text, "Ligne\r\nSuite");
    EXPECT_EQ(host.asked.heightPoints, 10);
    EXPECT_EQ(host.asked.font.height, 10);
    EXPECT_EQ(host.asked.fontName, "Liberation Sans");
    EXPECT_EQ(host.asked.textRect, placeholder->GetBoundRect(false));
    // The height was not edited: the size stays.
    EXPECT_EQ(placeholder->m_textStyle.fontSize, 10);
    EXPECT_EQ(placeholder->m_text, "Un\rDeux");
    EXPECT_EQ(placeholder->m_textStyle.faceName, "DejaVu Sans");
    EXPECT_EQ(placeholder->m_textStyle.textColor, plat::gdi::MakeColor(10, 20, 30));
    EXPECT_EQ(placeholder->m_textStyle.alignment, 2);
}

// The lines are counted from the end, because the number of lines between the title and the type
// is not fixed here. The code line appears only when m_idCode is set, which moves the type from
// second to third place from the end.
TEST_F(TemplateFill, InformationLinesEndWithTypeCodeAndProtection)
{
    CTemplate box(0.0, 0.0, 0.1, 0.1);
    box.m_type = CTemplate::Choice;
    std::vector<std::string> lines;
    box.GetDescription(nullptr, lines);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), " ---- Gabarit ----");
    EXPECT_EQ(lines[lines.size() - 2], " Type : Choix OFF");
    EXPECT_EQ(lines.back(), "La protection est désactivée.");

    box.m_idCode = "X1";
    box.m_lock = 1;
    // The tick succeeds although the lock is already set, because the placeholder is still empty
    // at this point.
    box.ToggleChoice(nullptr);
    lines.clear();
    box.GetDescription(nullptr, lines);
    EXPECT_EQ(lines[lines.size() - 3], " Type : Choix ON");
    EXPECT_EQ(lines[lines.size() - 2], "Code d'identification :  X1");
    EXPECT_EQ(lines.back(), "La protection est activée.");
}

// The two methods differ in ownership. CreateContentElementCopy gives the line to the caller and
// leaves m_content empty, while CreateContentElement stores it in m_content and returns a plain
// pointer to it.
TEST_F(TemplateFill, TextLineOfATextPlaceholderIsKeptOrHandedOver)
{
    auto placeholder = Placeholder(CTemplate::Text, 20000);
    placeholder->m_text = "Soldes";
    placeholder->m_textStyle.fontSize = 72;
    std::unique_ptr<ETextLine> copy = placeholder->CreateContentElementCopy();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(placeholder->m_content) << "the copy leaves the content as it was";
    EXPECT_EQ(copy->GetPlainText(), "Soldes");
    // Left aligned: the line starts at the placeholder's left edge, under its upper edge.
    const IRect laid = copy->GetBoundRect(false);
    EXPECT_NEAR(laid.left, 0, 400);
    // Document y runs upwards, so bottom is the larger value, and it must not pass the
    // placeholder's upper edge at 20000.
    EXPECT_LE(laid.bottom, 20000);

    ETextLine* kept = placeholder->CreateContentElement();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(placeholder->m_content.get(), kept);
    placeholder->m_text.clear();
    // With an empty text the call returns null and also drops the line built earlier, so the
    // pointer in kept must not be used from here on.
    EXPECT_EQ(placeholder->CreateContentElement(), nullptr);
    EXPECT_FALSE(placeholder->m_content) << "an empty text drops the line built before";
}
