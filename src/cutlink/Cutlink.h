#pragma once
// The cutter library's exported functions, bound by name by the program. The program folder is
// passed as a UTF-8 text; the record is owned by the caller.

#include "cutlink/PInformation.h"

extern "C" {

// The number of listed cutters whose cutter file exists.
int GetNbPlotter(const char* programFolder);
// Fills `record` from the cutter file listed at `position`; a position with no cutter sets
// only the type, to "ABSENT".
void GetPlotterInfo(const char* programFolder, int position, PInformation* record);
// Runs the cutter setup dialog: 1 saved, 2 cancelled, -1 when the dialog could not be made.
int SetupPlotter(const char* programFolder);
// Writes `record` to the cutter file `path`; an empty path writes nothing.
void WritePlotter(const char* path, PInformation* record);
}
