// Painting operators: pending subpaths become path elements, painted and handed to the open
// group or to the document, and Illustrator gradients are laid on them.
//
// Two choices differ from a literal reading of the operators:
// - the horizontal offset that places the import to the right of what the document holds is
//   added to every converted point, so fills of several subpaths, fills with an outline, groups
//   and clip outlines move with the single fills and strokes instead of staying behind;
// - a pen width scales by the matrix's overall scale, sqrt(|ad - bc|), rather than by its first
//   coefficient, which is 0 under a quarter turn.

#include "io/eps/CPile.h"
#include "io/eps/ClipArea.h"
#include "io/eps/ClippedStroke.h"
#include "io/eps/PictureGradient.h"
#include "io/eps/DashedPath.h"

#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/NonZeroFill.h"
#include "elements/SGradient.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t SolidPen = 0;
constexpr uint32_t NullPen = 5;
constexpr uint32_t SolidBrush = 0;
constexpr uint32_t NullBrush = 1;

// The interpreter keeps the caps as 1 butt, 2 round, 0 square; the elements take the pen end
// flags.
int32_t ElementLineCap(int32_t cap)
{
    switch (cap) {
    case 1:
        return 0x200; // flat
    case 2:
        return 0; // round
    case 0:
        return 0x100; // square
    default:
        return cap;
    }
}

int32_t PointCount(const EPath& path)
{
    return static_cast<int32_t>(path.m_kinds.size());
}

} // namespace

// ---- Units -----------------------------------------------------------------------------------

int32_t CPile::ToUnits(double points)
{
    // Units are truncated, but a value that is a whole unit save for floating-point error is
    // that unit: a writer's whole units printed in points (ours among them) read back a unit
    // short about once in fifteen coordinates otherwise.
    const double exact = points * 10000.0 / 72.0;
    const double nearest = std::round(exact);
    const double units = std::fabs(exact - nearest) < 1e-6 ? nearest : std::trunc(exact);
    if (!std::isfinite(units) || std::fabs(units) > CoordinateLimit)
        Damaged("coordinate out of range");
    return static_cast<int32_t>(units);
}

int32_t CPile::PenWidthUnits(double lineWidth) const
{
    const double scale = std::sqrt(std::fabs(m_matrix.a * m_matrix.d - m_matrix.b * m_matrix.c));
    return ClampCoordinate(std::trunc(lineWidth * scale * 10000.0 / 72.0));
}

// ---- Conversion of one subpath -----------------------------------------------------------------

bool CPile::BuildElementPath(int32_t index, EPath& element, ListChemin& list)
{
    element.m_kinds.clear();
    element.m_points.clear();
    if (list.m_paths.empty() || index < 0 || index >= static_cast<int32_t>(list.m_paths.size()))
        return false;
    const PostscriptChemin& sub = list.m_paths[static_cast<std::size_t>(index)];
    const auto point = [&](std::size_t at) {
        return IPoint{ToUnits(sub.m_coords[at]) + m_horizontalOffset, ToUnits(sub.m_coords[at + 1])};
    };
    std::size_t at = 0;
    for (const uint8_t kind : sub.m_kinds) {
        switch (kind) {
        case PostscriptChemin::KindMove:
            if (element.m_points.size() >= 2) {
                Trace("Attention\n");
            } else {
                element.m_kinds.push_back(PathMoveTo);
                element.m_points.push_back(point(at));
            }
            at += 2;
            break;
        case PostscriptChemin::KindLine:
            element.m_kinds.push_back(PathLineTo);
            element.m_points.push_back(point(at));
            at += 2;
            break;
        case PostscriptChemin::KindCurve:
            element.m_kinds.push_back(PathBezier);
            for (int i = 0; i < 3; ++i, at += 2)
                element.m_points.push_back(point(at));
            break;
        case PostscriptChemin::KindArc:
            element.m_kinds.push_back(PathArc);
            element.m_points.push_back(point(at));
            element.m_points.push_back(IPoint{static_cast<int32_t>(sub.m_coords[at + 2]), 0});
            element.m_points.push_back(point(at + 3));
            at += 5;
            break;
        default:
            break;
        }
    }
    element.m_whiteMask = sub.m_clip;
    element.m_closed = sub.m_closed;
    element.SetPenStyle(static_cast<uint32_t>(sub.m_penStyle), 0);
    element.SetBrushStyle(static_cast<uint32_t>(sub.m_brushStyle), 0);
    element.SetLineCap(ElementLineCap(m_lineCap));
    element.SetLineJoin(m_lineJoin);
    element.SetMiterLimit(static_cast<float>(m_miterLimit));
    element.SetPenWidth(sub.m_penStyle == static_cast<int32_t>(NullPen) ? 0 : PenWidthUnits(sub.m_lineWidth),
                        0);
    if (sub.m_brushStyle != static_cast<int32_t>(NullBrush))
        element.SetBrushColor(sub.m_fillColor, 0);
    if (sub.m_penStyle != static_cast<int32_t>(NullPen))
        element.SetPenColor(sub.m_strokeColor, 0);

    if (element.m_kinds.empty() || element.m_kinds[0] != PathMoveTo)
        return Trace("Pas de begin dans le Chemin\n");
    if (element.m_kinds.size() == 1)
        return false;
    element.Recalc(0);
    const IRect bounds = element.GetBoundRect(false);
    if (std::abs(bounds.right - bounds.left) < 10 && std::abs(bounds.bottom - bounds.top) < 10)
        return false;
    if (element.TestClosed() == 0 && sub.m_closed != 0)
        element.ClosePath();
    return true;
}

