// The producers' dialects: token cutting, the four dispatchers, the colour and separation
// procedures, the CorelDRAW procedure set and fountain fills, and the gradient definitions of
// the document setup.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/eps/CImportEpsCorel.h"
#include "io/eps/CPile.h"
#include "platform/Errors.h"
#include "platform/gdi/GdiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using plat::gdi::MakeColor;
using Dispatcher = CImportEpsCorel::Dispatcher;

// Lists the operand stack bottom first, the order in which a PostScript text pushes its operands.
// Top(0) is the newest entry and Top(m_top) the oldest; an empty stack has m_top at -1 and gives
// an empty list. Most tests here run a short text through ReadBody into a CPile, or call one of
// its procedures directly, and then compare this list, the variables in m_dict or the elements
// that reached the document.
std::vector<std::string> Stack(CPile& pile)
{
    std::vector<std::string> entries;
    for (int32_t i = pile.m_top; i >= 0; --i)
        entries.push_back(pile.Top(i));
    return entries;
}

// The last entry listed ends on top. Nothing passes through the token cutter, so names, flags and
// procedures are pushed as the plain strings given.
void PushAll(CPile& pile, std::initializer_list<const char*> entries)
{
    for (const char* entry : entries)
        pile.Push(entry);
}

class Pile : public ::testing::Test {
protected:
    // Painted elements go to the document that m_doc points at. Tests that make a CPile of their
    // own set it only where they paint.
    Pile() { pile_.m_doc = &doc_; }

    // Feeds the text through the token cutter with the dispatcher.
    bool Read(const std::string& text, Dispatcher dispatcher = Dispatcher::Corel, bool special = false)
    {
        // The input lasts for one call but pile_ does not start afresh: operands, variables and
        // matrix carry over to the next Read of the same test.
        EpsInput input(text);
        return CImportEpsCorel::ReadBody(input, pile_, dispatcher, special);
    }
    std::vector<std::string> Entries() { return Stack(pile_); }
    std::string Var(const std::string& name) { return pile_.m_dict[name]; }

    // Declared before pile_, so it is destroyed after it and the pile's pointer stays valid
    // throughout.
    SDoc doc_;
    CPile pile_;
};

TEST_F(Pile, TokenCutterKeepsLiteralsWholeAndSkipsWhatIsNotDrawn)
{
    struct Case {
        const char* text;
        Dispatcher dispatcher;
        // Bottom first, with the slash of a literal name dropped. The texts close with a space
        // where their last word has to count, since a word that runs into the end of the input is
        // not read.
        std::vector<std::string> stack;
    } const cases[] = {
        // A tab belongs to the token.
        {"/a\t/b ", Dispatcher::Corel, {"a\t/b"}},
        // An inline dictionary is skipped whole; the token before it still counts.
        {"/x<< /Length 12 >> /y ", Dispatcher::Corel, {"x", "y"}},
        {"[1  2\t3] ", Dispatcher::Corel, {"[1 2 3]"}},
        {"[ 1 [2 3 ] ] ", Dispatcher::Corel, {"[1 [2 3]]"}},
        // Operators inside an array literal run; the array is rebuilt from what they leave.
        {"[1 2 xd] ", Dispatcher::Corel, {"[ 2 1]"}},
        {"[1 2 3] ", Dispatcher::Corel, {"[1 2 3]"}},
        {"(a (b) c) ", Dispatcher::Corel, {"(a (b) c)"}},
        // A comment runs to the line end, spaces included, and ends the token before it.
        {"/p%% a comment 1 2\n3 ", Dispatcher::Corel, {"p", "3"}},
        {"1 %%EOF\n2 ", Dispatcher::Corel, {"1"}},
        {"1 %AI5_BeginRaster\n2 3 %AI5_EndRaster\n4 ", Dispatcher::Ai, {"1", "4"}},
        {"/ASCII85Decode img\n9 9 ~> 5 ", Dispatcher::Ai, {"5"}},
        // A lone '<' belongs to the word; a word the input ends in is never read.
        {"/a<b /c ", Dispatcher::Corel, {"a<b", "c"}},
        {"/x<</L 1>>/y ", Dispatcher::Corel, {"x", "y"}},
        {"/a\r/b\n/c", Dispatcher::Corel, {"a", "b"}},
        // Illustrator's decimal commas read as points, outside string literals; a word holding
        // a tab is no number.
        {"1,5 -2,25 3\t4 (a,b) ", Dispatcher::Ai, {"1.5", "-2.25", "(a,b)"}},
    };
    for (const Case& c : cases) {
        // A new pile per text, without a document: these cases cut tokens and paint nothing.
        CPile pile;
        EpsInput input(c.text);
        CImportEpsCorel::ReadBody(input, pile, c.dispatcher, false);
        EXPECT_EQ(Stack(pile), c.stack) << c.text;
    }
}

