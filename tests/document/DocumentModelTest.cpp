// The page and its element list: creation, adding and removing elements, repaint requests and
// the modified flag.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "elements/RecordCodes.h"
#include "support/PathBuilders.h"

#include "elements/EPath.h"
#include "elements/SElem.h"
#include "platform/settings/Profile.h"
#include "platform/system/DefaultPrinter.h"
#include "settings/ModelSettings.h"

#include <optional>

namespace {

using DocumentModel = DocumentTest;

// A letter sheet as a 600 dpi printer would report it: 5100 by 6600 dots, or 8.5 by 11 inches.
// This function and NoPrinter share the signature of the page query, so a test can install either
// one and needs no real printer.
std::optional<plat::system::PrinterPage> LetterAt600()
{
    return plat::system::PrinterPage{5100, 6600, 600};
}
// An empty optional means that there is no page to follow, which is a different answer from a page
// of some size.
std::optional<plat::system::PrinterPage> NoPrinter()
{
    return std::nullopt;
}

// The format is read while an SDoc is constructed, so two are built: one before the keys are
// written, which must show the defaults, and one after.
TEST_F(DocumentModel, NewPageTakesItsFormatFromThePreferences)
{
    {
        SDoc fresh;
        EXPECT_EQ(fresh.pageWidth, 200000);
        EXPECT_EQ(fresh.pageHeight, 160000);
        EXPECT_EQ(fresh.pageColour, 0xFFFFFFu);
        EXPECT_EQ(fresh.pageFormat, 0);
        EXPECT_EQ(fresh.pageRefresh, 0);
        EXPECT_EQ(fresh.currentReferencePoint, -1);
        EXPECT_EQ(fresh.trackerHandleSize, 6);
        EXPECT_EQ(fresh.docVersion, 10);
        EXPECT_EQ(fresh.colorMatchSetup.flags, 1u);
    }

    plat::Profile& profile = plat::Profile::Application();
    ASSERT_TRUE(profile.WriteInt("Preference", "PageW", 120000));
    ASSERT_TRUE(profile.WriteInt("Preference", "PageH", 90000));
    ASSERT_TRUE(profile.WriteUInt("Preference", "PageC", 0x00C0FFEE));
    ASSERT_TRUE(profile.WriteInt("Preference", "PageF", 3));
    SDoc configured;
    // The keys go as soon as the document is built, so that they cannot reach later ones. The
    // checks below then also show that the document keeps its own copy of the values.
    for (const char* key : {"PageW", "PageH", "PageC", "PageF"})
        profile.DeleteKey("Preference", key);
    EXPECT_EQ(configured.pageWidth, 120000);
    EXPECT_EQ(configured.pageHeight, 90000);
    EXPECT_EQ(configured.pageColour, 0x00C0FFEEu);
    EXPECT_EQ(configured.pageFormat, 3);
}

TEST_F(DocumentModel, PageFollowsTheDefaultPrinterWhenAsked)
{
    struct Case {
        const char* name;
        plat::system::PrinterPageQuery printer;
        int32_t width, height, refresh;
    };
    // The expected size is dots / dpi * 10000: 5100 / 600 = 8.5 gives 85000, and 6600 / 600 = 11
    // gives 110000. Without a printer the default size stays and only pageRefresh becomes 1.
    const Case cases[] = {
        {"letter at 600 dpi", &LetterAt600, 85000, 110000, 0},
        {"no printer", &NoPrinter, 200000, 160000, 1},
    };
    EditSettings().usePrinterPage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The installed query outlives this document, so it is swapped just around the constructor
        // and the former one put back before any check.
        const auto saved = plat::system::SetDefaultPrinterPageQuery(c.printer);
        SDoc page;
        plat::system::SetDefaultPrinterPageQuery(saved);
        EXPECT_EQ(page.pageWidth, c.width);
        EXPECT_EQ(page.pageHeight, c.height);
        EXPECT_EQ(page.pageFormat, 0);
        EXPECT_EQ(page.pageRefresh, c.refresh);
    }
}

