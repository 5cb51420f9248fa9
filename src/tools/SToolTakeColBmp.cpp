// The take-colour tool's click: the picture under the mouse, the start pixel on the border of
// the clicked region, and the traced outline made into a path (or the Photo Cut bands).

#include "tools/SToolTakeColBmp.h"

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "tools/SToolBitmap.h"
#include "tools/ToolList.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;

constexpr int IDS_MODE_PLAIN = 2413;      // "Plane"
constexpr int IDS_MODE_AVERAGE = 2414;    // "Moyenne"
constexpr int IDS_MODE_PHOTO_CUT = 2704;  // "Coupe"
constexpr int IDS_CLICK_A_PICTURE = 2682; // "Appuyez sur une image pour effectuer cette opération."
constexpr uint32_t IDS_UNDO_PHOTO_CUT = 2705;
constexpr const char* AskVectorize = "Voulez-vous vectoriser cette image?";
constexpr int IDS_PHOTO_CUT_DEPTH = 2706; // "Cette fonction utilise seulement des images Noir et Blanc ..."

// Compares byte by byte without regard to case. The sizes are tested first because equal() is
// given no end for b; the casts keep tolower from getting a negative value.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

double ColourDistance(Color a, Color b)
{
    return Distance3(a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, b & 0xFF, (b >> 8) & 0xFF,
                     (b >> 16) & 0xFF);
}

void RepaintPath(SView& view, EPath& path)
{
    view.InvalidateArea(view.DocRectToClient(path.GetBoundRect(true)), true);
}

// Every traced outline ends where it starts: the path is closed.
void CloseWhenLooped(EPath& path, const PointList& pixels, const std::vector<int32_t>& starts)
{
    if (pixels.empty())
        return;
    // An outline runs from its start to just before the next start, or to the end of the points:
    // with starts 0 and 5 and 12 points, point 0 is compared with 4 and point 5 with 11. One
    // outline that does not loop leaves the whole path open. The traced pixels are compared
    // because the path's own points have been simplified by then.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1]) : pixels.size();
        if (pixels[static_cast<std::size_t>(starts[i])] != pixels[end - 1])
            return;
    }
    path.m_closed = 1;
}

// The outlines of `parts` one after another in one path, each starting with a move.
std::unique_ptr<EPath> JoinOutlines(std::vector<std::unique_ptr<EPath>>& parts)
{
    std::unique_ptr<EPath> joined;
    for (auto& part : parts) {
        if (!part || part->m_deleted || part->m_kinds.empty())
            continue;
        // The first usable outline is taken over and the others are copied onto its end; with none
        // usable the result is null.
        if (!joined) {
            joined = std::move(part);
            continue;
        }
        // Without a move here a line would join this outline to the one before.
        part->m_kinds[0] = PathMoveTo;
        joined->m_kinds.insert(joined->m_kinds.end(), part->m_kinds.begin(), part->m_kinds.end());
        joined->m_points.insert(joined->m_points.end(), part->m_points.begin(), part->m_points.end());
    }
    return joined;
}

// How often a click's trace asks the progress window for "Annuler" (handling the waiting
// events each time).
constexpr auto PollInterval = std::chrono::milliseconds(30);

} // namespace

SToolTakeColBmp::SToolTakeColBmp(int32_t id) : STool(id) {}

// The name is matched against texts of the string table, so it has to be in the same language as
// they are.
void SToolTakeColBmp::SetMode(const std::string& name, double newTolerance)
{
    tolerance = newTolerance;
    if (SameText(name, plat::ui::LoadString(IDS_MODE_AVERAGE)))
        mode = Average;
    else if (SameText(name, plat::ui::LoadString(IDS_MODE_PHOTO_CUT)))
        mode = PhotoCut;
    else
        mode = Plain; // "Plane" and any other name
}

