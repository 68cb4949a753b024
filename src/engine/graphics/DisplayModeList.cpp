/*
 * Builds a list of display adapters with their modes and usable format combinations, then picks
 * device settings from it by score. Enumerate has to run first: it turns each given display into
 * an adapter, keeps the modes within the list's limits and pairs the formats found with
 * back-buffer formats. Both choosers go through Choose, which scores combinations, scores modes
 * against the best of them and writes plain values to the caller's settings. Ties go to the
 * earlier candidate, so the order of stored formats and modes matters.
 */
#include "engine/graphics/DisplayModeList.h"

#include "platform/window/NativeWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <tuple>

namespace Kavra::Graphics {

using namespace platform::gl;

namespace {

constexpr std::uint32_t kModeFormats[] = {kFormatX8R8G8B8, kFormatX1R5G5B5, kFormatR5G6B5, kFormatA2R10G10B10};
// The order decides ties: on a kFormatR5G6B5 desktop both 8-bit formats score the same for a
// window, and kFormatA8R8G8B8 wins because it comes first.
constexpr std::uint32_t kBackBufferFormats[] = {kFormatA8R8G8B8, kFormatX8R8G8B8, kFormatA2R10G10B10,
                                                kFormatR5G6B5,   kFormatA1R5G5B5, kFormatX1R5G5B5};
constexpr std::uint32_t kDepthFormatD16 = 80;
constexpr std::uint32_t kDepthFormatD24S8 = 75;
constexpr std::size_t kDescriptionLimit = 100;
constexpr std::uint32_t kPresentFlags = 3; // lockable back buffer, discard depth-stencil

void AddUnique(std::vector<std::uint32_t>& formats, std::uint32_t format)
{
    if (std::find(formats.begin(), formats.end(), format) == formats.end())
        formats.push_back(format);
}

// The OpenGL device draws into an 8-bit colour frame of its own and presents it onto whatever
// the display shows, so any desktop depth will do: a window lives on the desktop as it is,
// full screen switches to one of the display's modes.
bool DeviceAcceptsFormats(const DisplayAdapter& adapter, std::uint32_t adapterFormat, std::uint32_t backBufferFormat,
                          bool windowed)
{
    const bool eightBitFrame = backBufferFormat == kFormatA8R8G8B8 || backBufferFormat == kFormatX8R8G8B8;
    return eightBitFrame && (!windowed || adapterFormat == adapter.current.format);
}

// The modes are taken in the usual display formats, then in the desktop's own when it is
// another (an alpha desktop lists its modes in it).
std::vector<std::uint32_t> ModeFormats(std::uint32_t desktopFormat)
{
    // The desktop's format is usually in the table already; adding it twice would make Enumerate
    // store each of its modes twice.
    std::vector<std::uint32_t> formats(std::begin(kModeFormats), std::end(kModeFormats));
    AddUnique(formats, desktopFormat);
    return formats;
}

// Both ends of each range are allowed. With the default minimum of 60, a mode that reports a
// refresh rate of 0 is dropped.
bool Accepts(const DisplayModeList& list, const DisplayMode& mode)
{
    return mode.width >= list.minimumWidth && mode.width <= list.maximumWidth && mode.height >= list.minimumHeight &&
           mode.height <= list.maximumHeight && mode.refreshRate >= list.minimumRefresh &&
           mode.refreshRate <= list.maximumRefresh;
}

// Stores one combination for each accepted pairing, in loop order. For example, an adapter with
// modes, a kFormatX8R8G8B8 desktop and kFormatR5G6B5 as its other format gets six: two windowed
// and two full screen for the desktop format, two full screen for the other.
void EnumerateCombinations(DisplayAdapter& adapter, DisplayDevice& device, const std::vector<std::uint32_t>& adapterFormats)
{
    for (std::uint32_t adapterFormat : adapterFormats)
        for (std::uint32_t backBufferFormat : kBackBufferFormats)
            for (std::uint32_t windowed = 0; windowed < 2; ++windowed) {
                // Full screen needs a mode to switch to, so an adapter without modes gets windowed
                // combinations only.
                if (!windowed && adapter.modes.empty())
                    continue;
                if (!DeviceAcceptsFormats(adapter, adapterFormat, backBufferFormat, windowed != 0))
                    continue;
                auto combination = std::make_unique<DeviceCombination>();
                // These back pointers do not own. They stay valid when the owning unique_ptrs move
                // into their vectors, since the objects themselves stay put on the heap.
                combination->adapter = &adapter;
                combination->device = &device;
                combination->adapterOrdinal = adapter.ordinal;
                combination->deviceType = device.deviceType;
                combination->adapterFormat = adapterFormat;
                combination->backBufferFormat = backBufferFormat;
                combination->windowed = windowed;
                // Choose takes the first entry as the depth-stencil format, so reordering this
                // list changes the device's depth buffer.
                combination->depthStencilFormats = {kDepthFormatD16, kDepthFormatD24S8};
                combination->multisampleTypes = {0};
                combination->multisampleQualities = {1};
                combination->presentIntervals = {kPresentIntervalImmediate, kPresentIntervalDefault};
                if (!windowed)
                    combination->presentIntervals.push_back(kPresentIntervalOne);
                device.combinations.push_back(std::move(combination));
            }
}

std::string Lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// One pair of descriptions equal apart from case puts a suffix on every adapter. "Display",
// "DISPLAY" and "Panel" become "Display (#0)", "DISPLAY (#1)" and "Panel (#2)".
void MakeUniqueDescriptions(DisplayModeList& list)
{
    bool shared = false;
    for (std::size_t i = 0; i < list.adapters.size() && !shared; ++i)
        for (std::size_t j = i + 1; j < list.adapters.size() && !shared; ++j)
            shared = Lowered(list.adapters[i]->description) == Lowered(list.adapters[j]->description);
    for (auto& adapter : list.adapters) {
        adapter->uniqueDescription = adapter->description.substr(0, kDescriptionLimit);
        if (shared) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, " (#%u)", adapter->ordinal);
            adapter->uniqueDescription += suffix;
        }
    }
}

