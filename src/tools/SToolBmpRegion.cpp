/*
 * Cuts regions out of a picture, either as a rectangle or ellipse dragged over it or from the
 * selected shapes, and can also release a picture's region back into loose elements. The press
 * picks the picture and, depending on the mode, gathers the shapes or releases the region at once.
 * Moves only draw the band, and the release of the button builds the new piece or changes the
 * picture's region. picked_ is a borrowed pointer to an element of the document, while gathered_
 * is the tool's own copy of the shapes; both last from press to release.
 */
#include "tools/SToolBmpRegion.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/ToolStatusText.h"
#include "view/SView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_IDLE_PROMPT = 57345;            // "Pour l'aide, appuyez sur F1"
constexpr int IDS_SELECT_PICTURE = 2557;          // "Sélectionnez une image."
constexpr int IDS_GROUP_INVALID = 2515;           // "Cette opération est invalide sur un groupe ..."
constexpr int IDS_INSERT_QUESTION = 2536;         // "Voulez-vous insérer la région dans cette image ?"
constexpr int IDS_NO_REGION = 2558;               // "Aucune région de créée. ..."
constexpr int IDS_REGION_SOURCE = 2417;           // "Region"
constexpr uint32_t IDS_UNDO_RELEASE = 2664;       // "&Annule   Efface région\tCtrl+Z"
constexpr uint32_t IDS_UNDO_PICTURE = 2418;       // "&Annule   Transformation sur l'image\tCtrl+Z"
constexpr plat::gdi::Color BandColour = 0x000080; // RGB(128, 0, 0)

// Expects a normalised rectangle: one with swapped edges counts as empty.
bool IsEmptyRect(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The common part of two normalised rectangles; all zero when they do not overlap.
IRect Intersection(const IRect& a, const IRect& b)
{
    const IRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? IRect{} : r;
}

// The picture's pixels under the normalised document rectangle, clamped to the image.
plat::Rect PixelRect(const EBitmap& picture, const IRect& documentRect)
{
    const IPoint a = picture.DocToPixel({documentRect.left, documentRect.top});
    const IPoint b = picture.DocToPixel({documentRect.right, documentRect.bottom});
    // Document and pixel axes may run opposite ways, so the converted corners can arrive swapped.
    // They must be in order before the clamping, which treats left and top as the lower bounds.
    IRect pixels = NormalizedRect(a.x, a.y, b.x, b.y);
    const imaging::Bitmap& image = picture.m_imageData->bitmap;
    pixels.left = std::max(pixels.left, 0);
    pixels.top = std::max(pixels.top, 0);
    pixels.right = std::min(pixels.right, image.width);
    pixels.bottom = std::min(pixels.bottom, image.height);
    return pixels;
}

// Path copies of the closed outlines of a text line.
void AddTextOutlines(SView& view, plat::gdi::DC* dc, ETextLine& line, SElem::ElemList& scratch)
{
    std::vector<std::unique_ptr<EPath>> outlines;
    line.ConvertToPaths(&view, dc, outlines, 1, 0, -1);
    // Open outlines enclose no area and are left out, as are those for which no path copy can be
    // made.
    for (auto& outline : outlines)
        if (outline && outline->TestClosed())
            if (std::unique_ptr<EPath> copy = outline->CreatePathCopy(0, 100)) {
                copy->Recalc(0);
                scratch.push_back(std::move(copy));
            }
}

} // namespace

SToolBmpRegion::SToolBmpRegion(int32_t id) : STool(id) {}

SToolBmpRegion::~SToolBmpRegion() = default;

void SToolBmpRegion::SetMode(int32_t mode)
{
    gathered_.reset();
    picked_ = nullptr;
    // The numeric order of the modes matters: those up to Circle are dragged figures, those from
    // Custom on start with a click on a picture. A value outside the range falls back to
    // Rectangle.
    mode_ = mode >= Ellipse && mode <= Release ? mode : Rectangle;
    ShowToolStatusText(mode_ >= Custom ? IDS_SELECT_PICTURE : IDS_IDLE_PROMPT);
}

