// The stacking order of the selection and moving the selection to a neighbouring element.

#include "DocumentFixtures.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "elements/ViewMapping.h"
#include "support/PathBuilders.h"

#include <cctype>
#include <map>
#include <string>

namespace {

// Runs stacking and selection commands on a row of rectangles and compares the result as a string.
// `Build` turns a string into elements and `names` remembers the letter of each, so `Layout` can
// spell the stack after a command has reordered it.
class StackingOrder : public DocumentTest {
protected:
    // Elements named by letters, bottom first; an upper-case letter is selected, '-' is a
    // deleted element.
    void Build(const std::string& layout)
    {
        // The rectangles are 1000 wide and start 2000 apart, so none overlaps another.
        int32_t x = 0;
        for (char c : layout) {
            EPath* element = Add(MakeRect(x, 0, x + 1000, 1000));
            x += 2000;
            names[element] = c;
            if (c == '-')
                element->m_deleted = 1;
            else if (std::isupper(static_cast<unsigned char>(c)))
                element->Select(true);
        }
        // Adding the elements may mark the document, so the flag is cleared last and later reports
        // only what the command did.
        doc.SetModifiedFlag(false);
    }
    std::string Layout()
    {
        std::string layout;
        for (SElem* element : Order()) {
            // The letter's case is taken from the element's present selection, not from the string
            // it was built with: a deselected 'A' comes back as 'a'.
            const auto c = static_cast<unsigned char>(names[element]);
            if (c == '-')
                layout += '-';
            else
                layout += static_cast<char>(element->IsSelected() ? std::toupper(c) : std::tolower(c));
        }
        return layout;
    }
    // The keys are element addresses, so the map must be emptied together with the document's
    // elements before another layout is built.
    std::map<SElem*, char> names;
};

TEST_F(StackingOrder, MovesTheSelectionThroughTheStack)
{
    struct Case {
        const char* name;
        void (SDoc::*command)(ViewMapping*);
        const char* before;
        const char* after;
        bool marksModified;
    };
    // Going all the way reverses the selected elements: to the back, A goes to the bottom and then
    // B below it, giving "BAxyz". A single step keeps their order, as "xABy" to "ABxy" shows, and
    // a deleted element does not count as a step.
    const Case cases[] = {
        {"to the back", &SDoc::SendToBack, "xAyBz", "BAxyz", true},
        {"to the front", &SDoc::BringToFront, "xAyBz", "xyzBA", true},
        {"backward", &SDoc::SendBackward, "xyAzB", "xAyBz", false},
        {"backward at the bottom", &SDoc::SendBackward, "Axy", "Axy", false},
        {"backward over a deleted element", &SDoc::SendBackward, "x-A", "Ax-", false},
        {"backward keeps a run together", &SDoc::SendBackward, "xABy", "ABxy", false},
        {"forward", &SDoc::BringForward, "AxByz", "xAyBz", false},
        {"forward at the top", &SDoc::BringForward, "xyA", "xyA", false},
        {"forward over a deleted element", &SDoc::BringForward, "A-x", "-xA", false},
        {"nothing selected", &SDoc::SendToBack, "xyz", "xyz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        names.clear();
        Build(c.before);
        (doc.*c.command)(&view);
        EXPECT_EQ(Layout(), c.after);
        EXPECT_EQ(doc.IsModified(), c.marksModified);
        // The undo level stays at 0 for each of these commands, whether or not the stack changed.
        EXPECT_EQ(doc.docUndoLevel, 0);
    }
}

TEST_F(StackingOrder, SelectNextAndPreviousMoveToTheNeighbour)
{
    struct Case {
        const char* name;
        void (SDoc::*command)(ViewMapping*);
        const char* before;
        const char* after;
    };
    // The new selection replaces the old one and wraps at both ends. With nothing selected, next
    // picks the second element, as if the bottom one had been current. With A and B selected,
    // previous starts from A, the lower one.
    const Case cases[] = {
        {"next", &SDoc::SelectNext, "xAyz", "xaYz"},
        {"next over a deleted element", &SDoc::SelectNext, "xA-z", "xa-Z"},
        {"next from the top goes to the bottom", &SDoc::SelectNext, "xyZ", "Xyz"},
        {"next with nothing selected", &SDoc::SelectNext, "xyz", "xYz"},
        {"previous", &SDoc::SelectPrevious, "xyAz", "xYaz"},
        {"previous from the bottom goes to the top", &SDoc::SelectPrevious, "Xyz", "xyZ"},
        {"previous takes the bottom-most selected", &SDoc::SelectPrevious, "xAyB", "Xayb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        names.clear();
        Build(c.before);
        (doc.*c.command)(&view);
        EXPECT_EQ(Layout(), c.after);
        // The elements are all paths, so the document's selection kinds must name just that kind
        // after the change.
        EXPECT_EQ(doc.selectionKinds, KindPath);
    }
}

TEST_F(StackingOrder, SelectNextOnAnEmptyPageDoesNothing)
{
    // With no elements there is no neighbour to wrap to, and both commands must return without
    // selecting anything.
    doc.SelectNext(&view);
    doc.SelectPrevious(&view);
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_FALSE(doc.HasSelection());
}

} // namespace
