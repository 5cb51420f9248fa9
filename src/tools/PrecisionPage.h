#pragma once
// What the pages of the precision sheet share: the view whose document they add to, the
// display unit of what the user types, and the shaded frame of the pages that have one.

#include "geometry/GeoTypes.h"
#include "platform/ui/PropertySheet.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <string>

class QGroupBox;
class SDoc;
class SView;

class PrecisionPage : public plat::ui::PropertyPage {
public:
    PrecisionPage(int templateId, std::string caption, int width, int height, bool shadedFrame);

    // The view that opened the sheet, and the two scales the sheet passes along.
    void SetView(SView* view, double unitsPerInch, double displayUnitsPerInch);
    SView* GetView() const { return m_view; }

    double m_unitsPerInch = 10000.0;
    double m_displayUnitsPerInch = 1.0;

protected:
    SDoc* Document() const;
    // A typed length in document units, not truncated.
    static double ToDocument(double value);
    // A typed coordinate in document units, truncated toward zero.
    static int32_t ToCoordinate(double value);
    // A document quantity as a coordinate, truncated toward zero.
    static int32_t Coordinate(double documentUnits);
    // A document length in the display unit.
    static double ToDisplay(double value);
    // The document rectangle in client pixels of the view.
    IRect ToClient(const IRect& documentRect) const;

    void OnPaint(plat::gdi::DC& dc) override;
    // A group of two edits for a point, labelled X and Y.
    QGroupBox* MakePointGroup(const std::string& title, int xId, int yId);

    ViewLink m_view;

private:
    bool m_shadedFrame;
};
