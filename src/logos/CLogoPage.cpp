// Catalogue pages and single logos painted in the logo library's list area. The logos are
// drawn where they are stored, through a view mapping made for each one: the group is never
// moved or scaled for a paint, so repeated paints cannot make it drift.

#include "logos/CLogo.h"
#include "logos/LogoRecord.h"

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/ui/StringTable.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace gdi = plat::gdi;

constexpr int32_t DrawCopy = 13;
// Records from this version on get price, name and statistics in the captions of DrawPage.
constexpr int32_t PricedRecordVersion = 103;
constexpr uint32_t IDS_ESCAPE_NOTICE = 2561; // "Appuyez sur ESC pour quitter."
const gdi::Color Grey = gdi::MakeColor(128, 128, 128);
const gdi::Color Black = gdi::MakeColor(0, 0, 0);

// What the caption of a logo shows, from its record.
struct LogoRecordFields {
    int32_t version = 0;
    double price = 0.0;
    std::string name;
    std::string source;
};

LogoRecordFields ReadLogoRecordFields(const SElem& logo)
{
    // The values are matched to the fields by order, so this list has to follow the order of the
    // struct.
    return {logo::RecordVersion(logo), logo::Price(logo), logo::Name(logo), logo::Source(logo)};
}

// Logo `number` (from 1) in list order, or null.
SElem* NthLogo(SElem::ElemList& logos, int32_t number)
{
    if (number < 1 || static_cast<std::size_t>(number) > logos.size())
        return nullptr;
    return logos[static_cast<std::size_t>(number - 1)].get();
}

bool NothingToPaint(const IRect& rect)
{
    // A mirrored rectangle, with right left of left, counts as nothing to paint too.
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

IRect NormalisedRect(const IRect& rect)
{
    return NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
}

// Entry `index` of one of the group's arrays; beyond it the paint ends as for any bad index.
template <class T> T& Entry(std::vector<T>& array, int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= array.size())
        throw plat::InvalidArgException("logo index beyond the group's arrays");
    return array[static_cast<std::size_t>(index)];
}

// The corner markers of the pictures inside a logo (the measuring ruler and the comment)
// have no place in a catalogue: they are taken off for the paint and given back after it.
class HiddenMarkers {
public:
    // The markers are cleared in the logo's own pictures, so the logo has to outlive this object.
    // The three vectors run in parallel: one index means one picture, its comment and its ruler. A
    // logo that is not a group is left as it is.
    explicit HiddenMarkers(SElem& logo)
    {
        auto* group = dynamic_cast<EPicture*>(&logo);
        if (!group)
            return;
        std::vector<SElem*> leaves;
        group->ListChildrenFlat(leaves, false);
        for (SElem* leaf : leaves) {
            auto* picture = dynamic_cast<EBitmap*>(leaf);
            if (!picture || !picture->IsBitmap() || !picture->m_imageData)
                continue;
            pictures_.push_back(picture);
            comments_.push_back(picture->m_imageData->commentPath);
            rulers_.push_back(picture->m_imageData->measureScale);
            picture->m_imageData->commentPath.clear();
            picture->m_imageData->measureScale = 0.0;
        }
    }
    // Being a destructor, it gives the markers back also when the drawing in between throws.
    ~HiddenMarkers()
    {
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            pictures_[i]->m_imageData->commentPath = comments_[i];
            pictures_[i]->m_imageData->measureScale = rulers_[i];
        }
    }
    HiddenMarkers(const HiddenMarkers&) = delete;
    HiddenMarkers& operator=(const HiddenMarkers&) = delete;

private:
    std::vector<EBitmap*> pictures_;
    std::vector<std::string> comments_;
    std::vector<double> rulers_;
};

