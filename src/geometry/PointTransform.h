#pragma once
// Rotating, slanting and mirroring single points. Integer results are truncated toward zero,
// never rounded: that decides where transformed shapes land to the unit.

#include <cstdint>

void RotatePoint(int32_t xC, int32_t yC, int32_t xP, int32_t yP, double angle, int32_t& x, int32_t& y);
// Same formula; each coordinate truncated toward zero and returned as a double.
void RotatePointD(double xC, double yC, double xP, double yP, double angle, double& x, double& y);

// Horizontal shift by |y - baseY| * tan(angle) on both sides of the base line; y is kept.
void SlantPoint(int32_t baseY, int32_t x, int32_t y, double angle, int32_t& outX, int32_t& outY);
double SlantCoordinateD(double baseY, double x, double y, double angle);

// P reflected across the line AB; unchanged when A equals B.
void MirrorPointD(double& xP, double& yP, double xA, double yA, double xB, double yB);
void MirrorPoint(int32_t& xP, int32_t& yP, int32_t xA, int32_t yA, int32_t xB, int32_t yB);

// A reflected through B: 2B - A.
void ReflectThroughPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t& x, int32_t& y);
void ReflectThroughPointD(double xA, double yA, double xB, double yB, double& x, double& y);
