// Printing: a drawing larger than the printable area of a sheet is printed as a grid of
// tiles, one per sheet, starting at the document origin; "Rééchelle et imprime" fits the
// whole drawing onto one sheet. The elements draw through the view's own mapping, which the
// job points at the sheet in printer dots for each page and gives back afterwards. A page
// holding shadows is first rendered into the page picture, which the shadows paint from.

#include "view/PrintPreview.h"
#include "view/PrinterColourMatching.h"
#include "view/SView.h"

#include "document/OutputRendering.h"
#include "document/SDoc.h"
#include "document/elements/SpecialOutput.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "pathops/view/CSoudureDlg.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/system/DefaultPrinter.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QDialog>
#include <QPointer>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The view's mapping, kept while a job points it at the printer.
struct SavedMapping {
    int32_t originX, originY, clientWidth, clientHeight, clientBottom;
    double scaleX, scaleY;
    bool showPrintPage;
};

// The page picture is made at the printer's resolution up to this: a sheet at a printer's
// 1200 dots per inch would take more than half a gigabyte, for shadows whose edges are soft.
constexpr int32_t MaxPictureDotsPerInch = 300;

// Prints the sheet in the printer's colours: the elements are drawn, as on paper, into a
// picture of the sheet at the printer's resolution divided by `factor`; its pixels are turned
// into the printer's colours and the picture is printed over the sheet's printable area.
void PrintInPrinterColours(SView& view, plat::gdi::PrinterDC& printer, const colour_matching::ColourTransform& colours,
                           int factor, int dotsPerInch, int printableWidth, int printableHeight)
{
    const int width = std::max(1, printableWidth / factor);
    const int height = std::max(1, printableHeight / factor);
    auto sheet = plat::gdi::DC::CreateRaster(width, height, plat::gdi::MakeColor(255, 255, 255),
                                             std::max(1, dotsPerInch / factor));
    sheet->impl().printing = true;
    const SavedMapping dots{view.originX,      view.originY, view.clientWidth, view.clientHeight,
                            view.clientBottom, view.scaleX,  view.scaleY,      view.showPrintPage};
    view.scaleX *= factor;
    view.scaleY *= factor;
    view.clientWidth = width;
    view.clientHeight = height;
    view.clientBottom /= factor;
    sheet->SetROP2(plat::gdi::rop::CopyPen);
    view.OnDraw(*sheet);
    view.scaleX = dots.scaleX;
    view.scaleY = dots.scaleY;
    view.clientWidth = dots.clientWidth;
    view.clientHeight = dots.clientHeight;
    view.clientBottom = dots.clientBottom;
    QImage& pixels = *sheet->impl().image;
    colours.ApplyRows(pixels.bits(), pixels.width(), pixels.height(), pixels.bytesPerLine());
    plat::imaging::Bitmap picture;
    if (plat::imaging::CreateBitmap(picture, width, height, 24) != plat::imaging::status::Success)
        return;
    plat::imaging::StoreQImage(pixels, picture);
    plat::imaging::Paint(printer, picture, nullptr, plat::Rect{0, 0, printableWidth, printableHeight});
}

// The windows a preview hid, shown again at its end unless they were closed meanwhile.
std::vector<QPointer<QDialog>> HiddenByPreview;

void HideForPreview(plat::ui::Dialog* window)
{
    if (!window || !window->HasWindow())
        return;
    QDialog* dialog = window->Window();
    if (!dialog->isVisible())
        return;
    dialog->hide();
    HiddenByPreview.emplace_back(dialog);
}

// The rulers switch of the previewed view's frame; -1 outside a preview.
int32_t SavedRulers = -1;

} // namespace

void BeginPrintPreview(SView& view)
{
    PrintPreviewMode = true;
    FreeSpecialOutput();
    HiddenByPreview.clear();
    ViewWindowHost& host = ViewWindowHost::Get();
    const auto [transformPanel, distortionPanel] = ToolService::Get().Windows();
    std::vector<plat::ui::Dialog*> windows = host.ToolWindows();
    windows.insert(windows.end(), {transformPanel, BooleanPanel});
    for (plat::ui::Dialog* window : windows)
        HideForPreview(window);
    HideForPreview(distortionPanel);
    if (host.HasFrame(view)) {
        SavedRulers = host.RulersShown(view);
        host.SetRulersShown(view, 0);
    }
}

void EndPrintPreview(SView& view)
{
    PrintPreviewMode = false;
    ViewWindowHost& host = ViewWindowHost::Get();
    host.RestoreVisibleBars();
    for (QPointer<QDialog>& dialog : HiddenByPreview)
        if (dialog)
            dialog->show();
    HiddenByPreview.clear();
    if (host.HasFrame(view) && SavedRulers >= 0)
        host.SetRulersShown(view, SavedRulers);
    SavedRulers = -1;
}

