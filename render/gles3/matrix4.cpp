/*
 * Does the drawing device's matrix arithmetic on column-major floats. The functions translate,
 * rotate, scale and lookAt multiply their matrix on the right, so the transform added last acts on
 * a vertex first. Both normalMatrix and normalRescale go through invertUpper3, and fall back to
 * the identity and to 1 when there is no inverse.
 */
#include "render/gles3/matrix4.h"

#include <cmath>

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The upper 3 × 3 of m inverted, column-major as m; false when singular.
bool invertUpper3(const Matrix4& m, std::array<float, 9>& inverse) {
    const double a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const double d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const double g = m.at(2, 0), h = m.at(2, 1), k = m.at(2, 2);
    const double cofactor00 = e * k - f * h;
    const double cofactor01 = f * g - d * k;
    const double cofactor02 = d * h - e * g;
    const double determinant = a * cofactor00 + b * cofactor01 + c * cofactor02;
    // Only a determinant of exactly 0 or a non-finite one counts as singular; a nearly flat matrix
    // is still inverted. On false, inverse is left unwritten, so callers must not read it.
    if (determinant == 0.0 || !std::isfinite(determinant)) return false;
    const double s = 1.0 / determinant;
    // inverse(row, column) at [column * 3 + row]: the adjugate over the determinant.
    const double rows[3][3] = {{cofactor00, c * h - b * k, b * f - c * e},
                               {cofactor01, a * k - c * g, c * d - a * f},
                               {cofactor02, b * g - a * h, a * e - b * d}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            inverse[column * 3 + row] = static_cast<float>(rows[row][column] * s);
    return true;
}

/// GLU's normalize: unchanged when of length 0.
void normalise(float v[3]) {
    const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    if (r == 0.0f) return;
    v[0] /= r;
    v[1] /= r;
    v[2] /= r;
}

// The array out must not be a or b, because it is written while they are still being read.
void crossInto(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 p;
    for (int i = 0; i < 4; ++i) {
        // The result is built in a separate p, so a caller can assign it back to an operand, as
        // rotate and lookAt do.
        const float ai0 = a.at(i, 0), ai1 = a.at(i, 1), ai2 = a.at(i, 2), ai3 = a.at(i, 3);
        for (int j = 0; j < 4; ++j)
            p.m[j * 4 + i] =
                ai0 * b.at(0, j) + ai1 * b.at(1, j) + ai2 * b.at(2, j) + ai3 * b.at(3, j);
    }
    return p;
}

Matrix4 matrixOf(const float columnMajor[16]) {
    Matrix4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = columnMajor[i];
    return r;
}

// Only the last column changes and the other three are just read, so no temporary matrix is
// needed. After a scale by 2, an x of 3 moves the origin by 2 · 3 = 6.
void translate(Matrix4& matrix, float x, float y, float z) {
    std::array<float, 16>& m = matrix.m;
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

void rotate(Matrix4& matrix, float degrees, float x, float y, float z) {
    if (degrees == 0.0f) return;
    const float s = std::sin(static_cast<float>(degrees * kPi / 180.0));
    const float c = std::cos(static_cast<float>(degrees * kPi / 180.0));
    Matrix4 r;  // (row, column) at [column * 4 + row]
    // About one axis: the other axis's ones stay exact.
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        // Only the sign of the axis matters here, so its length need not be divided out. For 90
        // degrees about +z, m[1] is 1 and m[4] is -1, which turns the x axis onto y.
        r.m[0] = r.m[5] = c;
        r.m[1] = z < 0.0f ? -s : s;
        r.m[4] = -r.m[1];
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        r.m[0] = r.m[10] = c;
        r.m[8] = y < 0.0f ? -s : s;
        r.m[2] = -r.m[8];
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        r.m[5] = r.m[10] = c;
        r.m[6] = x < 0.0f ? -s : s;
        r.m[9] = -r.m[6];
    } else {
        const float length = std::sqrt(x * x + y * y + z * z);
        // So short an axis, the zero vector included, gives no usable direction, and matrix stays
        // as it was.
        if (length <= 1.0e-4f) return;
        x /= length;
        y /= length;
        z /= length;
        const float xx = x * x, yy = y * y, zz = z * z;
        const float xy = x * y, yz = y * z, zx = z * x;
        const float xs = x * s, ys = y * s, zs = z * s;
        const float oneMinusC = 1.0f - c;
        r.m[0] = oneMinusC * xx + c;
        r.m[4] = oneMinusC * xy - zs;
        r.m[8] = oneMinusC * zx + ys;
        r.m[1] = oneMinusC * xy + zs;
        r.m[5] = oneMinusC * yy + c;
        r.m[9] = oneMinusC * yz - xs;
        r.m[2] = oneMinusC * zx - ys;
        r.m[6] = oneMinusC * yz + xs;
        r.m[10] = oneMinusC * zz + c;
    }
    matrix = matrix * r;
}

void scale(Matrix4& matrix, float x, float y, float z) {
    std::array<float, 16>& m = matrix.m;
    // Multiplying on the right scales whole columns; the translation column is not touched.
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

Matrix4 perspective(double fovY, double aspect, double nearPlane, double farPlane) {
    Matrix4 p;
    const double radians = fovY / 2 * kPi / 180;
    const double depth = farPlane - nearPlane;
    const double sine = std::sin(radians);
    // Here p is still the identity, and leaving now keeps the divisions below from a zero divisor.
    if (depth == 0 || sine == 0 || aspect == 0) return p;
    const double cotangent = std::cos(radians) / sine;
    p.m[0] = static_cast<float>(cotangent / aspect);
    p.m[5] = static_cast<float>(cotangent);
    // With near 1 and far 3, m[10] is -2 and m[14] is -3. A point at z -1 then gets clip z -1 over
    // w 1, and one at z -3 gets 3 over 3: the two ends of the range -1..1.
    p.m[10] = static_cast<float>(-(farPlane + nearPlane) / depth);
    p.m[11] = -1.0f;
    p.m[14] = static_cast<float>(-2 * nearPlane * farPlane / depth);
    p.m[15] = 0.0f;
    return p;
}

void lookAt(Matrix4& matrix, const Vec3& eye, const Vec3& centre, const Vec3& up) {
    // GLU takes doubles and works in floats: the differences are rounded once.
    float forward[3] = {
        static_cast<float>(static_cast<double>(centre.x) - static_cast<double>(eye.x)),
        static_cast<float>(static_cast<double>(centre.y) - static_cast<double>(eye.y)),
        static_cast<float>(static_cast<double>(centre.z) - static_cast<double>(eye.z))};
    float upward[3] = {up.x, up.y, up.z};
    float side[3];
    normalise(forward);
    crossInto(forward, upward, side);
    normalise(side);
    // The up passed in need not be square to the view line. This cross product replaces it with
    // one that is, already of length 1 because side and forward are perpendicular unit vectors.
    crossInto(side, forward, upward);
    Matrix4 view;
    for (int i = 0; i < 3; ++i) {
        view.m[i * 4 + 0] = side[i];
        view.m[i * 4 + 1] = upward[i];
        view.m[i * 4 + 2] = -forward[i];
    }
    matrix = matrix * view;
    // Comes after view in the product, so a vertex is first moved relative to the eye and then
    // turned.
    translate(matrix, -eye.x, -eye.y, -eye.z);
}

std::array<float, 4> transformPoint(const Matrix4& m, const std::array<float, 4>& p) {
    std::array<float, 4> r;
    for (int row = 0; row < 4; ++row)
        r[row] = m.m[row] * p[0] + m.m[4 + row] * p[1] + m.m[8 + row] * p[2] + m.m[12 + row] * p[3];
    return r;
}

// The translation column is left out, since moving the origin does not turn a direction.
Vec3 transformDirection(const Matrix4& m, const Vec3& v) {
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

std::array<float, 9> normalMatrix(const Matrix4& m) {
    std::array<float, 9> inverse;
    if (!invertUpper3(m, inverse)) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 9> transposed;
    // Swapping the indices transposes the inverse. A scale of (2, 1, 1) gives the diagonal (0.5,
    // 1, 1), which keeps normals perpendicular to the stretched surface.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            transposed[column * 3 + row] = inverse[row * 3 + column];
    return transposed;
}

float normalRescale(const Matrix4& m) {
    std::array<float, 9> inverse;
    if (!invertUpper3(m, inverse)) return 1.0f;
    // The third row: elements (2, 0), (2, 1), (2, 2).
    const float f = inverse[2] * inverse[2] + inverse[5] * inverse[5] + inverse[8] * inverse[8];
    // A uniform scale of 2 has the inverse row (0, 0, 0.5), so f is 0.25 and the factor 2, undoing
    // the halving by normalMatrix. The lower limit avoids dividing by a length near 0.
    return f < 1e-12f ? 1.0f : 1.0f / std::sqrt(f);
}

}  // namespace demo
