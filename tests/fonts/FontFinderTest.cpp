// The font finder: searches through a signature library from the drawing's selection, the
// refinement by further letters, and the window's own controls.

#include "FontLibraryTestSupport.h"
#include "SignatureLetters.h"
#include "support/PathBuilders.h"

#include "support/ViewDocumentFixtures.h"
#include "elements/ETextLine.h"
#include "fonts/CListeFontFile.h"
#include "fonts/FontFinderSearch.h"
#include "fonts/FontLibraryBuild.h"
#include "fonts/ListeFonte.h"
#include "fonts/MatchingPolygone.h"
#include "fonts/window/RecherchePolice.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"

#include <QDialog>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using fontlibtest::LetterOf;
using fontlibtest::SquarePath;
using fontlibtest::UniformFont;

namespace {

// The same command opens the window and closes it again: the last test runs it once for each.
constexpr int FontFinderCommand = 33358;

// Searches start from the document's selection and meet the finder in state shared by the whole
// program: the candidate list, the source of installed faces and the pointer to the open finder.
// SetUp gives these known values, and a search with candidates left over refines them instead of
// starting from the library, so tests that want a new search clear the list.
class FontFinder : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The process id and the test name keep tests that run side by side in separate processes
        // out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("fontfinder-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FontFinderCandidates().clear();
        // No test makes a library from every installed font: those that want one say which.
        savedFaces = FontLibraryFaces();
        // Replaced before OnInitDialog, so that whatever the finder does as it opens already sees
        // no installed faces.
        FontLibraryFaces() = [] { return std::vector<plat::fontservice::EnumRecord>{}; };
        finder.OnInitDialog();
        // From here the finder works on a library inside the test's own folder. Tests fill it with
        // SaveLibrary or have it built.
        finder.libraryPath = (folder / "Data.fff").string();
        // The view searches on behalf of the finder that is open.
        FontFinderWindow = &finder;
    }
    void TearDown() override
    {
        FontFinderCandidates().clear();
        FontLibraryFaces() = savedFaces;
        std::filesystem::remove_all(folder);
        ViewDocumentTest::TearDown();
    }

    // Encodes each font by itself and then joins the entries in the order given, which is the
    // order the list of every font shows later.
    void SaveLibrary(const std::vector<FontSignature>& fonts)
    {
        std::vector<std::vector<uint8_t>> entries;
        for (const FontSignature& font : fonts)
            entries.push_back(EncodeFontEntry(font));
        ASSERT_TRUE(WriteFontLibrary(finder.libraryPath, EncodeFontLibrary(entries)));
    }

    // Ownership passes to the document. Calls add to the selection and do not replace it, so
    // several calls make up one letter of several paths.
    EPath* AddSelected(std::unique_ptr<EPath> path)
    {
        EPath* added = Add(std::move(path));
        added->Select(true);
        return added;
    }

    std::filesystem::path folder;
    RecherchePolice finder;
    std::function<std::vector<plat::fontservice::EnumRecord>()> savedFaces;
};

// The installed faces of these families.
std::vector<plat::fontservice::EnumRecord> FacesOf(std::initializer_list<std::string> families)
{
    // Keeps the order of the enumeration and compares family names exactly. A family that is not
    // installed adds nothing and raises no error, so callers check the result before they rely on
    // it.
    std::vector<plat::fontservice::EnumRecord> faces;
    for (const auto& face : plat::fontservice::EnumerateFaces())
        for (const std::string& family : families)
            if (family == face.logFont.faceName)
                faces.push_back(face);
    return faces;
}

// Squares whose top edge bends up by `notch` in the middle: close shapes, different scores.
SignatureLetter NotchedSquare(int32_t notch)
{
    // With a notch of 0 this is a plain square with an extra point on its top edge. A notch of 40
    // adds a triangle of 4000 x 40 / 2 = 80,000 to an area of 16,000,000, or 0.5 %, so the shape
    // stays comparable while its distance grows with the notch.
    return LetterOf({{0, 0}, {4000, 0}, {4000, 4000}, {2000, 4000 + notch}, {0, 4000}});
}

