/*
 * Stands in for the real sprite drawer in tests of the object draw passes. The setters keep the
 * current blend mode, texture mode and colour, and DrawTransformed stores its arguments together
 * with the blend mode and colour of that moment. Begin and End are counted so a test can check
 * that they pair up. The other drawing calls report success and leave no trace, so a pass that
 * used them would look as if it drew nothing.
 */
#pragma once
// A sprite drawer that records the calls of the object draw passes instead of drawing.

#include "engine/graphics/IKavraSpriteDraw.h"

#include <cstdint>
#include <vector>

class LocalRecordingDrawer : public Kavra::Graphics::KaRefCounted<Kavra::Graphics::IKavraSpriteDraw> {
public:
    // One DrawTransformed call. The texture is a plain pointer with no reference taken here, so a
    // test that looks inside it must keep it alive.
    struct Call {
        Kavra::Graphics::IKavraTexture* texture;
        float x, y;
        Kavra::Graphics::KaRectF source;
        float pivotX, pivotY, scaleX, scaleY, angle;
        std::uint32_t blendMode;
        float color[4];
    };

    Kavra::Graphics::KaResult Begin() override { ++begins; return 0; }
    Kavra::Graphics::KaResult End() override { ++ends; return 0; }
    // Changes nothing: blend mode and colour keep their last values, so code that relies on a
    // reset here will show the old state in its next call.
    void ResetState() override {}
    void SetBlendMode(std::uint32_t mode) override { blend = mode; }
    std::uint32_t GetBlendMode() const override { return blend; }
    void SetTextureMode(std::uint32_t mode) override { textureMode = mode; }
    std::uint32_t GetTextureMode() const override { return textureMode; }
    // Reads exactly four floats, so the caller's array must hold at least that many.
    void SetColor(const float* value) override { for (int i = 0; i < 4; ++i) color[i] = value[i]; }
    const float* GetColor() const override { return color; }
    Kavra::Graphics::KaResult FillRect(const float*, const Kavra::Graphics::KaRectF*) override { return 0; }
    Kavra::Graphics::KaResult FillRectGradient(const Kavra::Graphics::KaRectF*, const float*, const float*,
                                               const float*, const float*) override { return 0; }
    Kavra::Graphics::KaResult Draw(Kavra::Graphics::IKavraTexture*, const Kavra::Graphics::KaRectF*,
                                   const Kavra::Graphics::KaRectF*) override { return 0; }
    Kavra::Graphics::KaResult DrawRotated(Kavra::Graphics::IKavraTexture*, const Kavra::Graphics::KaRectF*,
                                          const Kavra::Graphics::KaRectF*, float) override { return 0; }
    Kavra::Graphics::KaResult DrawTransformed(Kavra::Graphics::IKavraTexture* texture, float x, float y, float left,
                                              float top, float right, float bottom, float pivotX, float pivotY,
                                              float scaleX, float scaleY, float angle) override
    {
        // The values are matched to the members of Call by position, so reordering that struct
        // breaks this line. The colour is copied afterwards, because an array member cannot be
        // initialised from another array; a draw at alpha 0.5 keeps 0.5 even if the colour then
        // returns to 1.
        Call call{texture, x, y, {left, top, right, bottom}, pivotX, pivotY, scaleX, scaleY, angle, blend, {}};
        for (int i = 0; i < 4; ++i)
            call.color[i] = color[i];
        calls.push_back(call);
        return 0;
    }
    // Transforms are ignored, so GetTransform keeps returning the identity set below.
    void SetTransform(const float*) override {}
    const float* GetTransform() const override { return transform; }
    void ResetTransform() override {}

    std::vector<Call> calls;
    std::int32_t begins = 0;
    std::int32_t ends = 0;
    // The same blend mode that the pixel test expects the real drawer to be left in.
    std::uint32_t blend = 2;
    std::uint32_t textureMode = 1;
    float color[4] = {1, 1, 1, 1};
    float transform[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};
