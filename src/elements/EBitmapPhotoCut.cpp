// Photo Cut: a picture turned into one closed comb of horizontal bands.

#include "elements/EBitmap.h"

bool EBitmap::MakePhotoCutLines(EPath*, int32_t, double, double, double)
{
    return false;
}

double EBitmap::ColumnBrightness(const plat::imaging::Bitmap&, int32_t, int32_t, int32_t)
{
    return 0.0;
}
