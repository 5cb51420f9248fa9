/*
 * Paints single logos of the library as pictures and writes their captions and statistics. The
 * three rectangle renderers share one path: the logo's bounds are measured, fitted into the
 * target, placed by a small function from each renderer, and drawn into a white bitmap that is
 * then painted on the context. That painting runs under the mapping of the active view, which is
 * given back afterwards. DrawLogoPreview moves and scales the stored logo before it takes this
 * path. RenderLogoToBitmap goes its own way and draws straight into the caller's bitmap through a
 * computed document window.
 */
#include "geometry/Units.h"
#include "logos/CLogo.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "logos/LogoRecord.h"
#include "platform/gdi/DC.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// The value cancels out in FitLogo, where the scale is divided by the same pixel sizes it later
// multiplies. The drawn size follows from the logo's proportions, the target and the reduction.
constexpr double PreviewResolution = 100.0; // pixels per inch of the logo pictures

// The first `count` characters of UTF-8 text, and whether it was longer.
bool CutCharacters(std::string& text, std::size_t count)
{
    // Bytes of the form 10xxxxxx continue a character and are passed over, so the cut falls
    // between characters. With a count of 3, "Élan" (five bytes) is cut at byte 4 and leaves
    // "Éla"; a text of exactly three characters stays whole and gives false.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (chars == count) {
            text.erase(i);
            return true;
        }
        ++chars;
    }
    return false;
}

// A size that gives a drawable picture: finite, positive, within what the kit holds.
bool UsableSide(double pixels)
{
    // The lower bound is needed because FitLogo truncates the side to an integer: 0.9 would become
    // a picture 0 pixels wide.
    return std::isfinite(pixels) && pixels >= 1.0 && pixels <= 30000.0;
}

// Draws the logo into a new white picture of width x height pixels, its bounds filling it, and
// paints the picture at (x, y). The logo itself is not changed, so repeated drawing shows the
// same picture every time.
bool PaintLogoPicture(SElem& logo, plat::gdi::DC& dc, const IRect& bounds, int32_t x, int32_t y,
                      int32_t width, int32_t height)
{
    plat::imaging::Bitmap picture;
    // The white has to go in before the logo, as filling later would wipe the drawing out. A
    // failure in either step returns before anything reaches the context.
    if (plat::imaging::CreateBitmap(picture, width, height, 24) != plat::imaging::status::Success ||
        plat::imaging::FillBitmap(picture, plat::gdi::MakeColor(255, 255, 255)) !=
            plat::imaging::status::Success)
        return false;
    logo.DrawThumbnail(0, picture, nullptr, bounds, 0, 0, 1, 0);
    const IRect destination{x, y, x + width, y + height};
    return plat::imaging::Paint(dc, picture, nullptr, destination) == plat::imaging::status::Success;
}

// The logo's size in pixels at the pictures' resolution; false for a logo without extent.
bool PixelSize(const IRect& bounds, double& width, double& height)
{
    // A logo one inch wide gives 100 pixels.
    width = bounds.Width() / DocUnitsPerInch * PreviewResolution;
    height = bounds.Height() / DocUnitsPerInch * PreviewResolution;
    return width > 0 && height > 0;
}

// Fits the picture of the logo into a target of the size given, reduced by `reduction`; the
// drawn size in pixels, or false when nothing can be drawn (an empty logo or target).
bool FitLogo(const IRect& bounds, int32_t targetWidth, int32_t targetHeight, double reduction, int32_t& width,
             int32_t& height)
{
    double pixelWidth = 0, pixelHeight = 0;
    // This test stands before the divisions below: a side of 0 pixels would make the scale
    // infinite.
    if (!PixelSize(bounds, pixelWidth, pixelHeight) || targetWidth <= 0 || targetHeight <= 0)
        return false;
    // The tighter direction sets the scale. A logo of 2 x 1 inches is 200 x 100 pixels; in a
    // target of 270 x 270 with a reduction of 1.35 the scale is min(1.35, 2.7) / 1.35 = 1, so it
    // is drawn at 200 x 100.
    const double scale = std::min(targetWidth / pixelWidth, targetHeight / pixelHeight) / reduction;
    const double w = pixelWidth * scale;
    const double h = pixelHeight * scale;
    if (!UsableSide(w) || !UsableSide(h))
        return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// Prepares the context through the active view, as every drawing of the program does, and
// gives it back as it was.
class PreparedDC {
public:
    // The state is saved in the initialiser list, before OnPrepareDC changes the context. Without
    // an active view the context is used with the mapping it already has.
    explicit PreparedDC(plat::gdi::DC& dc) : dc_(dc), saved_(dc.SaveDC())
    {
        if (ViewMapping* view = ActiveViewMapping())
            view->OnPrepareDC(dc);
    }
    ~PreparedDC() { dc_.RestoreDC(saved_); }
    // A copy would restore the same saved state a second time.
    PreparedDC(const PreparedDC&) = delete;
    PreparedDC& operator=(const PreparedDC&) = delete;

private:
    plat::gdi::DC& dc_;
    int saved_;
};

// Fits the logo's picture into a target of the size given, reduced by `reduction`, and paints it
// where `place` puts a picture of the fitted size.
template <typename Place>
bool RenderFitted(SElem& logo, plat::gdi::DC* dc, int32_t targetWidth, int32_t targetHeight, double reduction,
                  Place place)
{
    // The early exits for a null context and for a logo that does not fit come before the context
    // is changed, so they need no clean-up.
    if (!dc)
        return false;
    const IRect bounds = logo.GetBoundRect(false);
    int32_t w = 0, h = 0;
    if (!FitLogo(bounds, targetWidth, targetHeight, reduction, w, h))
        return false;
    const IPoint at = place(w, h);
    // Lives until the function returns, so the picture is painted under the view's mapping and the
    // context is restored after that.
    const PreparedDC prepared(*dc);
    return PaintLogoPicture(logo, *dc, bounds, at.x, at.y, w, h);
}

} // namespace

