// "Grouper" and its undo as a user takes them, on a program folder filled as at first start: the
// group takes the selected elements themselves, and "Annule" puts each back at its place in the
// page with its own history, so that the levels before the group still take back what they did.
// The page is compared element by element at every step: order, selection and each element's
// data, the members of groups included.

#include "support/LiveElements.h"
#include "support/LongRunClock.h"
#include "support/PathBuilders.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "colours/window/CColorListDlg.h"
#include "document/DocCommandStrings.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "generated/CommandIds.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/STool.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace group_undo_road {

// One element as the page shows it and as it would be stored: which element, its class, its
// flags, its bounds, colours and fill rectangle, its nodes, and the same of each member.
struct ShownLevel {
    const SElem* element = nullptr;
    std::string kind;
    int32_t selected = 0, locked = 0, whiteMask = 0, useFillRect = 0;
    IRect bounds, fillRect;
    uint32_t pen = 0, brush = 0;
    std::vector<int32_t> nodeKinds;
    PointList points;
    std::vector<ShownLevel> members;
    bool operator==(const ShownLevel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownLevel& shown)
{
    out << shown.kind << (shown.selected ? " selected" : "") << " [" << shown.bounds.left << "," << shown.bounds.top
        << " " << shown.bounds.right << "," << shown.bounds.bottom << "] " << shown.points.size() << " points";
    if (!shown.members.empty()) {
        out << " {";
        for (const ShownLevel& member : shown.members)
            out << " " << member;
        out << " }";
    }
    return out;
}

ShownLevel Show(SElem& element)
{
    ShownLevel shown;
    shown.element = &element;
    shown.kind = typeid(element).name();
    shown.selected = element.m_selected;
    shown.locked = element.m_locked;
    shown.bounds = element.GetBoundRect(false);
    shown.pen = element.GetPenColor();
    shown.brush = element.GetBrushColor();
    if (auto* shape = dynamic_cast<EShape*>(&element)) {
        shown.whiteMask = shape->m_whiteMask;
        shown.useFillRect = shape->m_useGradientRect;
        shown.fillRect = shape->m_gradientRect;
    }
    if (auto* path = dynamic_cast<EPath*>(&element)) {
        shown.nodeKinds = path->m_kinds;
        shown.points = path->m_points;
    }
    if (auto* group = dynamic_cast<EPicture*>(&element))
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            shown.members.push_back(Show(*group->GetChild(i)));
    return shown;
}

std::vector<ShownLevel> PageOf(SDoc& doc)
{
    std::vector<ShownLevel> page;
    for (SElem* element : LiveElements(doc))
        page.push_back(Show(*element));
    return page;
}

// The page without its selection: an undo selects what it brought back, not what was selected
// when the page was made.
std::vector<ShownLevel> Unselected(std::vector<ShownLevel> page)
{
    for (ShownLevel& shown : page) {
        shown.selected = 0;
        shown.members = Unselected(std::move(shown.members));
    }
    return page;
}

class GroupUndoRoad : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        view.firstShowPending = 0;
        EditSettings().undoLevels = 40;
        SetCurrentTool(&view, nullptr, SelectionToolId, false);
    }

    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t brush)
    {
        EPath* rect = Add(MakeRect(left, bottom, right, top));
        rect->SetBrushColor(brush, 0);
        return rect;
    }
    void SelectOnly(const std::vector<SElem*>& chosen)
    {
        doc.DeselectAllElements();
        for (SElem* element : chosen)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        doc.RefreshSelection(&view);
    }
    // Undoes one level at a time: after each undo the page equals the one noted before that
    // level, from the last but one of `pages` back to the first, element by element (the
    // selection aside).
    void UndoBackThrough(const std::vector<std::vector<ShownLevel>>& pages)
    {
        for (std::size_t level = pages.size() - 1; level-- > 0;) {
            SCOPED_TRACE(level);
            view.Handle(cmd::EditUndo);
            const std::vector<ShownLevel> page = Unselected(PageOf(doc));
            const std::vector<ShownLevel> expected = Unselected(pages[level]);
            ASSERT_EQ(page.size(), expected.size());
            for (std::size_t i = 0; i < page.size(); ++i)
                EXPECT_EQ(page[i], expected[i]) << "element " << i;
        }
    }
    EPicture* TopGroup()
    {
        const std::vector<SElem*> live = LiveElements(doc);
        return live.empty() ? nullptr : dynamic_cast<EPicture*>(live.back());
    }

    TestFolder program{"calquerix-group-undo-road"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
};