int SView::PrintDocument(plat::gdi::PrinterDC& printer, bool selectionOnly, int toPage)
{
    if (!m_doc)
        return 0;
    WaitForCutOutput();
    const plat::gdi::PrinterDC::SheetMetrics sheet = printer.Sheet();
    const int dpi = sheet.dotsPerInchX > 0 ? sheet.dotsPerInchX : 100;
    const int dpiY = sheet.dotsPerInchY > 0 ? sheet.dotsPerInchY : dpi;
    const double printableHeight = sheet.printableHeightMm / 25.4 * dpiY;
    const double printableWidth = sheet.printableWidthMm / 25.4 * dpi;
    const double offsetX = sheet.offsetX;
    const double offsetY = sheet.offsetY;

    // A selection job prints copies of the selected elements in place of the page, so that
    // moving and scaling for the sheet never touch the user's own elements.
    if (selectionOnly) {
        OutputRenderingScope output;
        m_doc->PreparePrintList();
    }

    const IRect bounds = m_doc->GetDocumentBounds(true, true);
    const double extentWidth = bounds.right / 10000.0 * dpi - offsetX;
    const double extentHeight = bounds.bottom / 10000.0 * dpiY - offsetY;
    const auto tilesFor = [](double extent, double printable) {
        if (printable < 1.0)
            return 1;
        int count = static_cast<int>(extent / printable);
        if (static_cast<int64_t>(extent) % std::max<int64_t>(static_cast<int64_t>(printable), 1) != 0)
            ++count;
        return std::max(count, 1);
    };
    const int across = tilesFor(extentWidth, printableWidth);
    const int down = tilesFor(extentHeight, printableHeight);
    int lastPage = rescalePrint ? 1 : across * down;
    if (toPage > 0)
        lastPage = std::min(lastPage, toPage);

    // A sheet with shadows is rendered into the page picture first, at most at
    // MaxPictureDotsPerInch; the preview's shadows draw over paper.
    FreeSpecialOutput();
    if (!PrintPreviewMode && m_doc->HasSpecialElements())
        AllocateSpecialOutput(static_cast<int32_t>(printableWidth / dpi * 10000),
                              static_cast<int32_t>(printableHeight / dpiY * 10000),
                              std::min(dpi, MaxPictureDotsPerInch));

    const SavedMapping saved{originX,      originY, clientWidth, clientHeight,
                             clientBottom, scaleX,  scaleY,      showPrintPage};
    // With colour management and a printer profile, each sheet goes to the printer as a
    // picture in the printer's colours, made at most at MaxPictureDotsPerInch.
    const std::unique_ptr<colour_matching::ColourTransform> printerColours =
        PrintPreviewMode ? nullptr : PrinterColourTransform(*m_doc);
    const int matchFactor = (std::max(dpi, dpiY) + MaxPictureDotsPerInch - 1) / MaxPictureDotsPerInch;
    // With the full display, each tile is brought to the sheet by moving the elements rather
    // than the mapping; the offset already applied is kept so that each page moves by the
    // difference and the end of the job moves everything back once.
    const bool movesTiles = FullDisplayMode && !rescalePrint;
    int32_t movedX = 0, movedY = 0;
    int printed = 0;
    if (printer.StartDoc(m_doc->GetTitle().empty() ? "Calquerix" : m_doc->GetTitle())) {
        for (int page = 1; page <= lastPage; ++page) {
            if (!printer.StartPage())
                break;
            const int row = rescalePrint ? 1 : (page + across - 1) / across;
            const int column = rescalePrint ? 1 : (page - 1) % across + 1;
            // One document unit per 10000 / dpi printer dots; the sheet's printable corner is
            // the device origin, the document origin lies at the paper's lower-left corner.
            scaleX = 10000.0 / dpi;
            scaleY = 10000.0 / dpiY;
            originX = static_cast<int32_t>(((column - 1) * printableWidth + offsetX) * scaleX);
            originY = 0;
            clientWidth = static_cast<int32_t>(printableWidth);
            clientHeight = static_cast<int32_t>(printableHeight);
            clientBottom = static_cast<int32_t>(row * printableHeight +
                                                (sheet.physicalHeight - printableHeight - offsetY));
            printRect = {originX, static_cast<int32_t>((row - 1) * printableHeight * scaleY),
                         originX + static_cast<int32_t>(printableWidth * scaleX),
                         static_cast<int32_t>(row * printableHeight * scaleY)};
            if (movesTiles) {
                const auto tileX = static_cast<int32_t>((column - 1) * printableWidth * scaleX);
                const auto tileY = static_cast<int32_t>(
                    ((row - 1) * printableHeight + sheet.physicalHeight - offsetY) * scaleY);
                m_doc->MoveAllElements(0, 0, movedX - tileX, movedY - tileY, true);
                movedX = tileX;
                movedY = tileY;
                // The sheet's top edge is now the document's zero; the sheet lies below it.
                originX = static_cast<int32_t>(offsetX * scaleX);
                clientBottom = 0;
                printRect = {0, -static_cast<int32_t>(sheet.physicalHeight * scaleY),
                             static_cast<int32_t>(sheet.physicalWidth * scaleX), 0};
            }

            double scale = 1.0;
            IRect scaledBounds = bounds;
            if (rescalePrint) {
                const int32_t w = static_cast<int32_t>(printableWidth / dpi * 10000);
                const int32_t h = static_cast<int32_t>(printableHeight / dpiY * 10000);
                const int32_t bw = bounds.right - bounds.left != 0 ? bounds.right - bounds.left : 10000;
                const int32_t bh = bounds.bottom - bounds.top != 0 ? bounds.bottom - bounds.top : 10000;
                scale = std::min(static_cast<double>(w) / bw, static_cast<double>(h) / bh);
                m_doc->ScaleAllElements(scale, bounds.left, bounds.top, true);
                scaledBounds = m_doc->GetDocumentBounds(true, true);
                const int32_t dx = w / 2 - (scaledBounds.left + scaledBounds.right) / 2;
                const int32_t dy = h / 2 - (scaledBounds.top + scaledBounds.bottom) / 2;
                m_doc->MoveAllElements(0, 0, dx, dy, true);
                originX = 0;
                clientBottom = static_cast<int32_t>(printableHeight);
                printRect = {0, 0, w, h};
                scaledBounds = {dx, dy, 0, 0};
            }

            showPrintPage = false;
            if (SpecialOutput.valid) {
                // The sheet's printable area as the mapping now places it.
                const IRect sheetArea = ClientRectToDoc(
                    {0, 0, static_cast<int32_t>(printableWidth), static_cast<int32_t>(printableHeight)});
                SpecialOutput.area =
                    NormalizedRect(sheetArea.left, sheetArea.top, sheetArea.right, sheetArea.bottom);
                plat::imaging::FillBitmap(SpecialOutput.bitmap, 0xFFFFFF);
                OutputRenderingScope output;
                m_doc->RenderSelectionToImage(nullptr, SpecialOutput.bitmap, SpecialOutput.area,
                                              SpecialOutput.margin, SpecialOutput.margin);
            }
            printing = true;
            printer.SetROP2(plat::gdi::rop::CopyPen);
            {
                OutputRenderingScope output;
                if (printerColours)
                    PrintInPrinterColours(*this, printer, *printerColours, matchFactor, std::min(dpi, dpiY),
                                          static_cast<int>(printableWidth), static_cast<int>(printableHeight));
                else
                    OnDraw(printer);
            }
            printing = false;
            showPrintPage = saved.showPrintPage;

            if (rescalePrint) {
                m_doc->MoveAllElements(scaledBounds.left, scaledBounds.top, 0, 0, true);
                m_doc->ScaleAllElements(scale != 0.0 ? 1.0 / scale : 1.0, bounds.left, bounds.top, true);
            }
            if (!printer.EndPage())
                break;
            ++printed;
        }
        printer.EndDoc();
    }
    FreeSpecialOutput();
    const bool moved = movedX != 0 || movedY != 0;
    if (moved)
        m_doc->MoveAllElements(0, 0, movedX, movedY, true);

    originX = saved.originX;
    originY = saved.originY;
    clientWidth = saved.clientWidth;
    clientHeight = saved.clientHeight;
    clientBottom = saved.clientBottom;
    scaleX = saved.scaleX;
    scaleY = saved.scaleY;
    if (selectionOnly)
        m_doc->RestoreOutputList();
    if (rescalePrint || moved)
        for (auto& element : m_doc->elements)
            element->Recalc(0);
    return printed;
}

IRect SView::ComputePrintableRect() const
{
    const auto page = plat::system::DefaultPrinterPage();
    if (!page)
        return {};
    const double dpiX = page->dotsPerInchX > 0 ? page->dotsPerInchX : 100;
    const double dpiY = page->DotsPerInchDown() > 0 ? page->DotsPerInchDown() : 100;
    const double printableWidth = page->printableWidthDots > 0 ? page->printableWidthDots : page->widthDots;
    const double printableHeight =
        page->printableHeightDots > 0 ? page->printableHeightDots : page->heightDots;
    const auto left = static_cast<int32_t>(page->printableLeftDots / dpiX * 10000);
    const auto right = left + static_cast<int32_t>(printableWidth / dpiX * 10000);
    const auto bottom =
        static_cast<int32_t>(page->heightDots / dpiY * 10000 - page->printableTopDots / dpiY * 10000);
    const auto top = bottom - static_cast<int32_t>(printableHeight / dpiY * 10000);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}