bool CPile::ApplyPaintAttributes(SElem& element)
{
    element.ClosePath();
    element.Recalc(0);
    element.SetLineCap(ElementLineCap(m_lineCap));
    element.SetLineJoin(m_lineJoin);
    element.SetMiterLimit(static_cast<float>(m_miterLimit));
    if (m_lineWidth > 0.0)
        element.SetPenWidth(PenWidthUnits(m_lineWidth), 0);
    element.SetBrushStyle(SolidBrush, 0);
    element.SetBrushColor(m_fillColor, 0);
    return true;
}

namespace {

// Takes out the groups that hold nothing, once their own empty groups are out (a compound shape
// whose strokes went to the document on their own leaves such a group behind).
void DropEmptyGroups(EPicture& group)
{
    for (int32_t i = group.GetChildCount(); i-- > 0;) {
        auto* inner = dynamic_cast<EPicture*>(group.GetChild(i));
        if (!inner)
            continue;
        DropEmptyGroups(*inner);
        if (inner->GetChildCount() == 0)
            group.RemoveChildAt(i);
    }
}

} // namespace

void CPile::AddGroupClone(EPicture& group)
{
    DropEmptyGroups(group);
    group.Recalc(0);
    // An empty group would be an invisible element that nothing can be done with.
    if (m_doc && !group.m_children.empty())
        m_doc->AddElement(group.Clone(), true);
}

void CPile::PlacePicture()
{
    if (m_stack.empty())
        return;
    const int32_t index = TopInt();
    Pop();
    if (!m_ghostscriptFlattening || !m_placedPictures || index < 0 ||
        index >= static_cast<int32_t>(m_placedPictures->size()) || !(*m_placedPictures)[index])
        return;
    std::unique_ptr<SElem> picture = std::move((*m_placedPictures)[index]);
    // A picture under a clip may be a gradient the flattening painted, in one picture or in
    // several side by side: they are looked at together once the clip's pictures are all in.
    if (dynamic_cast<EBitmap*>(picture.get()) && !m_clipOutlines.empty() && !m_clipHasNoArea) {
        if (!m_pendingPictures.empty() && m_pendingPicturesClip != m_clipSerial)
            FlushPendingPictures();
        m_pendingPicturesClip = m_clipSerial;
        m_pendingPictures.push_back(std::move(picture));
        return;
    }
    FlushPendingPictures();
    AddElement(*picture);
}