// A page of letters with, among them, the elements of two groups, one inside the other: before
// the outer group, one member was moved by the arrow key, one turned by "Inverser", an element
// between them erased, and a locked element lies among them. Undo and redo of the outer group
// give the page before and after it, twice; then each earlier level, undone in turn, gives its
// page back (the members' own histories came back with them); then everything redone gives the
// grouped page, and undone again the first page.
TEST_F(GroupUndoRoad, EachStepGivesItsPageAndTheLevelsBeforeTheGroupStillTakeBackWhatTheyDid)
{
    std::vector<SElem*> letters;
    for (int i = 0; i < 12; ++i)
        letters.push_back(AddRect(60000 + i * 3000, 60000, 62000 + i * 3000, 62000, 0x00AA00));
    SElem* a = AddRect(0, 0, 2000, 2000, 0xFF0000);
    SElem* locked = AddRect(2500, 0, 3500, 1000, 0x0000FF);
    SElem* b = AddRect(4000, 0, 6000, 3000, 0x00FF00);
    SElem* erased = AddRect(6500, 0, 7500, 1000, 0x888888);
    SElem* turned = AddRect(8000, 0, 11000, 2000, 0x00FFFF);
    SElem* moved = AddRect(12000, 0, 14000, 2000, 0xFF00FF);
    auto open = MakePolyline({{15000, 0}, {17000, 2500}, {19000, 0}});
    open->Recalc(0);
    open->m_closed = 0;
    SElem* stroke = Add(std::move(open));
    SElem* circle = Add(std::make_unique<ECircle>(20000, 0, 24000, 4000));
    locked->SetLocked(true);
    std::vector<std::vector<ShownLevel>> pages{PageOf(doc)};

    SelectOnly({a, b});
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    EPicture* inner = TopGroup();
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->GetChildCount(), 2);
    EXPECT_EQ(inner->GetChild(0), a) << "the member itself goes in";
    pages.push_back(PageOf(doc));

    SelectOnly({erased});
    ASSERT_TRUE(view.RunCommand(cmd::DeleteSelection));
    pages.push_back(PageOf(doc));
    SelectOnly({moved});
    const IRect unmoved = moved->GetBoundRect(false);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    ASSERT_NE(moved->GetBoundRect(false), unmoved) << "the arrow moved it";
    pages.push_back(PageOf(doc));
    SelectOnly({turned});
    ASSERT_TRUE(view.RunCommand(cmd::Reverse));
    pages.push_back(PageOf(doc));
    ASSERT_NE(pages[4], pages[3]) << "the path turned";

    SelectOnly({inner, locked, turned, moved, stroke, circle});
    EXPECT_FALSE(locked->IsSelected()) << "a locked element cannot be selected";
    const std::vector<ShownLevel> before = PageOf(doc);
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    EPicture* outer = TopGroup();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->GetChildCount(), 5);
    // In page order: the inner group came last to the page.
    EXPECT_EQ(outer->GetChild(0), turned);
    EXPECT_EQ(outer->GetChild(1), moved);
    EXPECT_EQ(outer->GetChild(2), stroke);
    EXPECT_TRUE(outer->GetChild(3)->IsPath()) << "the circle goes in as its outline";
    EXPECT_EQ(outer->GetChild(4), inner);
    EXPECT_EQ(LiveElements(doc).size(), letters.size() + 2) << "the letters, the locked element and the group";
    const std::vector<ShownLevel> grouped = PageOf(doc);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(static_cast<int>(IDS_UNDO_GROUP)));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(PageOf(doc), before);
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(PageOf(doc), grouped);
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(PageOf(doc), before);
        ASSERT_NO_FATAL_FAILURE(UndoBackThrough(pages));
        EXPECT_EQ(doc.docUndoLevel, 0);
        for (std::size_t level = 1; level < pages.size(); ++level) {
            view.Handle(cmd::EditRedo);
            EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages[level])) << level;
        }
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(PageOf(doc), grouped);
    }
}

