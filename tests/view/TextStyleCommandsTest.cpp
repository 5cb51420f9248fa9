// The text menu's commands on existing text lines and the text toolbar's styles, run through
// the view's command table with their dialogs answered by the dialog kit's runner: price
// texts, moves, mirror, spacing, cancelled transformations, font changes, exponent, italic and
// underline, and the font button's tip.

#include "support/ViewDocumentFixtures.h"
#include "geometry/Units.h"
#include "lexicor/DialogRun.h"
#include "support/StrokeFontFolderScope.h"

#include "dialogs/DTextEspacement.h"
#include "dialogs/FORMATCHIFFRE.h"
#include "dialogs/MoveText.h"
#include "elements/ETextLine.h"
#include "fonts/window/CDLineSpecification.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// Stands in the tests for a tool under which the text line commands are disabled and the italic
// and underline commands change nothing.
constexpr int32_t ZoomToolId = 2;

// Fixture for commands on text lines. Stroke and TrueType place lines in the document, a runner
// plays the user's part in the dialog, and Origins and LiveLines read the outcome. Most tests run
// the command, check the undo level and the modified mark, then undo and compare the origins with
// those taken before. Undo may replace the line objects, so lines are read from the list again
// afterwards.
class TextStyleCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        savedFont_ = CurrentTextSettings().CurrentTextFont;
        savedStyle_ = CurrentTextSettings().CurrentTextStyle;
        // The lengths typed into the dialogs are inches in these tests, and 10000 document units
        // make one inch: a typed 0.5 is expected to move a line by 5000.
        EditGeometrySettings().MeasureUnit = 1;
        doc.pageHeight = 100000;
    }
    void TearDown() override
    {
        EditTextSettings().CurrentTextFont = savedFont_;
        EditTextSettings().CurrentTextStyle = savedStyle_;
        // The text tool comes from the tool list and outlives the test, while its current line
        // belongs to the document. The pointer and the highlighted range are cleared before the
        // base class tears down, so the next test does not meet a line that is gone.
        if (SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId)) {
            tool->currentLine = nullptr;
            tool->highlightFirst = tool->highlightLast = -1;
        }
        ViewDocumentTest::TearDown();
    }

    // Adds a line in a stroke font, given by its file path and kind 0, one inch high. The document
    // owns the line; the returned pointer is good until the document replaces or drops it. The
    // document's selection kinds are not recomputed here, so a test that depends on them does that
    // itself.
    ETextLine* Stroke(const std::string& text, int32_t x, int32_t y, bool selected = true)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, x, y, nullptr, nullptr, fonts.path + "/HELVE.VEX", 0, {}, 1);
        line->Select(selected);
        return Add(std::move(line));
    }
    // The same line in a TrueType font, which is given by its family name and kind 1 instead of a
    // file.
    ETextLine* TrueType(const std::string& text, int32_t x, int32_t y, bool selected = true)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, x, y, nullptr, nullptr, "Arial", 1, {}, 1);
        line->Select(selected);
        return Add(std::move(line));
    }

    // Returns the whole answer, since the tests read the enabled flag for some commands and the
    // check mark for others.
    plat::ui::CommandUI State(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui;
    }

    // The live text lines of the page, bottom first.
    std::vector<ETextLine*> LiveLines()
    {
        // A deleted element can still be in the list, so its flag is checked before it counts. The
        // order is that of the list, which lets a restored page be compared line by line.
        std::vector<ETextLine*> lines;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsTextLine())
                lines.push_back(element->GetTextLine());
        return lines;
    }

    // One point for each entry of m_chars, rounded to whole document units, so that tiny
    // floating-point differences after a move and its undo do not make two equal layouts differ.
    static std::vector<IPoint> Origins(const ETextLine& line)
    {
        std::vector<IPoint> origins;
        for (const CCaractere& c : line.m_chars) {
            double x = 0.0, y = 0.0;
            ETextLine::GetCharacterOrigin(c, x, y);
            origins.push_back({static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))});
        }
        return origins;
    }

    // Lives as long as the fixture, because the helpers and the tests build font paths from it.
    StrokeFontFolderScope fonts{ShippedStrokeFontFolder()};

private:
    TextFontChoice savedFont_;
    TextStyleSettings savedStyle_;
    ScopedGeometrySettings geometry_;
};

// ---- Price text ------------------------------------------------------------------------------------

