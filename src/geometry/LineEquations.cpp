/*
 * Sorts the line through A and B into a kind with LineEquationD, then re-anchors it at a third
 * point P, keeping the direction for a parallel and turning it for a perpendicular. The int32_t
 * variants widen to double, which is exact, and forward.
 */
#include "geometry/LineEquations.h"

int LineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, double& m, double& k)
{
    return LineEquationD(xA, yA, xB, yB, m, k);
}

int ParallelLineEquationD(double xA, double yA, double xB, double yB, double xP, double yP, double& m,
                          double& k)
{
    const int kind = LineEquationD(xA, yA, xB, yB, m, k);
    switch (kind) {
    case 1:
        k = yP - m * xP;
        break;
    case 2:
        k = xP;
        break;
    case 3:
        k = yP;
        break;
    default:
        break;
    }
    return kind;
}

int ParallelLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xP, int32_t yP, double& m,
                         double& k)
{
    return ParallelLineEquationD(xA, yA, xB, yB, xP, yP, m, k);
}

int PerpendicularLineEquationD(double xA, double yA, double xB, double yB, double xP, double yP, double& m,
                               double& k)
{
    switch (LineEquationD(xA, yA, xB, yB, m, k)) {
    // For slope 2 and P (4, 1), m becomes -0.5 and k = 1 + 0.5 * 4 = 3.
    case 1:
        m = -1.0 / m;
        k = yP - m * xP;
        return 1;
    // Vertical and horizontal trade kinds: the perpendicular to x = 5 through P (4, 1) is y = 1.
    case 2:
        m = 0.0;
        k = yP;
        return 3;
    case 3:
        m = 0.0;
        k = xP;
        return 2;
    default:
        return 0;
    }
}

int PerpendicularLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xP, int32_t yP,
                              double& m, double& k)
{
    return PerpendicularLineEquationD(xA, yA, xB, yB, xP, yP, m, k);
}