// The view's mapping changed for one logo so that the logo shows reduced by `reduction` with
// its centre on the document point `target` of the view's own mapping; given back on leaving.
class LogoMapping {
public:
    // `target` must have been worked out under the view's own mapping, before this object exists.
    // A reduction above 1 makes each pixel cover more of the document, so the logo looks smaller.
    LogoMapping(ViewMapping& view, SElem& logo, double reduction, IPoint target)
        : view_(view), scaleX_(view.scaleX), scaleY_(view.scaleY), originX_(view.originX), originY_(view.originY),
          scrollPos_(view.scrollPos)
    {
        const IRect bounds = logo.GetBoundRect(false);
        const double centreX = (bounds.left + bounds.right) / 2.0;
        const double centreY = (bounds.top + bounds.bottom) / 2.0;
        view.scaleX = scaleX_ * reduction;
        view.scaleY = scaleY_ * reduction;
        // Shifts the origin so that the pixel which showed `target` now shows the logo's centre.
        // With the centre at 3000, the target at 500, the old origin at 100 and a reduction of 2,
        // the origin becomes 3000 - 2 * 400 = 2200; the target's pixel, now 800 units from it,
        // shows 3000.
        view.originX = static_cast<int32_t>(std::lround(centreX - reduction * (target.x - originX_)));
        view.originY = static_cast<int32_t>(std::lround(centreY - reduction * (target.y - originY_)));
    }
    ~LogoMapping()
    {
        view_.scaleX = scaleX_;
        view_.scaleY = scaleY_;
        view_.originX = originX_;
        view_.originY = originY_;
        // Not changed by the constructor, but put back with the rest in case the drawing changes
        // it.
        view_.scrollPos = scrollPos_;
    }
    LogoMapping(const LogoMapping&) = delete;
    LogoMapping& operator=(const LogoMapping&) = delete;

private:
    ViewMapping& view_;
    double scaleX_;
    double scaleY_;
    int32_t originX_;
    int32_t originY_;
    IPoint scrollPos_;
};

// Draws the logo under the current mapping, clipped to its client bounds and 10 pixels more.
void DrawLogo(SElem& logo, ViewMapping& view, gdi::DC& dc)
{
    HiddenMarkers hidden(logo);
    // Relies on the LogoMapping being in place already, since the clip is converted through the
    // view as it is now. The conversion can turn the rectangle round, hence the normalising before
    // it is widened.
    const IRect clip = Inflated(NormalisedRect(view.DocRectToClient(logo.GetBoundRect(true))), 10);
    logo.Draw(&view, &dc, clip, DrawCopy);
}

// A white rectangle with the two bevels of a catalogue frame.
void DrawFramedBackground(gdi::DC& dc, const IRect& rect)
{
    const gdi::BrushRecord old = dc.SelectBrush(gdi::stock::WhiteBrush());
    dc.Rectangle(rect);
    dc.Draw3dRect(rect, Black, Grey);
    dc.Draw3dRect(Inflated(rect, 2), Black, Grey);
    dc.SelectBrush(old);
}

// The format has to take exactly one double. A result longer than 63 characters is cut to the
// buffer.
std::string FormatPrice(const char* format, double price)
{
    char text[64];
    std::snprintf(text, sizeof text, format, price);
    return text;
}

// How much a logo of these client bounds is reduced to span `span` pixels in its limiting
// direction; a logo without extent is not reduced (it would divide by zero).
double Reduction(const IRect& clientBounds, double spanX, double spanY)
{
    // Logo bounds of 600 x 300 pixels and spans of 200 x 200 give 3 and 1.5, so the logo is
    // reduced by 3. A result below 1 enlarges: 100 x 50 in the same spans gives 0.5.
    const double sx = spanX != 0.0 ? std::fabs((clientBounds.right - clientBounds.left) / spanX) : 0.0;
    const double sy = spanY != 0.0 ? std::fabs((clientBounds.bottom - clientBounds.top) / spanY) : 0.0;
    const double s = sx > sy ? sx : sy;
    return s > 0.0 && std::isfinite(s) ? s : 1.0;
}

} // namespace