TEST_F(DocumentModel, AddersPlaceElementsAndTakeOwnership)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(0, 0, 1000, 1000));
    auto head = MakeRect(0, 0, 1000, 1000);
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty; the
    // document owns the element from then on.
    EPath* h = head.get();
    doc.AddElementAtHead(std::move(head), false);
    auto before = MakeRect(0, 0, 1000, 1000);
    EPath* x = before.get();
    doc.InsertElementBefore(doc.FindPosition(b), std::move(before), false);
    auto after = MakeRect(0, 0, 1000, 1000);
    EPath* y = after.get();
    doc.InsertElementAfter(doc.FindPosition(b), std::move(after), false);

    // The front of the list is the bottom of the drawing. The indexes that FindElement returns
    // count from 0 there, so x stands at 2, and -1 means not found.
    EXPECT_EQ(Order(), (std::vector<SElem*>{h, a, x, b, y}));
    EXPECT_EQ(doc.FindElement(x), 2);
    EXPECT_EQ(doc.FindElement(nullptr), -1);

    auto byIndex = MakeRect(0, 0, 1000, 1000);
    EPath* i = byIndex.get();
    // This overload takes an index instead of a list position. An index of -1, as used below,
    // means after nothing and so puts the element at the very front.
    doc.InsertElementAfter(doc.FindElement(a), std::move(byIndex), false);
    auto atBottom = MakeRect(0, 0, 1000, 1000);
    EPath* bottom = atBottom.get();
    doc.InsertElementAfter(-1, std::move(atBottom), false);
    EXPECT_EQ(Order(), (std::vector<SElem*>{bottom, h, a, i, x, b, y}));
    // This destroys the element behind bottom, and the pointer must not be used after it. The loop
    // below looks at what is still in the list.
    doc.elements.pop_front();
    doc.DeleteElement(i);
    for (SElem* element : Order())
        EXPECT_EQ(element->m_doc, &doc);
    EXPECT_TRUE(doc.IsModified());

    SDoc::ElemList three;
    std::vector<SElem*> raw;
    for (int i = 0; i < 3; ++i) {
        three.push_back(MakeRect(0, 0, 1000, 1000));
        raw.push_back(three.back().get());
    }
    // The elements go to the head one after another, so the last one given ends up first: 0, 1, 2
    // become 2, 1, 0.
    doc.AddElementsAtHead(std::move(three), true);
    const std::vector<SElem*> order = Order();
    EXPECT_EQ((std::vector<SElem*>{order[0], order[1], order[2]}),
              (std::vector<SElem*>{raw[2], raw[1], raw[0]}));
}

TEST_F(DocumentModel, AddingClearsTheDeletedFlagUnlessInserting)
{
    auto deleted = MakeRect(0, 0, 1000, 1000);
    deleted->m_deleted = 1;
    EPath* added = Add(std::move(deleted));
    EXPECT_EQ(added->m_deleted, 0);

    auto inserted = MakeRect(0, 0, 1000, 1000);
    inserted->m_deleted = 1;
    EPath* kept = inserted.get();
    // Inserting leaves the flag as it came, unlike adding, so an element marked as deleted can be
    // put in place and stay hidden.
    doc.InsertElementBefore(doc.elements.end(), std::move(inserted), false);
    EXPECT_EQ(kept->m_deleted, 1);

    auto quiet = MakeRect(0, 0, 1000, 1000);
    // Selected before it is added: the document must take the element's kind into selectionKinds
    // itself, although no undo record is made.
    quiet->Select(true);
    EPath* noUndo = quiet.get();
    doc.AddElementNoUndo(std::move(quiet));
    EXPECT_TRUE(noUndo->m_undoList.empty());
    EXPECT_EQ(doc.selectionKinds, KindPath);
}

// The modified flag does not depend on the history: the document counts as changed here although
// there is nothing to undo.
TEST_F(DocumentModel, AddingABitmapWithoutBitmapUndoOpensNoLevel)
{
    EditSettings().bitmapUndoEnabled = 0;
    KindProbe* bitmap = Add(MakeBitmap(), true);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(bitmap->m_undoList.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentModel, DeleteElementReturnsWhatFollowed)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(0, 0, 1000, 1000));
    EPath* c = Add(MakeRect(0, 0, 1000, 1000));
    // Adding has set the flag, so it is cleared to make the deletions below the only possible
    // cause.
    doc.SetModifiedFlag(false);

    EPath stranger;
    // The end is returned both for an element that is not in the list and for the last one, so the
    // result alone does not tell whether anything was removed. Size and flag do.
    EXPECT_EQ(doc.DeleteElement(&stranger), doc.elements.end());
    EXPECT_EQ(doc.elements.size(), 3u);
    EXPECT_FALSE(doc.IsModified());

    EXPECT_EQ(doc.DeleteElement(c), doc.elements.end());
    const SDoc::Position next = doc.DeleteElement(a);
    ASSERT_NE(next, doc.elements.end());
    EXPECT_EQ(next->get(), b);
    EXPECT_EQ(Order(), (std::vector<SElem*>{b}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentModel, CollectsSelectedAndLiveElementsInOrder)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(0, 0, 1000, 1000));
    EPath* c = Add(MakeRect(0, 0, 1000, 1000));
    a->Select(true);
    c->Select(true);
    b->m_deleted = 1;

    // The list starts with b in it to show that collecting appends and does not clear first. Live
    // elements are those without the deleted mark, selected or not.
    SDoc::ElementRefs selected{b};
    doc.CollectSelectedElements(selected);
    EXPECT_EQ(selected, (SDoc::ElementRefs{b, a, c}));
    SDoc::ElementRefs live;
    doc.CollectLiveElements(live);
    EXPECT_EQ(live, (SDoc::ElementRefs{a, c}));
}

