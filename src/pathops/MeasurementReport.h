#pragma once
// The measurement command's report: the drawing scale it measures with, the report text, and
// the step it hands to the window side (the measurement dialog).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMesureInfo;
class ViewMapping;

// The drawing scale the measurements are reported in, as one value in force.
struct MeasurementSettings {
    // Real-world units per document length, set from a scaled picture or by the measuring
    // ruler; 0 when no scale is set. Lengths are multiplied by it, surfaces by its square.
    double DrawingScaleFactor = 0.0;
};

// The values in force.
const MeasurementSettings& CurrentMeasurementSettings();
// The values in force, for the commands that set a drawing scale.
MeasurementSettings& EditMeasurementSettings();

// Puts other values in force for its own lifetime, and the earlier ones back at its end.
class ScopedMeasurementSettings {
public:
    ScopedMeasurementSettings() : saved_(CurrentMeasurementSettings()) {}
    ~ScopedMeasurementSettings() { EditMeasurementSettings() = saved_; }
    ScopedMeasurementSettings(const ScopedMeasurementSettings&) = delete;
    ScopedMeasurementSettings& operator=(const ScopedMeasurementSettings&) = delete;

    // The values in force.
    MeasurementSettings* operator->() const { return &EditMeasurementSettings(); }

private:
    MeasurementSettings saved_;
};

using MeasureRecords = std::vector<std::unique_ptr<CMesureInfo>>;

// The report as "Ajouter" writes it: a header line, then one row per record numbered from 1.
std::string FormatMeasurementReport(const MeasureRecords& records);

// Shows the records in the measurement dialog; true when the user asked that the report be
// added to the drawing. Unset, no dialog is shown and nothing is added.
extern std::function<bool(const MeasureRecords& records)> ShowMeasurementDialog;