IPoint SToolBmpRegion::Squared(IPoint anchor, IPoint point)
{
    // The longer offset sets the side and the pointer keeps its quadrant. Anchor (100, 100) and
    // point (130, 80) give side 30 and the corner (130, 70).
    const int32_t side = std::max(std::abs(point.x - anchor.x), std::abs(point.y - anchor.y));
    return {point.x < anchor.x ? anchor.x - side : anchor.x + side,
            point.y < anchor.y ? anchor.y - side : anchor.y + side};
}

bool SToolBmpRegion::KeepsSquare(uint32_t flags) const
{
    return mode_ == Circle || (mode_ == Ellipse && (flags & MouseFlag::Control) != 0);
}

EBitmap* SToolBmpRegion::PickPicture(SView& view, int32_t x, int32_t y)
{
    auto& elements = view.GetDocument()->elements;
    // Walks from the end of the list, where the topmost element is, and stops at the first picture
    // or group hit. Other kinds are passed over, so a shape lying on a picture does not block the
    // pick, and a group beneath the picture does not matter.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.HitTest(&view, x, y, 0))
            continue;
        if (element.IsBitmap())
            return dynamic_cast<EBitmap*>(&element);
        if (element.IsPicture()) {
            plat::ui::ShowMessage(IDS_GROUP_INVALID);
            return nullptr;
        }
    }
    return nullptr;
}

void SToolBmpRegion::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        picked_ = PickPicture(*view, x, y);
        if (picked_ && mode_ == Custom) {
            // The shapes must be gathered on the press, because the release of the button
            // deselects everything before it uses them.
            GatherShapes(*view, dc);
        } else if (picked_ && mode_ == Release) {
            ReleaseRegion(*view, *picked_);
            // The work is done, so forgetting the picture makes the release of the button skip its
            // cutting steps.
            picked_ = nullptr;
        }
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void SToolBmpRegion::GatherShapes(SView& view, plat::gdi::DC* dc)
{
    gathered_ = std::make_unique<EPicture>();
    SElem::ElemList scratch;
    for (auto& element : view.GetDocument()->elements) {
        if (!element->m_selected || element->m_deleted || element->IsBitmap())
            continue;
        if (element->IsTextLine()) {
            if (auto* line = dynamic_cast<ETextLine*>(element.get()))
                AddTextOutlines(view, dc, *line, scratch);
        } else if (element->IsPicture()) {
            auto* group = dynamic_cast<EPicture*>(element.get());
            if (!group)
                continue;
            SElem::ElemList leaves;
            // The leaves are clones, so taking a group apart here leaves the document's own group
            // whole.
            group->CloneChildrenFlat(leaves, false);
            for (auto& leaf : leaves) {
                if (leaf->IsTextLine()) {
                    if (auto* line = dynamic_cast<ETextLine*>(leaf.get()))
                        AddTextOutlines(view, dc, *line, scratch);
                } else if (!leaf->IsBitmap() && leaf->m_closed) {
                    if (std::unique_ptr<EPath> copy = leaf->CreatePathCopy(0, 100)) {
                        copy->Recalc(0);
                        scratch.push_back(std::move(copy));
                    }
                }
            }
            SDoc::FreeList(leaves);
        } else if (element->m_closed) {
            if (std::unique_ptr<EPath> copy = element->CreatePathCopy(0, 100)) {
                // The top-level copy takes over the element's own bounds, whereas the copies of
                // group leaves work theirs out with Recalc.
                copy->SetBoundRect(element->GetBoundRect(false));
                scratch.push_back(std::move(copy));
            }
        }
    }
    // The group receives copies of the scratch shapes, which is why the scratch list can be freed
    // right after.
    for (auto& shape : scratch)
        gathered_->AddChildCopy(*shape, nullptr);
    gathered_->Recalc(1);
    SDoc::FreeList(scratch);
    // With no closed shape among the selected elements there is nothing to cut with. Dropping the
    // picture as well ends the operation before the button is released.
    if (gathered_->GetChildCount() == 0) {
        gathered_.reset();
        picked_ = nullptr;
    }
}