TEST_F(Pile, TokenCutterRefusesAWordPastTheLongestLiteral)
{
    // Words of plain letters and words that the cutter reads byte by byte at each '<'.
    for (const std::string pattern : {"a", "a<b"}) {
        // Both sides of the limit: a word of exactly MaxEpsTokenLength is read, one byte more
        // throws.
        for (const auto& [length, damaged] :
             {std::pair{MaxEpsTokenLength, false}, std::pair{MaxEpsTokenLength + 1, true}}) {
            std::string word = "/";
            // The slash counts towards the length. The three-letter pattern can overshoot, so the
            // resize below trims the word: for a length of 11 the loop stops at 13.
            while (word.size() < length)
                word += pattern;
            word.resize(length);
            CPile pile;
            // The space ends the word; without it the word would not be read and neither outcome
            // would be tested.
            EpsInput input(word + " ");
            if (damaged) {
                EXPECT_THROW(CImportEpsCorel::ReadBody(input, pile, Dispatcher::Corel, false), plat::ArchiveException)
                    << pattern;
            } else {
                EXPECT_NO_THROW(CImportEpsCorel::ReadBody(input, pile, Dispatcher::Corel, false)) << pattern;
                ASSERT_EQ(pile.StackSize(), 1) << pattern;
                // One less than the word, for the slash: the literal arrived without being
                // shortened.
                EXPECT_EQ(pile.Top().size(), length - 1) << pattern;
            }
        }
    }
}

TEST_F(Pile, PageTrailerEndsAnIllustratorBody)
{
    // The comment ends the reading with success, so the 2 after it never reaches the stack.
    EXPECT_TRUE(Read("1 %%PageTrailer\n2 ", Dispatcher::Ai));
    EXPECT_EQ(Entries(), std::vector<std::string>{"1"});
}

TEST_F(Pile, ColourConversions)
{
    // Black is added to each ink and the sum held at 1: for 0.6 0 0 0.6, red is 1 - min(1, 1.2) =
    // 0, and green is 1 - 0.6 = 0.4, which is 102 of 255. Multiplying the complements would give a
    // red of 40. Fractions are cut, not rounded: half of 255 is 127.
    struct Case {
        const char* operands;
        bool (CPile::*convert)();
        plat::gdi::Color colour;
    } const cases[] = {
        {"0 0 0 0", &CPile::CmykToColor, MakeColor(255, 255, 255)},
        {"0 0 0 1", &CPile::CmykToColor, MakeColor(0, 0, 0)},
        {"1 0 0 0", &CPile::CmykToColor, MakeColor(0, 255, 255)},
        {"0.6 0 0 0.6", &CPile::CmykToColor, MakeColor(0, 102, 102)},
        {"0.5", &CPile::GrayToColor, MakeColor(127, 127, 127)},
        {"1", &CPile::GrayToColor, MakeColor(255, 255, 255)},
        {"1 0.5 0", &CPile::RgbToColor, MakeColor(255, 127, 0)},
    };
    for (const Case& c : cases) {
        CPile pile;
        Read(std::string(c.operands) + " ");
        // A colour that no case expects, so a conversion that writes nothing is noticed.
        pile_.m_convertedColor = 0x123456;
        (pile_.*c.convert)();
        EXPECT_EQ(pile_.m_convertedColor, c.colour) << c.operands;
        // The operands must be used up, which also leaves the shared pile empty for the next case.
        EXPECT_EQ(pile_.m_top, -1) << c.operands;
    }
    // Too few operands leave the stack and the colour alone.
    Read("1 0 0 ");
    pile_.m_convertedColor = 7;
    // Four operands are needed and three are there: the call reports failure, and m_top at 2 shows
    // that all three remain.
    EXPECT_FALSE(pile_.CmykToColor());
    EXPECT_EQ(pile_.m_convertedColor, 7u);
    EXPECT_EQ(pile_.m_top, 2);
}

