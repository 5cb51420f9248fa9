// PostScript-family files imported into a document: the fixtures of each producer, the
// header and creator rules, the placement beside existing content and damaged input.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "io/eps/CImportEpsCorel.h"
#include "io/eps/PrintFileImport.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ScriptedResponder.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using plat::gdi::MakeColor;

std::string Fixture(const std::string& name)
{
    return std::string(CALQUERIX_FIXTURES_DIR) + "/eps/" + name;
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class EpsImport : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return scratch_.Write(name, bytes); }

    std::vector<SElem*> Elements()
    {
        std::vector<SElem*> list;
        for (auto& element : doc_.elements)
            list.push_back(element.get());
        return list;
    }

    TestFolder scratch_{"eps-import"};
    const fs::path& folder_ = scratch_.Path();
    SDoc doc_;
    plat::ui::ScriptedResponder responder_;
};

// The one closed rectangle of rect.ai: 100 by 50 points, black, filled, no outline.
void ExpectRectangle(SElem* element, int32_t left)
{
    auto* path = dynamic_cast<EPath*>(element);
    ASSERT_NE(path, nullptr);
    const IRect bounds = path->GetBoundRect(false);
    EXPECT_EQ(bounds.left, left);
    EXPECT_EQ(bounds.right - bounds.left, 13888);
    EXPECT_EQ(std::abs(bounds.bottom - bounds.top), 6944);
    EXPECT_EQ(path->m_closed, 1);
    EXPECT_EQ(path->GetBrushStyle(), 0u);
    EXPECT_EQ(path->GetBrushColor(), MakeColor(0, 0, 0));
    EXPECT_EQ(path->GetPenStyle(), 5u);
}

TEST_F(EpsImport, IllustratorRectangleIsOneClosedBlackPath)
{
    EXPECT_TRUE(ImportPrintFile(Fixture("rect.ai"), &doc_, nullptr));
    ASSERT_EQ(doc_.elements.size(), 1u);
    ExpectRectangle(doc_.elements.front().get(), 0);
    EXPECT_TRUE(responder_.Texts().empty());
}

// What one element of a fixture must look like.
struct Expected {
    bool group;
    IRect bounds;
    uint32_t brushStyle;
    plat::gdi::Color brush;
    uint32_t penStyle;
    plat::gdi::Color pen;
    int32_t penWidth;
};

TEST_F(EpsImport, EveryProducersFixtureImportsItsDrawing)
{
    const plat::gdi::Color black = MakeColor(0, 0, 0);
    const plat::gdi::Color blue = MakeColor(0, 0, 255);
    const plat::gdi::Color red = MakeColor(255, 0, 0);
    const Expected rectangle{false, {0, 0, 13888, 6944}, 0, black, 5, black, -1};
    // Pen colour and width are not compared where the element has no pen (-1).
    struct Case {
        const char* file;
        std::vector<Expected> elements;
    } const cases[] = {
        {"rect.ai", {rectangle}},
        {"compressed.ai", {rectangle}},
        // Illustrator content written by libplot and by ps2ai from the same PostScript: a blue
        // square filled (and stroked) and a red triangle outline two points wide.
        {"libplot-shapes.ai",
         {{false, {10000, 10000, 20000, 20000}, 0, blue, 0, blue, 0},
          {false, {27777, 13888, 34722, 20833}, 1, blue, 0, red, 277}}},
        {"ps2ai-shapes.ai",
         {{false, {10000, 10000, 20000, 20000}, 0, blue, 5, black, -1},
          {false, {27777, 13888, 34722, 20833}, 1, blue, 0, red, 277}}},
        {"corel.eps",
         {{false, {0, 0, 10000, 10000}, 0, black, 5, black, -1},
          {false, {13888, 0, 23888, 5000}, 0, MakeColor(127, 255, 255), 5, black, -1},
          {false, {27777, 0, 34722, 6944}, 1, black, 0, black, 277}}},
        {"corel-fountain.eps", {{true, {0, 0, 17916, 1527}, 0, MakeColor(255, 255, 255), 0, black, -1}}},
        {"flash.eps",
         {{false, {0, 0, 10000, 5000}, 0, red, 5, black, -1},
          {false, {0, 0, 5000, 10000}, 1, black, 0, blue, 138}}},
        // The compound paths stay separate fills; the fill after a colour is not painted.
        {"ai3.eps",
         {{false, {0, 0, 10000, 10000}, 0, black, 5, black, -1},
          {false, {13888, 0, 23888, 10000}, 0, black, 5, black, -1},
          {false, {15277, 1388, 16666, 2777}, 0, black, 5, black, -1}}},
        // The path after the page trailer is not read.
        {"gradient.ai", {{false, {0, 0, 20000, 10000}, 0, black, 5, black, -1}}},
    };
    for (const Case& c : cases) {
        SDoc doc;
        EXPECT_TRUE(ImportPrintFile(Fixture(c.file), &doc, nullptr)) << c.file;
        ASSERT_EQ(doc.elements.size(), c.elements.size()) << c.file;
        size_t index = 0;
        for (auto& element : doc.elements) {
            const Expected& expected = c.elements[index++];
            SCOPED_TRACE(std::string(c.file) + " element " + std::to_string(index));
            EXPECT_EQ(dynamic_cast<EPicture*>(element.get()) != nullptr, expected.group);
            EXPECT_EQ(element->GetBoundRect(false), expected.bounds);
            EXPECT_EQ(element->GetBrushStyle(), expected.brushStyle);
            if (expected.brushStyle == 0) {
                EXPECT_EQ(element->GetBrushColor(), expected.brush);
            }
            EXPECT_EQ(element->GetPenStyle(), expected.penStyle);
            if (expected.penWidth >= 0) {
                EXPECT_EQ(element->GetPenColor(), expected.pen);
                EXPECT_EQ(element->GetPenWidth(), expected.penWidth);
            }
        }
    }
}

