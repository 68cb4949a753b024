#pragma once
// Matrix helpers of the graphics layer. KaMatrix is 4 x 4 floats in row order; the
// engine's own matrices are laid out for column vectors, the device's for row vectors.

#include <array>

namespace Kavra::Graphics {

using KaMatrix = std::array<float, 16>;

KaMatrix KaIdentityMatrix();
KaMatrix KaTranspose(const KaMatrix& m);
/// Right-handed perspective projection for column vectors (field of view in radians).
KaMatrix KaPerspectiveMatrix(float fov, float aspect, float nearZ, float farZ);
/// Right-handed view matrix for column vectors; zero-length vectors normalise to zero.
KaMatrix KaLookAtMatrix(const float eye[3], const float target[3], const float up[3]);

} // namespace Kavra::Graphics
