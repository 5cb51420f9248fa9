/*
 * Checks a 3 by 3 matrix used for affine transforms of the plane by sending points through it and
 * by comparing coefficients. The helpers fix the convention that the tests rely on: points are
 * columns, offsets sit in m02 and m12, and a.Multiply(b) applies a before b. Composite transforms
 * are built by chaining Multiply, which returns a new matrix and leaves its operands alone.
 * Results that went through rounding are compared with a tolerance, the others exactly.
 */
#include "geometry/Matrice.h"

#include <gtest/gtest.h>

namespace {

// Takes the point as the column (x, y, 1) and reads just the first two rows, so a wrong last row
// goes unnoticed here and has to be checked separately.
void Apply(const Matrice& m, double x, double y, double& outX, double& outY)
{
    outX = m.m00 * x + m.m01 * y + m.m02;
    outY = m.m10 * x + m.m11 * y + m.m12;
}

Matrice Translation(double dx, double dy)
{
    Matrice m;
    m.SetTranslation(dx, dy);
    return m;
}

// Appends a step about a point, the way owners of a transform do.
Matrice AppendAbout(const Matrice& transform, const Matrice& step, double cx, double cy)
{
    // Multiply applies the left matrix first, so this moves the centre to the origin, takes the
    // step there and moves back. The centre stays where it was.
    return transform.Multiply(Translation(-cx, -cy)).Multiply(step).Multiply(Translation(cx, cy));
}

// Compares all nine coefficients, including m22, which IsEqual leaves out.
void ExpectNear(const Matrice& a, const Matrice& b, double tolerance)
{
    const double av[] = {a.m00, a.m01, a.m02, a.m10, a.m11, a.m12, a.m20, a.m21, a.m22};
    const double bv[] = {b.m00, b.m01, b.m02, b.m10, b.m11, b.m12, b.m20, b.m21, b.m22};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(av[i], bv[i], tolerance) << "coefficient " << i;
}

TEST(Matrice, StartsAtZeroAndSetsEveryCoefficient)
{
    Matrice m;
    EXPECT_EQ(m.m00, 0.0);
    EXPECT_EQ(m.m22, 0.0);
    // Leaves unequal scales and non-zero offsets behind, so SetIdentity must overwrite old values
    // and not rely on a fresh matrix.
    m.SetScaleAbout(10, 20, 2, 3);
    m.SetIdentity();
    Matrice identity;
    identity.m00 = identity.m11 = identity.m22 = 1.0;
    EXPECT_TRUE(m.IsEqual(identity));
    // IsEqual does not look at m22, so it needs a check of its own.
    EXPECT_EQ(m.m22, 1.0);
}

TEST(Matrice, TransformsPointsByEachStep)
{
    Matrice rotation;
    rotation.SetRotation(90);
    double x;
    double y;
    Apply(rotation, 1, 0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NE(x, 0.0); // the cosine residue is kept
    EXPECT_DOUBLE_EQ(y, 1.0);
    Apply(rotation, 0, 1, x, y);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_NEAR(y, 0.0, 1e-15);

    Matrice about;
    about.SetScaleAbout(30, 40, 2, 2);
    Apply(about, 30, 40, x, y);
    EXPECT_EQ(x, 30.0);
    EXPECT_EQ(y, 40.0);
    Apply(about, 31, 40, x, y);
    EXPECT_EQ(x, 32.0);
    EXPECT_EQ(y, 40.0);

    // Each row holds a setter and the place it sends (3, 5) to. The slant factor is applied to y
    // directly, not as an angle: 3 + 0.5 * 5 = 5.5.
    const struct {
        void (*set)(Matrice&);
        double x, y;
    } steps[] = {
        {[](Matrice& m) { m.SetMirrorX(); }, -3, 5},         {[](Matrice& m) { m.SetMirrorY(); }, 3, -5},
        {[](Matrice& m) { m.SetSlant(0.5); }, 5.5, 5},       {[](Matrice& m) { m.SetScale(2, 3); }, 6, 15},
        {[](Matrice& m) { m.SetTranslation(-1, 2); }, 2, 7},
    };
    for (const auto& step : steps) {
        Matrice m;
        step.set(m);
        Apply(m, 3, 5, x, y);
        EXPECT_DOUBLE_EQ(x, step.x);
        EXPECT_DOUBLE_EQ(y, step.y);
        EXPECT_EQ(m.m20, 0.0);
        EXPECT_EQ(m.m21, 0.0);
        EXPECT_EQ(m.m22, 1.0);
    }
}

// Traces (1, 0) both ways: rotating gives (0, 1) and moving then gives (10, 1), while moving gives
// (11, 0) and rotating then gives (0, 11). In column notation a.Multiply(b) is therefore the
// product b * a.
TEST(Matrice, MultiplyAppliesThisMatrixFirst)
{
    Matrice rotation;
    rotation.SetRotation(90);
    const Matrice translation = Translation(10, 0);
    double x;
    double y;
    Apply(rotation.Multiply(translation), 1, 0, x, y); // rotate, then move
    EXPECT_NEAR(x, 10.0, 1e-12);
    EXPECT_NEAR(y, 1.0, 1e-12);
    Apply(translation.Multiply(rotation), 1, 0, x, y); // move, then rotate about the origin
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 11.0, 1e-12);
    EXPECT_EQ(rotation.m02, 0.0); // operands unchanged
    EXPECT_EQ(translation.m02, 10.0);
}

TEST(Matrice, OppositeSlantsAboutOnePointCancel)
{
    Matrice start;
    start.SetRotation(30);
    start = start.Multiply(Translation(1234, -567));
    Matrice italic;
    italic.SetSlant(0.2094);
    Matrice upright;
    upright.SetSlant(-0.2094);
    // The centre (m02, m12) is where the transform sends the origin. The slant keeps that point
    // fixed, so the second slant has the same centre up to rounding and can cancel the first.
    const Matrice slanted = AppendAbout(start, italic, start.m02, start.m12);
    const Matrice back = AppendAbout(slanted, upright, slanted.m02, slanted.m12);
    ExpectNear(back, start, 1e-9);
}

TEST(Matrice, InverseUndoesAndTreatsTinyDeterminantsAsSingular)
{
    Matrice small;
    small.SetScale(0.02, 0.02);
    Matrice identity;
    identity.SetIdentity();
    // The determinant is 0.02 * 0.02 = 0.0004, below the 0.0005 limit, so Inverse answers the
    // identity. The 0.03 scale below gives 0.0009 and is really inverted.
    EXPECT_TRUE(small.Inverse().IsEqual(identity));

    Matrice scale;
    scale.SetScale(0.03, 0.03);
    Matrice expected;
    expected.SetScale(1 / 0.03, 1 / 0.03);
    ExpectNear(scale.Inverse(), expected, 1e-12);
    EXPECT_EQ(scale.m00, 0.03); // unchanged

    // A determinant of exactly 0.0005 is inverted.
    Matrice threshold;
    threshold.SetScale(0.0005, 1);
    EXPECT_EQ(threshold.Determinant(), 0.0005);
    EXPECT_NEAR(threshold.Inverse().m00, 2000.0, 1e-9);

    Matrice general;
    general.SetRotation(37);
    general = general.Multiply(Translation(5, -8));
    Matrice slant;
    slant.SetSlant(0.3);
    general = general.Multiply(slant);
    // The offset takes part too, so the inverse has to undo the translation as well as the
    // rotation and slant.
    ExpectNear(general.Multiply(general.Inverse()), identity, 1e-12);
}

TEST(Matrice, ComparesAndCopiesParts)
{
    Matrice a;
    a.SetScale(2, 2);
    Matrice b = a;
    b.m22 = 5.0;
    EXPECT_TRUE(a.IsEqual(b)); // m22 is not compared
    // Even a difference this small counts, as IsEqual has no tolerance.
    b.m21 = 1e-300;
    EXPECT_FALSE(a.IsEqual(b));

    Matrice moved = a.Multiply(Translation(7, 9));
    // The offset (7, 9) does not matter to IsUniformScale. A rotation fails below although its m00
    // and m11 agree, because m01 and m10 are not zero.
    EXPECT_TRUE(moved.IsUniformScale());
    Matrice uneven;
    uneven.SetScale(2, 2.0000001);
    EXPECT_FALSE(uneven.IsUniformScale());
    Matrice turned;
    turned.SetRotation(30);
    EXPECT_FALSE(turned.IsUniformScale());

    Matrice target = Translation(3, 4);
    target.CopyLinearPart(turned);
    EXPECT_EQ(target.m00, turned.m00);
    EXPECT_EQ(target.m01, turned.m01);
    EXPECT_EQ(target.m10, turned.m10);
    EXPECT_EQ(target.m11, turned.m11);
    EXPECT_EQ(target.m02, 3.0);
    EXPECT_EQ(target.m12, 4.0);
}

// The last row is deliberately not 0, 0, 1, so all three cofactors count: -6 + 18 - 3 = 9.
TEST(Matrice, DeterminantExpandsAlongTheFirstRow)
{
    Matrice m;
    m.m00 = 2;
    m.m01 = 3;
    m.m02 = 1;
    m.m10 = 4;
    m.m11 = 5;
    m.m12 = 6;
    m.m20 = 7;
    m.m21 = 8;
    m.m22 = 9;
    // 2(45 - 48) - 3(36 - 42) + 1(32 - 35)
    EXPECT_EQ(m.Determinant(), 9.0);
}

} // namespace
