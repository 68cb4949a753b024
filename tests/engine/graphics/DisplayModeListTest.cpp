// Choosing the back-buffer size from the displays' modes.

#include "engine/graphics/DisplayModeList.h"

#include <gtest/gtest.h>

namespace Kavra::Graphics {
namespace {

using namespace platform::gl;

DisplayMode Mode(std::uint32_t width, std::uint32_t height, std::uint32_t refresh, std::uint32_t format = kFormatX8R8G8B8)
{
    return {width, height, refresh, format};
}

/// A display whose desktop and modes are all of one format, as the video system lists them.
DisplayAdapterInfo Display(std::string description, std::vector<DisplayMode> modes,
                           std::uint32_t desktopFormat = kFormatX8R8G8B8)
{
    // Replaces the format given by Mode, so the test cases can list sizes and rates once and be
    // run with every desktop format.
    for (DisplayMode& mode : modes)
        mode.format = desktopFormat;
    return {std::move(description), std::move(modes), Mode(1920, 1080, 60, desktopFormat)};
}

// The size a chooser left in the settings, and whether it wrote a width at all.
struct Chosen {
    std::uint32_t width, height;
    bool written;
};

// Lists the displays with a preferred size of 1280 by 720, runs one of the two choosers and
// returns its result. The screen size is set after Enumerate, so the chooser sees the caller's
// values.
Chosen Choose(const std::vector<DisplayAdapterInfo>& displays, bool fullscreen, std::uint32_t screenWidth = 1920,
              std::uint32_t screenHeight = 1080)
{
    DisplayModeList list;
    EXPECT_EQ(DisplayModeList::Enumerate(nullptr, list, displays, 1280, 720), 0);
    list.screenWidth = screenWidth;
    list.screenHeight = screenHeight;
    ChosenDeviceSettings settings;
    // A marker no test case expects as a width; if it is still there afterwards, the chooser wrote
    // nothing.
    settings.backBufferWidth = 7;
    fullscreen ? DisplayModeList::ChooseFullscreenMode(list, settings)
               : DisplayModeList::ChooseWindowedMode(list, settings);
    // The settings hold the sizes by value, so they can still be read once the list is cleared.
    DisplayModeList::Clear(list);
    return {settings.backBufferWidth, settings.backBufferHeight, settings.backBufferWidth != 7};
}

TEST(DisplayModeListTest, ChoosersPickTheSizeTheGameNeeds)
{
    const struct {
        const char* name;
        std::vector<DisplayMode> modes;
        bool fullscreen;
        std::uint32_t width, height;
    } cases[] = {
        {"windowed is the logical size", {Mode(1920, 1080, 60), Mode(800, 600, 60)}, false, 1280, 720},
        {"windowed without modes", {}, false, 1280, 720},
        {"largest mode wins", {Mode(1280, 720, 60), Mode(1920, 1080, 75), Mode(1920, 1080, 60)}, true, 1920, 1080},
        {"smaller than preferred", {Mode(800, 600, 60), Mode(1024, 768, 60)}, true, 1024, 768},
        {"59 Hz modes are dropped", {Mode(2560, 1440, 59), Mode(1280, 720, 60)}, true, 1280, 720},
    };
    // The device draws into a frame of its own, so the desktop's depth changes nothing.
    const struct {
        const char* name;
        std::uint32_t format;
    } desktops[] = {{"32-bit", kFormatX8R8G8B8}, {"16-bit", kFormatR5G6B5},       {"15-bit", kFormatX1R5G5B5},
                    {"alpha", kFormatA8R8G8B8},  {"30-bit", kFormatA2R10G10B10}};
    // Crosses five desktop formats with five mode lists. The expected size is the same for each
    // format, so a chooser that filtered by colour depth would fail in some of the 25 runs.
    for (const auto& desktop : desktops)
        for (const auto& c : cases) {
            const Chosen chosen = Choose({Display("gpu", c.modes, desktop.format)}, c.fullscreen);
            EXPECT_TRUE(chosen.written) << desktop.name << " desktop, " << c.name;
            EXPECT_EQ(chosen.width, c.width) << desktop.name << " desktop, " << c.name;
            EXPECT_EQ(chosen.height, c.height) << desktop.name << " desktop, " << c.name;
        }
}

// Rates of 59 and 0 both fall below the 60 Hz that is accepted elsewhere. The adapter itself stays
// in the list, but without modes, so only windowed combinations remain.
TEST(DisplayModeListTest, AdapterWithOnlyLowRefreshModesOffersWindowedOnly)
{
    DisplayModeList list;
    DisplayModeList::Enumerate(nullptr, list, {Display("gpu", {Mode(1920, 1080, 59), Mode(1280, 720, 0)})}, 1280, 720);
    ASSERT_EQ(list.adapters.size(), 1u);
    EXPECT_TRUE(list.adapters[0]->modes.empty());
    for (const auto& device : list.adapters[0]->devices)
        for (const auto& combination : device->combinations)
            EXPECT_EQ(combination->windowed, 1u);
    // Full screen then falls back to the best windowed combination and the preferred size.
    EXPECT_EQ(Choose({Display("gpu", {})}, true).width, 1280u);
}

// "GPU" and "gpu" count as the same description because case is ignored. One such clash adds the
// ordinal to all adapters, even to "other", while a list without a clash keeps its descriptions
// unchanged.
TEST(DisplayModeListTest, SharedDescriptionsGetTheOrdinalOnEveryAdapter)
{
    DisplayModeList shared, distinct;
    DisplayModeList::Enumerate(nullptr, shared, {Display("GPU", {}), Display("gpu", {}), Display("other", {})}, 1280, 720);
    DisplayModeList::Enumerate(nullptr, distinct, {Display("one", {}), Display("two", {})}, 1280, 720);
    EXPECT_EQ(shared.adapters[0]->uniqueDescription, "GPU (#0)");
    EXPECT_EQ(shared.adapters[2]->uniqueDescription, "other (#2)");
    EXPECT_EQ(distinct.adapters[1]->uniqueDescription, "two");
    EXPECT_EQ(shared.enumerated, 1);
}

// The screen is set to 1280 by 720, smaller than the largest mode, since the default of 1920 by
// 1080 would give the same answer either way.
TEST(DisplayModeListTest, FullScreenChooserDoesNotLookAtTheScreenSize)
{
    const std::vector<DisplayAdapterInfo> displays = {Display("gpu", {Mode(1280, 720, 60), Mode(1920, 1080, 60)})};
    EXPECT_EQ(Choose(displays, true, 1280, 720).width, 1920u);
}

} // namespace
} // namespace Kavra::Graphics
