// The printed catalogue of a logo group: the notice page, then pages of 20 logos in a grid of
// 4 columns and 5 rows, each logo framed with its running number under it.

#include "logos/CLogo.h"

#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/gdi/PrinterDC.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t CellsPerPage = 20;

// Drawn as one string with word wrapping, so the \n\n pairs alone set the paragraphs apart; the
// line ends of the source do not reach the page.
const char* const TrademarkNotice =
    "Droit d'auteur :\n\n"
    "Les marques de commerce et les logos présentés appartiennent à leurs sociétés respectives. Ils "
    "ne peuvent être utilisés que par les annonceurs autorisés. Toute utilisation illicite est "
    "interdite et peut entraîner des poursuites judiciaires. Chaque utilisateur doit obtenir "
    "l'autorisation nécessaire avant de reproduire une marque de commerce ou un logo. Tous les droits "
    "sur les marques de commerce et les logos contenus dans Calquerix et dans la collection Ozu du "
    "partenaire demeurent la propriété des sociétés concernées.\n\n"
    "Copyright:\n\n"
    "The trademarks and logos shown belong to their respective companies. They may be used only by "
    "authorised advertisers. Any unlawful use is forbidden and may lead to legal action. Each user "
    "must obtain the necessary authorisation before reproducing a trademark or logo. All rights to "
    "the trademarks and logos contained in Calquerix and in the partner's Ozu collection remain with "
    "the companies involved.\n\n"
    "Derechos de autor :\n\n"
    "Las marcas comerciales y los logotipos presentados pertenecen a sus respectivas empresas. Solo "
    "pueden ser utilizados por los anunciantes autorizados. Cualquier uso ilícito está prohibido y "
    "puede dar lugar a acciones judiciales. Cada usuario debe obtener la autorización necesaria antes "
    "de reproducir una marca comercial o un logotipo. Todos los derechos sobre las marcas comerciales "
    "y los logotipos contenidos en Calquerix siguen siendo de las empresas interesadas.";

constexpr uint32_t CentredLine = plat::gdi::dt::Center | plat::gdi::dt::VCenter | plat::gdi::dt::SingleLine;

IPoint CentreOf(const IRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Fits the logo into a cell of w x h printer pixels at (x, y), upright on the y-down page:
// a fifth of the cell is left free in the logo's limiting direction.
void PlaceInCell(SElem& logo, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dpi)
{
    // Bounds are in ten-thousandths of an inch. The box is read again after each change of the
    // logo, since the next step needs the box as it now stands.
    IRect bounds = logo.GetBoundRect(false);
    logo.Move(bounds.left, bounds.top, 0, 0);
    bounds = logo.GetBoundRect(false);
    // sx and sy are the logo's printed size as a share of the cell. At 600 dpi a logo 20000 units
    // wide is 1200 pixels; in a cell of 900 pixels sx is 1.33.
    const double sx = (static_cast<double>(bounds.right - bounds.left) / 10000.0 * dpi) / w;
    const double sy = (static_cast<double>(bounds.bottom - bounds.top) / 10000.0 * dpi) / h;
    // The larger share governs, so one factor keeps the proportions and the other direction fits
    // as well. With 1.33, s becomes 1.6 and the scale 0.625: 750 of the 900 pixels are filled.
    double s = sx > sy ? sx : sy;
    s += s * 0.2;
    // A logo without extent has nothing to fit: scaling by 1 / 0 would throw it to infinity.
    if (s > 0.0)
        logo.ScaleAbout(bounds.left, bounds.top, 1.0 / s, 1);

    // The cell's centre goes from pixels back to ten-thousandths of an inch, the units Move
    // expects: x = 100, w = 900 at 600 dpi gives pixel 550, or 9166 units.
    const IPoint cellCentre{static_cast<int32_t>((x + x + w) / 2 / static_cast<double>(dpi) * 10000.0),
                            static_cast<int32_t>((y + y + h) / 2 / static_cast<double>(dpi) * 10000.0)};
    const IPoint centre = CentreOf(logo.GetBoundRect(false));
    logo.Move(centre.x, centre.y, cellCentre.x, cellCentre.y);

    bounds = logo.GetBoundRect(false);
    // A logo without width has no axis to turn over, and turning it over would not show.
    if (bounds.left == bounds.right)
        return;
    // The mirror line runs through the middle of the logo's own box, so turning the logo over
    // leaves it centred in the cell.
    const int32_t middle = (bounds.top + bounds.bottom) / 2;
    logo.Mirror(bounds.left, middle, bounds.right, middle, 0, 0);
    // The pixels of pictures do not follow the mirror of their frame: each picture is turned
    // over about its own middle line.
    if (auto* group = dynamic_cast<EPicture*>(&logo)) {
        for (int32_t index = 0; index < group->GetChildCount(); ++index) {
            // Only direct children that are pictures are turned again; paths and other elements
            // are already right after the mirror of the whole group.
            auto* picture = dynamic_cast<EBitmap*>(group->GetChild(index));
            if (!picture || !picture->IsBitmap())
                continue;
            const IRect own = picture->GetBoundRect(false);
            const int32_t ownMiddle = (own.top + own.bottom) / 2;
            picture->MirrorVerticalAbout(own.left, ownMiddle, own.right, ownMiddle, 0, 0, 1);
        }
    }
}

} // namespace