void SToolTakeColBmp::Deactivate(SView*, plat::gdi::DC*)
{
    // From here on OnLButtonDown traces without asking first.
    vectorizeDirectly = true;
    ToolWindowHost& host = ToolWindowHost::Get();
    if (host.ContourCutWindowShown())
        host.HideContourCutWindow();
}

void SToolTakeColBmp::OnKeyUp(SView*, plat::gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    // Only raises a flag; a running trace sees it at its next goOn call and stops. TraceClicked
    // clears the flag before it starts, so an Escape pressed earlier has no effect.
    if (key == ToolKey::Escape)
        cancelFlag = 1;
}

namespace {

// Where PathFromTrace puts a traced pixel point on the page.
struct TraceMapping {
    // With placeOver the points move left by the width of the placement: for a placement from 100
    // to 400, a point at x 450 lands at 150, and without placeOver it stays at 450. placement must
    // be declared before shiftX, as members are set up in that order and shiftX reads it.
    TraceMapping(EBitmap& bitmap, bool placeOver)
        : bitmap(bitmap), placement(bitmap.m_placementRect), image(bitmap.m_imageData->bitmap),
          shiftX(placeOver ? placement.right - placement.left : 0), topEdge(bitmap.GetBoundRect(false).top)
    {
    }
    IPoint operator()(IPoint pixel) const
    {
        const IPoint raw = bitmap.PixelToDocIn(pixel, placement, image.width, image.height);
        return {raw.x - shiftX, raw.y + topEdge};
    }

    // These are references into the picture, so the mapping must not outlive it or its image data.
    EBitmap& bitmap;
    const IRect& placement;
    const imaging::Bitmap& image;
    const int32_t shiftX;
    const int32_t topEdge;
};

// The points from `first` to before `end`, mapped; a move starts each outline.
template <typename Map>
std::unique_ptr<EPath> PathThrough(const PointList& pixels, const std::vector<int32_t>& starts, std::size_t first,
                                   std::size_t end, const Map& map)
{
    if (first >= end || end > pixels.size())
        return nullptr;
    auto path = std::make_unique<EPath>();
    path->m_points.reserve(end - first);
    for (std::size_t i = first; i < end; ++i)
        path->m_points.push_back(map(pixels[i]));
    path->m_kinds.assign(end - first, PathLineTo);
    path->m_kinds.front() = PathMoveTo;
    // Starts count from the beginning of all pixels, the path's entries from first: with first 10
    // and end 30, a start of 18 marks entry 8. Starts outside the range are passed over, and the
    // one at first is a move already.
    for (const int32_t start : starts)
        if (static_cast<std::size_t>(start) > first && static_cast<std::size_t>(start) < end)
            path->m_kinds[static_cast<std::size_t>(start) - first] = PathMoveTo;
    return path;
}

template <typename Map> std::unique_ptr<EPath> PathThrough(const EBitmap& bitmap, const Map& map)
{
    const PointList& pixels = bitmap.TracedPoints();
    return PathThrough(pixels, bitmap.TracedContourStarts(), 0, pixels.size(), map);
}

} // namespace

std::unique_ptr<EPath> SToolTakeColBmp::PathFromTrace(EBitmap& bitmap, bool placeOver)
{
    if (bitmap.TracedPoints().empty())
        return nullptr;
    return PathThrough(bitmap, TraceMapping(bitmap, placeOver));
}

// Works out the page position of each column and row once, so that points can be placed by lookup.
// One entry more than the width and height covers points on the far edges. x is taken along row 0
// and y along column 0, so the tables hold only while PixelToDocIn treats the two independently.
SToolTakeColBmp::TracePlacement SToolTakeColBmp::PlacementOfTrace(EBitmap& bitmap, bool placeOver)
{
    const TraceMapping map(bitmap, placeOver);
    TracePlacement placement;
    placement.columns.resize(static_cast<std::size_t>(std::max(map.image.width, 0)) + 1);
    placement.rows.resize(static_cast<std::size_t>(std::max(map.image.height, 0)) + 1);
    for (std::size_t x = 0; x < placement.columns.size(); ++x)
        placement.columns[x] = map({static_cast<int32_t>(x), 0}).x;
    for (std::size_t y = 0; y < placement.rows.size(); ++y)
        placement.rows[y] = map({0, static_cast<int32_t>(y)}).y;
    return placement;
}