// The group's level, once the oldest beyond the undo limit, goes for good: the members stay in
// the group, their stand-ins leave the list, and the levels after it still undo and redo.
TEST_F(GroupUndoRoad, TheGroupsLevelForgottenAtTheUndoLimitKeepsTheGroup)
{
    EditSettings().undoLevels = 2;
    std::vector<SElem*> members;
    for (int i = 0; i < 5; ++i)
        members.push_back(AddRect(i * 3000, 0, i * 3000 + 2000, 2000, 0xFF0000 + i));
    SElem* letter = AddRect(40000, 0, 42000, 2000, 0x00AA00);
    doc.ClearUndoHistory();
    const std::size_t entries = doc.elements.size();
    SelectOnly(members);
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    EPicture* group = TopGroup();
    ASSERT_NE(group, nullptr);
    const std::vector<ShownLevel> grouped = PageOf(doc);
    SelectOnly({letter});
    view.OnKeyDown(ToolKey::Right, 1, 0);
    const std::vector<ShownLevel> movedOnce = PageOf(doc);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_EQ(doc.elements.size(), entries - members.size() + 1) << "the stand-ins went with the level";
    ASSERT_EQ(group->GetChildCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(group->GetChild(i), members[static_cast<std::size_t>(i)]);

    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), Unselected(movedOnce));
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), Unselected(grouped)) << "the letter back, the group as it was made";
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(Unselected(PageOf(doc)), Unselected(grouped)) << "nothing before the limit comes back";
    EXPECT_EQ(doc.elements.size(), entries - members.size() + 1);
}

// A group erased, whose level is then forgotten at the undo limit, leaves the list with its
// members; the levels after it still undo.
TEST_F(GroupUndoRoad, AnErasedGroupForgottenAtTheUndoLimitLeavesTheList)
{
    EditSettings().undoLevels = 2;
    std::vector<SElem*> members;
    for (int i = 0; i < 40; ++i)
        members.push_back(AddRect(i * 3000, 0, i * 3000 + 2000, 2000, 0xFF0000 + i));
    SElem* letter = AddRect(200000, 0, 202000, 2000, 0x00AA00);
    doc.ClearUndoHistory();
    SelectOnly(members);
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    SelectOnly({TopGroup()});
    ASSERT_TRUE(view.RunCommand(cmd::DeleteSelection));
    SelectOnly({letter});
    const IRect start = letter->GetBoundRect(false);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    EXPECT_EQ(doc.docUndoLevel, 2);
    ASSERT_EQ(doc.elements.size(), 1u) << "the group and its stand-ins went with their levels";
    EXPECT_EQ(doc.elements.front().get(), letter);
    view.Handle(cmd::EditUndo);
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(letter->GetBoundRect(false), start);
    EXPECT_EQ(doc.elements.size(), 1u);
}

// A group taken back waits for redo while a long command runs: cancelled, the command leaves the
// group to redo; run to its end, it drops the redo states, and the group's entry, which only they
// could bring back, leaves the list with them; undo then takes back the command alone.
TEST_F(GroupUndoRoad, AGroupTakenBackStaysForRedoThroughACancelledLongCommandAndGoesAfterOneRunToItsEnd)
{
    std::vector<SElem*> members, others;
    for (int i = 0; i < 5; ++i)
        members.push_back(AddRect(i * 3000, 0, i * 3000 + 2000, 2000, 0xFF0000 + i));
    for (int i = 0; i < 4; ++i)
        others.push_back(AddRect(60000 + i * 3000, 0, 62000 + i * 3000, 2500, 0x00AA00));
    SelectOnly(members);
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    const std::vector<ShownLevel> grouped = Unselected(PageOf(doc));
    view.Handle(cmd::EditUndo);
    const std::vector<ShownLevel> loose = Unselected(PageOf(doc));
    const std::size_t entries = doc.elements.size();

    SelectOnly(others);
    {
        longrun::LongRun run;
        run.cancelAt = 1;
        const auto clock = run.Install();
        view.RunCommand(cmd::Reverse);
        ASSERT_TRUE(run.pressed);
    }
    EXPECT_EQ(Unselected(PageOf(doc)), loose);
    EXPECT_EQ(doc.elements.size(), entries) << "the group waits for redo";
    view.Handle(cmd::EditRedo);
    EXPECT_EQ(Unselected(PageOf(doc)), grouped);
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), loose);

    SelectOnly(others);
    {
        longrun::LongRun run;
        const auto clock = run.Install();
        ASSERT_TRUE(view.RunCommand(cmd::Reverse));
        EXPECT_TRUE(run.windowSeen);
    }
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_EQ(doc.elements.size(), entries - 1) << "the group's entry went with the redo states";
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), loose);
    view.Handle(cmd::EditRedo);
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), loose);
}

} // namespace group_undo_road