TEST_F(EpsImport, SetupGradientReachesThePathPaintedWithIt)
{
    ASSERT_TRUE(ImportPrintFile(Fixture("gradient.ai"), &doc_, nullptr));
    ASSERT_EQ(doc_.elements.size(), 1u);
    auto* shape = dynamic_cast<EShape*>(doc_.elements.front().get());
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->m_gradient, nullptr);
    EXPECT_EQ(shape->m_gradient->stops.size(), 2u);
}

TEST_F(EpsImport, ScanVecCompoundPathIsOneGroupPaintedAtItsClose)
{
    ASSERT_TRUE(ImportPrintFile(Fixture("scanvec.ai"), &doc_, nullptr));
    ASSERT_EQ(doc_.elements.size(), 1u);
    auto* outer = dynamic_cast<EPicture*>(doc_.elements.front().get());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->GetChildCount(), 1);
    auto* compound = dynamic_cast<EPicture*>(outer->GetChild(0));
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetGroupKind(), EPicture::NonZero);
    ASSERT_EQ(compound->GetChildCount(), 2);
    EXPECT_EQ(compound->GetChild(1)->GetBoundRect(false), (IRect{2500, 2500, 5000, 5000}));
    // Both pieces are painted in the grey set before the group: black, without outline. (The
    // group itself holds no colour: it answers the element default and draws its pieces'.)
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(compound->GetChild(i)->GetBrushStyle(), 0u);
        EXPECT_EQ(compound->GetChild(i)->GetBrushColor(), MakeColor(0, 0, 0));
        EXPECT_EQ(compound->GetChild(i)->GetPenStyle(), 5u);
    }
}

TEST_F(EpsImport, DrawingLandsRightOfExistingContentWhole)
{
    ASSERT_TRUE(ImportPrintFile(Fixture("rect.ai"), &doc_, nullptr));
    // Move the first rectangle so that the content ends at x = 20000.
    doc_.elements.front()->Move(0, 0, 20000 - 13888, 0);
    ASSERT_TRUE(ImportPrintFile(Fixture("rect.ai"), &doc_, nullptr));
    ASSERT_EQ(doc_.elements.size(), 2u);
    ExpectRectangle(doc_.elements.back().get(), 20000);

    // A drawing of several kinds of element (a fill of several subpaths, a stroke, a group)
    // moves as one piece.
    SDoc single;
    ASSERT_TRUE(ImportPrintFile(Fixture("ai3.eps"), &single, nullptr));
    const IRect alone = single.GetBoundsOfList(single.elements, true, false);
    const size_t before = doc_.elements.size();
    const int32_t edge = doc_.GetBoundsOfList(doc_.elements, true, false).right;
    ASSERT_TRUE(ImportPrintFile(Fixture("ai3.eps"), &doc_, nullptr));
    IRect moved;
    auto element = doc_.elements.begin();
    std::advance(element, before);
    for (; element != doc_.elements.end(); ++element)
        moved = moved == IRect{} ? (*element)->GetBoundRect(false)
                                 : UnionRects(moved, (*element)->GetBoundRect(false));
    EXPECT_EQ(moved.left, alone.left + edge);
    EXPECT_EQ(moved.right, alone.right + edge);
}

