#pragma once
// 4 × 4 float matrices as OpenGL 1.x keeps them, column-major (element
// (row, column) at m[column * 4 + row]), and the transforms the drawing
// device applies, each with the float arithmetic of the fixed-function calls
// it stands for (glTranslatef, glRotatef, glScalef, glMultMatrixf) and of
// GLU (gluPerspective, gluLookAt), so that the same calls give the same
// matrices bit for bit or within a rounding step.
#include <array>

#include "base/vec3.h"

namespace demo {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

    float at(int row, int column) const { return m[column * 4 + row]; }
    bool operator==(const Matrix4&) const = default;
};

/// a · b: what glMultMatrixf(b) makes of a current matrix a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

/// The matrix of 16 column-major floats.
Matrix4 matrixOf(const float columnMajor[16]);

/// glTranslatef(x, y, z) on m.
void translate(Matrix4& m, float x, float y, float z);
/// glRotatef(degrees, x, y, z) on m: about the axis (x, y, z), any length
/// above 1e-4 (shorter: no change).
void rotate(Matrix4& m, float degrees, float x, float y, float z);
/// glScalef(x, y, z) on m.
void scale(Matrix4& m, float x, float y, float z);

/// gluPerspective's matrix: fovY degrees vertically, aspect width / height,
/// between nearPlane and farPlane (world units); the identity when they
/// give none (aspect 0, no depth range, a field of 0 or 360 degrees), as
/// GLU then leaves the matrix alone.
Matrix4 perspective(double fovY, double aspect, double nearPlane, double farPlane);
/// gluLookAt(eye, centre, up) on m: the eye at the origin looking down −z.
void lookAt(Matrix4& m, const Vec3& eye, const Vec3& centre, const Vec3& up);

/// m · (x, y, z, w): a light's position taken through the modelview.
std::array<float, 4> transformPoint(const Matrix4& m, const std::array<float, 4>& p);
/// The upper 3 × 3 of m times v: a spot direction taken through the modelview.
Vec3 transformDirection(const Matrix4& m, const Vec3& v);

/// What normals are multiplied by in eye space: the inverse transpose of m's
/// upper 3 × 3, column-major; the identity when that has no inverse.
std::array<float, 9> normalMatrix(const Matrix4& m);
/// RescaleNormal's factor: 1 over the length of the third row of the
/// inverse of m's upper 3 × 3 (1 for rotations and translations).
float normalRescale(const Matrix4& m);

}  // namespace demo