namespace group_undo_road {

struct BreakCase {
    const char* name;
    int command;
    std::size_t pieces; // live elements the break leaves besides the letters
};

void PrintTo(const BreakCase& c, std::ostream* out)
{
    *out << c.name;
}

class BreakUndoRoad : public GroupUndoRoad, public testing::WithParamInterface<BreakCase> {};

// "Briser un groupe" and "Briser tout" on a group holding a group, a path with the fill-rectangle
// flag and a circle's outline: the members come out (without the flag), undo puts them back into
// the group, and redo takes them out again, twice; the levels of the two groups then undo and
// redo as before.
TEST_P(BreakUndoRoad, UndoPutsTheMembersBackIntoTheGroupAndTheGroupsLevelsStillUndo)
{
    const BreakCase& c = GetParam();
    for (int i = 0; i < 8; ++i)
        AddRect(60000 + i * 3000, 60000, 62000 + i * 3000, 62000, 0x00AA00);
    SElem* a = AddRect(0, 0, 2000, 2000, 0xFF0000);
    SElem* b = AddRect(4000, 0, 6000, 3000, 0x00FF00);
    EPath* flagged = AddRect(8000, 0, 11000, 2000, 0x00FFFF);
    flagged->m_useGradientRect = 1;
    flagged->m_gradientRect = {100, 200, 300, 400};
    SElem* circle = Add(std::make_unique<ECircle>(20000, 0, 24000, 4000));
    std::vector<std::vector<ShownLevel>> pages{PageOf(doc)};
    SelectOnly({a, b});
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    SElem* inner = TopGroup();
    pages.push_back(PageOf(doc));
    SelectOnly({inner, flagged, circle});
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    pages.push_back(PageOf(doc));

    ASSERT_TRUE(view.RunCommand(c.command));
    const std::vector<SElem*> live = LiveElements(doc);
    ASSERT_EQ(live.size(), 8 + c.pieces);
    EXPECT_EQ(live[8], flagged) << "the member itself comes out";
    EXPECT_EQ(flagged->m_useGradientRect, 0);
    const std::vector<ShownLevel> broken = PageOf(doc);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(static_cast<int>(IDS_UNDO_BREAK_GROUP)));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(PageOf(doc), pages.back());
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(PageOf(doc), broken);
    }
    view.Handle(cmd::EditUndo);
    for (std::size_t level = pages.size() - 1; level-- > 0;) {
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages[level])) << level;
    }
    for (std::size_t level = 1; level < pages.size(); ++level) {
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages[level])) << level;
    }
    view.Handle(cmd::EditRedo);
    EXPECT_EQ(PageOf(doc), broken);
}

