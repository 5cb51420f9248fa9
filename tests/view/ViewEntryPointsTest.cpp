// What panels and dialogs ask of the document through the view: each request reaches the
// view's document and leaves the result the document operation gives, with or without an
// undo level as that operation has it.

#include "document/DocumentStrings.h"
#include "elements/ETextLine.h"
#include "fonts/FontLibraryTestSupport.h"
#include "fonts/ListeFonte.h"
#include "fonts/SignatureLetters.h"
#include "fonts/window/RecherchePolice.h"
#include "geometry/Rects.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

// Calls the view's request methods directly and compares the document before and after: elements
// added, undo level, selection and deletion flags, and geometry. One table-driven test covers
// recolouring, contours and text replacement; a second runs the font search against a small
// library written to disk. The list returned by FontFinderCandidates outlives a test, so it is
// emptied on both sides of each one. Helpers add elements already selected, since the requests
// work on the selection or on an element passed in.
class ViewEntryPoints : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        FontFinderCandidates().clear();
    }
    void TearDown() override
    {
        FontFinderCandidates().clear();
        ViewDocumentTest::TearDown();
    }

    EPath* AddSelectedRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top), true);
        path->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return path;
    }
    ETextLine* AddLine(const std::string& text, int32_t x, int32_t y, bool selected)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 1);
        ETextLine* added = Add(std::move(line), true);
        added->Select(selected);
        return added;
    }
    static IRect Sorted(const IRect& r) { return NormalizedRect(r.left, r.top, r.right, r.bottom); }
    // Only the actual rectangle is put in ascending order, so the expected one must already have
    // left <= right and top <= bottom. The slack applies to each edge separately.
    static void ExpectNear(const IRect& actual, const IRect& expected, int32_t slack)
    {
        const IRect a = Sorted(actual);
        EXPECT_NEAR(a.left, expected.left, slack);
        EXPECT_NEAR(a.top, expected.top, slack);
        EXPECT_NEAR(a.right, expected.right, slack);
        EXPECT_NEAR(a.bottom, expected.bottom, slack);
    }
};