TEST_F(DocumentModel, InvalidateAreaClipsToTheViewAndWidensByTheHandles)
{
    struct Case {
        const char* name;
        IRect document;
        std::optional<IRect> request;
    };
    // Ten document units make one pixel and each side is widened by 7: left 1000 gives 100 - 7 =
    // 93, right 3000 gives 300 + 7 = 307. A left edge of -5000 is clipped to 0 and gives -7. An
    // area wholly outside asks for the entire view, while an empty or reversed one asks for
    // nothing.
    const Case cases[] = {
        {"inside", {1000, 2000, 3000, 4000}, IRect{93, 594, 307, 808}},
        {"partly outside", {-5000, 2000, 3000, 4000}, IRect{-7, 594, 307, 808}},
        {"wholly outside", {20000, 20000, 30000, 30000}, IRect{-7, -7, 1007, 1007}},
        {"empty", {1000, 1000, 1000, 4000}, std::nullopt},
        {"upside down", {1000, 4000, 3000, 2000}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.requests.clear();
        doc.InvalidateArea(&view, c.document);
        if (c.request) {
            ASSERT_EQ(view.requests.size(), 1u);
            EXPECT_EQ(view.requests[0], *c.request);
        } else {
            EXPECT_TRUE(view.requests.empty());
        }
    }
}

TEST_F(DocumentModel, SetModifiedRefreshesTheTitleOnlyOnAChange)
{
    // SetModified reaches the title through the virtual SetTitle, so an override can count the
    // calls and still pass them on.
    struct CountingDoc : SDoc {
        void SetTitle(const std::string& title) override
        {
            ++titleSets;
            SDoc::SetTitle(title);
        }
        int titleSets = 0;
    } counted;
    counted.SetTitle("Page");
    // Naming the page above was counted too; the count starts again from here.
    counted.titleSets = 0;

    counted.SetModified(false);
    EXPECT_EQ(counted.titleSets, 0);
    counted.SetModified(true);
    EXPECT_EQ(counted.titleSets, 1);
    EXPECT_EQ(counted.GetTitle(), "Page");
    counted.SetModified(true);
    EXPECT_EQ(counted.titleSets, 1);
    EXPECT_TRUE(counted.IsModified());
}

TEST_F(DocumentModel, DuplicateSelectionPutsAnUnselectedCopyUnderEachSelectedElement)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000));
    EPath* c = Add(MakeRect(4000, 0, 5000, 1000));
    a->Select(true);
    c->Select(true);

    // From a, b, c with a and c selected the list becomes copy of a, a, b, copy of c, c. Both
    // copies belong to one undo level.
    doc.DuplicateSelection(2438);
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], b);
    EXPECT_EQ(order[4], c);
    EXPECT_EQ(order[0]->GetBoundRect(false), a->GetBoundRect(false));
    EXPECT_EQ(order[3]->GetBoundRect(false), c->GetBoundRect(false));
    // The copies stay behind unselected; the originals stay selected.
    for (SElem* element : {order[1], order[4]})
        EXPECT_TRUE(element->IsSelected());
    for (SElem* element : {order[0], order[3]})
        EXPECT_FALSE(element->IsSelected());
    EXPECT_EQ(doc.docUndoLevel, 1);

    doc.Undo(&view, nullptr);
    // Undo only marks the copies as deleted and leaves them in the list, so the pointers in order
    // are still valid.
    EXPECT_TRUE(order[0]->m_deleted);
    EXPECT_TRUE(order[3]->m_deleted);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_FALSE(c->m_deleted);
}

TEST_F(DocumentModel, SetElementSchemasStampsTheSaveAsCodeAndKeepsOldRecordsReadable)
{
    Add(MakeRect(0, 0, 1000, 1000));
    const ScopedRecordCodes codes;
    plat::ClassInfo& info = EPath::StaticClassInfo();
    // The class info is static and shared by all paths, so a stamped schema would outlast this
    // test. The raw field is saved and put back by hand at the end.
    const uint32_t savedSchema = info.schema;
    EditRecordCodes().SaveAsCode = 90;
    doc.SetElementSchemas();
    EXPECT_EQ(info.FileSchema(), 90u);
    EXPECT_TRUE(info.IsVersionable());
    info.schema = savedSchema;
}

} // namespace