TEST_F(TextStyleCommands, PriceLayoutsRaiseTheDecimalsInHalfSize)
{
    struct Case {
        const char* typed;
        int style;
        bool trueType;
        std::string codes;       // the characters of the new line
        std::vector<int> raised; // the characters set half size and raised
    };
    // Layout 1 drops the decimal separator and adds two zeros when no decimals were typed: "12"
    // becomes "1200", but "12,5" becomes "125" with its single decimal. A thousands comma stays,
    // as in "1,23450". Layout 3 writes the separator as a comma, which keeps full size: in "12,99"
    // characters 3 and 4 are raised, not 2. Layout 2 adds a raised cent sign, whose code depends
    // on the kind of font.
    const Case cases[] = {
        {"12", 1, true, "1200", {2, 3}},     {"12", 1, false, "1200", {2, 3}},
        {"12,5", 1, true, "125", {2}},       {"1,234.50", 1, true, "1,23450", {5, 6}},
        {"12.99", 3, true, "12,99", {3, 4}}, {"12", 3, false, "12,00", {3, 4}},
        {"99", 2, true, "99\xA2", {2}},  // the TrueType cent sign
        {"99", 2, false, "99\x98", {2}}, // the stroke fonts' cent sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " style " + std::to_string(c.style) +
                     (c.trueType ? " TT" : " stroke"));
        EditTextSettings().CurrentTextFont.name = c.trueType ? "Arial" : fonts.path + "/HELVE.VEX";
        EditTextSettings().CurrentTextFont.kind = c.trueType ? 1 : 0;
        EditTextSettings().CurrentTextStyle.height = 2.0;
        // The line of the case before, taken back, left the list when this one arrived.
        const std::size_t before = LiveLines().size();
        const int32_t level = doc.docUndoLevel;
        doc.SetModified(false);
        // The scope ends with the loop's round, so the runner's reference to the case stays valid
        // for as long as it is installed.
        RunnerScope answer(Dialog::RunnerFor<FORMATCHIFFRE>([&c](FORMATCHIFFRE& d) {
            EXPECT_EQ(d.style, 1) << "the dialog opens on the first layout";
            d.priceText = c.typed;
            d.style = c.style;
            return int(Dialog::IDOK);
        }));
        ASSERT_TRUE(view.Handle(33076));
        ASSERT_EQ(LiveLines().size(), before + 1);
        ASSERT_EQ(doc.elements.size(), before + 1) << "nothing taken back stays in the list";
        // The new line is the last element of the list, on top of the page.
        auto* line = doc.elements.back()->GetTextLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetPlainText(), c.codes);
        EXPECT_TRUE(line->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        EXPECT_TRUE(doc.IsModified());

        // The first character is never raised, so its scale and its baseline are the measure for
        // the others. For a stroke font the scale must also equal the current height; for TrueType
        // it serves just as the reference.
        const double full = ETextLine::GetCharacterScale(line->m_chars[0]);
        double x0 = 0.0, base = 0.0;
        ETextLine::GetCharacterOrigin(line->m_chars[0], x0, base);
        if (!c.trueType) {
            EXPECT_DOUBLE_EQ(full, 2.0) << "the current text height";
        }
        for (int i = 0; i < static_cast<int>(c.codes.size()); ++i) {
            const CCaractere& ch = line->m_chars[static_cast<std::size_t>(i)];
            double x = 0.0, y = 0.0;
            ETextLine::GetCharacterOrigin(ch, x, y);
            const bool raised = std::find(c.raised.begin(), c.raised.end(), i) != c.raised.end();
            EXPECT_NEAR(ETextLine::GetCharacterScale(ch), raised ? full / 2 : full, 1e-6)
                << "character " << i;
            // The bound is 0.4 of the height of a half-size character. At full height 2.0 that is
            // 0.4 * 2.0 * 10000 * 0.5, so a raised character must sit more than 4000 units above
            // the baseline.
            if (raised)
                EXPECT_GT(y, base + 0.4 * full * 10000.0 * 0.5) << "character " << i << " is raised";
            else
                EXPECT_NEAR(y, base, 1.0) << "character " << i;
        }
        // Also empties the page for the next case, whose count of live lines starts from zero
        // again.
        doc.Undo(&view, nullptr);
        EXPECT_TRUE(LiveLines().empty()) << "one Undo takes the price away";
    }
}