TEST_F(Pile, StackProcedures)
{
    // In the first row each ink plus 0.9 of black passes 1, so all three channels end at 0. The
    // tint lies below the four inks and is consumed: 0.5 multiplies them and rewrites them with
    // six decimals, while 1 leaves them spelled as they were. The comparison is by text, so that
    // difference matters.
    struct Case {
        const char* operands;
        bool (CPile::*procedure)();
        std::vector<std::string> stack;
    } const cases[] = {
        {"0.2 0.3 0.4 0.9", &CPile::CmykToRgb, {"0", "0", "0"}},
        {"0 0 0 0", &CPile::CmykToRgb, {"1", "1", "1"}},
        {"0.5 1 0 0 0", &CPile::CorelApplyTint, {"0.500000", "0.000000", "0.000000", "0.000000"}},
        {"1 0.2 0 0 0", &CPile::CorelApplyTint, {"0.2", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        CPile pile;
        EpsInput input(std::string(c.operands) + " ");
        CImportEpsCorel::ReadBody(input, pile, Dispatcher::Corel, false);
        (pile.*c.procedure)();
        EXPECT_EQ(Stack(pile), c.stack) << c.operands;
    }
}

TEST_F(Pile, CorelColourProcedureInCompositeMode)
{
    // From the bottom: the tint, four inks, the ink's name and a flag. The procedure takes all
    // seven and leaves "true".
    PushAll(pile_, {"1", "0", "0", "0", "1", "_", "false"});
    pile_.CorelSetColor();
    EXPECT_EQ(pile_.m_convertedColor, MakeColor(0, 0, 0));
    EXPECT_EQ(Entries(), std::vector<std::string>{"true"});
    EXPECT_EQ(Var("SepMode_5"), "0");

    CPile spot;
    // A named ink is painted from its four inks at the given tint: 0.5 of magenta and yellow
    // leaves green and blue at 127.
    PushAll(spot, {"0.5", "0", "1", "1", "0", "(MyInk)", "false"});
    spot.CorelSetColor();
    EXPECT_EQ(spot.m_convertedColor, MakeColor(255, 127, 127));
    EXPECT_EQ(Stack(spot), std::vector<std::string>{"true"});
}

TEST_F(Pile, CorelScreenTakesTheDefaultFrequencyAndAngleOffset)
{
    // A frequency of 0 stands for the default held in $dsf, so 60 takes its place.
    pile_.m_dict["$dsf"] = "60";
    pile_.m_dict["$Scra"] = "0";
    PushAll(pile_, {"0", "45", "{}"});
    pile_.CorelSetScreen();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"60", "45", "{}"}));

    CPile offset;
    // $Scra is added to the angle, 45 + 15 = 60, while a frequency other than 0 is kept.
    offset.m_dict["$Scra"] = "15";
    PushAll(offset, {"85", "45", "{}"});
    offset.CorelSetScreen();
    EXPECT_EQ(Stack(offset), (std::vector<std::string>{"85", "60", "{}"}));
}

TEST_F(Pile, CorelProcedureSetVariables)
{
    // stackSize is what the operator leaves behind. With a flag of 0, @g takes just the flag and
    // the 5 stays; with 1 it also takes frequency, angle and procedure. @x and @k both take the
    // ten operands from the array on, so the 0 in front of the @x row remains. In those rows the
    // angle of 30 is stored as 0 because $fty is 1.
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> variables;
        size_t stackSize;
    } const cases[] = {
        {"10 20 300 400 @E", {{"Bbllx", "10"}, {"Bblly", "20"}, {"Bburx", "300"}, {"Bbury", "400"}}, 0},
        {"5 0 @g", {{"$sdf", "false"}}, 1},
        {"60 45 (p) 1 @g", {{"$sdf", "true"}, {"$scf", "60"}, {"$sca", "45"}, {"$scp", "(p)"}}, 0},
        {"60 45 (p) 1 @G", {{"$SDF", "true"}, {"$SCF", "60"}, {"$SCA", "45"}, {"$SCP", "(p)"}}, 0},
        {"0 0 0 1 (Ink) 0.5 k", {{"$t", "0.5"}, {"$n", "(Ink)"}, {"$k", "1"}, {"$fil", "0"}}, 0},
        {"0.1 0.2 0.3 0.4 K", {{"$C", "0.1"}, {"$K", "0.4"}, {"$T", "0"}, {"$N", "_"}}, 0},
        // A fountain of rings keeps no angle.
        {"0 [] 2 128 0 30 1 0 0.5 0.5 50 @x",
         {{"$fil", "2"}, {"$fty", "1"}, {"$fan", "0"}, {"$fst", "128"}, {"$fsc", "2"}, {"$fmp", "50"}},
         1},
        {"[] 2 128 0 30 1 0 0.5 0.5 50 @k", {{"$fil", "2"}, {"$fan", "0"}, {"$fsit", "0"}}, 0},
    };
    for (const Case& c : cases) {
        CPile pile;
        EpsInput input(std::string(c.text) + " ");
        CImportEpsCorel::ReadBody(input, pile, Dispatcher::Corel, false);
        for (const auto& [name, value] : c.variables)
            EXPECT_EQ(pile.m_dict[name], value) << c.text << " " << name;
        // m_top is the index of the top entry, so an empty stack gives -1 + 1 = 0.
        EXPECT_EQ(static_cast<size_t>(pile.m_top + 1), c.stackSize) << c.text;
    }
}