TEST_F(FontFinder, ALetterConvertedFromAnInstalledFontFindsThatFontFirst)
{
    // The library is made by a separate program run through the shell. The quotes hold paths and
    // family names with spaces together, and its normal output is thrown away.
    const std::string command =
        std::string("\"") + CALQUERIX_MKFONTLIBRARY + "\" \"" + finder.libraryPath +
        "\" \"Liberation Serif\" \"Liberation Sans\" \"DejaVu Sans\" \"DejaVu Serif\"" + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // The library holds its letters converted at one inch; at another size the outline's
    // points fall elsewhere on its curves and the distance is no longer nil.
    const struct {
        double height;
        std::string first;
    } cases[] = {
        {1.0, "100.00 %  LiberationSerif-Regular.ttf"},
        {2.5, ""},
    };
    for (const auto& c : cases) {
        // The outlines of the previous size are marked deleted, so that the search sees only the
        // letter converted in this round.
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        plat::gdi::FontRecord serif{};
        serif.weight = 400;
        std::strcpy(serif.faceName, "Liberation Serif");
        auto line = std::make_unique<ETextLine>();
        line->SetText("R", c.height, 2000, 2000, nullptr, nullptr, "Liberation Serif", 1, serif, 0);
        std::vector<std::unique_ptr<EPath>> outlines;
        line->ConvertToPaths(&view, nullptr, outlines);
        ASSERT_EQ(outlines.size(), 2u) << "the R and its counter";
        for (auto& outline : outlines)
            AddSelected(std::move(outline));

        // Without this the second size would only rescore the candidates of the first instead of
        // searching the library.
        FontFinderCandidates().clear();
        finder.letter = "R";
        finder.OnSearch(&view);
        const std::vector<std::string> lines = finder.ResultLines();
        ASSERT_GT(lines.size(), 4u) << "the other fonts rank behind";
        // At 2.5 inches the score is no longer exactly 100, so only the name is checked for that
        // case.
        if (!c.first.empty()) {
            EXPECT_EQ(lines[0], c.first);
        }
        // The names run in step with the result lines, without the percentage, so index 0 belongs
        // to the best line.
        EXPECT_EQ(finder.fontNames[0], "LiberationSerif-Regular.ttf") << c.height;
        EXPECT_EQ(finder.SelectedResult(), 0);
    }
}

// Searches twice with the same selection. As the distances are the same both times, any candidate
// the second pass skipped or mixed up would show in its score.
TEST_F(FontFinder, AFurtherLetterRescoresEveryCandidateLeft)
{
    std::vector<FontSignature> fonts;
    // The notches run from 0 to 1160 in steps of 40, so F0 is the square itself and the fonts lie
    // further from the selection as their number grows.
    for (int k = 0; k < 30; ++k)
        fonts.push_back(UniformFont("F" + std::to_string(k) + ".TTF", NotchedSquare(40 * k)));
    SaveLibrary(fonts);
    AddSelected(MakeRect(0, 0, 4000, 4000));

    finder.letter = "O";
    finder.OnSearch(&view);
    ASSERT_EQ(FontFinderCandidates().size(), 25u) << "the best 25 are kept";
    EXPECT_EQ(FontFinderCandidates().front().fontName, "F0.TTF");
    // A copy, because the second search rewrites the shared list in place.
    const std::vector<ListeFonte> first = FontFinderCandidates();

    finder.letter = "D";
    finder.OnSearch(&view);
    ASSERT_EQ(FontFinderCandidates().size(), 25u) << "the last candidate is scored as well";
    for (const ListeFonte& before : first) {
        // Looked up by name, since rescoring may change the order of the list.
        const auto after = std::find_if(FontFinderCandidates().begin(), FontFinderCandidates().end(),
                                        [&](const ListeFonte& f) { return f.fontName == before.fontName; });
        ASSERT_NE(after, FontFinderCandidates().end()) << before.fontName;
        // The same letter again: the mean of two equal distances.
        EXPECT_NEAR(after->score, before.score, 1e-9) << before.fontName;
    }
    // The letters searched build up over the refinement, in the order in which they were searched.
    EXPECT_EQ(finder.searchedLetters, "OD");
}