// Draws the first `count` of four frames, quarters numbered as in DrawPageLabel; a count outside 1
// to 4 draws nothing.
void CLogo::DrawPageFrames(gdi::DC* dc, const IRect& rect, int32_t count)
{
    if (!dc || NothingToPaint(rect) || m_logosPerPage <= 0)
        return;
    // With 4 logos a page these are a quarter of the width and height, so that one and three of
    // them lead to the middles of the columns and rows.
    const int32_t columnWidth = (rect.right - rect.left) / m_logosPerPage;
    const int32_t rowHeight = (rect.bottom - rect.top) / m_logosPerPage;
    const IRect page = NormalisedRect(rect);
    const int32_t cx = (page.left + page.right) / 2;
    const int32_t cy = (page.top + page.bottom) / 2;
    if (count < 1 || count > 4)
        return;
    const gdi::BrushRecord old = dc->SelectBrush(gdi::stock::WhiteBrush());
    for (int32_t quarter = count; quarter >= 1; --quarter) {
        const bool right = quarter == 2 || quarter == 4;
        const bool lower = quarter >= 3;
        IRect q{right ? cx : page.left, lower ? cy : page.top, right ? page.right : cx,
                lower ? page.bottom : cy};
        q = Inflated(q, -5);
        // Shifts the quarter so that its middle falls on that point. For a page from 0 to 400,
        // quarter 2 runs from 205 to 395 after the shrinking, its middle is 300, and dx = 100 * 3
        // - 300 = 0; the shift takes up what the integer divisions lose.
        const int32_t dx = page.left + columnWidth * (right ? 3 : 1) - (q.left + q.right) / 2;
        const int32_t dy = page.top + rowHeight * (lower ? 3 : 1) - (q.top + q.bottom) / 2;
        const IRect moved{q.left + dx, q.top + dy, q.right + dx, q.bottom + dy};
        const IRect inner = Inflated(moved, -2);
        dc->Rectangle(inner);
        dc->Draw3dRect(moved, Black, Grey);
        dc->Draw3dRect(Inflated(moved, 2), Black, Grey);
    }
    dc->SelectBrush(old);
}

