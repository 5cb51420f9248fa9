#include "fonts/CurrentTextFont.h"

TextFontChoice CurrentTextFont;
