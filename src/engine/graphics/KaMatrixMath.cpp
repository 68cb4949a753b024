/*
 * Builds view and projection matrices with the translation terms in the fourth column, which is
 * why they are transposed before they reach the device.
 */
#include "engine/graphics/KaMatrixMath.h"

#include <cmath>

namespace Kavra::Graphics {
namespace {

using Vec3 = std::array<float, 3>;

Vec3 Normalize(Vec3 v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Dividing by zero would fill the matrix with NaN. An up vector parallel to the view direction
    // ends here too, as its cross product is zero.
    if (length == 0.0f)
        return {0, 0, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Vec3& a, const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace

KaMatrix KaIdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

KaMatrix KaTranspose(const KaMatrix& m)
{
    KaMatrix out{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            out[col * 4 + row] = m[row * 4 + col];
    return out;
}

KaMatrix KaPerspectiveMatrix(float fov, float aspect, float nearZ, float farZ)
{
    const float y = 1.0f / std::tan(fov / 2.0f);
    KaMatrix m{};
    m[0] = y / aspect;
    m[5] = y;
    // Maps depth to 0..1: after the division by w = -z, z = -nearZ gives 0 and z = -farZ gives 1.
    m[10] = farZ / (nearZ - farZ);
    m[11] = nearZ * farZ / (nearZ - farZ);
    m[14] = -1.0f;
    return m;
}

KaMatrix KaLookAtMatrix(const float eye[3], const float target[3], const float up[3])
{
    const Vec3 z = Normalize({eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]});
    const Vec3 x = Normalize(Cross({up[0], up[1], up[2]}, z));
    // Needs no normalising when z and x are perpendicular unit vectors.
    const Vec3 y = Cross(z, x);
    return {x[0], x[1], x[2], -Dot(x, eye), y[0], y[1], y[2], -Dot(y, eye),
            z[0], z[1], z[2], -Dot(z, eye), 0, 0, 0, 1};
}

} // namespace Kavra::Graphics