// Each round has a single reason to add nothing: the first accepts an empty text, the second
// cancels although "12" was typed.
TEST_F(TextStyleCommands, AnEmptyOrCancelledPriceAddsNothing)
{
    for (int answer : {int(Dialog::IDOK), int(Dialog::IDCANCEL)}) {
        RunnerScope run(Dialog::RunnerFor<FORMATCHIFFRE>([answer](FORMATCHIFFRE& d) {
            d.priceText = answer == Dialog::IDOK ? "" : "12";
            d.style = 2;
            return answer;
        }));
        ASSERT_TRUE(view.Handle(33076));
        EXPECT_TRUE(doc.elements.empty());
        EXPECT_EQ(doc.docUndoLevel, 0);
    }
}

// ---- Moving and mirroring ------------------------------------------------------------------------

TEST_F(TextStyleCommands, MovesTakeEveryTargetByTheFirstOnesOffsetInOneUndoLevel)
{
    // The expected shifts dx and dy are in document units, while x and y are what is typed, in
    // inches.
    struct Case {
        const char* name;
        double x, y;
        int mode; // 0 relative
        int32_t dx, dy;
    };
    ETextLine* first = Stroke("AB", 10000, 20000);
    ETextLine* second = Stroke("CD", 40000, 50000);
    ETextLine* unselected = Stroke("EF", 60000, 20000, false);
    // The bounds may come with their edges in either order. Normalizing makes left and top the
    // smaller values, which is the lower-left corner on a page whose y grows upwards.
    const IRect start = NormalizedRect(first->GetBoundRect(false).left, first->GetBoundRect(false).top,
                                       first->GetBoundRect(false).right, first->GetBoundRect(false).bottom);
    // The typed 3.0 stands for 30000 units, so the first line has to travel 30000 minus its own
    // left edge. The second line gets that same shift and does not land on the point itself.
    const Case cases[] = {
        // Absolute: the first line's lower-left corner lands on the point.
        {"absolute", 3.0, 4.0, -1, 30000 - start.left, 40000 - start.top},
        {"relative", 0.5, 0.0, 0, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto firstBefore = Origins(*first);
        const auto secondBefore = Origins(*second);
        const auto asideBefore = Origins(*unselected);
        const int32_t level = doc.docUndoLevel;
        doc.SetModified(false);
        // The dialog has to open on the first line's corner in both cases. The corner computed
        // before the loop still holds in the second, because the first ends with an Undo.
        RunnerScope answer(Dialog::RunnerFor<MoveText>([&](MoveText& d) {
            EXPECT_DOUBLE_EQ(d.x, start.left / 10000.0);
            EXPECT_DOUBLE_EQ(d.y, start.top / 10000.0);
            d.x = c.x;
            d.y = c.y;
            d.mode = c.mode;
            return int(Dialog::IDOK);
        }));
        ASSERT_TRUE(view.Handle(33078));
        // One index serves for both lines, as each was made from two letters.
        for (std::size_t i = 0; i < firstBefore.size(); ++i) {
            EXPECT_EQ(Origins(*first)[i].x - firstBefore[i].x, c.dx);
            EXPECT_EQ(Origins(*first)[i].y - firstBefore[i].y, c.dy);
            EXPECT_EQ(Origins(*second)[i].x - secondBefore[i].x, c.dx);
            EXPECT_EQ(Origins(*second)[i].y - secondBefore[i].y, c.dy);
        }
        EXPECT_EQ(Origins(*unselected), asideBefore);
        EXPECT_EQ(doc.docUndoLevel, level + 1) << "a move is one undo level";
        EXPECT_TRUE(doc.IsModified());
        // The single Undo must bring both moved lines back at once, in their old order and with
        // the unselected line untouched.
        doc.Undo(&view, nullptr);
        std::vector<std::vector<IPoint>> restored;
        for (ETextLine* line : LiveLines())
            restored.push_back(Origins(*line));
        EXPECT_EQ(restored, (std::vector<std::vector<IPoint>>{firstBefore, secondBefore, asideBefore}));
        // The lines the test holds are the ones Undo brought back.
        std::vector<ETextLine*> lines = LiveLines();
        first = lines[0];
        second = lines[1];
        unselected = lines[2];
        // The next case needs both lines as targets, whatever selection the Undo left.
        first->Select(true);
        second->Select(true);
    }
}

TEST_F(TextStyleCommands, AMoveWithoutTargetsOrCancelledChangesNothing)
{
    ETextLine* line = Stroke("AB", 10000, 20000, false);
    int shown = 0;
    // One runner counts the dialogs for both calls. The first call has no target and must not open
    // it; the second opens it once and is cancelled.
    RunnerScope answer(Dialog::RunnerFor<MoveText>([&shown](MoveText&) {
        ++shown;
        return int(Dialog::IDCANCEL);
    }));
    ASSERT_TRUE(view.Handle(33078));
    EXPECT_EQ(shown, 0) << "no selected text line: no dialog";
    line->Select(true);
    const auto before = Origins(*line);
    ASSERT_TRUE(view.Handle(33078));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Origins(*line), before);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

// Mirroring swaps the order of the letters along x but keeps the middle of the line's bounds, so
// the check compares the centres and not the edges. Both lines share the one undo level.
TEST_F(TextStyleCommands, MirrorTurnsEveryTargetAboutItsOwnCentreInOneUndoLevel)
{
    ETextLine* a = Stroke("AB", 10000, 20000);
    ETextLine* b = Stroke("LT", 40000, 50000);
    const auto aBefore = Origins(*a), bBefore = Origins(*b);
    const IRect boundsBefore = a->GetBoundRect(false);
    doc.SetModified(false);
    ASSERT_TRUE(view.Handle(33080));
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), 2477u);
    EXPECT_TRUE(doc.IsModified());
    // The first letter now starts right of the last one, and the line stays where it was.
    EXPECT_GT(Origins(*a)[0].x, Origins(*a)[1].x);
    const IRect boundsAfter = a->GetBoundRect(false);
    // Two units, 0.0002 inch, leave room for rounding of the edges.
    EXPECT_NEAR((boundsAfter.left + boundsAfter.right) / 2.0, (boundsBefore.left + boundsBefore.right) / 2.0,
                2.0);
    // The second line must have changed too; without this, the comparison after Undo would also
    // hold for a line the command had skipped.
    EXPECT_NE(Origins(*b), bBefore);
    doc.Undo(&view, nullptr);
    std::vector<std::vector<IPoint>> restored;
    for (ETextLine* line : LiveLines())
        restored.push_back(Origins(*line));
    EXPECT_EQ(restored, (std::vector<std::vector<IPoint>>{aBefore, bBefore}));
}