void CPile::FlushPendingPictures()
{
    if (m_pendingPictures.empty())
        return;
    std::vector<std::unique_ptr<SElem>> pictures = std::move(m_pendingPictures);
    m_pendingPictures.clear();
    if (!m_clipOutlines.empty() && m_pendingPicturesClip == m_clipSerial) {
        std::vector<PictureTile> tiles;
        for (const auto& picture : pictures) {
            auto* bitmap = static_cast<EBitmap*>(picture.get());
            tiles.push_back({&bitmap->m_imageData->bitmap, bitmap->GetBoundRect(false)});
        }
        // The clip that best matches what the pictures paint (of those that match as well, the
        // one of fewest outlines: the flattening's working clips cut the shape in pieces).
        const std::vector<std::unique_ptr<EPath>>* shape = nullptr;
        std::vector<const std::vector<std::unique_ptr<EPath>>*> levels{&m_clipOutlines};
        for (auto saved = m_savedClips.rbegin(); saved != m_savedClips.rend(); ++saved)
            levels.push_back(&saved->outlines);
        double best = 0.9;
        for (const auto* level : levels) {
            const double agreement = level->empty() ? 0.0 : ClipAgreement(tiles, ClipArea(*level));
            if (agreement > best + 0.005 || (shape && agreement >= best - 0.005 && level->size() < shape->size())) {
                shape = level;
                best = std::max(best, agreement);
            }
        }
        if (shape) {
            IRect fill = shape->front()->GetBoundRect(false);
            for (const auto& outline : *shape) {
                const IRect r = outline->GetBoundRect(false);
                fill = {std::min({fill.left, fill.right, r.left, r.right}), std::max({fill.top, fill.bottom, r.top, r.bottom}),
                        std::max({fill.left, fill.right, r.left, r.right}), std::min({fill.top, fill.bottom, r.top, r.bottom})};
            }
            const PictureGradient gradient = ReadPictureGradient(tiles, ClipArea(*shape), fill);
            if (gradient.kind != PictureGradient::Kind::None) {
                AddGradientShape(gradient, *shape, fill);
                return;
            }
        }
    }
    for (const auto& picture : pictures)
        AddElement(*picture);
}

void CPile::AddGradientShape(const PictureGradient& gradient, const std::vector<std::unique_ptr<EPath>>& outlines,
                             const IRect& fill)
{
    if (gradient.kind == PictureGradient::Kind::Averaged && m_gradientsAveraged)
        ++*m_gradientsAveraged;
    const auto paint = [&](SElem& element) {
        element.SetPenStyle(NullPen, 0);
        element.SetPenWidth(0, 0);
        element.SetBrushStyle(SolidBrush, 0);
        element.SetBrushColor(gradient.mean, 0);
    };
    const auto give = [&](EPath& shape) {
        if (gradient.kind == PictureGradient::Kind::Averaged)
            return;
        auto fillGradient = std::make_unique<SGradient>();
        fillGradient->stops = gradient.stops;
        fillGradient->model = gradient.kind == PictureGradient::Kind::Circular ? 1 : 0;
        fillGradient->angle = gradient.kind == PictureGradient::Kind::Circular ? 0 : gradient.angle;
        shape.m_gradient = std::move(fillGradient);
        // The fill spans the shape's own box (a group moved lays the rectangles of its
        // members' fills over its own bounds; the box stays each shape's).
        shape.m_gradientRect = fill;
        shape.m_useGradientRect = 0;
        shape.m_gradientFlag = 1;
    };
    std::vector<std::unique_ptr<EPath>> shapes;
    for (const auto& outline : outlines) {
        auto shape = std::make_unique<EPath>();
        shape->CopyFrom(*outline);
        shape->ClosePath();
        paint(*shape);
        give(*shape);
        shape->Recalc(0);
        shapes.push_back(std::move(shape));
    }
    if (shapes.size() == 1) {
        AddElement(*shapes.front());
        return;
    }
    // The compound shape draws the fill of its first outline over that outline's box: the
    // outline that spans the shape comes first.
    const auto area = [](EPath& path) {
        const IRect r = path.GetBoundRect(false);
        return std::fabs(double(r.right) - r.left) * std::fabs(double(r.top) - r.bottom);
    };
    std::stable_sort(shapes.begin(), shapes.end(), [&](const auto& a, const auto& b) { return area(*a) > area(*b); });
    // The outlines of a clip with holes: one shape filled by the even-odd rule.
    EPicture compound(EPicture::EvenOdd);
    paint(compound);
    for (auto& shape : shapes) {
        CountElement();
        compound.AddChildCopy(*shape, nullptr);
    }
    compound.Recalc(0);
    AddElement(compound);
}

