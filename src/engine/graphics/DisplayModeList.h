#pragma once
// The displays' modes and the combinations of formats and presentation a device can use;
// two choosers score them and pick the back-buffer size for windowed or full-screen play.

#include "platform/gl/DisplayModes.h"
#include "platform/gl/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kavra::Graphics {

using platform::gl::DisplayMode;

constexpr std::uint32_t kDeviceTypeHal = 1;
constexpr std::uint32_t kPresentIntervalDefault = 0;
constexpr std::uint32_t kPresentIntervalOne = 1;
constexpr std::uint32_t kPresentIntervalImmediate = 0x80000000u;
constexpr std::uint32_t kBehaviourHardwareVertexProcessing = 0x40;
constexpr std::uint32_t kBehaviourSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t kBehaviourPureDevice = 0x10;
constexpr std::uint32_t kSwapEffectDiscard = 1;

struct DisplayAdapter;
struct DisplayDevice;

struct DeviceCombination {
    DisplayAdapter* adapter = nullptr;
    DisplayDevice* device = nullptr;
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t deviceType = kDeviceTypeHal;
    std::uint32_t adapterFormat = 0;
    std::uint32_t backBufferFormat = 0;
    std::uint32_t windowed = 0;
    std::vector<std::uint32_t> depthStencilFormats;
    std::vector<std::uint32_t> multisampleTypes;
    std::vector<std::uint32_t> multisampleQualities;
    std::vector<std::uint32_t> presentIntervals;
};

struct DisplayDevice {
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t deviceType = kDeviceTypeHal;
    bool hardwareTransformAndLighting = true;
    bool pureDevice = false;
    std::vector<std::unique_ptr<DeviceCombination>> combinations;
};

struct DisplayAdapter {
    std::uint32_t ordinal = 0;
    std::string description;
    std::string uniqueDescription;
    std::vector<DisplayMode> modes;
    DisplayMode current;
    std::vector<std::unique_ptr<DisplayDevice>> devices;
};

struct ChosenDeviceSettings {
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t deviceType = 0;
    std::uint32_t adapterFormat = 0;
    std::uint32_t behaviourFlags = 0;
    std::uint32_t backBufferWidth = 0, backBufferHeight = 0;
    std::uint32_t backBufferFormat = 0;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multisampleType = 0, multisampleQuality = 0;
    std::uint32_t swapEffect = 0;
    platform::gl::NativeWindowHandle window = nullptr;
    std::uint32_t windowed = 0;
    std::uint32_t autoDepthStencil = 0;
    std::uint32_t depthStencilFormat = 0;
    std::uint32_t flags = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t presentInterval = 0;
};

struct DisplayModeList {
    platform::gl::NativeWindowHandle window = nullptr;
    std::uint16_t preferredWidth = 0, preferredHeight = 0;
    std::uint16_t minimumWidth = 640, maximumWidth = 0xFFFF;
    std::uint16_t minimumHeight = 480, maximumHeight = 0xFFFF;
    std::uint8_t minimumRefresh = 60, maximumRefresh = 255;
    std::uint8_t requirePostPixelShaderBlending = 1;
    std::uint8_t enumerated = 0;
    std::uint32_t multisampleQualityLimit = 0xFFFF;
    /// The primary screen, which bounds the windowed chooser's modes.
    std::uint32_t screenWidth = 0, screenHeight = 0;
    std::vector<std::unique_ptr<DisplayAdapter>> adapters;

    /// Fills the list from the given displays (the video system's when none are given); answers 0.
    static int Enumerate(platform::gl::NativeWindowHandle window, DisplayModeList& list,
                         const std::vector<platform::gl::DisplayAdapterInfo>& displays,
                         std::uint16_t preferredWidth, std::uint16_t preferredHeight);
    /// Fill settings from the best combination and mode; nothing is written when no combination exists.
    static void ChooseWindowedMode(const DisplayModeList& list, ChosenDeviceSettings& out);
    static void ChooseFullscreenMode(const DisplayModeList& list, ChosenDeviceSettings& out);
    /// Frees every adapter and empties the list.
    static void Clear(DisplayModeList& list);
};

} // namespace Kavra::Graphics