TEST_F(FontFinder, AFontWhoseLetterHasAnotherAreaIsLeftOut)
{
    // The square covers 16,000,000 square units and the triangle 4000 x 3000 / 2 = 6,000,000. With
    // so different an area the triangle does not even become a candidate.
    SaveLibrary({UniformFont("SQUARE.TTF", NotchedSquare(0)),
                 UniformFont("TRIANGLE.TTF", LetterOf({{0, 0}, {4000, 0}, {2000, 3000}}))});
    AddSelected(MakeRect(0, 0, 4000, 4000));
    finder.letter = "O";
    finder.OnSearch(&view);
    EXPECT_EQ(finder.ResultLines(), (std::vector<std::string>{"100.00 %  SQUARE.TTF"}));
    EXPECT_EQ(FontFinderCandidates().size(), 1u);
    EXPECT_TRUE(finder.searchedLetters.empty()) << "a single line starts no refinement";
}

TEST_F(FontFinder, OnlyScoresBelowTwoAreShown)
{
    SaveLibrary({UniformFont("SQUARE.TTF", NotchedSquare(0))});
    AddSelected(MakeRect(0, 0, 4000, 4000));
    // Candidates left by an earlier search, all on the square: the new distance is nil, so
    // each score becomes half the old one.
    const struct {
        // The line shows 100 less the new score: 3.98 / 2 = 1.99 gives 98.01 %, and 1.0 / 2 = 0.5
        // gives 99.50 %. 4.0 / 2 is exactly 2, which is not below two, so that font gets no line,
        // and neither does 9.0 with its 4.5.
        double before;
        std::string line;
    } cases[] = {{3.98, "98.01 %  F1.TTF"}, {4.0, ""}, {1.0, "99.50 %  F3.TTF"}, {9.0, ""}};
    int k = 0;
    for (const auto& c : cases) {
        ListeFonte candidate;
        candidate.fontName = "F" + std::to_string(++k) + ".TTF";
        candidate.score = c.before;
        candidate.entry = 9; // the only entry
        FontFinderCandidates().push_back(candidate);
    }
    finder.letter = "O";
    finder.OnSearch(&view);
    // The lines are sorted with the best score first, so F3 comes before F1 although it was added
    // later.
    EXPECT_EQ(finder.ResultLines(), (std::vector<std::string>{"99.50 %  F3.TTF", "98.01 %  F1.TTF"}));
    EXPECT_EQ(FontFinderCandidates().size(), 4u) << "the fonts not shown stay candidates";
}

TEST_F(FontFinder, FiftyPathsAreSearchedAndFiftyOneRefused)
{
    SaveLibrary({UniformFont("SQUARE.TTF", NotchedSquare(0))});
    // Bars 200 wide, set 300 apart so that they do not touch. The last one ends at 49 x 300 + 200
    // = 14900, well clear of the bar added at 20000 as number 51.
    for (int k = 0; k < 50; ++k)
        AddSelected(MakeRect(k * 300, 0, k * 300 + 200, 4000));
    plat::ui::ScriptedResponder responder;
    std::vector<std::unique_ptr<EPath>> paths;
    EXPECT_TRUE(CaptureLetterPaths(doc, paths));
    EXPECT_EQ(paths.size(), 50u);
    EXPECT_TRUE(responder.Texts().empty());

    AddSelected(MakeRect(20000, 0, 20200, 4000));
    paths.clear();
    EXPECT_FALSE(CaptureLetterPaths(doc, paths));
    // One path too many refuses the whole capture with a single message, instead of taking the
    // first fifty.
    EXPECT_EQ(responder.Texts(), (std::vector<std::string>{"Maximum path in selection for letter = 50"}));
}

TEST_F(FontFinder, TheCapturedLetterIsOneInchAtItsLargestSide)
{
    // The selection is 2000 wide and 1000 high, so its largest side needs a factor of 10000 / 2000
    // = 5 to reach one inch. The inner square, 300 wide, goes with it and becomes 1500, which
    // keeps the proportions between the parts of the letter.
    AddSelected(MakeRect(1000, 1000, 3000, 2000));
    AddSelected(MakeRect(1200, 1200, 1500, 1500));
    std::vector<std::unique_ptr<EPath>> paths;
    ASSERT_TRUE(CaptureLetterPaths(doc, paths));
    ASSERT_EQ(paths.size(), 2u);
    const IRect outer = paths[0]->GetBoundRect(false);
    EXPECT_EQ(outer.left, 1000) << "scaled about the lower-left corner of the selection";
    EXPECT_EQ(std::abs(outer.right - outer.left), 10000);
    EXPECT_EQ(std::abs(paths[1]->GetBoundRect(false).right - paths[1]->GetBoundRect(false).left), 1500);
}