// ---- Spacing and cancelled transformations -----------------------------------------------------

TEST_F(TextStyleCommands, SpacingAsksForEachLineAndStopsAtCancel)
{
    // Three lines tell the two outcomes of a cancel apart: the second line is the one cancelled,
    // and the third must not be asked for at all. The change already accepted for the first line
    // stays.
    ETextLine* lines[] = {Stroke("A B", 10000, 20000), Stroke("C D", 10000, 40000),
                          Stroke("E F", 10000, 60000)};
    std::vector<std::vector<IPoint>> before;
    for (ETextLine* line : lines)
        before.push_back(Origins(*line));
    int shown = 0;
    doc.SetModified(false);
    RunnerScope answer(Dialog::RunnerFor<DTextEspacement>([&shown](DTextEspacement& d) {
        ++shown;
        // Cancels at the second line, so the expectations and the new values below belong to the
        // first line alone.
        if (shown == 2)
            return int(Dialog::IDCANCEL);
        // Letter spacing is shown in percent: 12 stands for 0.12, and the 30 typed below is found
        // as 0.3 in the characters.
        EXPECT_EQ(d.characterSpacing, 12);
        EXPECT_EQ(d.lineSpacing, 120);
        EXPECT_DOUBLE_EQ(d.wordSpacing, 100);
        EXPECT_FLOAT_EQ(d.tabWidth, 0.5f);
        d.characterSpacing = 30;
        d.tabWidth = 0.75f;
        return int(Dialog::IDOK);
    }));
    ASSERT_TRUE(view.Handle(33085));
    EXPECT_EQ(shown, 2);
    for (const CCaractere& c : lines[0]->m_chars)
        EXPECT_DOUBLE_EQ(c.m_scaleD, 0.3);
    // Index 2 is the "B", the letter after the blank; the spacing of the two characters before it
    // adds up there.
    EXPECT_GT(Origins(*lines[0])[2].x, before[0][2].x) << "wider letter spacing moves the later letters";
    EXPECT_EQ(Origins(*lines[1]), before[1]);
    EXPECT_EQ(Origins(*lines[2]), before[2]);
    // The tab width is stored in units of 1/10000 inch, so 0.75 becomes 7500.
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "TABULATEUR", 0), 7500);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Origins(*LiveLines()[0]), before[0]);
    // The profile belongs to the application and TearDown does not restore it, so the key is
    // removed by hand.
    plat::Profile::Application().DeleteKey("Preference", "TABULATEUR");
}

