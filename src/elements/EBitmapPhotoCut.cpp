// Photo Cut: a black-and-white or grey picture turned into one closed cut path shaped like a
// comb. The picture is divided into equal horizontal lines; inside each line a band is
// outlined whose upper and lower edges move away from the line's centre where the picture is
// bright, so that what stays between the bands after weeding reproduces the picture. The
// bands are joined on one side of the picture by a connecting edge.

#include "settings/ModelSettings.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/imaging/ImageOps.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <memory>

namespace imaging = plat::imaging;

namespace {

// The progress text of the Photo Cut lines.
constexpr uint32_t ProgressText = 2526;

int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

// Half up.
int32_t RoundHalfUp(double value)
{
    return value - Trunc(value) < 0.5 ? static_cast<int32_t>(std::floor(value))
                                      : static_cast<int32_t>(std::ceil(value));
}

// Reduces every run of three or more points of one row, from `first` on, to its first and last
// point; a run that reaches the end keeps its first and its last two points. False when the
// user cancelled while it ran.
bool ThinRows(PointList& points, std::size_t first, ProgressWindow* progress)
{
    PointList kept(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(first));
    std::size_t i = first;
    while (i < points.size()) {
        if (progress && progress->CheckCancelButton())
            return false;
        std::size_t end = i + 1;
        while (end < points.size() && points[end].y == points[i].y)
            ++end;
        const std::size_t run = end - i;
        if (run < 3) {
            kept.insert(kept.end(), points.begin() + static_cast<std::ptrdiff_t>(i),
                        points.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            kept.push_back(points[i]);
            if (end == points.size())
                kept.push_back(points[end - 2]);
            kept.push_back(points[end - 1]);
        }
        i = end;
    }
    points.swap(kept);
    return true;
}

} // namespace

double EBitmap::ColumnBrightness(const imaging::Bitmap& image, int32_t column, int32_t row, int32_t count)
{
    if (count == 0 || !image.allocated || column < 0 || column >= image.width)
        return 0.0;
    const int32_t step = count < 0 ? -1 : 1;
    const int32_t total = count < 0 ? -count : count;
    double sum = 0.0;
    int32_t read = 0;
    for (int32_t i = 1; i <= total; ++i) {
        const int32_t y = row + i * step;
        // Rows beyond the picture add nothing but still count in the mean: a band at the
        // picture's edge reads as dark there.
        if (y >= 0 && y < image.height)
            sum += plat::gdi::RedOf(image.GetPixelColor(column, y));
        ++read;
    }
    if (sum == 0.0)
        return 0.0;
    return sum / read / 255.0;
}

bool EBitmap::MakePhotoCutLines(EPath* path, int32_t lineCount, double minWhite, double minBlack,
                                double offSide)
{
    imaging::Bitmap& image = m_imageData->bitmap;
    if (!path || !image.allocated)
        return false;
    if (image.bitsPerPixel != 1 && !imaging::IsGrey(image))
        return false;
    if (image.bitsPerPixel < 24)
        ChangeBitsPerPixel(24, 4);

    imaging::Bitmap copy;
    if (imaging::CopyBitmap(copy, image) != imaging::status::Success)
        return false;
    const IRect bounds = GetBoundRect(false);
    const int32_t placedWidth = Trunc((bounds.right - bounds.left) / 10000.0 * image.xResolution);
    const int32_t placedHeight = Trunc((bounds.bottom - bounds.top) / 10000.0 * image.yResolution);
    if ((copy.width < placedWidth || copy.height < placedHeight) && placedWidth > 0 && placedHeight > 0)
        imaging::Resample(copy, placedWidth, placedHeight);
    const int32_t width = copy.width;
    const int32_t height = copy.height;

    // The margins are heights, so they follow the vertical resolution.
    double top = image.yResolution * minWhite;
    double bottom = image.yResolution * minBlack;
    int32_t lines = lineCount;
    double pitch = lines > 0 ? static_cast<double>(height) / lines : 0.0;
    while (lines > 0 && pitch < 5.0) {
        --lines;
        pitch = lines > 0 ? static_cast<double>(height) / lines : 0.0;
    }
    if (pitch / 4.0 < top)
        top = std::max(pitch / 4.0 - 1.0, 0.0);
    if (pitch / 4.0 < bottom)
        bottom = std::max(pitch / 4.0 - 1.0, 0.0);
    const bool toTheRight = offSide <= 0.0;
    int32_t u = toTheRight ? -1 : width;
    double v = pitch / 2.0;
    const int32_t averaged = static_cast<int32_t>(std::ceil(pitch / 4.0));

    ProgressWindow progress(ProgressText);
    progress.SetRange(0, lines + 1);
    progress.SetPos(0);
    ProgressWindow* dialog = progress.Create(nullptr) ? &progress : nullptr;
    const auto cancelled = [dialog] { return dialog && dialog->CheckCancelButton(); };

    PointList& points = m_tracedPoints;
    bool stopped = false;
    // One pass along a band edge from its start point: `direction` +1 runs right, -1 left;
    // `edge` is the edge's row at the darkest, `sign` -1 for an upper edge growing up, +1 for
    // a lower one growing down.
    const auto pass = [&](IPoint start, int32_t direction, double edge, int32_t sign) {
        const std::size_t first = points.size();
        points.push_back(start);
        u += direction;
        while (!stopped && (direction > 0 ? u < width : u > 0)) {
            const double g = ColumnBrightness(copy, u, Trunc(edge), sign * averaged);
            points.push_back({u, RoundHalfUp(edge + sign * Trunc(pitch / 4.0 * g))});
            stopped = cancelled();
            u += direction;
        }
        if (!stopped && !ThinRows(points, first, dialog))
            stopped = true;
    };
    for (int32_t i = 0; i < lines && !stopped; ++i) {
        pass({u, Trunc(v - pitch / 2.0)}, toTheRight ? 1 : -1, v - top, -1);
        if (stopped)
            break;
        pass({u, Trunc(v + bottom)}, toTheRight ? -1 : 1, v + bottom, 1);
        if (stopped)
            break;
        if (dialog)
            dialog->StepIt();
        stopped = cancelled();
        v += pitch;
    }

    bool built = false;
    if (!points.empty() && !stopped) {
        const int32_t shift = Trunc(offSide * 10000.0);
        path->m_points.clear();
        path->m_kinds.clear();
        path->m_points.reserve(points.size() + 3);
        path->m_points.push_back({});
        for (const IPoint& pixel : points)
            path->m_points.push_back(PixelToDocIn(pixel, m_placementRect, width, height));
        path->m_points.front() = {path->m_points[1].x + shift, path->m_points[1].y};
        path->m_points.push_back({path->m_points.back().x + shift, path->m_points.back().y});
        path->m_points.push_back(path->m_points.front());
        path->m_kinds.assign(path->m_points.size(), PathLineTo);
        path->m_kinds.front() = PathMoveTo;
        path->m_closed = 1;
        path->Select(true);
        path->Recalc(0);
        path->SetPenColor(CurrentSettings().currentPenColour, 0);
        const IRect made = path->GetBoundRect(false);
        path->Move(made.left, made.top, bounds.left + (toTheRight ? shift : 0), bounds.top);
        built = true;
    }
    imaging::FreeBitmap(copy);
    points.clear();
    if (dialog)
        progress.DestroyWindow();
    return built;
}