void CPile::AddElement(SElem& element)
{
    CountElement();
    if (m_currentGroup) {
        m_currentGroup->AddChildCopy(element, nullptr);
        m_currentGroup->Recalc(0);
    } else if (m_doc) {
        m_doc->AddElement(element.Clone(), true);
    }
}

namespace {

// Pen, brush and colours of a fill with an outline.
void PaintFilledOutline(SElem& element, const CPile& pile)
{
    element.SetPenStyle(SolidPen, 0);
    element.SetPenWidth(pile.PenWidthUnits(pile.m_lineWidth), 0);
    element.SetBrushStyle(SolidBrush, 0);
    element.SetPenColor(pile.m_strokeColor, 0);
    element.SetBrushColor(pile.m_fillColor, 0);
}

// A group that carries a fill rule shows the fill colour without outline.
void PaintFilledGroup(EPicture& group, const CPile& pile)
{
    group.SetPenStyle(NullPen, 0);
    group.SetBrushStyle(SolidBrush, 0);
    group.SetBrushColor(pile.m_fillColor, 0);
}

} // namespace

// ---- Stroke and fill ------------------------------------------------------------------------

bool CPile::Stroke()
{
    FlushPendingPictures();
    if (m_current.m_kinds.size() >= 2)
        PendCurrent();
    if (m_pending.m_paths.empty()) {
        // A fill already made its element: the stroke gives it its outline. Ghostscript's
        // flattening writes the path again for its stroke: a stroke of no path there (a lone
        // move) draws nothing, and never restyles what came before.
        if (!m_ghostscriptFlattening && m_lineWidth > 0.0 && m_doc && !m_doc->elements.empty()) {
            SElem& last = *m_doc->elements.back();
            last.SetPenStyle(SolidPen, 0);
            last.SetPenWidth(PenWidthUnits(m_lineWidth), 0);
            last.SetLineCap(ElementLineCap(m_lineCap));
            last.SetPenColor(m_strokeColor, 0);
            last.SetLineJoin(m_lineJoin);
            last.SetMiterLimit(static_cast<float>(m_miterLimit));
        }
    } else {
        EPath& work = *m_workPath;
        for (int32_t i = 0; i < static_cast<int32_t>(m_pending.m_paths.size()); ++i) {
            if (!BuildElementPath(i, work, m_pending))
                continue;
            work.SetPenStyle(SolidPen, 0);
            if (m_lineWidth > 0.0)
                work.SetPenWidth(PenWidthUnits(m_lineWidth), 0);
            work.SetLineCap(ElementLineCap(m_lineCap));
            work.SetLineJoin(m_lineJoin);
            work.SetMiterLimit(static_cast<float>(m_miterLimit));
            work.SetBrushStyle(NullBrush, 0);
            work.SetPenColor(m_strokeColor, 0);
            if (!m_dash.empty()) {
                const double scale = std::sqrt(std::fabs(m_matrix.a * m_matrix.d - m_matrix.b * m_matrix.c)) * 10000.0 / 72.0;
                std::vector<double> pattern;
                for (double length : m_dash)
                    pattern.push_back(length * scale);
                CutIntoDashes(work, pattern, m_dashOffset * scale);
            }
            // Under a clip, the stretches of the line whose ink shows through the mask.
            if (m_clipHasNoArea ||
                (!m_clipOutlines.empty() && !CutStrokeToClip(work, m_clipOutlines, PenWidthUnits(m_lineWidth) / 2.0)))
                continue;
            work.Recalc(0);
            if (m_ghostscriptFlattening && m_compoundDepth > 0 && m_doc) {
                // The flattening brackets a stroke of several sub-paths as a compound shape,
                // whose group would give its own line style to each: the stroke keeps its own.
                CountElement();
                m_doc->AddElement(work.Clone(), true);
            } else {
                AddElement(work);
            }
        }
    }
    NewPath();
    return true;
}

bool CPile::CloseStroke()
{
    const std::vector<double>& coords = m_current.m_coords;
    const bool returned = coords.size() >= 4 && coords[0] == coords[coords.size() - 2] &&
                          coords[1] == coords[coords.size() - 1];
    if (!m_closesOnlyReturnedPaths || returned)
        ClosePath();
    return Stroke();
}