// Numbers the quarters 1 and 2 in the upper row, 3 and 4 in the lower one, and answers 255 at or
// beyond the right edge. In the rectangle 0, 0, 400, 400 the point (250, 300) lies in column 2 and
// below the middle, which gives 4. A point exactly on the middle lines counts as right column and
// upper row.
int32_t CLogo::GetQuadrant(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int32_t middleX = left + (right - left) / 2;
    const int32_t middleY = top + (bottom - top) / 2;
    if (x >= right)
        return 255;
    const int32_t column = x < middleX ? 1 : 2;
    return column + (middleY < y && y < bottom ? 2 : 0);
}

// The numbers match those of GetQuadrant, so 'C' gives 3. Lower-case letters and anything else
// give -1.
int32_t CLogo::QuadrantFromLetter(int32_t ch)
{
    return ch >= 'A' && ch <= 'D' ? ch - 'A' + 1 : -1;
}

void CLogo::DrawLogoTitle(int32_t x, int32_t y, plat::gdi::DC* dc, const std::string& title)
{
    if (!dc)
        return;
    std::string text = title;
    // A priced group gets the shorter limit. A title of 30 characters is drawn there as its first
    // 20 and " -", 22 characters in all.
    if (CutCharacters(text, m_priced ? 20 : 25))
        text += " -";
    dc->TextOut(x, y, text);
}

// Writes number, letter and suffix near the foot of a quarter and leaves the title to
// DrawLogoTitle. In the rectangle 0, 0, 400, 400, number 6 in quadrant 2 gives "6 - B" at x = 200
// + 9 + 2 = 211 and y = 200 - 27 = 173. A quadrant outside 1 to 4 writes nothing.
void CLogo::DrawPageLabel(plat::gdi::DC* dc, int32_t number, int32_t left, int32_t top, int32_t right,
                          int32_t bottom, int32_t quadrant, bool noLetter, std::string suffix,
                          std::string title, bool withText)
{
    if (!dc)
        return;
    // The number and its letter are still written without the texts. Both strings came by value,
    // so the caller's own are not emptied.
    if (!withText) {
        suffix.clear();
        title.clear();
    }
    const int previousMode = dc->SetBkMode(plat::gdi::bkmode::Transparent);
    dc->SetTextColor(plat::gdi::MakeColor(0, 0, 0));
    const IRect rect = NormalizedRect(left, top, right, bottom);
    const int32_t cx = (rect.left + rect.right) / 2;
    const int32_t cy = (rect.top + rect.bottom) / 2;
    std::string label = plat::text::Format("%d", number);
    int32_t dx = 9;
    const bool rightColumn = quadrant == 2 || quadrant == 4;
    const int32_t x0 = rightColumn ? cx : rect.left;
    static const char* const Letters[] = {" - A", " - B", " - C", " - D"};
    if (quadrant >= 1 && quadrant <= 4) {
        if (!noLetter) {
            label += Letters[quadrant - 1];
            dx += 2;
        }
        if (quadrant <= 2) {
            dc->TextOut(x0 + dx, cy - 27, label + suffix);
            DrawLogoTitle(x0 + dx, 9, dc, title);
        } else {
            // With noLetter the caption belongs to a whole rectangle, not to a quarter: DrawPage's
            // zoom passes quadrant 3, which puts the title at the top and the number at the bottom
            // left.
            DrawLogoTitle(x0 + dx, noLetter ? 9 : cy + 9, dc, title);
            dc->TextOut(x0 + dx, rect.bottom - 27, label + suffix);
        }
    }
    dc->SetBkMode(previousMode);
}