TEST_F(FontFinder, PaintingTheWindowAsksNothingOfTheSelection)
{
    // A selection too large to search: the search says so once; repaints stay silent.
    for (int k = 0; k < 51; ++k)
        AddSelected(MakeRect(k * 300, 0, k * 300 + 200, 4000));
    // The view is made the active one so that a repaint that went looking for a selection would
    // find this oversized one.
    SetActiveView(&view);
    plat::ui::ScriptedResponder responder;
    finder.OnSearch(&view);
    EXPECT_EQ(responder.Texts().size(), 1u);
    // Rendering the widget with grab() runs its painting at once, without the window being shown
    // on a screen.
    for (int repaint = 0; repaint < 3; ++repaint)
        finder.Window()->grab();
    EXPECT_EQ(responder.Texts().size(), 1u);
    // The view belongs to the fixture and ends with the test, so it must not stay registered as
    // the active one.
    SetActiveView(nullptr);
}

TEST_F(FontFinder, LetterButtonsAndTheLetterField)
{
    // A letter button sets both the field and the `letter` member, and the two buttons tried here
    // show that capitals and small letters have their own.
    finder.ClickButton(4478);
    EXPECT_EQ(finder.GetDlgItemText(RecherchePolice::IDC_LETTER), "Y");
    EXPECT_EQ(finder.letter, "Y");
    finder.ClickButton(4445);
    EXPECT_EQ(finder.GetDlgItemText(RecherchePolice::IDC_LETTER), "y");

    // The field keeps one character: of "Qxz" only the "Q" stays, in the control as well as in the
    // member.
    finder.SetDlgItemText(RecherchePolice::IDC_LETTER, "Qxz");
    EXPECT_EQ(finder.GetDlgItemText(RecherchePolice::IDC_LETTER), "Q");
    EXPECT_EQ(finder.letter, "Q");
    // The letter is written to the profile as it changes, without waiting for the window to close.
    // That is how the second finder below opens with it while the first still exists.
    EXPECT_EQ(plat::Profile::Application().GetString("Fonte", "Identification", ""), "Q");

    RecherchePolice reopened;
    reopened.OnInitDialog();
    EXPECT_EQ(reopened.GetDlgItemText(RecherchePolice::IDC_LETTER), "Q");
}

TEST_F(FontFinder, TheShopAddressCarriesTheFontNameEncoded)
{
    // The address is made from the text of a result line: the percentage and leading blanks go,
    // then the extension, and the rest is encoded so that characters such as & or # cannot break
    // up the address. A space becomes %20. A line with nothing before its extension gives no
    // address at all.
    const struct {
        std::string line;
        std::string address;
    } cases[] = {
        {"99.50 %  ROMAN.TTF", "ROMAN"},
        {"100.00 %  LiberationSerif-Regular.ttf", "LiberationSerif-Regular"},
        {"  Old Style.ttf", "Old%20Style"},
        {"98.00 %  a&b=c?d#e/f.ttf", "a%26b%3Dc%3Fd%23e%2Ff"},
        {"99.00 %  .ttf", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecherchePolice::ShopAddress(c.line),
                  c.address.empty() ? "" : std::string(RecherchePolice::ShopPage) + c.address)
            << c.line;

    std::vector<std::string> opened;
    auto saved = RecherchePolice::AddressOpener();
    // The opener is replaced by one that only notes the address, so the test starts no browser.
    // The saved one goes back before the final check.
    RecherchePolice::AddressOpener() = [&](const std::string& address) { opened.push_back(address); };
    finder.ClickButton(RecherchePolice::IDC_SHOP);
    EXPECT_TRUE(opened.empty()) << "no line selected";
    finder.AddResultLine("99.50 %  ROMAN.TTF");
    // Line and name are added as a pair, because the two lists belong together by position.
    finder.fontNames.push_back("ROMAN.TTF");
    finder.SelectResult(0);
    finder.ClickButton(RecherchePolice::IDC_SHOP);
    RecherchePolice::AddressOpener() = saved;
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(RecherchePolice::ShopPage) + "ROMAN"}));
}