bool CPile::Fill(int32_t groupKind)
{
    FlushPendingPictures();
    if (m_current.m_kinds.size() >= 2)
        PendCurrent();
    const int32_t count = static_cast<int32_t>(m_pending.m_paths.size());
    EPath& work = *m_workPath;
    if (count >= 2 || m_clipActive) {
        std::unique_ptr<EPicture> temporary;
        if (!m_currentGroup)
            temporary = std::make_unique<EPicture>(groupKind);
        for (int32_t i = 0; i < count; ++i) {
            if (!BuildElementPath(i, work, m_pending))
                continue;
            ApplyPaintAttributes(work);
            if (!m_clipOutlines.empty() || m_clipHasNoArea) {
                // Each outline cut to the clip, into the compound shape: its holes stay holes.
                AddClippedCopy(work, m_currentGroup ? m_currentGroup : temporary.get());
                continue;
            }
            if (m_gradientFillActive)
                SetGradient(work);
            if (PointCount(work) >= 2) {
                CountElement();
                (m_currentGroup ? m_currentGroup : temporary.get())->AddChildCopy(work, nullptr);
            }
        }
        if (temporary) {
            if (temporary->GetChildCount() > 0)
                AddGroupClone(*temporary);
        } else if (m_currentGroup->HasGroupKind()) {
            PaintFilledGroup(*m_currentGroup, *this);
            m_currentGroup->Recalc(0);
            if (m_gradientFillActive)
                ApplyGradientToGroup(*m_currentGroup);
        }
    } else if (count == 1 && BuildElementPath(0, work, m_pending)) {
        ApplyPaintAttributes(work);
        work.Select(true);
        if (!m_clipOutlines.empty() || m_clipHasNoArea) {
            AddClippedElement(work, m_currentGroup);
        } else {
            // The outline was measured when it was closed with its paint (nothing since moved a
            // point); one given a gradient is measured again.
            if (m_gradientFillActive) {
                SetGradient(work);
                work.Recalc(0);
            }
            if (m_ghostscriptFlattening && m_windingMode == EPicture::NonZero && !m_currentGroup &&
                OutlineCrossesItself(work)) {
                // An outline crossing itself filled by the non-zero rule: its middle filled.
                CountElement();
                EPicture shape(EPicture::NonZero);
                shape.AddChildCopy(work, nullptr);
                PaintFilledGroup(shape, *this);
                AddGroupClone(shape);
            } else {
                AddElement(work);
            }
            if (m_currentGroup && m_currentGroup->HasGroupKind()) {
                if (m_gradientFillActive)
                    ApplyGradientToGroup(*m_currentGroup);
                else
                    PaintFilledGroup(*m_currentGroup, *this);
                m_currentGroup->Recalc(0);
            }
        }
    }
    NewPath();
    return true;
}

bool CPile::EoFill()
{
    return Fill(1);
}

bool CPile::FillStroke(int32_t groupKind)
{
    FlushPendingPictures();
    (void)groupKind; // the group of several subpaths takes the kind for new groups
    m_current.m_penStyle = static_cast<int32_t>(SolidPen);
    m_current.m_brushStyle = static_cast<int32_t>(SolidBrush);
    m_current.m_lineWidth = m_lineWidth;
    m_current.m_strokeColor = m_strokeColor;
    m_current.m_fillColor = m_fillColor;
    if (m_current.m_kinds.size() >= 2)
        PendCurrent();
    const int32_t count = static_cast<int32_t>(m_pending.m_paths.size());
    if (count == 0)
        return false;
    EPath& work = *m_workPath;
    const auto paint = [&]() {
        ApplyPaintAttributes(work);
        work.CloseIfNearlyClosed();
        work.SetLineCap(ElementLineCap(m_lineCap));
        work.SetLineJoin(m_lineJoin);
        work.SetMiterLimit(static_cast<float>(m_miterLimit));
        PaintFilledOutline(work, *this);
    };
    if (count >= 2) {
        std::unique_ptr<EPicture> temporary;
        if (!m_currentGroup)
            temporary = std::make_unique<EPicture>(m_newGroupKind);
        for (int32_t i = 0; i < count; ++i) {
            if (!BuildElementPath(i, work, m_pending))
                continue;
            paint();
            if (!m_clipOutlines.empty())
                AddClippedCopy(work, m_currentGroup);
            else if (PointCount(work) >= 2)
                CountElement(), (m_currentGroup ? m_currentGroup : temporary.get())->AddChildCopy(work, nullptr);
        }
        if (temporary) {
            PaintFilledOutline(*temporary, *this);
            AddGroupClone(*temporary);
        } else if (m_currentGroup->HasGroupKind()) {
            if (m_gradientFillActive)
                ApplyGradientToGroup(*m_currentGroup);
            else
                PaintFilledOutline(*m_currentGroup, *this);
            m_currentGroup->Recalc(0);
        }
    } else if (BuildElementPath(0, work, m_pending)) {
        paint();
        work.Select(true);
        if (!m_clipOutlines.empty()) {
            AddClippedCopy(work, m_currentGroup);
        } else {
            if (m_gradientFillActive)
                SetGradient(work);
            if (PointCount(work) >= 2)
                AddElement(work);
        }
    }
    NewPath();
    return true;
}