// Accepting the dialog with its values untouched must count as no change: neither an undo level
// nor the modified mark.
TEST_F(TextStyleCommands, SpacingLeftAsShownTakesNoUndoLevel)
{
    Stroke("A B", 10000, 20000);
    RunnerScope answer(
        Dialog::RunnerFor<DTextEspacement>([](DTextEspacement&) { return int(Dialog::IDOK); }));
    doc.SetModified(false);
    ASSERT_TRUE(view.Handle(33085));
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_FALSE(doc.IsModified());
    // An accepted dialog may store the tab width even when nothing else changes, so the key is
    // removed here as well.
    plat::Profile::Application().DeleteKey("Preference", "TABULATEUR");
}

TEST_F(TextStyleCommands, CancelledTransformationsOfTwoLinesComeBackWithOneUndo)
{
    ETextLine* a = Stroke("AB", 10000, 20000);
    ETextLine* b = Stroke("CD", 40000, 50000);
    // Gives both lines a rotation for the command to cancel. The origins are taken after it, so
    // Undo has to return to the rotated layout and not to the upright one the lines were made
    // with.
    for (ETextLine* line : {a, b}) {
        line->RotateCharacters(30.0, 0.0, 0.0);
        line->Recalc(1);
    }
    const auto aBefore = Origins(*a), bBefore = Origins(*b);
    doc.SetModified(false);
    ASSERT_TRUE(view.Handle(33081));
    EXPECT_NE(Origins(*a), aBefore);
    // Checks the character's matrix as well, since changed origins alone would not show that the
    // rotation is gone.
    EXPECT_TRUE(a->m_chars[0].IsUpright());
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), 2702u);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    std::vector<std::vector<IPoint>> restored;
    for (ETextLine* line : LiveLines())
        restored.push_back(Origins(*line));
    EXPECT_EQ(restored, (std::vector<std::vector<IPoint>>{aBefore, bBefore}));
}