TEST_F(ViewEntryPoints, EachRequestReachesTheDocumentAndGivesItsResult)
{
    // Each row starts from a page whose elements are all deleted: `arrange` lays it out and
    // returns what `check` needs.
    struct Case {
        const char* name;
        std::function<SElem*()> arrange;
        // Receives the element that arrange returned; requests that work from the selection ignore
        // it.
        std::function<void(SElem*)> call;
        std::size_t added;
        int32_t undoLevels;
        std::function<void(SElem*)> check;
    };
    const Case cases[] = {
        {"recolouring the selected text: the characters, no undo level",
         [&]() -> SElem* {
             // An unselected line as a control: its characters must not take the new colour.
             AddLine("EF", 1000, 8000, false);
             return AddLine("AB", 1000, 1000, true);
         },
         [&](SElem*) { view.RecolourSelection(0x0000FF); }, 0, 0,
         [&](SElem* line) {
             for (auto& element : doc.elements) {
                 auto* text = dynamic_cast<ETextLine*>(element.get());
                 // Rows share one document, so lines that earlier rows left behind are still in
                 // the list, marked deleted.
                 if (!text || text->m_deleted)
                     continue;
                 for (const CCaractere& c : text->m_chars) {
                     // Comparing the two conditions checks both directions at once: the selected
                     // line must have the colour, and any other live line must not.
                     EXPECT_EQ(c.m_penColor == 0x0000FFu, text == line);
                     EXPECT_EQ(c.m_brushColor == 0x0000FFu, text == line);
                 }
             }
             ASSERT_FALSE(view.requests.empty());
             // The last repaint request has to touch the recoloured line once its bounds are
             // converted to client coordinates.
             EXPECT_TRUE(RectsOverlap(view.requests.back(), view.DocRectToClient(line->GetBoundRect(false))));
         }},
        {"an outward contour of the traced element, selected; the source stays as it is",
         [&]() -> SElem* { return AddSelectedRect(10000, 10000, 20000, 20000); },
         [&](SElem* source) { view.AddContourOfElement(150, source); }, 1, 1,
         [&](SElem* source) {
             // The offset moves every side outward: 10000 - 150 = 9850 and 20000 + 150 = 20150,
             // give or take 3 units.
             ExpectNear(doc.elements.back()->GetBoundRect(false), {9850, 9850, 20150, 20150}, 3);
             EXPECT_TRUE(doc.elements.back()->IsSelected());
             EXPECT_EQ(Sorted(source->GetBoundRect(false)), (IRect{10000, 10000, 20000, 20000}));
             EXPECT_FALSE(source->m_deleted);
         }},
        {"an inward contour of a deleted trace, which stays deleted",
         [&]() -> SElem* {
             EPath* source = AddSelectedRect(10000, 10000, 20000, 20000);
             // Marked deleted only after being added and selected, so the contour has to come from
             // the element passed in, whatever its deletion flag.
             source->m_deleted = 1;
             return source;
         },
         [&](SElem* source) { view.AddContourOfElement(-150, source); }, 1, 1,
         [&](SElem* source) {
             // A negative offset moves the sides inward: 10150 to 19850.
             ExpectNear(doc.elements.back()->GetBoundRect(false), {10150, 10150, 19850, 19850}, 3);
             EXPECT_TRUE(source->m_deleted);
         }},
        {"no contour at no offset", [&]() -> SElem* { return AddSelectedRect(10000, 10000, 20000, 20000); },
         [&](SElem* source) { view.AddContourOfElement(0, source); }, 0, 0, [](SElem*) {}},
        {"the text over the traced shapes' bounds, one undo level; the shapes stay",
         [&]() -> SElem* {
             // Two shapes of different heights show that the text fills their union: 10000 to
             // 50000 across, and 10000 to 20000 up, where the taller shape sets the height.
             AddSelectedRect(40000, 12000, 50000, 15000);
             return AddSelectedRect(10000, 10000, 20000, 20000);
         },
         [&](SElem*) { view.ReplaceByText("ABC"); }, 1, 1,
         [&](SElem* shape) {
             auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
             // A failed ASSERT here leaves this lambda only, so the remaining rows still run.
             ASSERT_NE(line, nullptr);
             ExpectNear(line->GetBoundRect(false), {10000, 10000, 50000, 20000}, 20);
             EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_INSERT);
             EXPECT_FALSE(shape->m_deleted);
         }},
        {"no text line for an empty text",
         [&]() -> SElem* { return AddSelectedRect(10000, 10000, 20000, 20000); },
         [&](SElem*) { view.ReplaceByText(""); }, 0, 0, [](SElem*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements) {
            // Elements are flagged, not erased, so the list keeps growing from row to row, and
            // absolute element counts would depend on the order of the rows.
            element->m_deleted = 1;
            element->Select(false);
        }
        // Emptied so that a request left by an earlier row cannot satisfy this row's check.
        view.requests.clear();
        SElem* subject = c.arrange();
        // Both baselines are read after arrange, which adds elements itself; only what the call
        // does is measured.
        const std::size_t count = doc.elements.size();
        const int32_t level = doc.docUndoLevel;
        c.call(subject);
        EXPECT_EQ(doc.elements.size(), count + c.added);
        EXPECT_EQ(doc.docUndoLevel, level + c.undoLevels);
        c.check(subject);
    }
}

TEST_F(ViewEntryPoints, FontIdentificationSearchesForTheOpenFinderOnly)
{
    const std::filesystem::path library =
        std::filesystem::temp_directory_path() / ("viewentry-" + std::to_string(::getpid()) + ".fff");
    // The outline has a fifth point, (2000, 4000), halfway along its top edge. The shape is still
    // the 4000-unit square drawn below, so a full match is expected.
    const SignatureLetter square =
        fontlibtest::LetterOf({{0, 0}, {4000, 0}, {4000, 4000}, {2000, 4000}, {0, 4000}});
    ASSERT_TRUE(WriteFontLibrary(library.string(), EncodeFontLibrary({EncodeFontEntry(
                                                       fontlibtest::UniformFont("SQUARE.TTF", square))})));
    AddSelectedRect(0, 0, 4000, 4000);

    RecherchePolice finder;
    finder.OnInitDialog();
    finder.libraryPath = library.string();
    finder.letter = "O";

    // With no finder open the view has nobody to search for.
    ASSERT_EQ(FontFinderWindow, nullptr);
    view.IdentifyFont();
    EXPECT_TRUE(FontFinderCandidates().empty());
    EXPECT_TRUE(finder.ResultLines().empty());

    // The global holds a plain pointer to a local object. It is cleared straight after the search,
    // before any ASSERT can end the test early and leave it pointing at a destroyed finder.
    FontFinderWindow = &finder;
    view.IdentifyFont();
    FontFinderWindow = nullptr;
    std::filesystem::remove(library);
    EXPECT_EQ(finder.ResultLines(), (std::vector<std::string>{"100.00 %  SQUARE.TTF"}));
    ASSERT_EQ(FontFinderCandidates().size(), 1u);
    EXPECT_EQ(FontFinderCandidates().front().fontName, "SQUARE.TTF");
}

} // namespace