// The weights form ranks: the first adapter outweighs everything else together, then the device
// type, then the wanted window state, then the format details. A wrong window state costs only 10,
// so a full-screen request falls back to a window on the first adapter when that has no modes.
float ScoreCombination(const DeviceCombination& combination, bool fullscreen)
{
    float score = 0;
    if (combination.adapterOrdinal == 0)
        score += 1000;
    if (combination.deviceType == kDeviceTypeHal)
        score += 100;
    if ((combination.windowed != 0) != fullscreen)
        score += 10;
    const std::uint32_t wantedFormat = fullscreen ? std::uint32_t(kFormatX8R8G8B8) : combination.adapter->current.format;
    if (combination.adapterFormat == wantedFormat)
        score += 1;
    if (combination.device->hardwareTransformAndLighting)
        score += 1;
    // Breaks the tie between the 8-bit back buffers: for a window on a kFormatX8R8G8B8 desktop,
    // the matching one gets 1112.1 and kFormatA8R8G8B8 gets 1112.
    if (combination.backBufferFormat == combination.adapterFormat)
        score += 0.1f;
    return score;
}

// Sizes at or above the preferred ones add their own pixels, so larger modes win. With 1280 x 720
// preferred, a full-screen 1920 x 1080 mode in the right format scores 10 + 1 + 1920 + 1080 =
// 3011, while 1024 x 768 gets 10 + 1 + 768 = 779.
float ScoreMode(const DisplayModeList& list, const DisplayMode& mode, const DeviceCombination& best, bool fullscreen)
{
    if (!fullscreen && (mode.width > list.screenWidth || mode.height > list.screenHeight))
        return 0;
    float score = 0;
    if ((best.windowed != 0) != fullscreen)
        score += 10;
    if (mode.format == best.adapterFormat)
        score += 1;
    if (mode.width >= list.preferredWidth)
        score += float(mode.width);
    if (mode.height >= list.preferredHeight)
        score += float(mode.height);
    return score;
}