TEST_F(EpsImport, CompressedStreamsAreReadAsTheFileContent)
{
    EXPECT_TRUE(ImportPrintFile(Fixture("compressed.ai"), &doc_, nullptr));
    ASSERT_EQ(doc_.elements.size(), 1u);
    ExpectRectangle(doc_.elements.front().get(), 0);
}

TEST_F(EpsImport, StreamInflatingBeyondTenTimesItsSizeIsKept)
{
    // The content is a hundred times the size of its stream.
    EXPECT_TRUE(ImportPrintFile(Fixture("packed.ai"), &doc_, nullptr));
    EXPECT_EQ(doc_.elements.size(), 1u);
}

TEST_F(EpsImport, LastExtensionOfTheNameDecides)
{
    const std::string rect = ReadFixture("rect.ai");
    for (const char* name : {"logo.v2.ai", "print.job.prn", "LOGO.V3.EPS"}) {
        SDoc doc;
        EXPECT_TRUE(ImportPrintFile(Write(name, rect), &doc, nullptr)) << name;
        EXPECT_EQ(doc.elements.size(), 1u) << name;
    }
    // A name with no extension the header scan knows has no end of header.
    SDoc doc;
    EXPECT_FALSE(ImportPrintFile(Write("rect.txt", rect), &doc, nullptr));
    EXPECT_TRUE(doc.elements.empty());
}

TEST_F(EpsImport, UnreadableAndDamagedFilesAreToldAndAddNothing)
{
    // The reason goes to the notes, which the command shows (the reader itself shows nothing).
    PrintFileNotes notes;
    EXPECT_FALSE(ImportPrintFile((folder_ / "missing.ai").string(), &doc_, nullptr, &notes));
    EXPECT_EQ(notes.nothing, "le fichier ne peut pas être ouvert");
    EXPECT_TRUE(responder_.Texts().empty());

    // Sizes the file steers past their caps: an array literal that never closes (no producer
    // the interpreter knows: Ghostscript alone reads it, and refuses it too), a fountain of a
    // billion colour stops (CorelDRAW's: the interpreter stops, then Ghostscript finds nothing).
    const std::tuple<const char*, std::string, const char*> damaged[] = {
        {"endless.eps", "%!PS-Adobe-3.0\n%%EndSetup\n[" + std::string(MaxEpsTokenLength + 10, '1'),
         "Ghostscript ne lit pas ce fichier"},
        {"stops.eps",
         "%!PS\n%%Creator: CorelDRAW 9\n%%EndSetup\n0 0 10 10 @E 0 0 m 10 0 L 10 10 L @c "
         "0 [] 999999999 128 0 0 0 0 0 0 50 @x F\n",
         "le fichier est endommagé (fountain stops) ; "},
    };
    for (const auto& [name, bytes, reason] : damaged) {
        EXPECT_FALSE(ImportPrintFile(Write(name, bytes), &doc_, nullptr, &notes)) << name;
        EXPECT_NE(notes.nothing.find(reason), std::string::npos) << notes.nothing;
        EXPECT_TRUE(responder_.Texts().empty()) << name;
        EXPECT_TRUE(doc_.elements.empty()) << name;
    }
}

TEST(EpsCreator, ModeWordFollowsTheFirstDecidingCreatorLine)
{
    struct Case {
        const char* text;
        const char* mode;
    } const cases[] = {
        {"%!PS\n%%Creator: CorelDRAW 9\n", "Eps"},
        {"%!PS\r\n%%Creator: CorelDRAW 10\r\n", "Eps"},
        {"%%Creator: Adobe Illustrator(R) 8.0\n", "AI"},
        {"%%Creator: Adobe CorelDRAW\n", "AI"},
        {"%%Creator: CALQUERIX 10\n", "AI"},
        // A creator naming another producer does not stop the search.
        {"%%Creator: Other\n%%Creator: CorelDRAW 9\n", "Eps"},
        {"%%Creator: Calquerix\n", "AI"},
        {"%!PS\nno creator\n", "AI"},
        // The last line without a line break is not examined.
        {"%!PS\n%%Creator: CorelDRAW 9", "AI"},
    };
    for (const Case& c : cases) {
        EpsInput input(c.text);
        EXPECT_EQ(ImportModeWord(input), c.mode) << c.text;
    }
}

} // namespace
