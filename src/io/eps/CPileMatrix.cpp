// Matrix records, the arc operators and translate. The records follow the PostScript
// definitions: a point (x, y) maps to (a x + c y + tx, b x + d y + ty) and a product m1 x m2
// applies m1 first.

#include "io/eps/CPile.h"

#include "geometry/GeoMath.h"

#include <cmath>

int32_t CPile::MakeIdentity(PsMatrix& out) const
{
    // Relies on a default PsMatrix being the identity, as Translate does too.
    out = PsMatrix{};
    return 0;
}

int32_t CPile::MakeScaling(double sx, double sy, PsMatrix& out) const
{
    out = {sx, 0.0, 0.0, sy, 0.0, 0.0};
    return 0;
}

int32_t CPile::MakeRotation(double angle, PsMatrix& out) const
{
    const double theta = angle * m_pi / 180.0;
    // A positive angle turns counterclockwise: 90 degrees sends (1, 0) to (0, 1), apart from
    // rounding.
    out = {std::cos(theta), std::sin(theta), -std::sin(theta), std::cos(theta), 0.0, 0.0};
    return 0;
}

int32_t CPile::MultiplyMatrix(const PsMatrix& m1, const PsMatrix& m2, PsMatrix& out) const
{
    // Built apart from the output because callers may pass the same matrix as operand and result,
    // as Translate does with m_matrix.
    const PsMatrix r{m1.a * m2.a + m1.b * m2.c,           m1.a * m2.b + m1.b * m2.d,
                     m1.c * m2.a + m1.d * m2.c,           m1.c * m2.b + m1.d * m2.d,
                     m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
    out = r;
    return 0;
}

int32_t CPile::InvertMatrix(const PsMatrix& m, PsMatrix& out) const
{
    PsMatrix r;
    // With b or c set, a zero on the diagonal is no obstacle: a quarter turn has a = d = 0 but a
    // determinant of 1. Without them, a and d must both be nonzero.
    if (m.b != 0.0 || m.c != 0.0) {
        const double det = m.a * m.d - m.b * m.c;
        if (det == 0.0)
            return MatrixUndefined;
        r.a = m.d / det;
        r.b = -m.b / det;
        r.c = -m.c / det;
        r.d = m.a / det;
        // Uses the inverse coefficients just computed, so it must come after them. On failure the
        // output keeps its old value.
        r.tx = -(m.tx * r.a + m.ty * r.c);
        r.ty = -(m.tx * r.b + m.ty * r.d);
    } else {
        if (m.a == 0.0 || m.d == 0.0)
            return MatrixUndefined;
        r = {1.0 / m.a, 0.0, 0.0, 1.0 / m.d, -m.tx / m.a, -m.ty / m.d};
    }
    out = r;
    return 0;
}

int32_t CPile::TransformPoint(double x, double y, const PsMatrix& m, double& outX, double& outY) const
{
    double rx = m.a * x + m.tx;
    double ry = m.d * y + m.ty;
    if (m.c != 0.0)
        rx += m.c * y;
    if (m.b != 0.0)
        ry += m.b * x;
    outX = rx;
    outY = ry;
    return 0;
}

int32_t CPile::ITransform(double x, double y, const PsMatrix& m, double& outX, double& outY) const
{
    if ((m.b != 0.0 || m.c != 0.0) && (m.a != 0.0 || m.d != 0.0)) {
        PsMatrix inverse;
        const int32_t status = InvertMatrix(m, inverse);
        if (status != 0)
            return status;
        return TransformPoint(x, y, inverse, outX, outY);
    }
    // Only a = d = 0 gets this far with both b and c set. The axes are swapped, so x comes from y:
    // with b = 1, c = -1 and tx = 10, (8, 1) goes back to (1, 2).
    if (m.b != 0.0 && m.c != 0.0) {
        outX = (y - m.ty) / m.b;
        outY = (x - m.tx) / m.c;
        return 0;
    }
    if (m.b == 0.0 && m.c == 0.0 && m.a != 0.0 && m.d != 0.0) {
        outX = (x - m.tx) / m.a;
        outY = (y - m.ty) / m.d;
        return 0;
    }
    return MatrixUndefined;
}

namespace {

bool AppendArc(CPile& pile, int32_t direction)
{
    // Too few operands leave stack and path untouched, yet the operator still reports success.
    if (pile.StackSize() < 5)
        return true;
    const double angle2 = pile.TopDouble();
    pile.Pop();
    const double angle1 = pile.TopDouble();
    pile.Pop();
    // The radius is measured along the matrix's x axis.
    const double r = pile.TopDouble();
    double rx, ry;
    pile.TransformPoint(r, 0.0, pile.m_matrix, rx, ry);
    // Subtracts the translation that TransformPoint added: a scale of 2 with tx = 100 sends radius
    // 5 to 110, which is 10 from the origin's image. The angles are passed on as read, without the
    // matrix's rotation.
    const double radius = PointDistanceD(rx, ry, pile.m_matrix.tx, pile.m_matrix.ty);
    pile.Pop();
    const double y = pile.TopDouble();
    pile.Pop();
    const double x = pile.TopDouble();
    pile.Pop();
    double cx, cy;
    pile.TransformPoint(x, y, pile.m_matrix, cx, cy);
    pile.m_current.Arc(cx, cy, radius, angle1, angle2, direction);
    return true;
}

} // namespace

bool CPile::Arc()
{
    return AppendArc(*this, 0);
}

// Same operands as Arc; only the direction flag passed to the path differs.
bool CPile::ArcN()
{
    return AppendArc(*this, 1);
}

bool CPile::Translate()
{
    if (IsNumber(Top())) {
        const double ty = TopDouble(0);
        const double tx = TopDouble(1);
        Pop();
        Pop();
        // The shift is the first factor, so it is measured in current user units: under a scale of
        // 2, a tx of 10 moves the origin by 20.
        MultiplyMatrix({1.0, 0.0, 0.0, 1.0, tx, ty}, m_matrix, m_matrix);
        return true;
    }
    PsMatrix record;
    // With a matrix on top, the offsets lie beneath it and replace its tx and ty, while a to d
    // keep their values. The result goes back on the stack and m_matrix does not change.
    ParseMatrix(Top(), record);
    record.tx = TopDouble(2);
    record.ty = TopDouble(1);
    Pop();
    Pop();
    Pop();
    PsMatrix result;
    MultiplyMatrix(PsMatrix{}, record, result);
    Push(FormatMatrix(result));
    return true;
}