bool CLogo::RenderLogoInQuadrant(SElem& logo, plat::gdi::DC* dc, int32_t quadrant, int32_t left, int32_t top,
                                 int32_t right, int32_t bottom)
{
    const int32_t halfWidth = (right - left) / 2;
    const int32_t halfHeight = (bottom - top) / 2;
    // Brings any number into 0 to 3. The second step is for values below 1, because % keeps the
    // sign: 5 gives 0, and 0 gives 3, the lower right quarter. An even q is a left quarter, a q
    // below 2 an upper one.
    const int32_t q = ((quadrant - 1) % 4 + 4) % 4;
    // The reduction of 1.35 lets a logo fill at most about 74 percent of its quarter. In the
    // rectangle 0, 0, 540, 540 a logo twice as wide as high is drawn at 200 x 100; quarter 1 puts
    // it at (35, 85), quarter 2 at x = 270 + 35 - 9 + 20 = 316.
    return RenderFitted(logo, dc, halfWidth, halfHeight, 1.35, [&](int32_t w, int32_t h) {
        // The right quarters sit a little further right, clear of the middle line.
        return IPoint{q % 2 == 0 ? left + (halfWidth - w) / 2 : halfWidth + (halfWidth - w) / 2 - 9 + 20,
                      q < 2 ? (halfHeight - h) / 2 : halfHeight + (halfHeight - h) / 2};
    });
}

bool CLogo::RenderLogoInRect(SElem& logo, plat::gdi::DC* dc, int32_t left, int32_t top, int32_t right,
                             int32_t bottom)
{
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    return RenderFitted(logo, dc, width, height, 1.35, [&](int32_t w, int32_t h) {
        return IPoint{(width - w + left) / 2, (height - h) / 2};
    });
}

bool CLogo::RenderPreviewInRect(SElem& logo, plat::gdi::DC* dc, int32_t left, int32_t top, int32_t right,
                                int32_t bottom)
{
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    // A reduction of 1.25 lets the preview fill up to 80 percent of the limiting side, a little
    // more than RenderLogoInRect allows.
    return RenderFitted(logo, dc, width, height, 1.25, [&](int32_t w, int32_t h) {
        return IPoint{left + std::abs(width - w) / 2, std::abs(height - h) / 2};
    });
}

// Answers 1 for a painted preview, -2 when the painting did not succeed, and -3 when the request
// was turned down before the logo or the request was changed.
int32_t CLogo::DrawLogoPreview(PreviewRequest& request)
{
    SElem* logo = request.number <= m_logoCount ? GetLogo(request.number) : nullptr;
    if ((request.skip && !request.drawable) || request.rect.Width() <= 0 || request.rect.Height() <= 0 ||
        !logo)
        return -3;
    IRect bounds = logo->GetBoundRect(false);
    // These calls change the stored logo: its left top corner goes to the document origin, and it
    // is then scaled about that corner. The bounds are read again in between because the move has
    // altered them. A logo of no width skips the scaling, whose factor divides by the width.
    logo->Move(bounds.left, bounds.top, 0, 0);
    bounds = logo->GetBoundRect(false);
    if (bounds.Width() > 0)
        logo->ScaleAbout(bounds.left, bounds.top, 4 * DocUnitsPerInch / bounds.Width(), 1);
    // Filled before the painting, so the caller has price and name even when the answer is -2.
    request.price = logo::Price(*logo);
    request.name = logo::Name(*logo);
    const IRect& r = request.rect;
    return RenderPreviewInRect(*logo, request.dc, r.left, r.top, r.right, r.bottom) ? 1 : -2;
}