void SToolBmpRegion::ReleaseRegion(SView& view, EBitmap& picture)
{
    SDoc& doc = *view.GetDocument();
    // The undo state is saved before the region is taken apart, so that undo can bring the region
    // back.
    if (CurrentSettings().bitmapUndoEnabled)
        doc.SaveUndoState(&picture, false, IDS_UNDO_RELEASE, true);
    if (picture.m_regionFlag == 1 && picture.m_regionGroup) {
        EPicture& region = *picture.m_regionGroup;
        for (int32_t i = 0; i < region.GetChildCount(); ++i) {
            SElem* child = region.GetChild(i);
            // The mask is cleared and the child recalculated before the clone is made, so the copy
            // starts from the changed shape.
            if (auto* shape = dynamic_cast<EShape*>(child))
                shape->m_whiteMask = 0;
            child->Recalc(1);
            // The document gets clones because the children belong to the region group, which is
            // deleted after the loop. The raw pointer is kept since the move gives the clone away
            // before its selection is set.
            std::unique_ptr<SElem> copy = child->Clone();
            SElem* added = copy.get();
            doc.AddElement(std::move(copy), false);
            added->Select(child->m_selected != 0);
            doc.AddSelectionKind(added);
        }
        delete picture.m_regionGroup;
    }
    // Clearing the flag and the pointer after the delete keeps the picture from referring to a
    // group that is gone.
    picture.m_regionFlag = 0;
    picture.m_regionGroup = nullptr;
    doc.SetModified(true);
    const IRect bounds = picture.GetBoundRect(false);
    view.InvalidateArea(Normalized(view.DocRectToClient(bounds)), true);
}

void SToolBmpRegion::DrawFigure(SView& view, plat::gdi::DC& dc, IPoint to) const
{
    // AnchorPoint is in document units while the target is a client point, so the anchor is
    // converted on each call. A pointer still on the anchor draws nothing.
    const IPoint from = view.DocToClient(AnchorPoint);
    if (from == to || mode_ == Custom)
        return;
    const IRect figure = NormalizedRect(from.x, from.y, to.x, to.y);
    if (mode_ == Rectangle)
        dc.Rectangle(figure);
    else
        dc.Ellipse(figure);
}

void SToolBmpRegion::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    IPoint point{x, y};
    if (view && picked_) {
        const IPoint anchor = view->DocToClient(AnchorPoint);
        if (KeepsSquare(flags))
            point = Squared(anchor, point);
        if (dc) {
            const plat::gdi::PenRecord previousPen = dc->SelectPen({plat::gdi::pen::Solid, 1, 0, BandColour});
            const plat::gdi::BrushRecord previousBrush = dc->SelectBrush({plat::gdi::brush::Null, 0, 0});
            // The first call retraces the figure at the last point, the second draws the one at
            // the new point. The raster mode is left as the caller set it; only pen and brush are
            // changed and put back.
            DrawFigure(*view, *dc, view->DocToClient(LastPoint));
            DrawFigure(*view, *dc, point);
            dc->SelectPen(previousPen);
            dc->SelectBrush(previousBrush);
        }
    } else if (mode_ == Custom) {
        ShowToolStatusText(IDS_SELECT_PICTURE);
    }
    // The base class receives the squared point, not the raw pointer position, so it works with
    // the same corner as the figure just drawn.
    STool::OnMouseMove(view, dc, flags, point.x, point.y);
}

