// The document window with its rulers and guide lines.

#include "app/CChildFrame.h"

#include "generated/CommandIds.h"
#include "app/CDlgBaseLine.h"

#include "app/CInfoClient.h"
#include "app/ProgramDocuments.h"
#include "cutting/window/CColorCut.h"
#include "cutting/NDecoupe.h"

#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialogs.h"
#include "view/CViewWindow.h"
#include "view/PrintPreview.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <climits>
#include <cmath>

// A ruler bar: paints itself through its frame and turns a click into a guide line.
class CMyCDialogBar : public QWidget {
public:
    // The fixed 22 pixel height and 24 pixel width match the corner widget that Window() puts at
    // the top left of the grid. Change them together, or the bars no longer fill their grid row
    // and column.
    CMyCDialogBar(CChildFrame& frame, bool horizontal, QWidget* parent)
        : QWidget(parent), frame_(frame), horizontal_(horizontal)
    {
        if (horizontal)
            setFixedHeight(22);
        else
            setFixedWidth(24);
        // Qt skips clearing the background with this attribute, so paintEvent must cover every
        // pixel of the bar. It does so by drawing an image of the bar's full size, which also
        // prevents flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    bool IsHorizontal() const { return horizontal_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A bar squeezed to zero width or height would give a null image that cannot be painted
        // on, hence the minimum of one pixel each way.
        QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image.fill(QColor(240, 240, 240));
        {
            // The inner block ends the device context's life before the image is drawn to the
            // widget, so nothing is still painting on the image at that moment.
            auto dc = plat::gdi::MakeImageDC(image);
            frame_.PaintRuler(horizontal_, *dc, width(), height());
        }
        QPainter(this).drawImage(0, 0, image);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            frame_.OnRulerClick(horizontal_, event->position().toPoint().x(),
                                event->position().toPoint().y());
    }

private:
    // The frame must outlive the bar. ~CChildFrame sees to that by deleting the window, and its
    // child widgets with it, before the frame's own members go.
    CChildFrame& frame_;
    bool horizontal_;
};

// Picks the distance between labelled ticks as a power of ten of an inch or centimetre, wide
// enough on screen for a label. The scale is in document units per pixel, so step / scale is a
// width in pixels.
RulerStep ComputeRulerStep(int measureUnit, double scale)
{
    RulerStep result;
    const bool centimetres = measureUnit == 0;
    double step = DocUnitsPerInch / 1000000.0;
    if (centimetres)
        step /= 2.54;
    const double minimum = centimetres ? 20.0 : 16.0;
    // A view with no scale yet would divide by zero or keep the loop below from ending, as a
    // negative quotient never reaches the minimum.
    if (scale <= 0.0)
        scale = 1.0;
    // The step starts at a millionth of the unit and grows tenfold until it spans 20 pixels (16
    // for inches). With 1 mm shown as 5 pixels, 5 is too narrow, so the step becomes 1 cm at 50
    // pixels.
    while (std::floor(step / scale) < minimum)
        step *= 10.0;
    result.step = step;
    result.decimals = 0;
    // The first power that fits gives the decimals, measured against the inch for both units. A 10
    // cm step exceeds one inch and gets 0; a 1 cm step, about 0.39 inch, passes at a tenth of an
    // inch and gets 1. A step below a millionth of an inch keeps 0.
    for (int k = 0; k <= 6; ++k)
        if (step >= DocUnitsPerInch / std::pow(10.0, k)) {
            result.decimals = k;
            break;
        }
    return result;
}

// Lists the ticks in ascending document position, each major tick followed by its minor ones. The
// last group may run past `to`, so callers must accept positions beyond the visible range.
std::vector<RulerTick> RulerTickPlan(int measureUnit, double step, int32_t from, int32_t to, bool horizontal)
{
    std::vector<RulerTick> ticks;
    if (step <= 0.0)
        return ticks;
    const auto trunc = [](double v) { return static_cast<int64_t>(v); };
    // Truncation goes toward zero, so a negative `from` would start too late without the extra
    // step back. With step 100, from -250 gives -200 and then -300; from 250 gives 200 and then
    // 100, ahead of the visible part in both cases.
    double b = static_cast<double>(trunc(step) * trunc(from / step)) - step;
    const auto add = [&](double position, int length, bool major) {
        const auto at = static_cast<int32_t>(std::floor(position));
        // The horizontal ruler drops ticks at or left of its start, while the vertical one keeps
        // them and lets them fall outside the bar. Floor rounds negative positions the same way as
        // positive ones.
        if (!horizontal || from < at)
            ticks.push_back({at, length, major});
    };
    while (to > b) {
        add(b, horizontal ? 7 : 8, true);
        if (measureUnit == 0) {
            // Centimetre steps are split into ten equal parts; inch steps below into quarters,
            // with the half mark one pixel longer.
            for (int i = 1; i <= 9; ++i)
                add(b + i * step / 10, 4, false);
        } else {
            add(b + step / 4, 4, false);
            add(b + 2 * step / 4, 5, false);
            add(b + 3 * step / 4, 4, false);
        }
        b += step;
    }
    return ticks;
}

