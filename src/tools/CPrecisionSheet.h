#pragma once
// The precision sheet: six pages for adding geometry by typed numbers (segment, rectangle,
// arc through three points, circle, diamond pattern and drill points). Every "Ajouter" works
// on the document at once; the sheet stays open for the next entry.

#include "platform/ui/PropertySheet.h"
#include "tools/CArcPrecision.h"
#include "tools/CCerclePrecision.h"
#include "tools/CPageDiamand.h"
#include "tools/CPointPresicion.h"
#include "tools/CRectPrecision.h"
#include "tools/CSegmentPrecision.h"

#include <array>

class SView;

class CPrecisionSheet : public plat::ui::PropertySheet {
public:
    enum { SegmentPage = 0, RectanglePage, ArcPage, CirclePage, DiamondPage, DrillPointPage };

    explicit CPrecisionSheet(QWidget* parent = nullptr);

    // Gives every page the view and the two scales.
    void UpdatePages(SView* view, double unitsPerInch, double displayUnitsPerInch);

    // Runs the sheet for the view on the page, then makes the selection tool current, which
    // repaints the view.
    static void Run(SView* view, int startPage);

    CSegmentPrecision m_segment;
    CRectPrecision m_rectangle;
    CArcPrecision m_arc;
    CCerclePrecision m_circle;
    CPageDiamand m_diamond;
    CPointPresicion m_point;

private:
    // The pages in the order of their tabs.
    std::array<PrecisionPage*, 6> Pages();
};