// Prints the notice and then the chosen pages into a document that the caller has started and will
// end; here it is only aborted, on cancel. Returns 0 after a cancel and 1 otherwise, also when
// there is nothing to print.
int32_t CLogo::PrintCatalogue(plat::gdi::PrinterDC* dc, const std::string& name, const IRect& page,
                              int32_t firstPage, int32_t lastPage)
{
    const int32_t logoCount = static_cast<int32_t>(m_logos.size());
    if (logoCount == 0 || !dc)
        return 1;

    const int32_t dpi = dc->GetDeviceCaps().pixelsPerInchX;
    // Printed whatever page range is chosen: firstPage and lastPage count the logo pages that
    // follow.
    PrintTrademarkNotice(*dc, page.right, page.bottom);

    // Sizes are shares of the page so that the grid fills it: four columns of a fifth of the width
    // with gaps of a third of a column, and five rows of a sixth of the height, each followed by
    // its number band.
    const int32_t h = (page.bottom - page.top) / 6;
    const int32_t w = (page.right - page.left) / 5;
    const int32_t band = h / 6;
    const int32_t rowStep = h + band;
    const int32_t columnStep = w + w / 3;

    const plat::gdi::BrushRecord oldBrush = dc->SelectBrush(plat::gdi::stock::WhiteBrush());
    const plat::gdi::PenRecord oldPen =
        dc->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Solid, 1, 0, plat::gdi::MakeColor(0, 0, 0)});
    // Equal window and viewport extents make one logical unit one printer pixel, which the cell
    // arithmetic relies on.
    dc->SetMapMode(plat::gdi::mapmode::Anisotropic);
    dc->SetWindowExt(dpi, dpi);
    dc->SetViewportExt(dpi, dpi);
    PrintScale = 10000.0 / dpi;

    ProgressWindow progress;
    progress.Create();
    progress.SetRange(0, logoCount);
    progress.SetPos(0);

    // Rounds up: 45 logos give 3.25, cut to 3. An exact multiple comes out one too high, 40 logos
    // giving 3, and the next test takes it back to 2.
    int32_t pages = static_cast<int32_t>(logoCount / static_cast<double>(CellsPerPage) + 1.0);
    if ((pages - 1) * CellsPerPage == logoCount)
        --pages;

    // Counts logos printed or skipped, and so is also the running number under each logo. It must
    // advance together with position.
    int32_t handled = 0;
    bool cancelled = false;
    LogoPosition position = GetFirstLogoPosition();
    // A cancel aborts the document at once; nothing more is printed.
    const auto pollCancel = [&] {
        // Once cancelled, later calls return at once, so AbortDoc runs a single time. Setting
        // handled to the full count is what ends the page loop.
        if (cancelled || !progress.CheckCancelButton())
            return false;
        cancelled = true;
        handled = logoCount;
        dc->AbortDoc();
        return true;
    };

    for (int32_t pageNumber = 1; handled < logoCount; ++pageNumber) {
        if (pageNumber < firstPage || pageNumber > lastPage) {
            // Skipped pages leave their logos as they are.
            handled += CellsPerPage;
            // The position has to move past the skipped logos too, or the first printed page would
            // start with the wrong ones: page 3 begins with logo 41.
            for (int32_t skipped = 0; skipped < CellsPerPage && position != NoPosition; ++skipped)
                GetNextLogo(position);
            progress.OffsetPos(CellsPerPage);
            pollCancel();
            continue;
        }

        dc->StartPage();
        char header[64];
        std::snprintf(header, sizeof header, " --> %d / %d", pageNumber, pages);
        IRect headerBand{0, 0, page.right, band};
        dc->DrawText(name + header, headerBand, CentredLine);

        int32_t cells = 0;
        bool pageDone = false;
        for (int32_t y = band; y < page.bottom && !pageDone; y += rowStep) {
            for (int32_t x = page.left; x < page.right && !pageDone; x += columnStep) {
                ++cells;
                dc->Rectangle(NormalizedRect(x, y, x + w, y + h));
                // Guards against the list ending before the count does; GetNextLogo must not be
                // asked past the end.
                if (position == NoPosition) {
                    pageDone = true;
                    break;
                }
                SElem* logo = GetNextLogo(position);
                // Changes the element itself, so the box handed to Print has to be read
                // afterwards.
                PlaceInCell(*logo, x, y, w, h, dpi);
                logo->Print(dc, PrintScale, logo->GetBoundRect(true));

                ++handled;
                IRect numberBand = NormalizedRect(x, y + h, x + w, y + h + band);
                dc->DrawText(std::to_string(handled), numberBand, CentredLine);
                if (handled >= logoCount)
                    pageDone = true;
                progress.StepIt();
                if (pollCancel())
                    pageDone = true;
            }
            // The cell count ends the page, not only the page height. With a height of 6600, h is
            // 1100 and band 183, so a sixth row would start at 6598, still above the bottom edge.
            if (cells == CellsPerPage) {
                cells = 0;
                pageDone = true;
            }
            if (pollCancel())
                pageDone = true;
        }
        // After AbortDoc there is no page left to end.
        if (!cancelled)
            dc->EndPage();
    }

    progress.DestroyWindow();
    // The caller gets its own brush and pen back, after a cancel as well.
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
    return cancelled ? 0 : 1;
}

int32_t CLogo::PrintTrademarkNotice(plat::gdi::PrinterDC& dc, int32_t width, int32_t height)
{
    dc.StartPage();
    IRect rect = NormalizedRect(0, 0, width, height);
    dc.DrawText(TrademarkNotice, rect, plat::gdi::dt::WordBreak);
    dc.EndPage();
    return 1;
}