TEST_F(FontFinder, ListingEveryFontAndStartingOver)
{
    SaveLibrary({UniformFont("ONE.TTF", NotchedSquare(0)), UniformFont("TWO.TTF", NotchedSquare(100))});
    finder.ClickButton(RecherchePolice::IDC_LIST_ALL);
    // In library order and without a percentage, since nothing was compared.
    EXPECT_EQ(finder.ResultLines(), (std::vector<std::string>{"ONE.TTF", "TWO.TTF"}));
    EXPECT_EQ(finder.SelectedResult(), 0);
    EXPECT_TRUE(finder.enlarged);

    // An empty candidate and two letters stand for an earlier search. Starting over has to clear
    // them together with the lines, or the next search would count as a refinement.
    FontFinderCandidates().push_back(ListeFonte{});
    finder.searchedLetters = "AB";
    finder.ClickButton(RecherchePolice::IDC_NEW_SEARCH);
    EXPECT_TRUE(FontFinderCandidates().empty());
    EXPECT_TRUE(finder.ResultLines().empty());
    EXPECT_TRUE(finder.searchedLetters.empty());
}

// Puts a nameless entry between two named ones. If positions were counted over the names alone,
// THREE.TTF would be tied to the data of the entry before it.
TEST_F(FontFinder, AnEntryWithoutANameShiftsNoOtherFontsName)
{
    FontSignature unnamed = UniformFont("", NotchedSquare(0));
    unnamed.description = "Revendeur=Shop,";
    SaveLibrary(
        {UniformFont("ONE.TTF", NotchedSquare(0)), unnamed, UniformFont("THREE.TTF", NotchedSquare(0))});
    CListeFontFile library;
    library.Open(finder.libraryPath);
    // The nameless entry still counts as an entry of the file, although neither the search nor the
    // list shows it.
    ASSERT_EQ(library.GetCount(), 3);

    AddSelected(MakeRect(0, 0, 4000, 4000));
    finder.letter = "O";
    finder.OnSearch(&view);
    ASSERT_EQ(FontFinderCandidates().size(), 2u);
    // A candidate carries the offset of its entry in the file. For THREE.TTF that must be the
    // offset of the third entry, not of the second.
    for (const ListeFonte& font : FontFinderCandidates())
        EXPECT_EQ(font.entry, library.entries[font.fontName == "ONE.TTF" ? 0 : 2].offset) << font.fontName;

    finder.ClickButton(RecherchePolice::IDC_LIST_ALL);
    EXPECT_EQ(finder.ResultLines(), (std::vector<std::string>{"ONE.TTF", "THREE.TTF"}));
}

TEST_F(FontFinder, PerfectMatchPutsTheFontsLetterOnTheSelection)
{
    SaveLibrary({UniformFont("SQUARE.TTF", NotchedSquare(0))});
    AddSelected(MakeRect(1000, 2000, 3000, 4000));
    // Listing the fonts also selects the first line, and that gives the match its font without a
    // search.
    finder.ClickButton(RecherchePolice::IDC_LIST_ALL);
    finder.letter = "A";
    const std::size_t before = doc.elements.size();
    finder.OnPerfectMatch(&view);
    ASSERT_EQ(doc.elements.size(), before + 1);
    // A new element goes to the end of the document's list, and the count checked just above makes
    // sure that this is the added one and not the selection.
    EPath& added = static_cast<EPath&>(*doc.elements.back());
    const IRect placed = added.GetBoundRect(false);
    // The smaller and larger of top and bottom are taken, so the check does not depend on which
    // way the rectangle is stored. The letter, 4000 high in the library, is brought down to the
    // 2000 of the selection.
    EXPECT_EQ(std::min(placed.top, placed.bottom), 2000) << "on the selection's bottom";
    EXPECT_EQ(placed.left, 1000);
    EXPECT_EQ(std::max(placed.top, placed.bottom), 4000) << "at the selection's height";
    EXPECT_EQ(added.m_pen.color, 255u);
}