std::unique_ptr<EBitmap> SToolBmpRegion::CutOut(EBitmap& picture, const IRect& documentRect) const
{
    // Only the part over the picture is cut: a rectangle from x = 0 to 500 on a picture from 200
    // to 1000 gives a piece from 200 to 500. No overlap, or a failed pixel copy, gives null.
    const IRect area = Normalized(Intersection(Normalized(documentRect), picture.GetBoundRect(false)));
    if (IsEmptyRect(area))
        return nullptr;
    const plat::Rect pixels = PixelRect(picture, area);
    auto piece = std::make_unique<EBitmap>();
    EBitmap::ImageData& data = *piece->m_imageData;
    if (imaging::CopyRect(data.bitmap, picture.m_imageData->bitmap, pixels) != imaging::status::Success)
        return nullptr;
    const EBitmap::ImageData& source = *picture.m_imageData;
    // The piece shows the picture the right way up whatever order its rows are stored in.
    if (data.bitmap.viewPerspective != source.bitmap.viewPerspective)
        imaging::FlipRowOrder(data.bitmap);
    data.imagePixelSize = {data.bitmap.width, data.bitmap.height};
    // Placed on the clipped area, the piece lies exactly over the part of the picture it was taken
    // from.
    piece->SetPlacementRect(area);
    piece->Select(true);
    data.sourceText = plat::ui::LoadString(IDS_REGION_SOURCE);
    if (CurrentSettings().copyGaugeletToRegion) {
        data.measureScale = source.measureScale;
        data.measureUnit = source.measureUnit;
    }
    // The piece gets a comment file of its own: each picture deletes its own file when it goes.
    if (CurrentSettings().copyCommentToRegion && !source.commentPath.empty()) {
        const std::string path = MakeMediaCommentPath(piece.get(), source.commentPath);
        // The path is recorded only when the copy reports 1; otherwise the piece goes without a
        // comment file.
        if (CopyFileIfDifferent(source.commentPath, path) == 1)
            data.commentPath = path;
    }
    return piece;
}

std::unique_ptr<EBitmap> SToolBmpRegion::CutOutShape(SView& view, uint32_t flags, int32_t x, int32_t y)
{
    IPoint end{x, y};
    // Squares the end in client units with the flags of this event, as the band does, so letting
    // go of Control just before the button gives a free ellipse.
    if (KeepsSquare(flags))
        end = Squared(view.DocToClient(AnchorPoint), end);
    const IPoint endDoc = view.ClientToDoc(end);
    const IRect rect = NormalizedRect(AnchorPoint.x, AnchorPoint.y, endDoc.x, endDoc.y);
    // A click without a drag, or a drag along one axis only, has no area and cuts nothing.
    if (rect == IRect{} || IsEmptyRect(rect))
        return nullptr;
    std::unique_ptr<EBitmap> piece = CutOut(*picked_, rect);
    if (piece && mode_ != Rectangle) {
        const IRect bounds = piece->GetBoundRect(false);
        // The ellipse is fitted to the piece's bounds, as clipped by CutOut. Dragging from x = 0
        // to 1000 on a picture that starts at 400 gives an ellipse from 400 to 1000.
        EEllipse ellipse(bounds.left, bounds.top, bounds.right, bounds.bottom);
        ellipse.Recalc(1);
        if (std::unique_ptr<EPath> outline = ellipse.CreatePathCopy(0, 100)) {
            outline->Recalc(0);
            auto region = std::make_unique<EPicture>();
            region->AddChildCopy(*outline, nullptr);
            region->Recalc(1);
            // The picture holds its region as a raw pointer, so ownership is handed over with
            // release(). Without an outline the piece simply stays rectangular.
            piece->m_regionGroup = region.release();
            piece->m_regionFlag = 1;
        }
    }
    return piece;
}

