#pragma once
// Lines as (kind, slope m, value k), segment crossings, perpendiculars, bisectors, distances to
// lines and segments, and moving points along a segment.
//
// Line kinds: 0 no line (the two points coincide), 1 sloped y = m*x + k, 2 vertical x = k,
// 3 horizontal y = k. Line crossing codes: 1 cross, 3 parallel, 0 a kind was not 1 to 3.
// Segment crossing codes: 1 cross, 0 apart, 2 collinear with overlapping boxes.

#include "geometry/LineEquations.h"

#include <cstdint>

int IntersectLineEquationsD(double m1, double k1, int kind1, double m2, double k2, int kind2, double& x,
                            double& y);
// Sloped lines closer than 0.00001 in slope count as parallel; the point is rounded and left
// unchanged unless the lines cross.
int IntersectLineEquations(double m1, double k1, int kind1, double m2, double k2, int kind2, int32_t& x,
                           int32_t& y);

int IntersectLinesD(double xA, double yA, double xB, double yB, double xC, double yC, double xD, double yD,
                    double& x, double& y);
int IntersectLines(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, int32_t xD,
                   int32_t yD, int32_t& x, int32_t& y);

int SegmentIntersectionD(double xA, double yA, double xB, double yB, double xC, double yC, double xD,
                         double yD, double& x, double& y);
int SegmentIntersection(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, int32_t xD,
                        int32_t yD, int32_t& x, int32_t& y);

// Inline: the round joins of a contour take two for each join.
inline void PerpendicularBisectorD(double xA, double yA, double xC, double yC, double& xP, double& yP,
                                   double& xQ, double& yQ)
{
    const double xM = (xA + xC) / 2.0;
    const double yM = (yA + yC) / 2.0;
    // A quarter turn counter-clockwise about M: (dx, dy) becomes (-dy, dx).
    xP = xM - (yA - yM);
    yP = yM + (xA - xM);
    xQ = xM - (yC - yM);
    yQ = yM + (xC - xM);
}

double DistancePointToLineD(double xP, double yP, double xA, double yA, double xB, double yB);
bool IsPointOnSegmentD(double xP, double yP, double xA, double yA, double xB, double yB);
double DistancePointToSegmentD(double xP, double yP, double xA, double yA, double xB, double yB);
double SegmentDistance(double xA, double yA, double xB, double yB, double xC, double yC, double xD,
                       double yD);

// Lengthen (x > 0) or shorten (x < 0) AP by x; false, P unchanged, when |AP| is 0 or would go
// negative.
bool ExtendSegment(int32_t xA, int32_t yA, int32_t& xP, int32_t& yP, double x);
bool ExtendSegmentD(double xA, double yA, double& xP, double& yP, double x);
// The same for a segment whose length |AP| the caller has already measured by PointDistanceD.
bool ExtendSegmentOfLengthD(double xA, double yA, double& xP, double& yP, double length, double x);
// Put P at distance x from A on the ray A -> P; nothing happens when P equals A.
void SetSegmentLength(int32_t xA, int32_t yA, int32_t& xP, int32_t& yP, double x);
void SetSegmentLengthD(double xA, double yA, double& xP, double& yP, double x);

int BisectorLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, double& m,
                         double& k);
int BisectorLineEquationD(double xA, double yA, double xB, double yB, double xC, double yC, double& m,
                          double& k);

// Corner construction of the control points X and Y (Y = X reflected through the corner).
// Returns false, outputs untouched, when nothing could be built (the user has then been told
// when the construction lines were parallel).
bool ConstructArcControlPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC,
                              int32_t& xX, int32_t& yX, int32_t& xY, int32_t& yY, double g, double h);
bool ConstructArcControlPointD(double xA, double yA, double xB, double yB, double xC, double yC, double& xX,
                               double& yX, double& xY, double& yY, double g, double h);
// The corner of that construction: where the line through (x1, y1) and (x2, y2) meets the line
// (m, k) of `kind`. False, outputs untouched and the user told, when the two are parallel.
bool MeetConstructionLineD(double x1, double y1, double x2, double y2, double m, double k, int kind, double& x,
                           double& y);

// A point 1000 units from B on the perpendicular to AB at B: flag 1 on the left of A -> B,
// any other flag on the right. False when A equals B.
bool PerpendicularPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int flag, int32_t& x, int32_t& y);