std::unique_ptr<EPath> SToolTakeColBmp::PathFromTrace(EBitmap& bitmap, bool placeOver,
                                                      const TracePlacement& placement)
{
    if (bitmap.TracedPoints().empty())
        return nullptr;
    const TraceMapping map(bitmap, placeOver);
    const auto columns = static_cast<uint32_t>(placement.columns.size());
    const auto rows = static_cast<uint32_t>(placement.rows.size());
    // Cast to unsigned, a negative coordinate becomes huge (-1 turns into 4294967295), so one
    // comparison tests both ends. A point outside the tables is mapped directly. The tables must
    // have been made for the same bitmap and the same placeOver, as the shift is already in them.
    return PathThrough(bitmap, [&](IPoint pixel) {
        if (static_cast<uint32_t>(pixel.x) < columns && static_cast<uint32_t>(pixel.y) < rows)
            return IPoint{placement.columns[static_cast<std::size_t>(pixel.x)],
                          placement.rows[static_cast<std::size_t>(pixel.y)]};
        return map(pixel);
    });
}

void SToolTakeColBmp::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    // While the Contour Cut window is up every click is its live trace: over the picture, in
    // the tolerance mode, with its values.
    ToolWindowHost& host = ToolWindowHost::Get();
    const bool windowShown = host.ContourCutWindowShown();
    bool placeOver = ToolOptions.vectorOn != 0;
    if (windowShown) {
        host.ContourCutClick(*view, {x, y});
        placeOver = true;
        mode = Average;
    }
    EBitmap* bitmap = SToolBitmap::PickBitmap(*view, x, y);
    if (!bitmap) {
        plat::ui::ShowMessage(IDS_CLICK_A_PICTURE);
        return;
    }
    if (!bitmap->HasPixels())
        return;
    // The question comes only before a trace, not before a Photo Cut; the flag is tested first, so
    // once vectorizeDirectly is set no box appears.
    if (!vectorizeDirectly && (mode == Plain || mode == Average) &&
        plat::ui::ShowMessage(AskVectorize, plat::ui::Buttons::YesNo, plat::ui::Icon::Question) !=
            plat::ui::Answer::Yes)
        return;
    if (mode == Plain || mode == Average)
        TraceClicked(*view, *bitmap, {x, y}, windowShown, placeOver);
    else if (mode == PhotoCut)
        MakePhotoCut(*view, *bitmap);
}