// Needs both picked_ and gathered_. Yes adds the shapes to the picture's own region and returns
// null, as no new element arises; No returns a new piece with the shapes as its region.
std::unique_ptr<EBitmap> SToolBmpRegion::ApplyGathered(SView& view, bool& regionChanged)
{
    SDoc& doc = *view.GetDocument();
    EBitmap& picture = *picked_;
    const IRect gatheredBounds = Normalized(gathered_->GetBoundRect(false));
    const IRect pictureBounds = picture.GetBoundRect(false);
    const bool insert = plat::ui::ShowMessage(IDS_INSERT_QUESTION, plat::ui::Buttons::YesNo,
                                              plat::ui::Icon::Question) == plat::ui::Answer::Yes;
    const IRect common = Normalized(Intersection(gatheredBounds, pictureBounds));
    if (insert) {
        // Checked before the undo state is saved, so shapes that miss the picture leave no undo
        // level behind.
        if (common == IRect{} || IsEmptyRect(common)) {
            plat::ui::ShowMessage(IDS_NO_REGION);
            return nullptr;
        }
        // Taking a region is a change of the picture the user can take back.
        if (CurrentSettings().bitmapUndoEnabled)
            doc.SaveUndoState(&picture, false, IDS_UNDO_PICTURE, true);
        // The frame is added only with a new region. A picture that already has one keeps its
        // outlines and gains the gathered shapes beside them.
        if (picture.m_regionFlag != 1 || !picture.m_regionGroup) {
            // The frame keeps the picture itself; the shapes inside it cut holes out of it.
            auto region = std::make_unique<EPicture>();
            EPath frame;
            // Four corners, with the first repeated as the fifth point to close the outline.
            frame.m_points = {{pictureBounds.left, pictureBounds.top},
                              {pictureBounds.right, pictureBounds.top},
                              {pictureBounds.right, pictureBounds.bottom},
                              {pictureBounds.left, pictureBounds.bottom},
                              {pictureBounds.left, pictureBounds.top}};
            frame.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
            frame.Recalc(1);
            region->AddChildCopy(frame, nullptr);
            region->Recalc(1);
            picture.m_regionGroup = region.release();
        }
        EPicture& region = *picture.m_regionGroup;
        for (int32_t i = 0; i < gathered_->GetChildCount(); ++i)
            region.AddChildCopy(*gathered_->GetChild(i), nullptr);
        region.Recalc(1);
        picture.m_regionFlag = 1;
        picture.UpdateCorners();
        picture.Select(true);
        doc.AddSelectionKind(&picture);
        doc.SetModified(true);
        doc.InvalidateArea(&view, pictureBounds);
        regionChanged = true;
        return nullptr;
    }
    std::unique_ptr<EBitmap> piece;
    if (!(gatheredBounds == IRect{}) && !IsEmptyRect(gatheredBounds))
        piece = CutOut(picture, gatheredBounds);
    // Null here means that the shapes have no area, that they lie wholly off the picture or that
    // the pixel copy failed; the user gets the same message in each case.
    if (!piece) {
        plat::ui::ShowMessage(IDS_NO_REGION);
        return nullptr;
    }
    std::unique_ptr<SElem> clone = gathered_->Clone();
    // The cast comes before release(): if it failed, the clone would still be owned and freed by
    // its smart pointer.
    if (auto* region = dynamic_cast<EPicture*>(clone.get())) {
        clone.release();
        piece->m_regionGroup = region;
        piece->m_regionFlag = 1;
    }
    piece->Select(true);
    return piece;
}

void SToolBmpRegion::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && picked_) {
        doc->HideTracker(view);
        CurrentToolId = SelectionToolId;
        // Must come before the cutting, because CutOut selects the new piece and ApplyGathered the
        // changed picture; deselecting later would undo that.
        doc->DeselectAllElements();
        std::unique_ptr<EBitmap> piece;
        bool regionChanged = false;
        if (mode_ <= Circle) {
            piece = CutOutShape(*view, flags, x, y);
        } else if (mode_ == Custom && gathered_) {
            piece = ApplyGathered(*view, regionChanged);
            gathered_.reset();
        }
        // A new piece goes into the document and is shown as the selection. Without one, the
        // selection is refreshed and the tracker hidden above is drawn again.
        if (piece) {
            doc->AddElement(std::move(piece), true);
            doc->RefreshSelection(view);
            doc->RedrawSelection(view);
        } else {
            doc->RefreshSelection(view);
            doc->DrawTrackerXor(dc);
        }
        // The pointer is valid only while the document keeps the element, so it is not held beyond
        // the release of the button.
        picked_ = nullptr;
    }
    // Also reached when no picture is held any more, so that shapes gathered for it do not stay
    // behind until the next press.
    if (mode_ == Custom)
        gathered_.reset();
    ShowToolStatusText(IDS_IDLE_PROMPT);
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolBmpRegion::ForgetDocument(const SDoc& doc)
{
    // Only the borrowed pointer is at stake here; the shapes in gathered_ are copies the tool owns
    // and do not depend on the document.
    ForgetHeld(doc, picked_);
}
