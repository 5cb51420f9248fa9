#pragma once
// A document on a view of 1000 x 1000 pixels showing document units 0 to 10000 both ways,
// rectangle paths, stand-in elements for the kinds that have no class of their own yet, and
// the program-wide values the document reads, restored after each test. The view is the
// model's own (ViewMapping): the tests of the window side put the drawing view in its place
// (support/ViewDocumentFixtures.h).

#include "elements/ViewMapping.h"
#include "support/CurrentToolScope.h"
#include "support/PathBuilders.h"
#include "support/PointPrinters.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "platform/system/Memory.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// A view that keeps every repaint request as it was asked for, the preview paths and contour
// outlines the operations leave with their view, and the count of text pastes asked of it.
class RecordingView : public ViewMapping {
public:
    explicit RecordingView(SDoc* doc) : doc_(doc)
    {
        SetClientSize(1000, 1000);
        scaleX = scaleY = 10.0;
    }
    SDoc* GetDocument() const override { return doc_; }
    void InvalidateArea(const IRect& rect, bool) override { requests.push_back(rect); }
    std::vector<PreviewPath>* PreviewPaths() override { return &previewPaths; }
    std::vector<std::unique_ptr<EPath>>* ContourList() override { return &contourList; }
    // Counts the pastes of the clipboard's text asked for; nothing is pasted.
    bool PasteTextAsTextLines() override
    {
        ++textPastes;
        return false;
    }

    std::vector<IRect> requests;
    std::vector<PreviewPath> previewPaths;
    std::vector<std::unique_ptr<EPath>> contourList;
    int textPastes = 0;

private:
    SDoc* doc_;
};

// An element that only answers the kind predicates it is given, copies its bounds and
// flags, and can make a path of its bounds. It stands in for bitmaps, templates, ellipses and
// circles, and for elements that answer several predicates.
class KindProbe : public SElem {
public:
    enum Kind : uint32_t {
        Bitmap = 1 << 0,
        TextLine = 1 << 1,
        Path = 1 << 2,
        Circle = 1 << 3,
        Ellipse = 1 << 4,
        Picture = 1 << 5,
        Dimension = 1 << 6,
        Template = 1 << 7,
        SuperPath = 1 << 8,
        Shadow = 1 << 9,
        Registre = 1 << 10,
        DrillPoint = 1 << 11,
    };

    explicit KindProbe(uint32_t kinds, IRect bounds = {1000, 1000, 2000, 2000}) : kinds_(kinds)
    {
        SetBoundRect(bounds);
    }

    bool IsBitmap() override { return kinds_ & Bitmap; }
    bool IsTextLine() override { return kinds_ & TextLine; }
    bool IsPath() override { return kinds_ & Path; }
    bool IsCircle() override { return kinds_ & Circle; }
    bool IsEllipse() override { return kinds_ & Ellipse; }
    bool IsPicture() override { return kinds_ & Picture; }
    bool IsLignesCotes() override { return kinds_ & Dimension; }
    bool IsTemplate() override { return kinds_ & Template; }
    bool IsSuperPath() override { return kinds_ & SuperPath; }
    bool IsShadow() override { return kinds_ & Shadow; }
    bool IsRegistre() override { return kinds_ & Registre; }
    bool IsPointDrille() override { return kinds_ & DrillPoint; }
    bool IsSameKind(const SElem* other) const override
    {
        auto probe = dynamic_cast<const KindProbe*>(other);
        return probe && probe->kinds_ == kinds_;
    }
    EngraveDepth GetEngraveDepth() override { return {depth, 1, 0}; }

    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<KindProbe>(kinds_, m_bounds);
        copy->CopyFrom(*this);
        copy->m_selected = m_selected;
        return copy;
    }
    void CopyFrom(const SElem& other) override
    {
        m_bounds = other.m_bounds;
        m_deleted = other.m_deleted;
        m_doc = other.m_doc;
        m_locked = other.m_locked;
        if (auto probe = dynamic_cast<const KindProbe*>(&other))
            depth = probe->depth;
    }
    std::unique_ptr<EPath> CreatePathCopy(int32_t, int32_t) override
    {
        const IRect r = GetBoundRect(false);
        return std::make_unique<EPath>(r.left, r.top, r.right, r.bottom, 1);
    }

    double depth = 0.0;

private:
    uint32_t kinds_;
};

inline std::unique_ptr<KindProbe> MakeBitmap(IRect bounds = {1000, 1000, 2000, 2000})
{
    return std::make_unique<KindProbe>(KindProbe::Bitmap, bounds);
}

// The document and its view: `View` is constructed on the document.
template <typename View> class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_->undoLevels = 40;
        settings_->bitmapUndoEnabled = 1;
        settings_->usePrinterPage = 0;
        settings_->TemplateEditMode = 0;
        DocumentHost::Get().SetCurrentTool(tool::Selection);
        // New shapes take the current pen and fill. Making the tools (the first time a view
        // looks one up) turns the fill off for good: every test starts from the solid pen and
        // fill a new process has.
        settings_->currentPenStyle = 0;
        settings_->CurrentBrushStyle = 0;
        settings_->CurrentBrushHatch = 0;
        savedQuery_ = plat::system::SetAvailableMemoryQuery(&PlentyOfMemory);
    }
    void TearDown() override { plat::system::SetAvailableMemoryQuery(savedQuery_); }

    static uint64_t PlentyOfMemory() { return uint64_t{1} << 32; }
    static uint64_t LowMemory() { return 20000; }

    // Adds the element and returns it, still owned by the document.
    template <typename T> T* Add(std::unique_ptr<T> element, bool newLevel = false)
    {
        T* raw = element.get();
        doc.AddElement(std::move(element), newLevel);
        return raw;
    }

    // The elements of the page, bottom first.
    std::vector<SElem*> Order()
    {
        std::vector<SElem*> order;
        for (auto& element : doc.elements)
            order.push_back(element.get());
        return order;
    }

    SDoc doc;
    View view{&doc};

private:
    ScopedSettings settings_;
    ScopedCurrentTool tool_;
    plat::system::MemoryQuery savedQuery_ = nullptr;
};

using DocumentTest = DocumentFixture<RecordingView>;