TEST_F(Pile, CorelUniformFillPaintsTheConvertedColour)
{
    struct Case {
        const char* colour;
        plat::gdi::Color fill;
    } const cases[] = {{"0 0 0 1", MakeColor(0, 0, 0)}, {"0.5 0 0 0", MakeColor(127, 255, 255)}};
    for (const Case& c : cases) {
        SDoc doc;
        CPile pile;
        pile.m_doc = &doc;
        EpsInput input(std::string(c.colour) + " k 0 0 m 72 0 L 72 72 L 0 72 L @c F ");
        CImportEpsCorel::ReadBody(input, pile, Dispatcher::Corel, false);
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_EQ(doc.elements.size(), 1u) << c.colour;
        EXPECT_EQ(doc.elements.front()->GetBrushColor(), c.fill) << c.colour;
        EXPECT_EQ(pile.m_dict["$fil"], "0");
    }
}

TEST_F(Pile, IllustratorDispatcherEdgeRules)
{
    // The commas must be read as points before the operator runs; the matrix then holds 0.5 on
    // both axes and the operands are gone.
    Read("0,5 0,5 scale ", Dispatcher::Ai);
    EXPECT_DOUBLE_EQ(pile_.m_matrix.a, 0.5);
    EXPECT_DOUBLE_EQ(pile_.m_matrix.d, 0.5);
    EXPECT_EQ(pile_.m_top, -1);

    // The 7 shows whether a token disturbs what lies beneath it. A word of 46 letters leaves
    // nothing, while a number of 46 digits is kept whole. In the last row a stream boundary splits
    // a number: the 12 before endstream and the 34 after the next stream join into 1234, and the
    // object's own 3 0 disappears.
    struct Case {
        std::string text;
        std::vector<std::string> stack;
    } const cases[] = {
        {"7 u ", {"7"}},
        {"7 " + std::string(46, 'q') + " ", {"7"}},
        {std::string(46, '1') + " ", {std::string(46, '1')}},
        {"7 /Fill ", {"7", "Fill"}},
        {"7 12 endstream 3 0 obj stream 34 ", {"7", "1234"}},
    };
    for (const Case& c : cases) {
        CPile pile;
        EpsInput input(c.text);
        CImportEpsCorel::ReadBody(input, pile, Dispatcher::Ai, false);
        EXPECT_EQ(Stack(pile), c.stack) << c.text;
    }
    // A dictionary written with spaces between its brackets leaves nothing behind.
    CPile pile;
    pile.Push("7");
    // Handed straight to the dispatcher, past the cutter, so that it meets the brackets as
    // separate words. The closing one must drop everything back to the opening one, and no
    // further.
    for (const char* token : {"<<", "/Length", "12", ">>"})
        pile.ExecAiToken(token);
    EXPECT_EQ(Stack(pile), std::vector<std::string>{"7"});
}

TEST_F(Pile, ProducerSpecificLetters)
{
    // "f" after a colour does nothing in Illustrator-3 files, not even close the path.
    Read("0 0 0 1 k 0 0 m 72 0 l 72 72 l f ", Dispatcher::Ai3, true);
    EXPECT_TRUE(doc_.elements.empty());

    // Flash colours reach the paint of the elements.
    SDoc flashDoc;
    CPile flash;
    flash.m_doc = &flashDoc;
    // The trailing /Fill leaves nothing on the stack here, whereas Illustrator's dispatcher pushes
    // it as Fill.
    EpsInput input("1 0 0 R 72 36 0 0 B cp F /Fill ");
    CImportEpsCorel::ReadBody(input, flash, Dispatcher::Flash, false);
    ASSERT_EQ(flashDoc.elements.size(), 1u);
    EXPECT_EQ(flashDoc.elements.front()->GetBrushColor(), MakeColor(255, 0, 0));
    EXPECT_EQ(flash.m_top, -1);
    EXPECT_TRUE(flash.m_unrecognised);
}