TEST_F(FontFinder, TheCommandOpensAndClosesTheWindowAndLeavesThePaletteKeyAlone)
{
    // Set to 1 beforehand, so that a toggle writing its own state under this key would show in the
    // last check.
    plat::Profile::Application().WriteInt("Preference", "ShowColorPalette", 1);
    RecherchePolice::ToggleWindow(nullptr);
    ASSERT_NE(FontFinderWindow, nullptr);
    EXPECT_EQ(FontFinderWindow->libraryPath, CurrentProgramFolders().StrokeFontFolder + "/Data.fff");
    // Closing the window must drop the candidates too, so that the next opening starts with a new
    // search.
    FontFinderCandidates().push_back(ListeFonte{});
    RecherchePolice::ToggleWindow(nullptr);
    EXPECT_EQ(FontFinderWindow, nullptr);
    EXPECT_TRUE(FontFinderCandidates().empty());
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "ShowColorPalette", 0), 1);
}

TEST_F(FontFinder, TheTraceButtonChoosesTheTakeColourToolInItsToleranceMode)
{
    auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id);
    ASSERT_NE(tool, nullptr);
    // Another mode and tolerance are set first, so the values checked below can only come from
    // OnTraceTool.
    tool->SetMode("Plane", 1.0);
    finder.OnTraceTool(&view);
    EXPECT_EQ(CurrentToolId, SToolTakeColBmp::Id);
    EXPECT_EQ(tool->mode, SToolTakeColBmp::Average);
    EXPECT_EQ(tool->tolerance, 30.0);
    EXPECT_FALSE(tool->vectorizeDirectly) << "a clicked picture is vectorised once the user says so";
    // The change made for the finder lasts only while the tool is in use: choosing another tool
    // turns direct vectorising on again.
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    EXPECT_TRUE(tool->vectorizeDirectly);
}

