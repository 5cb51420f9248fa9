// The document's element-list services: the drawing's colours, setting the drawing aside and
// back, inserting a document file (its own one too) and the smallest selected element.

#include "PathOpsSupport.h"
#include "document/KindProbe.h"

#include "document/DocumentFixtures.h"
#include "elements/EPicture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <filesystem>

using pathopstest::Square;

namespace {

// An element that counts how often it is printed.
class PrintProbe : public KindProbe {
public:
    PrintProbe(IRect bounds, int& prints) : KindProbe(KindProbe::Path, bounds), prints_(prints) {}
    // Draws nothing and only counts, so the count depends solely on whether the document chose to
    // call Print for this element.
    void Print(plat::gdi::DC*, double, const IRect&) override { ++prints_; }

private:
    // The counter belongs to the test, which can read it after the document has taken ownership of
    // the probe; it has to outlive every call to Print.
    int& prints_;
};

class ElementServices : public DocumentTest {
protected:
    // Selecting takes two steps: Select marks the element itself, and AddSelectionKind, called
    // once the element is in the document, makes its kind known there. The document keeps
    // ownership, so the returned pointer is only borrowed.
    EPath* AddSquare(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t pen,
                     bool selected = false)
    {
        auto path = Square(left, bottom, right, top);
        path->SetPenColor(pen, 0);
        path->Select(selected);
        EPath* raw = Add(std::move(path));
        if (selected)
            doc.AddSelectionKind(raw);
        return raw;
    }
    std::string TempFile(const std::string& name)
    {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }

    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(ElementServices, ColoursComeInTheOrderFoundOnceEach)
{
    EPath* filled = AddSquare(0, 0, 1000, 1000, Green);
    // With a null pen the green set just above is not drawn, so this square should give only its
    // red brush.
    filled->SetPenStyle(plat::gdi::pen::Null, 0);
    filled->SetBrushColor(Red, 0);
    AddSquare(2000, 0, 3000, 1000, Blue);
    AddSquare(4000, 0, 5000, 1000, Blue);
    std::vector<uint32_t> colours;
    doc.CollectColors(colours, 0, false);
    // Red comes first because the filled square was added first; the two blue squares give one
    // entry between them.
    EXPECT_EQ(colours, (std::vector<uint32_t>{Red, Blue}));

    // Only the selection: a selected group gives the colours of all its children.
    auto group = std::make_unique<EPicture>();
    auto child = Square(0, 0, 10, 10);
    child->SetPenColor(Green, 0);
    group->AddChildCopy(*child, nullptr);
    group->Recalc(0);
    group->Select(true);
    Add(std::move(group));
    colours.clear();
    doc.CollectColors(colours, 0, true);
    // The three squares are not selected, so Red and Blue drop out. The child was never selected
    // itself: its green counts through the selected group.
    EXPECT_EQ(colours, std::vector<uint32_t>{Green});
}

TEST_F(ElementServices, RestorePutsTheAddedElementsBesideAndInFrontOfTheDrawing)
{
    EPath* old = AddSquare(0, 0, 4000, 4000, Red);
    doc.StashElements();
    EXPECT_TRUE(doc.elements.empty());
    EPath* first = AddSquare(0, 0, 1000, 1000, Blue);
    EPath* second = AddSquare(1000, 0, 2000, 500, Blue);
    // The added elements move as one block by (4000, 4000): the first then spans 4000 to 5000
    // across and the second 5000 to 6000, hence the right bound of at least 6000 below.
    const IRect placed = doc.RestoreStashedElements(true, {});
    ASSERT_EQ(doc.elements.size(), 3u);
    EXPECT_EQ(doc.elements.front().get(), old) << "the drawing stays under what was added";
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(old->IsSelected());
    // The lower-left corner of the added elements lands on the upper-right corner of the drawing.
    EXPECT_EQ(first->GetBoundRect(false).left, 4000);
    // With y up, top holds the lower y, so this is the bottom edge of the square.
    EXPECT_EQ(first->GetBoundRect(false).top, 4000);
    EXPECT_LE(placed.left, 4000);
    EXPECT_GE(placed.right, 6000);

    // Nothing added: an empty answer and the drawing where it was.
    doc.StashElements();
    const IRect nothing = doc.RestoreStashedElements(true, {});
    EXPECT_EQ(nothing, (IRect{0, 0, 0, 0}));
    EXPECT_EQ(old->GetBoundRect(false).left, 0);
    EXPECT_EQ(doc.elements.size(), 3u);
}

TEST_F(ElementServices, InsertingAFileAddsCopiesEachInAnUndoLevelOfItsOwn)
{
    const std::string path = TempFile("insert-source.cqx");
    {
        // The source document is gone before the insertion, so the elements can come only from the
        // saved file.
        SDoc source;
        source.AddElement(Square(0, 0, 5000, 5000), false);
        source.AddElement(Square(5000, 5000, 10000, 10000), false);
        ASSERT_TRUE(source.OnSaveDocument(path));
    }
    AddSquare(20000, 20000, 21000, 21000, Red);
    const int32_t level = doc.docUndoLevel;
    const IRect inserted = doc.InsertFromFile(path);
    EXPECT_EQ(doc.elements.size(), 3u);
    // Two elements in the file raise the undo level by two, one for each.
    EXPECT_EQ(doc.docUndoLevel, level + 2);
    EXPECT_LE(inserted.left, 0);
    EXPECT_GE(inserted.right, 10000);
    // The red square reaches 21000, so a right bound under 10100 shows that the returned area
    // covers only what was inserted.
    EXPECT_LT(inserted.right, 10100);

    // A file that can't be opened gives an empty area, leaves the three elements alone and reports
    // through the responder.
    EXPECT_EQ(doc.InsertFromFile(TempFile("missing.cqx")), (IRect{0, 0, 0, 0}));
    EXPECT_EQ(doc.elements.size(), 3u);
    EXPECT_FALSE(responder.Texts().empty());
    EXPECT_EQ(responder.Texts().back(), "Fichier non compatible");
}

TEST_F(ElementServices, InsertingTheDocumentsOwnFileAddsItsSavedElementsOnce)
{
    const std::string path = TempFile("insert-self.cqx");
    EPath* original = AddSquare(0, 0, 5000, 5000, Red);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Gives the document the same path as the file inserted next, which makes this the case of its
    // own file. The original must stay first and undeleted, with one copy of equal bounds behind
    // it.
    doc.SetPathName(path);
    doc.InsertFromFile(path);
    ASSERT_EQ(doc.elements.size(), 2u);
    EXPECT_EQ(doc.elements.front().get(), original);
    EXPECT_FALSE(original->m_deleted);
    EXPECT_EQ(doc.elements.back()->GetBoundRect(false), original->GetBoundRect(false));
}

TEST_F(ElementServices, SmallestSelectedIsSmallerBothWays)
{
    EXPECT_EQ(doc.FindSmallestSelected(), (IRect{0, 0, 0, 0}));
    AddSquare(0, 0, 1000, 5000, Red, true); // narrower, but taller
    AddSquare(0, 0, 2000, 2000, Red, true);
    AddSquare(0, 0, 3000, 3000, Red, true); // the top-most: met first
    AddSquare(0, 0, 100, 100, Red, false);  // not selected
    // From the top down, 3000 x 3000 is met first and 2000 x 2000 replaces it, being smaller both
    // ways. The 1000 x 5000 square is narrower but 5000 exceeds 2000, so it does not win.
    EXPECT_EQ(doc.FindSmallestSelected(), (IRect{0, 0, 2000, 2000}));
}

TEST_F(ElementServices, PrintingLeavesOutNumberingTemplatesAndElementsOutsideTheArea)
{
    int inside = 0, outside = 0, numbering = 0;
    Add(std::make_unique<PrintProbe>(IRect{1000, 1000, 2000, 2000}, inside));
    Add(std::make_unique<PrintProbe>(IRect{50000, 50000, 51000, 51000}, outside));
    // Same bounds as the probe that prints, so only the template flag can keep this one out.
    auto* numberTemplate = Add(std::make_unique<PrintProbe>(IRect{1000, 1000, 2000, 2000}, numbering));
    numberTemplate->SetNumberTemplate(true);
    plat::gdi::RecordingDC dc;
    doc.DrawElementsInRect(&dc, {0, 0, 10000, 10000});
    // Without a device context nothing is printed: the inside count stays at 1 after both calls.
    doc.DrawElementsInRect(nullptr, {0, 0, 10000, 10000});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(numbering, 0);
}
