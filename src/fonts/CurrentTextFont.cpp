#include "fonts/CurrentTextFont.h"

TextFontChoice CurrentTextFont;
TextStyleSettings CurrentTextStyle;
int32_t TrueTypeHeightOption = 1;
bool TextInsertToggle = false;