TEST_F(TextStyleCommands, TheMeasuresCommandAppliesTheTypedMeasuresAndAHeightWinsOverALength)
{
    // A negative length is a factor on the length the dialog shows: -2.0 types twice that length.
    // The real length depends on the font's letters, so a fixed number could not be written here.
    struct Case {
        const char* name;
        double height, length; // display unit (inches); 0 leaves the shown value
        double scale;          // the characters' height afterwards, inches
        double widthRatio;     // the line's width afterwards over before
    };
    // The last case types a height of 2.0 and three times the length. The width must end up 2
    // times the old one, as the height alone gives, and not 3 times.
    const Case cases[] = {
        {"nothing typed", 0, 0, 1.0, 1.0},
        {"length only", 0, -2.0, 1.0, 2.0},
        {"height and length", 2.0, -3.0, 2.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty page and undo level 0, so the level expected at the end
        // is 1 every time.
        doc.elements.clear();
        doc.docUndoLevel = 0;
        doc.undoLabels.clear();
        // A stretched line leaves its condensation as the current text style.
        EditTextSettings().CurrentTextStyle = TextStyleSettings{};
        ETextLine* line = Stroke("AB\rCD", 10000, 40000);
        const IRect before =
            NormalizedRect(line->GetBoundRect(false).left, line->GetBoundRect(false).top,
                           line->GetBoundRect(false).right, line->GetBoundRect(false).bottom);
        const double width = before.right - before.left;
        doc.SetModified(false);
        // First checks what the dialog shows for a fresh line one inch high, then types. Line
        // spacing appears as the excess over the text height: 20 percent stands for the factor 1.2
        // that the line itself holds.
        RunnerScope answer(Dialog::RunnerFor<CDLineSpecification>([&](CDLineSpecification& d) {
            EXPECT_DOUBLE_EQ(d.height, 1.0);
            EXPECT_DOUBLE_EQ(d.condenseX, 100.0);
            EXPECT_DOUBLE_EQ(d.letterSpacing, 0.12);
            EXPECT_DOUBLE_EQ(d.lineSpacingPercent, 20.0);
            EXPECT_EQ(d.fontName, "HELVE.VEX");
            EXPECT_EQ(d.fontKind, "Police de découpe");
            EXPECT_NEAR(d.length, width / 10000.0, 0.001);
            if (c.height > 0)
                d.height = c.height;
            if (c.length < 0)
                d.length = -c.length * d.length;
            return int(Dialog::IDOK);
        }));
        ASSERT_TRUE(view.Handle(33084));
        EXPECT_NEAR(ETextLine::GetCharacterScale(line->m_chars[0]), c.scale, 1e-6);
        const IRect after = NormalizedRect(line->GetBoundRect(false).left, line->GetBoundRect(false).top,
                                           line->GetBoundRect(false).right, line->GetBoundRect(false).bottom);
        EXPECT_NEAR((after.right - after.left) / width, c.widthRatio, 0.01);
        EXPECT_NEAR(line->m_lineSpacing, 1.2, 1e-9) << "the line spacing stays as shown";
        // Accepting this dialog takes an undo level even when nothing was typed, unlike the
        // spacing command 33085.
        EXPECT_EQ(doc.docUndoLevel, 1);
        EXPECT_EQ(doc.undoLabels.back(), 2702u);
        EXPECT_TRUE(doc.IsModified());
    }
}

// The commands on lines need a selected line under the selection tool, but are enabled under the
// text tool without one, and disabled under the zoom tool even with one. The price command 33076
// adds its own line, so it does not depend on the selection.
TEST_F(TextStyleCommands, TheCommandsOnTextLinesFollowTheToolAndTheSelection)
{
    Stroke("AB", 10000, 20000, false);
    struct Case {
        int32_t tool;
        bool selected;
        bool onLines;
    };
    for (const Case& c : {Case{SelectionToolId, false, false}, Case{SelectionToolId, true, true},
                          Case{TextToolId, false, true}, Case{ZoomToolId, true, false}}) {
        CurrentToolId = c.tool;
        // Changing the flag is not enough: the document's selection kinds must be recomputed
        // before the states are asked for.
        doc.elements.front()->Select(c.selected);
        doc.RecomputeSelectionKinds(doc.elements);
        for (int id : {33078, 33080, 33081, 33084, 33085})
            EXPECT_EQ(State(id).enabled, c.onLines) << id << " tool " << c.tool;
        EXPECT_TRUE(State(33076).enabled);
    }
    CurrentToolId = 32;
    EXPECT_FALSE(State(33076).enabled) << "not while spacing visually";
}

// ---- Font change --------------------------------------------------------------------------------

TEST_F(TextStyleCommands, AFontChangeSetsEverySelectedLineInOneUndoLevel)
{
    ETextLine* a = Stroke("AB", 10000, 20000);
    ETextLine* b = Stroke("CD", 10000, 50000);
    ETextLine* aside = Stroke("EF", 10000, 80000, false);
    const std::string roman = fonts.path + "/ROMAN.VEX";
    EditTextSettings().CurrentTextFont.name = roman;
    EditTextSettings().CurrentTextFont.kind = 0;
    doc.SetModified(false);
    doc.ChangeTextFont(roman, 0, 2.0, {}, &view, nullptr);
    for (ETextLine* line : {a, b}) {
        EXPECT_EQ(line->m_fontFile, roman);
        for (const CCaractere& c : line->m_chars) {
            EXPECT_EQ(c.m_fontFile, roman);
            EXPECT_NEAR(ETextLine::GetCharacterScale(c), 2.0, 1e-6);
        }
    }
    // The unselected line shows that the change goes by the selection and does not reach the whole
    // page.
    EXPECT_NE(aside->m_chars[0].m_fontFile, roman);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), 2701u);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    // After the one Undo, neither of the two changed lines may still use the new font.
    for (ETextLine* line : LiveLines())
        EXPECT_NE(line->m_chars[0].m_fontFile, roman);
}

// The comparison of the file name is sensitive to case: "ARABE3.VEX" sets the spacing to 0, while
// "arabe3.vex" leaves 0.12.
TEST_F(TextStyleCommands, ConnectedScriptFontsDropTheLetterSpacingByTheirExactName)
{
    for (const char* name : {"ARABE3.VEX", "arabe3.vex"}) {
        ETextLine* line = Stroke("AB", 10000, 20000);
        line->m_letterSpacing = 0.12;
        // Only the line's own settings matter here: the font file is not there to load.
        CurrentToolId = TextToolId;
        // Together with the text tool this marks the line as being typed, so the font change goes
        // to the line's settings and not to its existing characters.
        line->m_textEditFlag = 1;
        doc.ChangeTextFont(fonts.path + "/" + name, 0, 1.0, {}, &view, nullptr);
        EXPECT_EQ(line->m_letterSpacing, std::string(name) == "ARABE3.VEX" ? 0.0 : 0.12) << name;
        // Cleared before the next round, which adds a second line; otherwise two lines would be
        // marked as being typed.
        line->m_textEditFlag = 0;
        CurrentToolId = SelectionToolId;
    }
}