void Choose(const DisplayModeList& list, ChosenDeviceSettings& out, bool fullscreen)
{
    const DeviceCombination* bestCombination = nullptr;
    const DisplayMode* bestMode = nullptr;
    // Starting below 0 lets a candidate that scores 0 still be taken.
    float bestCombinationScore = -1, bestModeScore = -1;
    for (const auto& adapter : list.adapters) {
        for (const auto& device : adapter->devices)
            for (const auto& combination : device->combinations) {
                const float score = ScoreCombination(*combination, fullscreen);
                if (score > bestCombinationScore) {
                    bestCombinationScore = score;
                    bestCombination = combination.get();
                }
            }
        // ScoreMode needs a combination to compare with, so modes wait until one has been found.
        if (!bestCombination)
            continue;
        for (const DisplayMode& mode : adapter->modes) {
            const float score = ScoreMode(list, mode, *bestCombination, fullscreen);
            if (score > bestModeScore) {
                bestModeScore = score;
                bestMode = &mode;
            }
        }
    }
    if (!bestCombination)
        return;

    const DeviceCombination& c = *bestCombination;
    out.adapterOrdinal = c.adapterOrdinal;
    out.deviceType = c.deviceType;
    out.adapterFormat = c.adapterFormat;
    // Enumerate leaves the device at its defaults, hardware processing and not pure, which gives
    // 0x40 here.
    out.behaviourFlags = c.device->hardwareTransformAndLighting ? kBehaviourHardwareVertexProcessing
                                                                 : kBehaviourSoftwareVertexProcessing;
    if (c.device->pureDevice)
        out.behaviourFlags |= kBehaviourPureDevice;
    // A window takes the preferred size whatever mode scored best; so does full screen when no
    // mode was found.
    const bool useMode = !c.windowed && bestMode;
    out.backBufferWidth = useMode ? bestMode->width : list.preferredWidth;
    out.backBufferHeight = useMode ? bestMode->height : list.preferredHeight;
    out.backBufferFormat = c.backBufferFormat;
    out.backBufferCount = 1;
    out.multisampleType = 0;
    out.multisampleQuality = 0;
    out.swapEffect = kSwapEffectDiscard;
    out.window = list.window;
    out.windowed = c.windowed;
    out.autoDepthStencil = 1;
    out.depthStencilFormat = c.depthStencilFormats.empty() ? 0 : c.depthStencilFormats.front();
    out.flags = kPresentFlags;
    out.refreshRate = 0;
    out.presentInterval = c.windowed ? kPresentIntervalImmediate : kPresentIntervalDefault;
}

} // namespace

// Set the size and refresh limits before calling, because modes outside them are not stored.
// Adapters are appended to those already in the list.
int DisplayModeList::Enumerate(NativeWindowHandle window, DisplayModeList& list,
                               const std::vector<DisplayAdapterInfo>& displays, std::uint16_t preferredWidth,
                               std::uint16_t preferredHeight)
{
    list.window = window;
    list.preferredWidth = preferredWidth;
    list.preferredHeight = preferredHeight;
    int screenWidth = 0, screenHeight = 0;
    platform::GetScreenSize(screenWidth, screenHeight);
    // A negative size converted directly to unsigned would become huge and let every mode pass the
    // windowed size check; 0 rules them out instead.
    list.screenWidth = std::uint32_t(std::max(screenWidth, 0));
    list.screenHeight = std::uint32_t(std::max(screenHeight, 0));
    // The ordinal is the display's index, and scoring favours ordinal 0, so the caller's order
    // decides which display is preferred.
    for (std::uint32_t ordinal = 0; ordinal < displays.size(); ++ordinal) {
        const DisplayAdapterInfo& display = displays[ordinal];
        auto adapter = std::make_unique<DisplayAdapter>();
        adapter->ordinal = ordinal;
        adapter->description = display.description;
        adapter->current = display.current;
        std::vector<std::uint32_t> adapterFormats;
        for (std::uint32_t format : ModeFormats(display.current.format))
            for (const DisplayMode& mode : display.modes)
                if (mode.format == format && Accepts(list, mode)) {
                    adapter->modes.push_back(mode);
                    AddUnique(adapterFormats, format);
                }
        // Added even when no mode uses it, because windowed combinations exist only for the
        // desktop's format.
        AddUnique(adapterFormats, display.current.format);
        // Refresh rate is the last key and ScoreMode ignores it, so among modes equal in size and
        // format Choose keeps the one with the lowest rate.
        std::sort(adapter->modes.begin(), adapter->modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
            return std::tie(a.width, a.height, a.format, a.refreshRate) <
                   std::tie(b.width, b.height, b.format, b.refreshRate);
        });
        auto device = std::make_unique<DisplayDevice>();
        device->adapterOrdinal = ordinal;
        EnumerateCombinations(*adapter, *device, adapterFormats);
        if (!device->combinations.empty())
            adapter->devices.push_back(std::move(device));
        list.adapters.push_back(std::move(adapter));
    }
    // Runs after the loop because it compares the descriptions of all adapters.
    MakeUniqueDescriptions(list);
    list.enumerated = 1;
    return 0;
}

void DisplayModeList::ChooseWindowedMode(const DisplayModeList& list, ChosenDeviceSettings& out)
{
    Choose(list, out, false);
}

void DisplayModeList::ChooseFullscreenMode(const DisplayModeList& list, ChosenDeviceSettings& out)
{
    Choose(list, out, true);
}

// Frees the devices and combinations along with their adapters, so pointers into them must not be
// used afterwards. Settings already filled by a chooser hold no such pointers, and the list's
// sizes and limits stay as they were.
void DisplayModeList::Clear(DisplayModeList& list) { list.adapters.clear(); }

} // namespace Kavra::Graphics