void SToolTakeColBmp::TraceClicked(SView& view, EBitmap& clicked, IPoint click, bool windowShown,
                                   bool placeOver)
{
    SDoc& doc = *view.GetDocument();
    ToolWindowHost& host = ToolWindowHost::Get();
    const bool average = mode == Average;
    // The Contour Cut window traces a smoothed copy at its own tolerance.
    std::unique_ptr<EBitmap> copy;
    double useTolerance = tolerance;
    if (average && windowShown) {
        std::unique_ptr<SElem> clone = clicked.Clone();
        copy.reset(dynamic_cast<EBitmap*>(clone.release()));
        if (!copy)
            return;
        if (host.ContourCutSmoothing() > 1)
            imaging::Smooth(copy->m_imageData->bitmap, host.ContourCutSmoothing());
        useTolerance = host.ContourCutTolerance();
        // Kept in the member too, so later clicks without the window go on with this value until
        // SetMode sets another.
        tolerance = useTolerance;
    }
    EBitmap& work = copy ? *copy : clicked;
    imaging::Bitmap& image = work.m_imageData->bitmap;
    const IPoint pixel =
        work.DocToPixelIn(view.ClientToDoc(click), work.m_placementRect, image.width, image.height);
    // A click can map outside the image, where there is no pixel to read.
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= image.width || pixel.y >= image.height)
        return;

    // Average mode reads its pixels through the dc and gives up without one; plain mode reads them
    // from the image and goes on.
    std::unique_ptr<imaging::BitmapDC> dc = imaging::BitmapDC::Open(image);
    if (!dc && average)
        return;
    const Color colour = average ? dc->GetPixel(pixel.x, pixel.y) : image.GetPixelColor(pixel.x, pixel.y);
    // Pixels are compared with the clicked one, not with their neighbour, so a slow gradient
    // cannot carry the run away from the clicked colour.
    const auto matches = [&](int32_t column) {
        const Color c = average ? dc->GetPixel(column, pixel.y) : image.GetPixelColor(column, pixel.y);
        return average ? ColourDistance(c, colour) <= useTolerance : c == colour;
    };
    // The right-hand end of the clicked run lies on the region's border.
    int32_t startX = pixel.x;
    // Clicking column 4 when columns 4 to 7 match and 8 does not gives startX 7; the image's last
    // column ends the run in any case.
    while (startX + 1 < image.width && matches(startX + 1))
        ++startX;

    plat::ui::WaitCursor wait;
    work.ClearTracedPoints();
    // A long trace shows the progress window; its "Annuler" or Esc stops the trace.
    ProgressWindow progress;
    // Multiplied in 64 bits, as width times height can overflow 32. A 1000 by 1000 picture gives
    // 15 after the shift and so a range of 32; the cap keeps the range within 30000.
    const int64_t pixels = static_cast<int64_t>(image.width) * image.height;
    progress.SetRange(0, static_cast<int32_t>(std::min<int64_t>(2 * (pixels >> 16) + 2, 30000)));
    progress.SetStep(1);
    progress.CreateDelayed(progressDelayMs);
    cancelFlag = 0;
    int32_t asked = 0;
    std::chrono::steady_clock::time_point lastPoll{};
    const EBitmap::TraceGoOn goOn = [&] {
        ++asked;
        const auto now = std::chrono::steady_clock::now();
        // The window is touched at most once per interval, while asked also counts the calls in
        // between. Checking for cancel handles waiting events, which is how Escape can reach
        // OnKeyUp during the trace.
        if (now - lastPoll >= PollInterval) {
            lastPoll = now;
            progress.SetPos(asked);
            if (progress.CheckCancelButton())
                cancelFlag = 1;
        }
        return cancelFlag == 0;
    };
    const bool traced =
        average ? work.TraceClickedRegion(dc.get(), startX, pixel.y, colour, static_cast<int32_t>(useTolerance), goOn)
                : work.TraceColorRegion(dc.get(), startX, pixel.y, colour, goOn);
    // Saved before the flag is cleared; a stopped trace may hold only part of the outlines, so no
    // path is made from it.
    const bool stopped = cancelFlag != 0;
    cancelFlag = 0;
    progress.DestroyWindow();

    // Each outline (the region's own, then its holes') is made into a polyline and smoothed
    // by itself; the outlines then make one path.
    std::unique_ptr<EPath> path;
    if (traced && !stopped) {
        const TraceMapping map(work, placeOver);
        const PointList& points = work.TracedPoints();
        const std::vector<int32_t>& starts = work.TracedContourStarts();
        std::vector<std::unique_ptr<EPath>> outlines;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t end =
                i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1]) : points.size();
            // An empty list of starts is passed, because this call covers a single outline and its
            // first point is a move already.
            std::unique_ptr<EPath> outline =
                PathThrough(points, {}, static_cast<std::size_t>(starts[i]), end, map);
            if (!outline)
                continue;
            outline->SimplifyPolyline(average ? 2 : 0);
            // These extra passes need a smoothing setting above 5; the Font Finder passes below
            // are tested separately and can follow them.
            if (average && windowShown && host.ContourCutSmoothing() > 5) {
                outline->SmoothKeepingCorners(6, true);
                outline->ReducePolylinePoints(host.ContourCutTolerance(), true);
                outline->RefitLinesAndArcs(10);
            }
            if (average && host.FontFinderOpen()) {
                outline->SmoothKeepingCorners(6, true);
                outline->ReducePolylinePoints(10, true);
            }
            outlines.push_back(std::move(outline));
        }
        path = JoinOutlines(outlines);
    }
    if (path) {
        if (average && windowShown) {
            // The result still selected is the previous live trace: this one replaces it.
            doc.DeleteSelection(&view);
            // With neither fill nor line, the live trace is seen by its selection marks; the
            // colours below are still set on it.
            path->SetBrushStyle(plat::gdi::brush::Null, 0);
            path->SetPenStyle(plat::gdi::pen::Null, 0);
            path->SetPenWidth(5, 0);
            path->Select(true);
        }
        path->Recalc(0);
        path->SetPenColor(CurrentSettings().currentPenColour, 0);
        path->SetBrushColor(colour, 0);
        // Has to come before the path is moved away and before the traced points of work are
        // cleared.
        CloseWhenLooped(*path, work.TracedPoints(), work.TracedContourStarts());
        // The document owns the path after the move; the reference serves the steps that follow.
        EPath& added = *path;
        doc.AddElement(std::move(path), true);
        if (average && host.ContourCutWindowMade())
            host.ContourCutResult(&added);
        if (added.IsSelected()) {
            // The live result shows selected from the first click on, not only once a later
            // click has taken a selection away.
            doc.RecomputeSelectionKinds(doc.elements);
            doc.RefreshSelection(&view);
            if (std::unique_ptr<plat::gdi::DC> client = view.CreateClientDC())
                doc.DrawTrackerXor(client.get());
        }
        RepaintPath(view, added);
    }
    // work may be the document's own picture, which is not to keep the trace.
    work.ClearTracedPoints();
    if (dc)
        dc->Close();
}