// While a line is being typed, a font change has two outcomes. With no range chosen in the text
// tool it sets the style for the next characters; with a range it changes the characters in it.
TEST_F(TextStyleCommands, AFontChangeWhileTypingChangesOnlyTheTypingStyle)
{
    ETextLine* line = Stroke("AB", 10000, 20000, false);
    line->m_textEditFlag = 1;
    CurrentToolId = TextToolId;
    const auto before = Origins(*line);
    const std::string roman = fonts.path + "/ROMAN.VEX";
    doc.ChangeTextFont(roman, 0, 2.0, {}, &view, nullptr);
    // The typing style is kept apart from the characters, in the line's current font file and
    // current matrix.
    EXPECT_EQ(line->m_currentFontFile, roman);
    EXPECT_EQ(line->m_chars[0].m_fontFile, fonts.path + "/HELVE.VEX") << "typed characters keep their font";
    EXPECT_EQ(Origins(*line), before);
    EXPECT_NEAR(line->m_currentMatrix.m11, 2.0, 1e-6) << "the next characters are typed 2 inches high";

    // Characters chosen with the text tool are typed again in the new font; the others keep theirs.
    SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId);
    ASSERT_NE(tool, nullptr);
    tool->SetCurrentLine(&view, line);
    // The two ends of the range are inclusive: both at 0 choose exactly the first character, so
    // "A" changes and "B" does not.
    tool->anchor = 0;
    tool->last = 0;
    const std::string helve = fonts.path + "/HELVE.VEX";
    doc.ChangeTextFont(roman, 0, 1.0, {}, &view, nullptr);
    EXPECT_EQ(line->m_chars[0].m_fontFile, roman);
    EXPECT_EQ(line->m_chars[1].m_fontFile, helve);
    // Takes the line away from the tool, which outlives the document.
    tool->SetCurrentLine(&view, nullptr);
}

// ---- Exponent, italic and underline ------------------------------------------------------------

TEST_F(TextStyleCommands, ExponentAndSubscriptToggleTheCharacterAtTheCaret)
{
    ETextLine* line = Stroke("ABC", 10000, 20000, false);
    ASSERT_TRUE(view.Handle(33184));
    EXPECT_EQ(line->m_chars[1].m_scriptPosition, 0) << "no line being typed: nothing";

    line->m_textEditFlag = 1;
    // Index 1 is the "B"; the "A" before it is checked to stay plain at every step.
    line->m_caretIndex = 1;
    CurrentToolId = TextToolId;
    const double height = ETextLine::GetCharacterScale(line->m_chars[1]);
    struct Step {
        int command;
        int32_t script;
        double scale;
    };
    // The steps build on each other. Command 33184 sets position 1; 33290 then changes nothing, as
    // the character is already an exponent; a second 33184 clears it. From there 33290 sets
    // position 2, and its repetition clears that.
    for (const Step& s : {Step{33184, 1, height / 2}, Step{33290, 1, height / 2}, Step{33184, 0, height},
                          Step{33290, 2, height / 2}, Step{33290, 0, height}}) {
        ASSERT_TRUE(view.Handle(s.command));
        EXPECT_EQ(line->m_chars[1].m_scriptPosition, s.script) << s.command;
        // The tight tolerance shows that halving and doubling bring back the starting height
        // without drift.
        EXPECT_NEAR(ETextLine::GetCharacterScale(line->m_chars[1]), s.scale, 1e-9) << s.command;
        EXPECT_EQ(line->m_chars[0].m_scriptPosition, 0);
    }
}

// The range from 1 to 3 includes both ends, so of "ABCDEF" the letters B, C and D become italic.
// Nothing is selected on the page; the line and its range come from the text tool.
TEST_F(TextStyleCommands, ItalicSlantsOnlyTheTextToolsRange)
{
    ETextLine* stroke = Stroke("ABCDEF", 10000, 20000, false);
    ETextLine* trueType = TrueType("ABCDEF", 10000, 50000, false);
    SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId);
    ASSERT_NE(tool, nullptr);
    CurrentToolId = TextToolId;
    for (ETextLine* line : {stroke, trueType}) {
        SCOPED_TRACE(line == stroke ? "stroke" : "TrueType");
        line->m_textEditFlag = 1;
        tool->SetCurrentLine(&view, line);
        tool->anchor = 1;
        tool->last = 3;
        std::vector<Matrice> before;
        for (const CCaractere& c : line->m_chars)
            before.push_back(c.m_matrix);
        // The command toggles this state, so it is reset before the second line is tried;
        // otherwise that round would switch italic off.
        view.italicState = 0;
        ASSERT_TRUE(view.Handle(33302));
        EXPECT_EQ(view.italicState, 1);
        for (int i = 0; i < 6; ++i) {
            const CCaractere& c = line->m_chars[static_cast<std::size_t>(i)];
            const bool inside = i >= 1 && i <= 3;
            EXPECT_EQ(c.m_logFont.italic != 0, inside) << i;
            // A stroke font's slant has to show in the character's matrix as well as in the flag,
            // so m01 must change inside the range and nowhere else.
            if (line == stroke) {
                EXPECT_EQ(c.m_matrix.m01 != before[static_cast<std::size_t>(i)].m01, inside) << i;
            }
        }
        EXPECT_EQ(State(33302).checked, 1) << "every character of the range is italic";
        // Widens the range to 0 through 3. The "A" is not italic, and a single plain character is
        // enough to clear the check mark.
        tool->anchor = 0;
        EXPECT_EQ(State(33302).checked, 0) << "the first one is not";
        line->m_textEditFlag = 0;
    }
}