bool CPile::FlushPathsToGroup(EPicture* group)
{
    if (m_current.m_kinds.size() >= 2)
        PendCurrent();
    if (m_pending.m_paths.empty())
        return false;
    EPath& work = *m_workPath;
    for (int32_t i = 0; i < static_cast<int32_t>(m_pending.m_paths.size()); ++i) {
        if (!BuildElementPath(i, work, m_pending) || PointCount(work) < 2)
            continue;
        CountElement();
        if (group)
            group->AddChildCopy(work, nullptr);
        else if (m_doc)
            m_doc->AddElement(work.Clone(), true);
    }
    if (group)
        group->Recalc(0);
    m_pending.m_paths.clear();
    m_current.Reset();
    return true;
}

void CPile::CloseOutermostGroup()
{
    if (!m_outermostGroup)
        return;
    m_openGroups.clear();
    AddGroupClone(*m_outermostGroup);
    m_outermostGroup.reset();
    m_currentGroup = nullptr;
}

// ---- Gradients ----------------------------------------------------------------------------------

uint32_t CPile::CmykValuesToColor(double c, double m, double y, double k)
{
    const auto component = [k](double x) {
        const double sum = std::min(100.0, 100.0 * x + 100.0 * k);
        return static_cast<uint32_t>(
                   static_cast<int64_t>(std::clamp((100.0 - sum) * 255.0 / 100.0, -1e9, 1e9))) &
               0xFF;
    };
    m_convertedColor = component(c) | (component(m) << 8) | (component(y) << 16);
    return m_convertedColor;
}

uint32_t CPile::GradientStopColor(const GradientBS& stop)
{
    switch (stop.colorKind) {
    case 0: {
        const double g = (100.0 - (1.0 - stop.black) * 100.0) * 255.0 / 100.0;
        const uint32_t grey = static_cast<uint32_t>(static_cast<int64_t>(std::clamp(g, -1e9, 1e9))) & 0xFF;
        return grey | (grey << 8) | (grey << 16);
    }
    case 1:
        return CmykValuesToColor(stop.cyan, stop.magenta, stop.yellow, stop.black);
    case 3:
        if (stop.tint == 0.0)
            return m_convertedColor;
        return CmykValuesToColor(stop.cyan * stop.tint, stop.magenta * stop.tint, stop.yellow * stop.tint,
                                 stop.black * stop.tint);
    default:
        return 0xFFFFFFFF;
    }
}

