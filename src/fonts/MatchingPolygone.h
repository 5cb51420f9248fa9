#pragma once
// How much the outline of a letter differs from a reference letter, whatever its place, size,
// starting point and rotation: the turning-function distance of polygons. Each closed polygon
// is seen as the direction of its outline against the arc length (normalised to 1); the
// distance is the square root of the least integral of the squared difference of two such
// functions over every shift of the start and every added angle. The added angle has a closed
// form; the shift is swept exactly, event by event, where a vertex of one polygon meets a vertex
// of the other. A letter of several paths is compared path by path, each reference path taking
// the best candidate path of its kind (outer contour or hole) not taken before.
//
// The font finder makes one matcher per search: the user's letter is the reference, the letters
// of the fonts in the signature library are the candidates.

#include "geometry/GeoTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CListeFontFile;
class EPath;
class ListeFonte;
struct SignaturePath;

// Told by the library scan as it goes, so that a window can show its progress.
class FontScanProgress {
public:
    virtual ~FontScanProgress() = default;
    virtual void BeginScan(int32_t fontCount) = 0;
    virtual void StepScan() = 0;
    virtual void EndScan() = 0;
};

class MatchingPolygone {
public:
    static constexpr int32_t MaxLegs = 2000;
    static constexpr int32_t MaxLetterPoints = 7999;
    static constexpr int32_t MaxPathPoints = 3999;
    static constexpr int32_t EventCapacity = 4000;
    // Distances that also tell why a comparison could not be made.
    static constexpr double TooManyPoints = 9999.0;
    static constexpr double TooShort = 99999.0;
    static constexpr double NoPathOfItsKind = 999999.0;
    // The sample characters in letter-number order.
    static const std::string SampleSet;

    struct Leg {
        double angle = 0.0; // radians, within pi of the leg before
        double length = 0.0;
        double start = 0.0; // arc length at the leg's start over the total length
    };
    struct turnrep {
        int32_t legCount = 0;
        double totalLength = 0.0;
        std::array<Leg, MaxLegs> legs;
    };
    struct ShiftEvent {
        double t = 0.0; // shift at which candidate vertex fi meets reference vertex gi
        int32_t fi = 0;
        int32_t gi = 0;
    };

    MatchingPolygone();
    virtual ~MatchingPolygone();
    MatchingPolygone(const MatchingPolygone&) = delete;
    MatchingPolygone& operator=(const MatchingPolygone&) = delete;

    // Prepares the reference from the reference paths; again whenever they change.
    void SetReferencePath();
    // Distance between reference path r and the closed polygon of `count` points from `first`.
    double CompareReferencePath(int32_t r, const PointList& points, int32_t first, int32_t count);
    // Distance of a whole candidate letter (its paths' points one path after the other).
    double MatchLetter(const PointList& points, const std::vector<int32_t>& pointsPerPath, int32_t pathCount,
                       const std::vector<uint8_t>& kinds);
    // Reads one letter of the font whose entry starts at `entry`; false (the font is skipped)
    // for a character outside the sample set, another path count than `expectedPaths` (-1:
    // any), a path of more than 3999 points, a letter of no point or of 8000 and more, an
    // area total outside the tolerance when `checkArea` is set, or data outside the file.
    bool LoadLetter(const CListeFontFile& library, int32_t entry, int32_t expectedPaths, char character,
                    PointList& points, std::vector<int32_t>& pointsPerPath, std::vector<uint8_t>& kinds,
                    bool checkArea);
    // Scores the fonts of the library (all of them, or the candidates left by the searches
    // before) and rewrites the candidate list. Always true.
    bool ScanLibrary(int32_t pathCount, char character, std::vector<ListeFonte>& candidates,
                     const CListeFontFile& library, FontScanProgress* progress);

    // ---- letter preparation shared with the library maker ----------------------------------
    // A polyline copy flattened at step 1.0 and oriented as outlines are compared: a closed
    // outline turns left at its extreme vertex, an open one ends left of its start.
    static std::unique_ptr<EPath> PreparedCopy(const EPath& path);
    // Sum of the distances between consecutive points (no closing leg).
    static double Perimeter(const PointList& points);
    // The path's area, in square inches x 10000 truncated, at a perimeter of 30 inches;
    // `closed` learns whether the path is closed. Only for a perimeter above 100 units.
    static int32_t AreaAtStandardPerimeter(const EPath& path, double perimeter, bool& closed);
    // The stored form of a letter's paths (closed when nearly closed, kind by nesting,
    // flattened, oriented, area, bounds); false when a path does not fit the store (more than
    // 3999 points, coordinates beyond 16 bits) or the letter has 8000 points or more.
    static bool SignatureOfLetter(std::vector<std::unique_ptr<EPath>>& paths,
                                  std::vector<SignaturePath>& out);

    // Scales the letter's paths about their common lower-left corner so that the largest side
    // of any one of them is 10000 units, and thins the points of those larger than 100 units
    // each way.
    static void NormaliseLetterPaths(std::vector<std::unique_ptr<EPath>>& paths);

    // ---- state ------------------------------------------------------------------------------
    // Copies of the user's letter, filled by the caller before SetReferencePath.
    std::vector<std::unique_ptr<EPath>> referencePaths;
    int32_t referenceAreaTotal = -1;
    double areaTolerance = 0.0;
    bool areaCheck = true;
    const std::vector<uint8_t>& ReferenceKinds() const { return referenceKinds_; }

private:
    void BuildTurnRep(const PointList& points, int32_t first, int32_t count, turnrep& rep) const;
    double LegAngle(const turnrep& rep, int32_t i) const;
    double LegStart(const turnrep& rep, int32_t i) const;
    double LegLength(const turnrep& rep, int32_t i) const;
    void RotateTurnRep(const turnrep& rep, int32_t k, turnrep& out) const;
    void InitialValues(const turnrep& f, const turnrep& g, double& h, double& slope, double& alpha) const;
    void ExactValuesAt(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi, double& h, double& slope);
    static int32_t ResyncPeriod(const turnrep& f, const turnrep& g);
    void InitEvents(const turnrep& f, const turnrep& g);
    void AddEvent(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi);
    ShiftEvent NextEvent();
    // Removes the next event and queues the one of candidate vertex fi and reference vertex gi
    // (unless its shift is past a whole lap).
    void ReplaceNextEvent(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi);
    void SinkFromTop(const ShiftEvent& moving);
    double SweepMinimum(const turnrep& f, const turnrep& g, double h, double slope, double alpha,
                        int32_t period);

    std::vector<ShiftEvent> events_; // 1-based binary min-heap on t
    int32_t eventCount_ = 0;
    const double twoPi_;
    std::unique_ptr<turnrep> candidate_;
    std::unique_ptr<turnrep> rotatedCandidate_;
    std::unique_ptr<turnrep> rotatedReference_;
    std::vector<std::unique_ptr<turnrep>> references_;
    std::vector<uint8_t> used_;
    std::vector<uint8_t> referenceKinds_;
};

// Angle `a` moved by whole turns into [previous - pi, previous + pi).
double UnwrapAngle(double a, double previous);
// Halvings needed to reach 0, less one: 1 gives 0, 2 and 3 give 1, 0 gives -1.
int32_t FloorLog2(int32_t n);
