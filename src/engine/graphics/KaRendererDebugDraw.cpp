// The renderer's immediate debug drawing: lines, an oriented box and a floor grid.

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaMatrixMath.h"
#include "engine/graphics/KaRenderer.h"

#include <vector>

namespace Kavra::Graphics {

using platform::gl::RenderState;

namespace {

// Goes to the device as raw memory with sizeof as the stride, so the field order has to match
// kVertexPositionColor: 12 bytes of position, then 4 of colour.
struct LineVertex {
    float x, y, z;
    std::uint32_t argb;
};

// Corner numbers of the box edges in drawing order.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 5}, {5, 4}, {4, 0}, {3, 2}, {2, 6},
                                  {6, 7}, {7, 3}, {3, 0}, {2, 1}, {6, 5}, {7, 4}};
// Signs of the scaled axes A, B, C for each corner.
constexpr int kBoxCornerSigns[8][3] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
                                       {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};

constexpr float kGridHalfSize = 70.0f;
constexpr float kGridStep = 10.0f;
constexpr std::uint32_t kGridColor = 0xFF919191;
constexpr std::uint32_t kGridAxisColor = 0xFF000000;

} // namespace

// Here count is in lines, and points holds six floats for each: the 12 edges from DrawBox make 24
// vertices read from 72 floats.
KaResult KaRenderer::DrawLines(const float* points, std::uint32_t count, std::uint32_t color)
{
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !points)
        return kKaFailed;
    // Lighting and ambient are saved here and put back after the draw. The texture of stage 0 and
    // both shaders are not, so later drawing has to bind its own.
    std::uint32_t lighting = 0, ambient = 0;
    device->GetRenderState(RenderState::Lighting, lighting);
    device->GetRenderState(RenderState::Ambient, ambient);
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::Ambient, 0xFFFFFFFF);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);

    std::vector<LineVertex> vertices(std::size_t(count) * 2);
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2], color};
    if (!device->SetVertexFormat(platform::gl::kVertexPositionColor) ||
        !device->DrawUserPrimitives(platform::gl::PrimitiveKind::LineList, count, vertices.data(), sizeof(LineVertex)))
        return kKaFailed;
    device->SetRenderState(RenderState::Lighting, lighting);
    device->SetRenderState(RenderState::Ambient, ambient);
    return kKaOk;
}

KaResult KaRenderer::DrawBox(const KaOrientedBox* box, std::uint32_t color)
{
    if (!box)
        return kKaInvalidArgument;
    float corners[8][3];
    for (int corner = 0; corner < 8; ++corner)
        for (int k = 0; k < 3; ++k) {
            // With the centre at the origin, unit axes and extents 1, 2, 3, corner 0 has the signs
            // -1, -1, 1 and comes out at (-1, -2, 3).
            float value = box->center[k];
            for (int axis = 0; axis < 3; ++axis)
                value += float(kBoxCornerSigns[corner][axis]) * box->axes[axis][k] * box->extents[axis];
            corners[corner][k] = value;
        }
    // Two ends of three floats per edge. The second end of edge 1 is corner 5 and starts at (1 * 2
    // + 1) * 3 = 9.
    float points[12 * 2 * 3];
    for (int edge = 0; edge < 12; ++edge)
        for (int end = 0; end < 2; ++end)
            for (int k = 0; k < 3; ++k)
                points[(edge * 2 + end) * 3 + k] = corners[kBoxEdges[edge][end]][k];
    return DrawLines(points, 12, color);
}

KaResult KaRenderer::DrawDebugGrid(std::uint32_t)
{
    // The grid is given in world coordinates; the identity matrix stays set afterwards.
    graphics_->SetWorldMatrix(KaIdentityMatrix().data());
    BeginStateRecording();
    // Without depth writes the grid cannot hide what is drawn after it. RestoreRecordedStates
    // brings the old setting back.
    SetState(kKaStateDepthWrite, false);
    // 2 * 70 / 10 + 1 = 15 lines, at -70, -60 and so on up to 70; the extra one closes the far
    // edge.
    const int lineCount = int(2 * kGridHalfSize / kGridStep) + 1;
    for (int i = 0; i < lineCount; ++i) {
        const float at = -kGridHalfSize + kGridStep * float(i);
        const float alongX[6] = {-kGridHalfSize, 0, at, kGridHalfSize, 0, at};
        DrawLines(alongX, 1, kGridColor);
    }
    for (int i = 0; i < lineCount; ++i) {
        const float at = -kGridHalfSize + kGridStep * float(i);
        const float alongZ[6] = {at, 0, -kGridHalfSize, at, 0, kGridHalfSize};
        DrawLines(alongZ, 1, kGridColor);
    }
    // These lie exactly on the grey lines for i = 7, where at is 0, so they are drawn last to
    // cover them.
    const float axes[12] = {-kGridHalfSize, 0, 0, kGridHalfSize, 0, 0, 0, 0, -kGridHalfSize, 0, 0, kGridHalfSize};
    DrawLines(axes, 2, kGridAxisColor);
    RestoreRecordedStates();
    return kKaOk;
}

} // namespace Kavra::Graphics
