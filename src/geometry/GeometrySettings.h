#pragma once
// The program-wide values the geometry and everything above it read, as one value in force:
// the display unit (geometry/Units.h), the cut resolution (geometry/CutResolution.h) and the
// curve fitting settings (geometry/SBezGen.h). Start-up and the preference sheets fill it; code
// that runs without the program (the tests) finds the start values below and puts others in
// force through ScopedGeometrySettings.

// Start value of the cut resolution, before the profile has been read.
inline constexpr int CutResolutionAtStart = 35;

struct GeometrySettings {
    // The display unit (0 to 5), 1 (inch) until the preferences set it.
    int MeasureUnit = 1;
    // The cut resolution: its start value until the profile has been read.
    int CutResolution = CutResolutionAtStart;
    // Largest accepted distance, in document units, between an input point and a fitted curve.
    double FitTolerance = 105.0;
    // Newton reparametrisation rounds tried before a run is split.
    int FitIterations = 8;
    // A fitted curve whose inner control points lie within FitFlatScale / 5000 of its end points
    // is written as a straight segment.
    double FitFlatScale = 100.0;
};

// The values in force.
const GeometrySettings& CurrentGeometrySettings();

// The values in force, for the start-up and the commands and dialogs that change one.
GeometrySettings& EditGeometrySettings();

// Puts other values in force for its own lifetime, and the earlier ones back at its end: a
// test sets what it needs through it, and no setting of one test reaches the next.
class ScopedGeometrySettings {
public:
    // Keeps the values in force, to be changed through operator->.
    ScopedGeometrySettings();
    // Puts `values` in force.
    explicit ScopedGeometrySettings(const GeometrySettings& values);
    ~ScopedGeometrySettings();
    ScopedGeometrySettings(const ScopedGeometrySettings&) = delete;
    ScopedGeometrySettings& operator=(const ScopedGeometrySettings&) = delete;

    // The values in force.
    GeometrySettings* operator->() const { return &EditGeometrySettings(); }

private:
    GeometrySettings saved_;
};