// Takes one library path through its states in order: missing, empty, built, aged and interrupted.
// Each step starts from the file that the one before it left.
TEST_F(FontFinder, ALibraryIsMadeWhenMissingEmptyOrOlderThanTheInstalledFonts)
{
    const auto faces = FacesOf({"Liberation Mono"});
    ASSERT_FALSE(faces.empty()) << "fonts-liberation is installed";
    const std::string path = finder.libraryPath;
    EXPECT_TRUE(FontLibraryIsStale(path, faces)) << "missing";
    {
        CListeFontFile empty;
        empty.Open(path); // leaves an empty library behind
    }
    EXPECT_TRUE(FontLibraryIsStale(path, faces)) << "empty";
    std::vector<std::pair<int32_t, int32_t>> steps;
    // The builder reports how many faces are done out of how many, and goes on as long as the
    // callback returns true. It returns the number of fonts written, here the number of faces
    // given.
    ASSERT_EQ(BuildFontLibrary(path, faces,
                               [&](int32_t done, int32_t total) {
                                   steps.emplace_back(done, total);
                                   return true;
                               }),
              static_cast<int32_t>(faces.size()));
    // The first report comes before any work, with 0 done, and the last one with the full count,
    // so a progress display can cover the whole range.
    EXPECT_EQ(steps.front(), std::make_pair(0, static_cast<int32_t>(faces.size())));
    EXPECT_EQ(steps.back().first, static_cast<int32_t>(faces.size()));
    EXPECT_FALSE(FontLibraryIsStale(path, faces));
    CListeFontFile made;
    made.Open(path);
    std::vector<std::string> names;
    ASSERT_TRUE(made.GetFontNames(names));
    EXPECT_NE(std::find(names.begin(), names.end(), "LiberationMono-Bold.ttf"), names.end());

    // Fonts installed after it was made make it old.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(24 * 365 * 40));
    // The file's time was set back about 40 years. Its content is still complete, so here the date
    // alone makes it stale.
    EXPECT_TRUE(FontLibraryIsStale(path, faces));
    // Stopped half way, the work leaves the library as it was.
    const auto bytes = [&path] {
        // Reads the file anew at each call, so the two results can be compared from before and
        // after the interrupted build.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    // Goes on at 0 done and stops at the report of the first finished face. The build then returns
    // -1, and the file must be the same byte for byte.
    EXPECT_EQ(BuildFontLibrary(path, faces, [](int32_t done, int32_t) { return done < 1; }), -1);
    EXPECT_EQ(bytes(), before);
}

// A new machine: the program folder filled from the shipped data holds no library; opening
// the font finder makes one from the installed fonts (here only some families, for time), and
// a word drawn in Liberation Sans Bold, searched letter by letter, names that font.
TEST_F(FontFinder, OnANewMachineTheFinderMakesItsLibraryAndKnowsLiberationSansBold)
{
    TestFolder program("calquerix-finder");
    std::string error;
    ASSERT_TRUE(
        FillProgramFolder(program.Path().string(), std::string(CALQUERIX_SOURCE_DIR) + "/data", &error))
        << error;
    // Made only after the program folder is filled, because the VEX folder is looked up on disk,
    // without regard to case.
    StrokeFontFolderScope strokeFonts(FindFileNoCase(program.Path().string(), "VEX"));
    ASSERT_TRUE(FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "Data.fff").empty())
        << "nothing ships a library";
    const auto faces = FacesOf({"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"});
    ASSERT_GT(faces.size(), 8u);
    // The faces are captured by copy, since this function stays registered until TearDown, when
    // the local list is already gone.
    FontLibraryFaces() = [faces] { return faces; };

    // The fixture's own finder is set aside, so that the command opens a new window instead of
    // meeting one already open.
    FontFinderWindow = nullptr;
    ASSERT_TRUE(view.RunCommand(FontFinderCommand));
    RecherchePolice* window = FontFinderWindow;
    ASSERT_NE(window, nullptr);
    CListeFontFile library;
    library.Open(window->libraryPath);
    // One entry for each face, which shows that opening the window built the library from the
    // replaced list.
    EXPECT_EQ(library.GetCount(), static_cast<int32_t>(faces.size()));

    plat::gdi::FontRecord bold{};
    bold.weight = 700;
    std::strcpy(bold.faceName, "Liberation Sans");
    ETextLine word;
    word.SetText("Rag", 1.0, 2000, 2000, nullptr, nullptr, "Liberation Sans", 1, bold, 0);
    std::vector<std::unique_ptr<EPath>> outlines;
    word.ConvertToPaths(&view, nullptr, outlines);
    std::vector<EPath*> drawn;
    // The outlines of the three letters are added once. After that only the selection moves from
    // letter to letter.
    for (auto& outline : outlines)
        drawn.push_back(Add(std::move(outline)));
    for (int32_t i = 0; i < 3; ++i) {
        const CCaractere& letter = word.m_chars[static_cast<std::size_t>(i)];
        const IRect box =
            NormalizedRect(letter.m_box.left, letter.m_box.top, letter.m_box.right, letter.m_box.bottom);
        for (EPath* path : drawn) {
            const IRect r = path->GetBoundRect(false);
            // A path belongs to the letter if it lies between the left and right of its box, with
            // 50 units to spare, which is 0.005 inch. Height need not be tested as the word is a
            // single line. The same call takes the paths of the other letters out of the
            // selection.
            path->Select(r.left >= box.left - 50 && r.right <= box.right + 50);
        }
        // The letter is set before the search that uses it. The first round searches the library,
        // and the two after it refine the candidates it left.
        window->OnLetterButton(static_cast<char>(letter.m_code));
        window->OnSearch(&view);
    }
    // A reference into the open window, so the checks that use it come before the command that
    // closes the window.
    const std::vector<std::string>& best = window->fontNames;
    ASSERT_FALSE(best.empty());
    const auto found = std::find(best.begin(), best.end(), "LiberationSans-Bold.ttf");
    ASSERT_NE(found, best.end());
    EXPECT_LT(found - best.begin(), 5) << "among the five best answers";
    ASSERT_TRUE(view.RunCommand(FontFinderCommand));
    EXPECT_EQ(FontFinderWindow, nullptr);
}

} // namespace
