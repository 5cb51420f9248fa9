#include "fonts/DEcritureEnCercle.h"

#include "elements/ETextLine.h"
#include "geometry/Units.h"

std::unique_ptr<DEcritureEnCercle> TextOnCircleWindow;

void DEcritureEnCercle::SetPlacement(int32_t placementCode, int32_t directionFlag)
{
    placement = placementCode;
    direction = directionFlag;
}

void DEcritureEnCercle::TakeLayoutOf(const ETextLine& line)
{
    SetPlacement(line.m_flagB, line.m_optionM);
    inside = line.m_optionN;
    shift = line.m_valueA / DocUnitsPerInch;
    distance = line.m_valueB / DocUnitsPerInch;
}

void DEcritureEnCercle::ResetControls()
{
    SetPlacement(0, 1);
    inside = 0;
    shift = 0.0;
    distance = 0.0;
}
