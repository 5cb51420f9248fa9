#include "fonts/DEcritureEnCercle.h"

std::unique_ptr<DEcritureEnCercle> TextOnCircleWindow;

void DEcritureEnCercle::SetPlacement(int32_t placementCode, int32_t directionFlag)
{
    placement = placementCode;
    direction = directionFlag;
}