// With `zoom`, `number` is a logo and that logo alone fills the rectangle; without it, `number` is
// a page. The page branch expects m_logoTexts to reach as far as the logos shown, and for records
// with prices also m_prices and `infoTexts`; a missing entry throws and ends the paint.
void CLogo::DrawPage(gdi::DC* dc, ViewMapping* view, const IRect& rect, int32_t number, bool zoom, bool framed,
                     bool withText, std::vector<std::string>* infoTexts)
{
    if (!m_opened || !dc || !view || NothingToPaint(rect) || m_logosPerPage <= 0)
        return;

    if (zoom) {
        if (dc->IsPrinting())
            return;
        // Taken before the LogoMapping below changes the view, since it has to be a point of the
        // view's own mapping.
        const IPoint centre = view->ClientToDoc({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        SElem* logo = NthLogo(m_logos, number);
        if (!logo)
            return;
        // Dividing by 1.2 leaves a margin: the logo spans at most about 83 percent of the
        // rectangle.
        const double reduction = Reduction(view->DocRectToClient(logo->GetBoundRect(false)),
                                           (rect.right - rect.left) / 1.2, (rect.bottom - rect.top) / 1.2);
        if (framed)
            DrawFramedBackground(*dc, rect);
        const gdi::DeviceCaps caps = dc->GetDeviceCaps();
        const LogoRecordFields fields = ReadLogoRecordFields(*logo);
        const std::string priceText = fields.version >= PricedRecordVersion && fields.price > 0.0
                                          ? FormatPrice("       $%.2f", fields.price)
                                          : std::string();
        // Keeps the name of the logo zoomed last in the group.
        m_ownerName = fields.name;
        {
            // The block ends the mapping before the caption is written.
            LogoMapping mapping(*view, *logo, reduction, centre);
            DrawLogo(*logo, *view, *dc);
        }
        // A rectangle from 0 to 1920 on a device 1920 wide takes the full width: no caption is
        // drawn, and the notice on how to leave appears if it is switched on. Other rectangles get
        // the caption, with the title at the top and number and price at the bottom.
        if (caps.width != rect.left + rect.right) {
            DrawPageLabel(dc, number, rect.left, rect.top, rect.right, rect.bottom, 3, true, priceText,
                          fields.source, withText);
        } else if (m_escapeNotice) {
            const int oldMode = dc->SetBkMode(gdi::bkmode::Transparent);
            dc->TextOut(10, caps.height - 15, plat::ui::LoadString(IDS_ESCAPE_NOTICE));
            dc->SetBkMode(oldMode);
        }
        return;
    }

    // With 4 logos a page k is 2 and half a cell is a quarter of the rectangle. At a width of 400
    // the centres fall at 100 and 300, the middles of the frames from DrawPageFrames.
    const double k = std::sqrt(static_cast<double>(m_logosPerPage));
    const double halfWidth = (rect.right - rect.left) / (2.0 * k);
    const double halfHeight = (rect.bottom - rect.top) / (2.0 * k);
    const auto quarterCentre = [&](double across, double down) {
        return view->ClientToDoc({static_cast<int32_t>(rect.left + across * halfWidth),
                                  static_cast<int32_t>(rect.top + down * halfHeight)});
    };
    // Worked out together before the loop, while the view still has its own mapping.
    const IPoint centres[4] = {quarterCentre(1, 1), quarterCentre(3, 1), quarterCentre(1, 3),
                               quarterCentre(3, 3)};

    // Rounds up: 10 logos at 4 a page make 3 pages, and page 3 gets 10 % 4 = 2 frames. An empty
    // catalogue shows a full set of blank frames, and a page past the last shows none.
    int32_t pages = m_logoCount / m_logosPerPage;
    if (m_logoCount % m_logosPerPage != 0)
        ++pages;
    int32_t frames = 0;
    if (number < pages)
        frames = m_logosPerPage;
    else if (number == pages || pages == 0)
        frames = m_logoCount % m_logosPerPage != 0 ? m_logoCount % m_logosPerPage : m_logosPerPage;
    if (frames > 0)
        DrawPageFrames(dc, rect, frames);

    // With k = 2 a logo spans up to a third of the rectangle inside a cell of a half, which leaves
    // room for the captions.
    const double spanX = (rect.right - rect.left) / (k + 1.0);
    const double spanY = (rect.bottom - rect.top) / (k + 1.0);
    int32_t page = 1;
    int32_t captioned = 0;
    int32_t n = 1;
    for (auto& stored : m_logos) {
        SElem* logo = stored.get();
        // `n` goes up for null entries too, so numbers and quarters follow the place in the list.
        // Entries beyond m_logoCount are not painted.
        if (page == number && n <= m_logoCount && logo) {
            const int32_t quarter = (n - 1) % 4 + 1;
            const double reduction =
                Reduction(view->DocRectToClient(logo->GetBoundRect(false)), spanX, spanY);
            const LogoRecordFields fields = ReadLogoRecordFields(*logo);
            std::string suffix;
            if (fields.version >= PricedRecordVersion) {
                if (!infoTexts)
                    throw plat::InvalidArgException("no statistics texts for a priced logo");
                // The texts are filled from 0 without gaps, in the order of the priced records on
                // this page, so their index is not the logo's quarter.
                FormatLogoStatistics(*logo, Entry(*infoTexts, captioned++), n);
                suffix = "     " + fields.name;
                Entry(m_prices, n - 1) = fields.price;
                // Refreshes the stored source before it is read as the title below; logos with
                // older records show what m_logoTexts already held.
                Entry(m_logoTexts, n - 1) = fields.source;
                suffix += fields.price > 0.0 ? FormatPrice("     $%.0f", fields.price) : std::string(" ");
            }
            DrawPageLabel(dc, n, rect.left, rect.top, rect.right, rect.bottom, quarter, false, suffix,
                          Entry(m_logoTexts, n - 1), withText);
            // Made after the caption and ended with each pass, so the next logo is measured under
            // the view's own mapping again.
            LogoMapping mapping(*view, *logo, reduction, centres[quarter - 1]);
            DrawLogo(*logo, *view, *dc);
        }
        // With 4 a page the step comes after logos 4, 8 and so on, so logo 5 is the first of page
        // 2.
        if (n % m_logosPerPage == 0)
            ++page;
        ++n;
    }
}

void CLogo::DrawPrintPagePreview(gdi::DC* dc, ViewMapping* view, const IRect& rect, int32_t number,
                                 const IRect& pageRect, bool centreOnPage)
{
    if (!m_opened || !dc || !view || NothingToPaint(rect))
        return;
    const IPoint centre = view->ClientToDoc({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    SElem* logo = NthLogo(m_logos, number);
    if (!logo)
        return;
    // The steps below scale, move and extend the logo, so they work on a clone and the library
    // keeps its own unchanged.
    std::unique_ptr<SElem> copy = logo->Clone();
    if (!copy)
        return;
    auto* group = dynamic_cast<EPicture*>(copy.get());

    EPath page(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom, 1);
    page.Recalc(0);
    const IRect pageBounds = page.GetBoundRect(false);
    if (centreOnPage) {
        const IRect bounds = copy->GetBoundRect(false);
        const double pageWidth = pageBounds.right - pageBounds.left;
        const double pageHeight = pageBounds.bottom - pageBounds.top;
        const double sx = pageWidth != 0.0 ? std::fabs((bounds.right - bounds.left) / pageWidth) : 0.0;
        const double sy = pageHeight != 0.0 ? std::fabs((bounds.bottom - bounds.top) / pageHeight) : 0.0;
        const double s = sx > sy ? sx : sy;
        // Fits the logo to the page in its tighter direction: twice the page's width gives s = 2
        // and a factor of 0.5, half of it in both directions a factor of 2. A logo without extent
        // keeps its size.
        if (s > 0.0 && std::isfinite(s))
            copy->ScaleAbout(bounds.left, bounds.top, 1.0 / s, 1);
        // Read again because scaling about the corner has moved the centre.
        const IRect scaled = copy->GetBoundRect(false);
        copy->Move((scaled.left + scaled.right) / 2, (scaled.top + scaled.bottom) / 2,
                   (pageBounds.left + pageBounds.right) / 2, (pageBounds.top + pageBounds.bottom) / 2);
    }
    if (group) {
        // The page's outline joins after the centring, so it does not count in the logo's own
        // bounds there. From here the copy's bounds take in the page, and the reduction below fits
        // both into the rectangle. A logo that is not a group is shown without the outline.
        group->AddChildCopy(page, nullptr);
        group->Recalc(0);
    }

    const double reduction = Reduction(view->DocRectToClient(copy->GetBoundRect(false)),
                                       (rect.right - rect.left) / 1.2, (rect.bottom - rect.top) / 1.2);
    const gdi::BrushRecord old = dc->SelectBrush(gdi::stock::WhiteBrush());
    dc->Rectangle(rect);
    dc->SelectBrush(old);
    {
        // The mapping has to exist before the draw call, which converts the clip rectangle through
        // the view. Both objects end with the block, ahead of the caption.
        LogoMapping mapping(*view, *copy, reduction, centre);
        HiddenMarkers hidden(*copy);
        copy->Draw(view, dc, NormalisedRect(view->DocRectToClient(copy->GetBoundRect(false))), DrawCopy);
    }
    // With the texts switched off this leaves just the logo's number at the bottom left.
    DrawPageLabel(dc, number, rect.left, rect.top, rect.right, rect.bottom, 3, true, std::string(),
                  std::string(), false);
}
