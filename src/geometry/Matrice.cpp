/*
 * Builds, chains, inverts and compares 3 x 3 matrices for plane transforms. The Set operations
 * write all their coefficients through one helper that also fixes the bottom row at 0, 0, 1, and
 * the product and inverse work on all nine values and return a new matrix.
 */
#include "geometry/Matrice.h"

#include <cmath>

namespace {

void SetRows(Matrice& m, double m00, double m01, double m02, double m10, double m11, double m12)
{
    m.m00 = m00;
    m.m01 = m01;
    m.m02 = m02;
    m.m10 = m10;
    m.m11 = m11;
    m.m12 = m12;
    // A fresh Matrice has m22 = 0, so the bottom row must be written too: with m22 at 0, Multiply
    // would drop the other matrix's translation.
    m.m20 = 0.0;
    m.m21 = 0.0;
    m.m22 = 1.0;
}

} // namespace

void Matrice::SetIdentity()
{
    SetRows(*this, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

void Matrice::SetScale(double sx, double sy)
{
    SetRows(*this, sx, 0.0, 0.0, 0.0, sy, 0.0);
}

void Matrice::SetTranslation(double dx, double dy)
{
    SetRows(*this, 1.0, 0.0, dx, 0.0, 1.0, dy);
}

void Matrice::SetRotation(double degrees)
{
    // Multiply first, then divide: stored transforms were built this way and must compare
    // equal to the ones built now.
    const double a = degrees * 3.141592653589793 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The results are not snapped: at 180 degrees the sine is about 1.2e-16, so IsUniformScale
    // answers false.
    SetRows(*this, c, -s, 0.0, s, c, 0.0);
}

void Matrice::SetScaleAbout(double px, double py, double sx, double sy)
{
    // The translation holds (px, py) in place: with px = 10 and sx = 2, m02 is -10, so x = 10
    // stays at 10 and x = 15 goes to 20.
    SetRows(*this, sx, 0.0, (1.0 - sx) * px, 0.0, sy, (1.0 - sy) * py);
}

void Matrice::SetMirrorX()
{
    SetRows(*this, -1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

void Matrice::SetMirrorY()
{
    SetRows(*this, 1.0, 0.0, 0.0, 0.0, -1.0, 0.0);
}

void Matrice::SetSlant(double k)
{
    SetRows(*this, 1.0, k, 0.0, 0.0, 1.0, 0.0);
}

Matrice Matrice::Multiply(const Matrice& other) const
{
    // The order matters: a scale by 2 multiplied with a translation by 5 maps x to 2x + 5, not 2(x
    // + 5).
    const Matrice& a = other;
    const Matrice& b = *this;
    Matrice r;
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
    return r;
}

double Matrice::Determinant() const
{
    // With a bottom row of 0, 0, 1 this reduces to m00*m11 - m01*m10.
    return (m11 * m22 - m21 * m12) * m00 - (m10 * m22 - m20 * m12) * m01 + (m10 * m21 - m20 * m11) * m02;
}

Matrice Matrice::Inverse() const
{
    Matrice r;
    const double d = Determinant();
    // An absolute threshold: a nearly flat transform is not undone at all rather than undone
    // into an enormous one.
    if (std::fabs(d) < 0.0005) {
        // A scale of 0.02 both ways has determinant 0.0004 and so lands here; the caller gets no
        // other signal.
        r.SetIdentity();
        return r;
    }
    r.m00 = (m11 * m22 - m12 * m21) / d;
    r.m01 = -(m01 * m22 - m21 * m02) / d;
    r.m02 = (m01 * m12 - m11 * m02) / d;
    r.m10 = -(m10 * m22 - m12 * m20) / d;
    r.m11 = (m00 * m22 - m20 * m02) / d;
    r.m12 = -(m00 * m12 - m10 * m02) / d;
    r.m20 = (m10 * m21 - m20 * m11) / d;
    r.m21 = -(m00 * m21 - m20 * m01) / d;
    r.m22 = (m00 * m11 - m01 * m10) / d;
    return r;
}

bool Matrice::IsEqual(const Matrice& other) const
{
    return m00 == other.m00 && m01 == other.m01 && m02 == other.m02 && m10 == other.m10 && m11 == other.m11 &&
           m12 == other.m12 && m20 == other.m20 && m21 == other.m21;
}

void Matrice::CopyLinearPart(const Matrice& other)
{
    // The translation and the bottom row stay as they were.
    m00 = other.m00;
    m01 = other.m01;
    m10 = other.m10;
    m11 = other.m11;
}

bool Matrice::IsUniformScale() const
{
    // Translation is ignored, and the sign counts: a single mirror fails, while -1 on both axes
    // passes.
    return m00 == m11 && m01 == 0.0 && m10 == 0.0;
}