int32_t CPile::FindGradient(const std::string& name) const
{
    for (std::size_t i = 0; i < m_gradientDefs.size(); ++i)
        if (m_gradientDefs[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CPile::GradientFirstStop() const
{
    int64_t first = 0;
    for (int32_t i = 0; i < m_currentGradient && i < static_cast<int32_t>(m_gradientDefs.size()); ++i)
        first += std::max(0, m_gradientDefs[static_cast<std::size_t>(i)].stopCount);
    return static_cast<int32_t>(std::min<int64_t>(first, INT32_MAX));
}

void CPile::SetGradient(SElem& element)
{
    if (m_currentGradient < 0 || m_currentGradient >= static_cast<int32_t>(m_gradientDefs.size())) {
        Trace(" SetGradient errorPosGradientCoutant==1");
        return;
    }
    auto* shape = dynamic_cast<EShape*>(&element);
    if (!shape)
        return;
    const GradientBd& definition = m_gradientDefs[static_cast<std::size_t>(m_currentGradient)];
    const bool radial = definition.kind == 1;
    shape->DeleteGradient();
    auto gradient = std::make_unique<SGradient>();
    gradient->stops.clear();
    // A definition claims its stops by count; the setup may hold fewer.
    const int64_t first = GradientFirstStop();
    const int64_t end = std::min<int64_t>(first + std::max(0, definition.stopCount),
                                          static_cast<int64_t>(m_gradientStops.size()));
    for (int64_t s = first; s < end; ++s) {
        const GradientBS& stop = m_gradientStops[static_cast<std::size_t>(s)];
        const uint32_t colour = GradientStopColor(stop);
        const double position = radial ? 100.0 - stop.position : stop.position;
        gradient->stops.insert(gradient->stops.begin(), SGradient::ColorDisplay{position, colour, 0});
    }
    int32_t angle = static_cast<int32_t>(std::clamp(m_gradientAngle, -1e9, 1e9));
    if (angle > 0)
        angle = 360 - angle;
    gradient->model = radial ? 1 : 0;
    gradient->angle = radial ? 0 : angle;
    shape->m_gradient = std::move(gradient);
    shape->m_gradientRect = shape->GetBoundRect(false);
    shape->m_gradientFlag = 1;
}

void CPile::ApplyGradientToGroup(EPicture& group)
{
    for (auto& child : group.m_children) {
        if (auto* nested = dynamic_cast<EPicture*>(child.get()))
            ApplyGradientToGroup(*nested);
        else
            SetGradient(*child);
    }
}

// ---- The file's own names for stroke ----------------------------------------------------------

namespace {

// The prolog's tokens, braces apart; comments left out.
std::vector<std::string> PrologTokens(const std::string& bytes)
{
    constexpr std::size_t MaxPrologBytes = 64 * 1024;
    std::size_t end = bytes.find("%%EndProlog");
    if (end == std::string::npos || end > MaxPrologBytes)
        end = std::min(bytes.size(), MaxPrologBytes);
    std::vector<std::string> tokens;
    std::string token;
    const auto flush = [&] {
        if (!token.empty())
            tokens.push_back(std::move(token));
        token.clear();
    };
    for (std::size_t i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c == '%') {
            flush();
            while (i < end && bytes[i] != '\n' && bytes[i] != '\r')
                ++i;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            flush();
        } else if (c == '{' || c == '}') {
            flush();
            tokens.emplace_back(1, c);
        } else if (c == '/' && !token.empty()) {
            flush();
            token.push_back(c);
        } else {
            token.push_back(c);
        }
    }
    flush();
    return tokens;
}

bool EndsDefinition(const std::vector<std::string>& tokens, std::size_t at)
{
    if (at >= tokens.size())
        return false;
    if (tokens[at] == "def" || tokens[at] == "bdef" || tokens[at] == "bd")
        return true;
    return tokens[at] == "bind" && at + 1 < tokens.size() && tokens[at + 1] == "def";
}

} // namespace

void CPile::ReadPlainStrokeNames(const std::string& bytes)
{
    m_plainStrokeNames.clear();
    const std::vector<std::string> tokens = PrologTokens(bytes);
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
        const std::string& name = tokens[i];
        if (name.size() < 2 || name[0] != '/' || name == "/stroke")
            continue;
        const bool loaded = tokens[i + 1] == "/stroke" && tokens[i + 2] == "load" && EndsDefinition(tokens, i + 3);
        const bool procedure = i + 4 < tokens.size() && tokens[i + 1] == "{" && tokens[i + 2] == "stroke" &&
                               tokens[i + 3] == "}" && EndsDefinition(tokens, i + 4);
        if ((loaded || procedure) &&
            std::find(m_plainStrokeNames.begin(), m_plainStrokeNames.end(), name.substr(1)) ==
                m_plainStrokeNames.end())
            m_plainStrokeNames.push_back(name.substr(1));
    }
}

bool CPile::StrokeByFileDefinition(const std::string& token)
{
    if (m_plainStrokeNames.empty() ||
        std::find(m_plainStrokeNames.begin(), m_plainStrokeNames.end(), token) == m_plainStrokeNames.end())
        return false;
    Stroke();
    return true;
}