INSTANTIATE_TEST_SUITE_P(Commands, BreakUndoRoad,
                         testing::Values(BreakCase{"BriserUnGroupe", cmd::Ungroup, 3},
                                         BreakCase{"BriserTout", cmd::BreakAll, 4}),
                         [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

} // namespace group_undo_road

namespace group_undo_road {

struct TakenBackCase {
    const char* name;
    int command;
    bool groupedFirst; // the members are grouped once before the cycles, and the group is chosen
};

void PrintTo(const TakenBackCase& c, std::ostream* out)
{
    *out << c.name;
}

class TakenBackThenChangedRoad : public GroupUndoRoad, public testing::WithParamInterface<TakenBackCase> {};

// A command whose elements come and go by records of presence and trades (the group's stand-ins,
// the break's, the copies of "Dupliquer"), taken back and followed by a change, again and again:
// what only the dropped redo states could bring back leaves the page's list, so the list keeps
// its length whatever the number of cycles; and every level still undoes and redoes exactly.
TEST_P(TakenBackThenChangedRoad, TheListKeepsItsLengthAndEveryLevelStillUndoesAndRedoes)
{
    const TakenBackCase& c = GetParam();
    std::vector<SElem*> members;
    for (int i = 0; i < 6; ++i)
        members.push_back(AddRect(i * 3000, 0, i * 3000 + 2000, 2000, 0xFF0000 + i));
    SElem* letter = AddRect(60000, 0, 62000, 2000, 0x00AA00);
    std::vector<SElem*> chosen = members;
    const std::vector<ShownLevel> loose = PageOf(doc);
    if (c.groupedFirst) {
        SelectOnly(members);
        ASSERT_TRUE(view.RunCommand(cmd::Group));
        chosen = {TopGroup()};
    }
    const std::size_t entries = doc.elements.size();
    std::vector<std::vector<ShownLevel>> pages{PageOf(doc)};

    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        SelectOnly(chosen);
        const std::vector<ShownLevel> before = PageOf(doc);
        ASSERT_TRUE(view.RunCommand(c.command));
        ASSERT_NE(Unselected(PageOf(doc)), Unselected(before)) << "the command changed the page";
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(before));
        SelectOnly({letter});
        view.OnKeyDown(ToolKey::Right, 1, 0);
        pages.push_back(PageOf(doc));
        EXPECT_EQ(doc.elements.size(), entries) << "what the command made stays in the list";
    }
    ASSERT_NO_FATAL_FAILURE(UndoBackThrough(pages));
    if (c.groupedFirst) {
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(loose)) << "the members loose again";
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages.front())) << "the group again";
    }
    for (std::size_t level = 1; level < pages.size(); ++level) {
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages[level])) << level;
    }
    EXPECT_EQ(doc.elements.size(), entries);
}

INSTANTIATE_TEST_SUITE_P(Commands, TakenBackThenChangedRoad,
                         testing::Values(TakenBackCase{"Grouper", cmd::Group, false},
                                         TakenBackCase{"BriserUnGroupe", cmd::Ungroup, true},
                                         TakenBackCase{"Dupliquer", cmd::Duplicate, false}),
                         [](const testing::TestParamInfo<TakenBackCase>& info) { return info.param.name; });

} // namespace group_undo_road

namespace group_undo_road {

// The page with its members named by what they hold only: a group brought back from a whole
// copy of itself holds copies of its members, equal to them.
std::vector<ShownLevel> MembersByContent(std::vector<ShownLevel> page, bool top = true)
{
    for (ShownLevel& shown : page) {
        if (!top)
            shown.element = nullptr;
        shown.members = MembersByContent(std::move(shown.members), false);
    }
    return page;
}

// "Superposition de couleurs" on a group, given up at the width prompt ("Annuler"): the command
// takes back the level it opened, in which the group's loose copies arrived; nothing can bring
// those copies back any more, so they leave the page's list. Four such cycles, each followed by
// a change, leave the list as long as before; the page is the same after each; and every level
// before still undoes and redoes.
TEST_F(GroupUndoRoad, AColourOverlapGivenUpAtTheWidthLeavesNoCopyOfTheGroupsMembersInTheList)
{
    // The colours accepted as listed, the width prompt answered "Annuler"; the runner before
    // comes back at the end of the test, whatever stops it.
    struct Answers {
        plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner([](plat::ui::Dialog& dialog) {
            return dynamic_cast<CColorListDlg*>(&dialog) ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
        });
        ~Answers() { plat::ui::Dialog::SetModalRunner(previous); }
    } answers;
    EPath* red = AddRect(0, 0, 10000, 10000, 0xFF0000);
    EPath* blue = AddRect(5000, 5000, 15000, 15000, 0x0000FF);
    red->SetPenColor(0xFF0000, 0);
    blue->SetPenColor(0x0000FF, 0);
    SElem* letter = AddRect(60000, 0, 62000, 2000, 0x00AA00);
    std::vector<std::vector<ShownLevel>> pages{PageOf(doc)};
    SelectOnly({red, blue});
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    EPicture* group = TopGroup();
    ASSERT_NE(group, nullptr);
    pages.push_back(PageOf(doc));
    const std::size_t entries = doc.elements.size();

    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        SelectOnly({group});
        const std::vector<ShownLevel> before = PageOf(doc);
        const std::string undoText = doc.GetUndoMenuText();
        ASSERT_TRUE(view.RunCommand(cmd::ColourOverlap));
        EXPECT_EQ(MembersByContent(Unselected(PageOf(doc))), MembersByContent(Unselected(before)));
        EXPECT_EQ(doc.GetUndoMenuText(), undoText) << "no level left by the command";
        EXPECT_EQ(doc.elements.size(), entries) << "the group's copies stay in the list";
        SelectOnly({letter});
        view.OnKeyDown(ToolKey::Right, 1, 0);
        pages.push_back(PageOf(doc));
    }
    // The group given back by each cancel holds copies of its members, so once "Grouper" is
    // undone the members on the page are those copies: every level is compared by what it holds.
    for (std::size_t level = pages.size() - 1; level-- > 0;) {
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(MembersByContent(Unselected(PageOf(doc)), false), MembersByContent(Unselected(pages[level]), false))
            << level;
    }
    for (std::size_t level = 1; level < pages.size(); ++level) {
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(MembersByContent(Unselected(PageOf(doc)), false), MembersByContent(Unselected(pages[level]), false))
            << level;
    }
    EXPECT_EQ(doc.elements.size(), entries);
}

} // namespace group_undo_road