TEST_F(Pile, SetupGradientDefinitions)
{
    // A stop line holds four inks, the colour kind, one more value and the position: 0 0 0 1 1 50
    // 100 is full black, kind 1, at 100. The name, kind and stop count come from the Bd line.
    EpsInput input("1 Bn\n(Black, White) 0 2 Bd\n[\n%_0 0 0 0 1 50 0 %_Bs\n%_0 0 0 1 1 50 100 %_Bs\nBD\n"
                   "%%EndSetup\n");
    // The return value is the word that ended the reading, here the BD that closes the definition.
    EXPECT_EQ(pile_.ReadSetupGradients(input), "BD");
    ASSERT_EQ(pile_.m_gradientDefs.size(), 1u);
    EXPECT_EQ(pile_.m_gradientDefs[0].name, "(Black, White)");
    EXPECT_EQ(pile_.m_gradientDefs[0].kind, 0);
    EXPECT_EQ(pile_.m_gradientDefs[0].stopCount, 2);
    // Stops are collected in a list of the pile's own, beside the definitions, which carry just
    // their number.
    ASSERT_EQ(pile_.m_gradientStops.size(), 2u);
    EXPECT_EQ(pile_.m_gradientStops[0].position, 0);
    EXPECT_EQ(pile_.m_gradientStops[0].colorKind, 1);
    EXPECT_EQ(pile_.m_gradientStops[1].position, 100);
    EXPECT_EQ(pile_.m_gradientStops[1].black, 1);

    // The first value of a stop line, glued to its comment mark, is its grey level.
    CPile grey;
    // A grey stop has one level in place of four inks, then kind 0 and, last, the position 30. It
    // is kept although no Bd line came before it.
    EpsInput greyInput("%_0.5 0 50 30 %_Bs\n%%endsetup\n");
    // The end mark is recognised in lower case and returned in capitals.
    EXPECT_EQ(grey.ReadSetupGradients(greyInput), "%%ENDSETUP");
    ASSERT_EQ(grey.m_gradientStops.size(), 1u);
    EXPECT_EQ(grey.m_gradientStops[0].black, 0.5);
    EXPECT_EQ(grey.m_gradientStops[0].position, 30);
    EXPECT_EQ(grey.m_gradientStops[0].colorKind, 0);
}

TEST_F(Pile, LinearFountainPaintsStepBandsInsideAClipGroup)
{
    pile_.m_dict["AutoSteps"] = "0";
    Read("0 0 128 10 @E 0 0 m 128 0 L 128 10 L 0 10 L @c 0 [0 0 0 0 0 0 0 0 1 128] 2 128 0 0 0 0 0 0 50 @x "
         "F ");
    ASSERT_EQ(doc_.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc_.elements.front().get());
    ASSERT_NE(group, nullptr);
    // The clip outline, a start pad of no width, 128 bands and an end pad of no width.
    int bands = 0;
    plat::gdi::Color first = 1, last = 1;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        auto* path = dynamic_cast<EPath*>(group->GetChild(i));
        ASSERT_NE(path, nullptr);
        // The clip outline is the child with a white mask; it is not a band and must not shift the
        // numbering.
        if (path->m_whiteMask != 0)
            continue;
        if (bands == 0)
            first = path->GetBrushColor();
        // Number 0 is the start pad and 1 the first band, so 2 is the second of 128 bands. These
        // have 127 intervals between them, giving 255 * 126 / 127 = 252.99, cut to 252.
        if (bands == 2) {
            EXPECT_EQ(path->GetBrushColor(), MakeColor(252, 252, 252)); // black 1/127
        }
        last = path->GetBrushColor();
        ++bands;
    }
    EXPECT_EQ(bands, 130);
    EXPECT_EQ(first, MakeColor(255, 255, 255));
    EXPECT_EQ(last, MakeColor(0, 0, 0));
}

TEST_F(Pile, FountainOfOneStepDoesNotDivideByZero)
{
    pile_.m_dict["AutoSteps"] = "0";
    // The array now ends in a single step, so the number of intervals, steps less one, is 0.
    Read("0 0 128 10 @E 0 0 m 128 0 L 128 10 L 0 10 L @c 0 [0 0 0 0 0 0 0 0 1 1] 2 128 0 0 0 0 0 0 25 @x F ");
    for (const char* name : {"$dk", "$dk2", "$dt", "$dt2"}) {
        // The variables are stored as text; atof reads "inf" and "nan" back as such, so a division
        // by zero shows here.
        const double value = std::atof(Var(name).c_str());
        EXPECT_TRUE(std::isfinite(value)) << name << " " << Var(name);
    }
    EXPECT_EQ(doc_.elements.size(), 1u);
}

} // namespace
