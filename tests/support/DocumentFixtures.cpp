// The bodies of the document fixtures (document/DocumentFixtures.h) and of the stand-in element
// (document/KindProbe.h), compiled once for every test program that uses them.

#include "document/DocumentFixtures.h"
#include "document/KindProbe.h"

#include "elements/EPath.h"
#include "elements/SElem.h"

RecordingView::RecordingView(SDoc* doc) : doc_(doc)
{
    SetClientSize(1000, 1000);
    scaleX = scaleY = 10.0;
}

RecordingView::~RecordingView() = default;

SDoc* RecordingView::GetDocument() const { return doc_; }

void RecordingView::InvalidateArea(const IRect& rect, bool) { requests.push_back(rect); }

std::vector<ViewMapping::PreviewPath>* RecordingView::PreviewPaths() { return &previewPaths; }

std::vector<std::unique_ptr<EPath>>* RecordingView::ContourList() { return &contourList; }

bool RecordingView::PasteTextAsTextLines()
{
    ++textPastes;
    return false;
}

KindProbe::KindProbe(uint32_t kinds, IRect bounds) : kinds_(kinds) { SetBoundRect(bounds); }

bool KindProbe::IsBitmap() { return kinds_ & Bitmap; }
bool KindProbe::IsTextLine() { return kinds_ & TextLine; }
bool KindProbe::IsPath() { return kinds_ & Path; }
bool KindProbe::IsCircle() { return kinds_ & Circle; }
bool KindProbe::IsEllipse() { return kinds_ & Ellipse; }
bool KindProbe::IsPicture() { return kinds_ & Picture; }
bool KindProbe::IsLignesCotes() { return kinds_ & Dimension; }
bool KindProbe::IsTemplate() { return kinds_ & Template; }
bool KindProbe::IsSuperPath() { return kinds_ & SuperPath; }
bool KindProbe::IsShadow() { return kinds_ & Shadow; }
bool KindProbe::IsRegistre() { return kinds_ & Registre; }
bool KindProbe::IsPointDrille() { return kinds_ & DrillPoint; }

bool KindProbe::IsSameKind(const SElem* other) const
{
    auto probe = dynamic_cast<const KindProbe*>(other);
    return probe && probe->kinds_ == kinds_;
}

EngraveDepth KindProbe::GetEngraveDepth() { return {depth, 1, 0}; }

std::unique_ptr<SElem> KindProbe::Clone()
{
    auto copy = std::make_unique<KindProbe>(kinds_, m_bounds);
    copy->CopyFrom(*this);
    copy->m_selected = m_selected;
    return copy;
}

void KindProbe::CopyFrom(const SElem& other)
{
    m_bounds = other.m_bounds;
    m_deleted = other.m_deleted;
    m_doc = other.m_doc;
    m_locked = other.m_locked;
    if (auto probe = dynamic_cast<const KindProbe*>(&other))
        depth = probe->depth;
}

std::unique_ptr<EPath> KindProbe::CreatePathCopy(int32_t, int32_t)
{
    const IRect r = GetBoundRect(false);
    return std::make_unique<EPath>(r.left, r.top, r.right, r.bottom, 1);
}

std::unique_ptr<KindProbe> MakeBitmap(IRect bounds) { return std::make_unique<KindProbe>(KindProbe::Bitmap, bounds); }

DocumentTestScope::DocumentTestScope() = default;

DocumentTestScope::~DocumentTestScope() = default;

void DocumentTestScope::SetUp()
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

void DocumentTestScope::TearDown() { plat::system::SetAvailableMemoryQuery(savedQuery_); }

uint64_t DocumentTestScope::PlentyOfMemory() { return uint64_t{1} << 32; }

uint64_t DocumentTestScope::LowMemory() { return 20000; }

std::vector<SElem*> ElementOrder(SDoc& doc)
{
    std::vector<SElem*> order;
    for (auto& element : doc.elements)
        order.push_back(element.get());
    return order;
}
