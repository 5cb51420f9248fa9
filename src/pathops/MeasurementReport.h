#pragma once
// The measurement command's report: the drawing scale it measures with, the report text, and
// the step it hands to the window side (the measurement dialog).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMesureInfo;
class ViewMapping;

// Real-world units per document length, set from a scaled picture or by the measuring ruler;
// 0 when no scale is set. Lengths are multiplied by it, surfaces by its square.
extern double DrawingScaleFactor;

using MeasureRecords = std::vector<std::unique_ptr<CMesureInfo>>;

// The report as "Ajouter" writes it: a header line, then one row per record numbered from 1.
std::string FormatMeasurementReport(const MeasureRecords& records);

// Shows the records in the measurement dialog; true when the user asked that the report be
// added to the drawing. Unset, no dialog is shown and nothing is added.
extern std::function<bool(const MeasureRecords& records)> ShowMeasurementDialog;
