#pragma once
// A document on a view of 1000 x 1000 pixels showing document units 0 to 10000 both ways, and
// the program-wide values the document reads, restored after each test. The view is the
// model's own (ViewMapping): the tests of the window side put the drawing view in its place
// (support/ViewDocumentFixtures.h). The tests put their own elements on it: paths built by hand
// (support/PathBuilders.h) and stand-ins for the kinds that have no class of their own yet
// (document/KindProbe.h).

#include "elements/ViewMapping.h"
#include "support/CurrentToolScope.h"
#include "support/PointPrinters.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/SElemFwd.h"
#include "generated/ToolIds.h"
#include "platform/system/Memory.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

class EPath;

// A view that keeps every repaint request as it was asked for, the preview paths and contour
// outlines the operations leave with their view, and the count of text pastes asked of it.
class RecordingView : public ViewMapping {
public:
    explicit RecordingView(SDoc* doc);
    ~RecordingView() override;
    SDoc* GetDocument() const override;
    void InvalidateArea(const IRect& rect, bool) override;
    std::vector<PreviewPath>* PreviewPaths() override;
    std::vector<std::unique_ptr<EPath>>* ContourList() override;
    // Counts the pastes of the clipboard's text asked for; nothing is pasted.
    bool PasteTextAsTextLines() override;

    std::vector<IRect> requests;
    std::vector<PreviewPath> previewPaths;
    std::vector<std::unique_ptr<EPath>> contourList;
    int textPastes = 0;

private:
    SDoc* doc_;
};

// The program-wide values a document test changes, kept while it runs and given back after it:
// the preferences, the current tool and the query of the available memory.
class DocumentTestScope {
public:
    DocumentTestScope();
    ~DocumentTestScope();
    DocumentTestScope(const DocumentTestScope&) = delete;
    DocumentTestScope& operator=(const DocumentTestScope&) = delete;

    // The values every test starts from: forty undo levels, the selection tool, the solid pen
    // and fill a new process has, and plenty of memory.
    void SetUp();
    // Gives back the memory query.
    void TearDown();

    static uint64_t PlentyOfMemory();
    static uint64_t LowMemory();

private:
    ScopedSettings settings_;
    ScopedCurrentTool tool_;
    plat::system::MemoryQuery savedQuery_ = nullptr;
};

// The elements of the document's page, bottom first.
std::vector<SElem*> ElementOrder(SDoc& doc);

// The document and its view: `View` is constructed on the document.
template <typename View> class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override { scope_.SetUp(); }
    void TearDown() override { scope_.TearDown(); }

    static uint64_t PlentyOfMemory() { return DocumentTestScope::PlentyOfMemory(); }
    static uint64_t LowMemory() { return DocumentTestScope::LowMemory(); }

    // Adds the element and returns it, still owned by the document.
    template <typename T> T* Add(std::unique_ptr<T> element, bool newLevel = false)
    {
        T* raw = element.get();
        doc.AddElement(std::move(element), newLevel);
        return raw;
    }

    // The elements of the page, bottom first.
    std::vector<SElem*> Order() { return ElementOrder(doc); }

    // Undo, then redo, twice over, of the level a command opened above `level`: `read` gives what
    // it changed, `before` the command and `after` it.
    template <typename Read, typename State>
    void ExpectUndoAndRedoTwice(Read read, const State& before, const State& after, int32_t level)
    {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            doc.Undo(&view, nullptr);
            EXPECT_EQ(doc.docUndoLevel, level);
            EXPECT_TRUE(read(doc) == before);
            doc.Redo(&view, nullptr);
            EXPECT_TRUE(read(doc) == after);
        }
    }

    SDoc doc;
    View view{&doc};

private:
    DocumentTestScope scope_;
};

using DocumentTest = DocumentFixture<RecordingView>;
