/*
 * Gives each test a real graphics object and renderer working on a device that logs its calls. The
 * factory passed to the graphics object also keeps the device in a member, so tests can read the
 * log and set failures. The back buffer and the logical frame differ in size, which exposes code
 * that mixes them up.
 */
#pragma once
// A graphics object and renderer on the recording device.

#include "RecordingRenderDevice.h"

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaGraphics.h"

#include <gtest/gtest.h>

namespace Kavra::Graphics::Testing {

class RecordingGraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphics = new KaGraphics([this](platform::gl::NativeWindowHandle, const platform::gl::PresentParameters& p) {
            device = std::make_shared<RecordingRenderDevice>(p);
            return device;
        });
        settings.backBufferWidth = 1920;
        settings.backBufferHeight = 1080;
        settings.logicalWidth = 1280;
        settings.logicalHeight = 720;
        ASSERT_EQ(graphics->Initialize(nullptr, &settings), kKaOk);
        ASSERT_EQ(graphics->CreateRenderer(&renderer, nullptr), kKaOk);
        // Drops the entries made by the setup, so a test sees its own calls.
        device->log.clear();
    }

    void TearDown() override
    {
        // Null when a test has already released the renderer itself.
        if (renderer) {
            renderer->ReleaseDeviceResources();
            renderer->Release();
        }
        graphics->Release();
    }

    KaGraphicsSettings settings;
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* renderer = nullptr;
    std::shared_ptr<RecordingRenderDevice> device;
};

} // namespace Kavra::Graphics::Testing