// The same two commands run under three tools: the zoom tool ignores them, the text tool looks at
// the line being typed, and the selection tool applies them to the selected line.
TEST_F(TextStyleCommands, ItalicAndUnderlineFollowTheCurrentTool)
{
    ETextLine* line = Stroke("AB", 10000, 20000);
    SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId);
    ASSERT_NE(tool, nullptr);

    CurrentToolId = ZoomToolId;
    // The command still counts as handled although it changes nothing.
    ASSERT_TRUE(view.Handle(33302));
    ASSERT_TRUE(view.Handle(33303));
    EXPECT_EQ(view.italicState, 0);
    EXPECT_EQ(view.underlineState, 0);
    EXPECT_EQ(line->m_chars[0].m_logFont.italic, 0);

    CurrentToolId = TextToolId;
    tool->SetCurrentLine(&view, nullptr);
    // The view's own states are 0 at this point, so the check mark is not a copy of them.
    EXPECT_EQ(State(33302).checked, 1) << "no line being typed";
    EXPECT_EQ(State(33303).checked, 1);

    CurrentToolId = SelectionToolId;
    // Both states start at 0, so the underline command switches on.
    view.italicState = 0;
    view.underlineState = 0;
    ASSERT_TRUE(view.Handle(33303));
    // The last entry of m_chars is left out of the check.
    for (std::size_t i = 0; i + 1 < line->m_chars.size(); ++i)
        EXPECT_EQ(line->m_chars[i].m_logFont.underline, 1) << "the whole selected line";
    EXPECT_EQ(view.underlineState, 1);
    EXPECT_EQ(doc.docUndoLevel, 1);
}

// ---- The font button's tip ---------------------------------------------------------------------

TEST_F(TextStyleCommands, TheFontTipNamesTheCurrentFont)
{
    // A separate font folder for this test, so that the name file written below is the one that is
    // read.
    StrokeFontFolderScope names;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the first tip is asked for.
    std::ofstream(names.path + "/WinFile.NAM") << "[FILE]\nHELVE.VEX=Helvetica.Medium\nROMAN.VEX=ROMAN.VEX\n";
    struct Case {
        std::string name;
        int32_t kind;
        const char* tip; // null: no tip
    };
    // The lookup goes by the file name, not the folder. HELVE.VEX is listed as "Helvetica.Medium",
    // and the tip shows just the part before the dot. A name equal to the file's own gives no tip,
    // like a file that is not listed.
    const Case cases[] = {
        {"Arial", 1, "Police TrueType : Arial"},
        {"/fonts/HELVE.VEX", 0, "Police de découpe : Helvetica"},
        {"/fonts/ROMAN.VEX", 0, nullptr},  // named by its own file name
        {"/fonts/SCRIPT.VEX", 0, nullptr}, // not in the name file
    };
    for (const Case& c : cases) {
        EditTextSettings().CurrentTextFont.name = c.name;
        EditTextSettings().CurrentTextFont.kind = c.kind;
        // Starts as null for each case, so a text from the case before cannot pass for this one's.
        const char* text = nullptr;
        EXPECT_EQ(view.OnToolTipNeedText(33008, text), c.tip != nullptr) << c.name;
        // The string comparison needs a text; when one is expected but missing, the check of the
        // return value above is the one meant to report it.
        if (c.tip && text) {
            EXPECT_STREQ(text, c.tip);
        }
        EXPECT_FALSE(view.OnToolTipNeedText(33009, text)) << "only the font button";
    }
}

} // namespace