void SToolTakeColBmp::MakePhotoCut(SView& view, EBitmap& bitmap)
{
    SDoc& doc = *view.GetDocument();
    std::unique_ptr<SElem> clone = bitmap.Clone();
    std::unique_ptr<EBitmap> copy(dynamic_cast<EBitmap*>(clone.release()));
    if (!copy)
        return;
    // Compared with the level at the end: if SaveUndoState has opened a new one, the bands join
    // it, otherwise AddElement opens one.
    const int32_t levelBefore = doc.docUndoLevel;
    if (CurrentSettings().bitmapUndoEnabled)
        doc.SaveUndoState(copy.get(), false, IDS_UNDO_PHOTO_CUT, true);
    const imaging::Bitmap& image = copy->m_imageData->bitmap;
    if (image.bitsPerPixel != 1 && !imaging::IsGrey(image)) {
        plat::ui::ShowMessage(IDS_PHOTO_CUT_DEPTH);
        return;
    }
    const plat::Profile& profile = plat::Profile::Application();
    const int32_t lines = profile.GetInt("Preference", "NbLine_PC", 60);
    // The profile holds whole numbers in thousandths: 10 becomes 0.01 and 500 becomes 0.5. With
    // SideCut nonzero, as by default, offSide changes sign, here to -0.5.
    const double minWhite = profile.GetInt("Preference", "MinWhite", 10) / 1000.0;
    const double minBlack = profile.GetInt("Preference", "MinBlack", 10) / 1000.0;
    double offSide = profile.GetInt("Preference", "OffSide", 500) / 1000.0;
    if (profile.GetInt("Preference", "SideCut", 1) != 0)
        offSide = -offSide;
    auto path = std::make_unique<EPath>();
    if (!copy->MakePhotoCutLines(path.get(), lines, minWhite, minBlack, offSide))
        return;
    const IRect area = path->GetBoundRect(true);
    // The bands are one undo step of their own, whether or not picture changes are undone.
    doc.AddElement(std::move(path), doc.docUndoLevel == levelBefore);
    doc.InvalidateArea(&view, area);
}