CChildFrame::CChildFrame(SDoc* doc) : doc_(doc)
{
    const plat::Profile& profile = plat::Profile::Application();
    // The ruler setting is read for each new window and written back by the destructor, so a new
    // window follows the one closed last.
    showRulers = profile.GetInt("Preference", "ShowRules", 1);
    view_ = std::make_unique<SView>(doc);
    view_->SetParentFrame(this);
    rulerView_ = view_.get();
    if (doc)
        doc->AttachFrame(this);
    On(cmd::ShowRulers, [this] { OnViewRulers(); });
    On(cmd::JobCard, [this] { OnJobCard(); });
    On(cmd::FileSave, [this] {
        // The save notice, which renames windows and updates the recent files, goes out only when
        // Save reports success; a cancelled or failed save leaves both as they were.
        if (doc_ && doc_->Save())
            ProgramDocuments::Get().OnDocumentSaved(*doc_);
    });
    On(cmd::FileSaveAs, [this] {
        if (doc_ && doc_->SaveAs())
            ProgramDocuments::Get().OnDocumentSaved(*doc_);
    });
    On(cmd::FilePrint, [this] { OnFilePrint(); });
    On(cmd::BaseLines, [this] {
        if (rulerView_)
            EditBaseLines(*this, view_.get());
    });
    On(cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
    OnUpdate(cmd::ShowRulers, [this](plat::ui::CommandUI& ui) { ui.SetCheck(showRulers ? 1 : 0); });
}

// The document, when there is one, must still be alive here: it is told to forget this frame
// before anything is torn down.
CChildFrame::~CChildFrame()
{
    plat::Profile::Application().WriteInt("Preference", "ShowRules", showRulers);
    if (doc_)
        doc_->AttachFrame(nullptr);
    // The window (with the view's widget, which lets go of the view as it goes) before the
    // view it shows.
    delete window_;
    window_ = nullptr;
    viewWindow_ = nullptr;
    view_.reset();
}

// Builds the widgets on the first call and returns the same window afterwards. Until then the
// ruler pointers are unset, which is why the ruler methods test them.
QWidget* CChildFrame::Window()
{
    if (window_)
        return window_;
    window_ = new QWidget;
    auto* grid = new QGridLayout(window_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    horizontalRuler_ = new CMyCDialogBar(*this, true, window_);
    verticalRuler_ = new CMyCDialogBar(*this, false, window_);
    viewWindow_ = new CViewWindow(*view_, window_);
    auto* corner = new QWidget(window_);
    corner->setFixedSize(24, 22);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(horizontalRuler_, 0, 1);
    grid->addWidget(verticalRuler_, 1, 0);
    grid->addWidget(viewWindow_, 1, 1);
    ShowRulers();
    return window_;
}

void CChildFrame::AttachRulers(SView* view)
{
    rulerView_ = view;
    // Clearing the flag lets the next InitRulersOnce draw again for the newly attached view.
    rulersInitialised = 0;
    DrawRulerTicks();
}

void CChildFrame::InitRulersOnce()
{
    if (rulersInitialised)
        return;
    DrawRulerTicks();
    rulersInitialised = 1;
}

// Only schedules repaints; the ticks themselves are drawn later by PaintRuler, when Qt sends the
// paint event.
void CChildFrame::DrawRulerTicks()
{
    if (!showRulers)
        return;
    if (horizontalRuler_)
        horizontalRuler_->update();
    if (verticalRuler_)
        verticalRuler_->update();
}

void CChildFrame::ShowRulers()
{
    if (horizontalRuler_)
        horizontalRuler_->setVisible(showRulers != 0);
    if (verticalRuler_)
        verticalRuler_->setVisible(showRulers != 0);
}

void CChildFrame::OnViewRulers()
{
    showRulers = showRulers ? 0 : 1;
    TrackRulerMarks({-32768, -32768});
    ShowRulers();
}

void CChildFrame::ResetRulerMarks()
{
    // -32768 means "no mark": PaintRuler tests for it before drawing. No repaint is requested
    // here, so a mark already on screen stays until the ruler is next painted.
    verticalMark = horizontalMark = {-32768, -32768};
}

// Repaints only the ruler whose mark moved: a move from (10, 50) to (30, 50) leaves the vertical
// ruler alone. Points above the view are ignored, and the last marks stay.
void CChildFrame::TrackRulerMarks(IPoint clientPoint)
{
    if (!showRulers || clientPoint.y < 0)
        return;
    // The rulers line up with the view, so the marks are the point's own row and column.
    const IPoint vertical{0, clientPoint.y};
    const IPoint horizontal{clientPoint.x, 0};
    if (!(vertical == verticalMark)) {
        verticalMark = vertical;
        if (verticalRuler_)
            verticalRuler_->update();
    }
    if (!(horizontal == horizontalMark)) {
        horizontalMark = horizontal;
        if (horizontalRuler_)
            horizontalRuler_->update();
    }
}

void CChildFrame::PaintRuler(bool horizontal, plat::gdi::DC& dc, int width, int height)
{
    SView* view = rulerView_;
    if (!view)
        return;
    const auto black = plat::gdi::PenRecord{plat::gdi::pen::Solid, 1, 0, 0};
    dc.SelectPen(black);
    // Both rulers take their step from the vertical scale, so their labels always have the same
    // spacing in document units.
    const RulerStep plan = ComputeRulerStep(CurrentGeometrySettings().MeasureUnit, view->scaleY);
    dc.SetBkMode(1); // transparent
    if (horizontal) {
        dc.MoveTo(0, height - 1);
        dc.LineTo(width, height - 1);
        const int32_t leftX = view->ClientToDocX(0);
        const int32_t rightX = view->ClientToDocX(view->clientWidth);
        // The ruler starts where the view starts, one corner's width to the right.
        const int offset = width - view->clientWidth;
        // A quarter of the smallest integer lets the first label pass the spacing test while
        // leaving room to add three text widths without overflow.
        int32_t lastLabel = INT32_MIN / 4;
        for (const RulerTick& tick :
             RulerTickPlan(CurrentGeometrySettings().MeasureUnit, plan.step, leftX, rightX, true)) {
            const int x = view->DocToClientX(tick.position) + offset;
            dc.MoveTo(x, height - 1);
            dc.LineTo(x, height - 1 - tick.length);
            if (tick.major) {
                double value = std::abs(view->ToDisplayUnits(tick.position));
                RoundToDecimals(value, plan.decimals);
                const std::string text = FormatNumber(value, plan.decimals);
                const int textWidth = dc.GetTextExtent(text).cx;
                const int tx = x - textWidth / 2;
                // The new label must start more than three of its own widths after the start of
                // the previous one. With a 20 pixel label and the last at 100, it needs to start
                // beyond 160; otherwise only the tick is drawn.
                if (lastLabel + 3 * textWidth < tx) {
                    // The text shows the absolute value without a sign, so red is what tells
                    // positions below zero apart.
                    dc.SetTextColor(tick.position < 0 ? plat::gdi::MakeColor(255, 0, 0) : 0);
                    dc.TextOut(tx, 1, text);
                    lastLabel = tx;
                }
            }
        }
        if (horizontalMark.x != -32768) {
            const int x = horizontalMark.x + offset;
            // Inverting keeps the mark visible over both ticks and background. The previous mark
            // needs no erasing, because each paint starts from a fresh image.
            dc.SetROP2(plat::gdi::rop::Not);
            dc.MoveTo(x, markFrom);
            dc.LineTo(x, markTo);
            dc.SetROP2(plat::gdi::rop::CopyPen);
        }
    } else {
        dc.MoveTo(width - 1, 0);
        dc.LineTo(width - 1, height);
        // The plan needs its lower bound first, and here that is the bottom edge of the view.
        // Ticks therefore arrive from bottom to top, and the label limit below starts high and
        // falls.
        const int32_t bottomY = view->ClientToDocY(view->clientHeight);
        const int32_t topY = view->ClientToDocY(0);
        int lastVerticalLabel = INT32_MAX / 4;
        for (const RulerTick& tick :
             RulerTickPlan(CurrentGeometrySettings().MeasureUnit, plan.step, bottomY, topY, false)) {
            const int y = view->DocToClientY(tick.position);
            dc.MoveTo(width - 1, y);
            dc.LineTo(width - 1 - tick.length, y);
            if (tick.major) {
                double value = std::abs(view->ToDisplayUnits(tick.position));
                RoundToDecimals(value, plan.decimals);
                std::string text = FormatNumber(value, plan.decimals);
                // A trailing space would count as a row of its own and push the label off centre.
                if (!text.empty() && text.back() == ' ')
                    text.pop_back();
                // One character per row, a point beside the digit before it.
                dc.SetTextColor(tick.position < 0 ? plat::gdi::MakeColor(255, 0, 0) : 0);
                plat::gdi::TextMetrics metrics;
                dc.GetTextMetrics(metrics);
                const int rowHeight = std::max(metrics.height - 3, 6);
                int rows = 0;
                for (char c : text)
                    rows += c != '.';
                // Centres the stacked digits on the tick, the point taking no row. For "125" at y
                // 100 with rows of 10, ty is 85 and the label ends at 115.
                int ty = y - rows * rowHeight / 2;
                // Skips a label that would start at or above the top edge, or leave no more than
                // one row free above the label drawn below it.
                if (ty > 0 && ty + rows * rowHeight < lastVerticalLabel - rowHeight) {
                    lastVerticalLabel = ty;
                    for (char c : text) {
                        if (c == '.') {
                            // ty has already moved on to the next row, so one row height is taken
                            // off to set the point beside the digit just drawn.
                            dc.TextOut(8, ty - rowHeight - 2, ".");
                        } else {
                            dc.TextOut(2, ty - 3, std::string(1, c));
                            ty += rowHeight;
                        }
                    }
                }
            }
        }
        if (verticalMark.y != -32768) {
            dc.SetROP2(plat::gdi::rop::Not);
            dc.MoveTo(markFrom, verticalMark.y);
            dc.LineTo(markTo, verticalMark.y);
            dc.SetROP2(plat::gdi::rop::CopyPen);
        }
    }
}

// The horizontal bar adds a horizontal guide from the click's row, the vertical bar a vertical one
// from its column; the other coordinate has no effect.
void CChildFrame::OnRulerClick(bool horizontal, int x, int y)
{
    SView* view = rulerView_;
    if (!view)
        return;
    const IPoint at = view->ClientToDoc({x - 20, y});
    if (horizontal)
        AddBaseLine(false, 0, at.y);
    else
        AddBaseLine(true, 0, at.x);
}

// Stores the guide even when no view is attached, and does not look for an existing one at the
// same position.
void CChildFrame::AddBaseLine(bool vertical, plat::gdi::Color colour, int32_t position)
{
    (vertical ? verticalBaseLines : horizontalBaseLines).push_back({colour, position});
    if (rulerView_)
        rulerView_->InvalidateAll(false);
}

void CChildFrame::OnJobCard()
{
    CInfoClient dialog(window_);
    dialog.SetFromRecord(jobCard);
    // The dialog works from the record handed to it, so leaving it by anything but OK keeps
    // jobCard as it was. OK marks the document modified even if no field changed.
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    jobCard = dialog.GetRecord();
    if (SDoc* doc = view_->GetDocument())
        doc->SetModified(true);
}

namespace {

// The cutting panel's preview is no sheet to print: the panel goes first and the drawing comes
// back. False, the user told, while a cut is being sent.
bool CutPanelClosedForPrinting(SView& view)
{
    // A panel that belongs to another view does not stand in the way and stays open.
    if (!CutPanel || CutPanel->view != &view)
        return true;
    if (CutPanel->currentJob) {
        plat::ui::ShowMessage("Une découpe est en cours : arrêtez-la avant d'imprimer.", plat::ui::Buttons::Ok);
        return false;
    }
    ViewWindowHost::Get().EndCutPanel();
    return true;
}

} // namespace

void CChildFrame::OnFilePrint()
{
    if (!CutPanelClosedForPrinting(*view_))
        return;
    ViewWindowHost::Get().RecordVisibleBars();
    QPrinter printer(QPrinter::HighResolution);
    // A run that prints page after page asks for the printer once, then prints directly on
    // the same printer.
    static QString directPrinter;
    // The name is static, so it is shared by all document windows and lasts for the run. It is set
    // only after an accepted dialog, so the first direct print still asks. Direct printing never
    // limits itself to the selection.
    if (view_->printDirect && !directPrinter.isEmpty()) {
        printer.setPrinterName(directPrinter);
        auto context = plat::gdi::PrinterDC::ForPrinter(printer);
        view_->PrintDocument(*context, false, 0);
        return;
    }
    QPrintDialog dialog(&printer, window_);
    if (doc_ && doc_->HasSelection())
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    directPrinter = printer.printerName();
    auto context = plat::gdi::PrinterDC::ForPrinter(printer);
    // The last argument is the final page of a chosen range, and 0 for any other choice.
    view_->PrintDocument(*context, dialog.printRange() == QAbstractPrintDialog::Selection,
                         dialog.printRange() == QAbstractPrintDialog::PageRange ? dialog.toPage() : 0);
}

void CChildFrame::OnFilePrintPreview()
{
    if (!CutPanelClosedForPrinting(*view_))
        return;
    ViewWindowHost::Get().RecordVisibleBars();
    QPrinter printer(QPrinter::HighResolution);
    // The begin and end calls must enclose the whole preview run, since the callback prints
    // through the same view while the preview is open.
    BeginPrintPreview(*view_);
    plat::ui::RunPrintPreview(printer, [this](QPrinter& pages) {
        auto context = plat::gdi::PrinterDC::ForPrinter(pages);
        view_->PrintDocument(*context, false);
    });
    EndPrintPreview(*view_);
}
