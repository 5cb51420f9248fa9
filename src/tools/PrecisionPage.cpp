/*
 * Converts between lengths in the user's measure unit and document units for the pages derived
 * from it, and maps document rectangles to the view's client pixels. The measure unit is read from
 * the geometry settings at each conversion, so a change of unit counts from the next call on.
 * SetView comes first: until a view is linked, Document gives null and ToClient a default
 * rectangle.
 */
#include "tools/PrecisionPage.h"

#include "dialoghelpers/CDialog3d.h"
#include "elements/CoordinateLimit.h"
#include "geometry/Units.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

PrecisionPage::PrecisionPage(int templateId, std::string caption, int width, int height, bool shadedFrame)
    : PropertyPage(templateId, std::move(caption), width, height), m_shadedFrame(shadedFrame)
{
}

void PrecisionPage::SetView(SView* view, double unitsPerInch, double displayUnitsPerInch)
{
    // The two scales are only stored for the pages; the conversions below use DocUnitsPerInch
    // instead.
    m_view = view;
    m_unitsPerInch = unitsPerInch;
    m_displayUnitsPerInch = displayUnitsPerInch;
}

SDoc* PrecisionPage::Document() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

double PrecisionPage::ToDocument(double value)
{
    return UnitToInternal(value, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
}

int32_t PrecisionPage::ToCoordinate(double value)
{
    // Converts first and truncates after, so fractions typed in the display unit still count.
    return Coordinate(ToDocument(value));
}

int32_t PrecisionPage::Coordinate(double documentUnits)
{
    // A typed value past the drawable range is held at its edge, as the readers hold theirs.
    return ClampCoordinate(std::trunc(documentUnits));
}

double PrecisionPage::ToDisplay(double value)
{
    return InternalToUnit(value, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
}

IRect PrecisionPage::ToClient(const IRect& documentRect) const
{
    return m_view ? m_view->DocRectToClient(documentRect) : IRect{};
}

void PrecisionPage::OnPaint(plat::gdi::DC& dc)
{
    if (m_shadedFrame)
        CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

// The edits are found later by xId and yId. The group is not put in a layout here: the caller has
// to place it.
QGroupBox* PrecisionPage::MakePointGroup(const std::string& title, int xId, int yId)
{
    QGroupBox* group = MakeGroup(title);
    auto* grid = new QGridLayout(group);
    grid->addWidget(MakeLabel("X :"), 0, 0);
    grid->addWidget(MakeEdit(xId), 0, 1);
    grid->addWidget(MakeLabel("Y :"), 1, 0);
    grid->addWidget(MakeEdit(yId), 1, 1);
    return group;
}
