#pragma once
// The 2-D affine transform: nine doubles, row-major. A point (x, y) becomes
//   x' = m00*x + m01*y + m02,  y' = m10*x + m11*y + m12
// (the third row takes no part). Each Set operation overwrites all nine coefficients.

class Matrice {
public:
    Matrice() = default;
    Matrice(const Matrice&) = default;
    Matrice& operator=(const Matrice&) = default;
    virtual ~Matrice() = default;

    void SetIdentity();
    void SetScale(double sx, double sy);
    void SetTranslation(double dx, double dy);
    void SetRotation(double degrees);
    void SetScaleAbout(double px, double py, double sx, double sy);
    void SetMirrorX();
    void SetMirrorY();
    void SetSlant(double k);

    // other x this: transforming by the result applies this matrix first, then other.
    Matrice Multiply(const Matrice& other) const;
    double Determinant() const;
    // The identity when |determinant| < 0.0005.
    Matrice Inverse() const;
    // Compares m00 through m21 exactly; m22 is not compared.
    bool IsEqual(const Matrice& other) const;
    void CopyLinearPart(const Matrice& other);
    bool IsUniformScale() const;

    // Zero until an owner sets them (as a rule with SetIdentity).
    double m00 = 0.0, m01 = 0.0, m02 = 0.0;
    double m10 = 0.0, m11 = 0.0, m12 = 0.0;
    double m20 = 0.0, m21 = 0.0, m22 = 0.0;
};
