#pragma once
// The equation of a line through two points, and of the parallel and the perpendicular through a
// third point, as (kind, slope m, value k); the kinds are those of geometry/Lines.h: 0 no line
// (the two points coincide), 1 sloped y = m*x + k, 2 vertical x = k, 3 horizontal y = k.

#include <cstdint>

// Inline: the line crossings of the contours take one for each line.
inline int LineEquationD(double xA, double yA, double xB, double yB, double& m, double& k)
{
    m = 0.0;
    k = 0.0;
    if (xA == xB && yA == yB)
        return 0;
    if (xA == xB) {
        k = xA;
        return 2;
    }
    if (yA == yB) {
        k = yA;
        return 3;
    }
    m = (yA - yB) / (xA - xB);
    k = yA - xA * m;
    return 1;
}
int LineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, double& m, double& k);

int ParallelLineEquationD(double xA, double yA, double xB, double yB, double xP, double yP, double& m,
                          double& k);
int ParallelLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xP, int32_t yP, double& m,
                         double& k);
int PerpendicularLineEquationD(double xA, double yA, double xB, double yB, double xP, double yP, double& m,
                               double& k);
int PerpendicularLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xP, int32_t yP,
                              double& m, double& k);