namespace group_undo_road {

struct RenumberedCase {
    const char* name;
    int command;
};

void PrintTo(const RenumberedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RenumberedLevelRoad : public GroupUndoRoad, public testing::WithParamInterface<RenumberedCase> {};

// A command whose states are held in a few bytes (the group's stand-ins carry their trades, the
// inside-out order keeps small records of presence and turn), with a level before it and two
// after: at the undo limit of three levels the oldest goes and the command's level becomes the
// first. Every level left still undoes, the command's included, and redoes to the last page.
TEST_P(RenumberedLevelRoad, TheCommandsLevelRenumberedAtTheUndoLimitStillUndoesAndRedoes)
{
    const RenumberedCase& c = GetParam();
    EditSettings().undoLevels = 3;
    std::vector<SElem*> chosen;
    for (int i = 0; i < 4; ++i)
        chosen.push_back(AddRect(i * 3000, 0, i * 3000 + 2000, 2000, 0xFF0000 + i));
    chosen.push_back(AddRect(-20000, -20000, 20000, 20000, 0x0000FF)); // holds the others
    SElem* letter = AddRect(60000, 0, 62000, 2000, 0x00AA00);
    doc.ClearUndoHistory();
    SelectOnly({letter});
    view.OnKeyDown(ToolKey::Right, 1, 0);
    std::vector<std::vector<ShownLevel>> pages{PageOf(doc)};
    SelectOnly(chosen);
    ASSERT_TRUE(view.RunCommand(c.command));
    ASSERT_NE(Unselected(PageOf(doc)), Unselected(pages.front())) << "the command changed the page";
    pages.push_back(PageOf(doc));
    for (int move = 0; move < 2; ++move) {
        SelectOnly({letter});
        view.OnKeyDown(ToolKey::Right, 1, 0);
        pages.push_back(PageOf(doc));
    }
    ASSERT_EQ(doc.docUndoLevel, 3);

    ASSERT_NO_FATAL_FAILURE(UndoBackThrough(pages));
    EXPECT_EQ(doc.docUndoLevel, 0);
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages.front())) << "the forgotten level stays done";
    for (std::size_t level = 1; level < pages.size(); ++level) {
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(Unselected(PageOf(doc)), Unselected(pages[level])) << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, RenumberedLevelRoad,
                         testing::Values(RenumberedCase{"Grouper", cmd::Group},
                                         RenumberedCase{"TriInterieurExterieur", cmd::SortInsideOut}),
                         [](const testing::TestParamInfo<RenumberedCase>& info) { return info.param.name; });

} // namespace group_undo_road
