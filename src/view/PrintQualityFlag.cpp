/*
 * Defines the program-wide print quality flag, which starts lowered at 0.
 */
#include "view/PrintQualityFlag.h"

int32_t PrintQualityFlag = 0;