// The index counts from 0, unlike the number GetLogo takes.
int32_t CLogo::RenderLogoToBitmap(plat::imaging::Bitmap& bitmap, int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_logos.size() || !m_logos[index] ||
        !plat::imaging::IsAllocated(bitmap))
        return 0;
    // Comes before the test of the room, so a bitmap with a side of 20 pixels or less still comes
    // back white, with the answer 0.
    plat::imaging::FillBitmap(bitmap, plat::gdi::MakeColor(255, 255, 255));
    SElem& logo = *m_logos[static_cast<std::size_t>(index)];
    // Raised to at least 1 because the resolutions are divisors below.
    const double xResolution = std::max(plat::imaging::GetXResolution(bitmap), 1);
    const double yResolution = std::max(plat::imaging::GetYResolution(bitmap), 1);
    // The room inside a margin of 10 pixels, in document units.
    const double roomWidth = (bitmap.width - 20) / xResolution * DocUnitsPerInch;
    const double roomHeight = (bitmap.height - 20) / yResolution * DocUnitsPerInch;
    if (roomWidth <= 0 || roomHeight <= 0)
        return 0;
    const IRect bounds = logo.GetBoundRect(false);
    // The tighter direction decides. A bitmap of 220 x 220 at 100 pixels per inch has room for 2 x
    // 2 inches; a logo of 4 x 2 inches then has ratio 2 and takes 200 x 100 pixels, at x = 10 and
    // y = 60. A ratio below 1 enlarges a small logo.
    double ratio = std::max(std::abs(bounds.Width() / roomWidth), std::abs(bounds.Height() / roomHeight));
    if (ratio == 0)
        ratio = 1;
    const double pixelWidth = bounds.Width() / ratio / DocUnitsPerInch * xResolution;
    const double pixelHeight = bounds.Height() / ratio / DocUnitsPerInch * yResolution;
    const auto x = static_cast<int32_t>(std::abs(bitmap.width - pixelWidth) / 2);
    const auto y = static_cast<int32_t>((bitmap.height - pixelHeight) / 2);
    // The whole picture as a document window in which the logo lands at (x, y), shrunk by
    // `ratio`: the logo is drawn where it is and stays as it is.
    const double unitsX = ratio * DocUnitsPerInch / xResolution;
    const double unitsY = ratio * DocUnitsPerInch / yResolution;
    IRect window;
    // In the same example a pixel stands for 2 / 100 inch, so the window begins 10 pixels or 0.2
    // inch left of the logo and is 220 pixels or 4.4 inches wide.
    window.left = static_cast<int32_t>(std::lround(bounds.left - x * unitsX));
    window.top = static_cast<int32_t>(std::lround(bounds.top - y * unitsY));
    window.right = static_cast<int32_t>(std::lround(window.left + bitmap.width * unitsX));
    window.bottom = static_cast<int32_t>(std::lround(window.top + bitmap.height * unitsY));
    return logo.DrawThumbnail(0, bitmap, nullptr, window, 0, 0, 1, 0) ? 1 : 0;
}

void CLogo::FormatLogoStatistics(SElem& logo, std::string& out, int32_t n)
{
    // Replaces whatever the caller's string held; the lines after it append.
    out = plat::text::Format(" Logo #  \t%d\n", n);
    out += " " + logo::Name(logo) + "\n";
    out += " Adresse: " + logo::AddressLine(logo, 1) + "\n";
    out += " " + logo::AddressLine(logo, 2) + "\n";
    out += " " + logo::AddressLine(logo, 3) + "\n";
    out += " " + logo::FurtherLine(logo) + "\n";
    out += " Tel: " + logo::Telephone(logo) + "\n";
    out += " " + logo::LastLine(logo) + "\n";
    int32_t arcs = 0, beziers = 0, bitmaps = 0, lines = 0, circles = 0, ellipses = 0, other = 0;
    // A group is counted through its direct children, with null ones passed over, and any other
    // logo by itself. The counters are set to zero once, before the loop, not for each child. What
    // lands in `other` is not printed.
    if (auto* group = dynamic_cast<EPicture*>(&logo)) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            if (SElem* child = group->GetChild(i))
                child->CountSegments(arcs, beziers, bitmaps, lines, circles, ellipses, other);
    } else {
        logo.CountSegments(arcs, beziers, bitmaps, lines, circles, ellipses, other);
    }
    out += plat::text::Format("  # Segment..\t%d\n", lines);
    out += plat::text::Format("  # Arc......\t%d\n", arcs);
    out += plat::text::Format("  # Bezier...\t%d\n", beziers);
    out += plat::text::Format("  # Cercle...\t%d\n", circles);
    out += plat::text::Format("  # Ellipse..\t%d\n", ellipses);
    out += plat::text::Format("  # Bitmap...\t%d\n", bitmaps);
}

// Looks at the direct children of logos that are groups. Matches are appended to `paths`, which is
// not cleared first, and the caller owns them.
void CLogo::CollectMatchingPaths(double ratioA, double ratioB, std::vector<std::unique_ptr<EPath>>& paths)
{
    for (auto& logo : m_logos) {
        auto* group = dynamic_cast<EPicture*>(logo.get());
        if (!group)
            continue;
        for (int32_t i = 0; i < group->GetChildCount(); ++i) {
            auto* path = dynamic_cast<EPath*>(group->GetChild(i));
            if (!path || !path->IsPath())
                continue;
            // Both ratios have to match, the second more closely. With ratioA 0.50 a path of 0.52
            // passes and one of 0.54 does not.
            if (std::abs(path->GetAreaRatioA() - ratioA) < 0.03 &&
                std::abs(path->GetAreaRatioB() - ratioB) < 0.01) {
                auto copy = std::make_unique<EPath>();
                // The library keeps its own path; the caller can change or drop the copy freely.
                copy->CopyFrom(*path);
                paths.push_back(std::move(copy));
            }
        }
    }
}
