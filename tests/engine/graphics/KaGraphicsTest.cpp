// The graphics object: its factory, device creation with the shader requirement, and the
// create operations before and after a device exists.

#include "RecordingRenderDevice.h"

#include "engine/graphics/IKavraCamera.h"
#include "engine/graphics/IKavraGeometry.h"
#include "engine/graphics/IKavraMesh.h"
#include "engine/graphics/IKavraParticles.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaGraphics.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kavra::Graphics {
namespace {

using Testing::RecordingRenderDevice;

// The tests run the graphics object against a recording device, so they need neither a window nor
// a GPU. The probe supplies the device factory: it notes the parameters it was asked for and makes
// a device offering the chosen pixel shader version. A test sets that version before Initialize
// and looks at the noted parameters afterwards. The factory keeps a pointer to the probe, so the
// probe must outlive the factory's use. Objects are counted by reference, and each test releases
// what it creates.
struct FactoryProbe {
    platform::gl::PresentParameters asked;
    std::uint32_t pixelShaderVersion = 0xFFFF0300;
    KaDeviceFactory Factory()
    {
        return [this](platform::gl::NativeWindowHandle, const platform::gl::PresentParameters& parameters) {
            asked = parameters;
            auto device = std::make_shared<RecordingRenderDevice>(parameters);
            // Set before the device is handed over, because Initialize compares the offered
            // version with the required one.
            device->caps.pixelShaderVersion = pixelShaderVersion;
            return device;
        };
    }
};

// Refusing both 0x80000000 and 1 shows that neither the top bit nor the low bit is enough alone.
TEST(KaGraphicsTest, FactoryAcceptsOnlyItsVersion)
{
    IKavraGraphics* graphics = CreateKavraGraphics(0x80000001u);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->GetRefCount(), 1);
    EXPECT_FALSE(graphics->IsInitialized());
    graphics->Release();
    EXPECT_EQ(CreateKavraGraphics(0x80000000u), nullptr);
    EXPECT_EQ(CreateKavraGraphics(1), nullptr);
}

TEST(KaGraphicsTest, CreateOperationsNeedADeviceAndAnOutPointer)
{
    FactoryProbe probe;
    auto* graphics = new KaGraphics(probe.Factory());
    IKavraRenderer* renderer = nullptr;
    IKavraCamera* camera = nullptr;
    // The out pointer is valid here, so the missing device is the only reason for the failure.
    // Finalize gives the same result when there is nothing to finalize.
    EXPECT_EQ(graphics->CreateRenderer(&renderer, nullptr), kKaNoDevice);
    EXPECT_EQ(graphics->CreateCamera(&camera), kKaNoDevice);
    EXPECT_EQ(graphics->Finalize(), kKaNoDevice);
    ASSERT_EQ(graphics->Initialize(nullptr, nullptr), kKaOk);
    EXPECT_EQ(graphics->CreateRenderer(nullptr, nullptr), kKaInvalidArgument);
    // Finalize gives up the device but not the object, which still needs its Release.
    EXPECT_EQ(graphics->Finalize(), kKaOk);
    EXPECT_FALSE(graphics->IsInitialized());
    graphics->Release();
}

// Each 3-D create operation into an object that can name its graphics object; a null
// out pointer when asked.
struct RenderObjectMaker {
    const char* name;
    std::function<KaResult(IKavraGraphics*, IKavraRenderObject**)> make;
};

// The create operations differ in the type of their out pointer, so they can't share a table
// directly. Taking the operation as a template argument gives each one a wrapper with the same
// signature.
template <class Interface, KaResult (IKavraGraphics::*Create)(Interface**)>
KaResult MakeInto(IKavraGraphics* graphics, IKavraRenderObject** out)
{
    // Null is passed straight on, so the operation's own check is tested and not the wrapper's.
    if (!out)
        return (graphics->*Create)(nullptr);
    // A pointer of the exact type is needed, since an Interface** doesn't convert to an
    // IKavraRenderObject**. It starts as null, so a failure that writes nothing is reported as
    // null.
    Interface* made = nullptr;
    const KaResult result = (graphics->*Create)(&made);
    *out = made;
    return result;
}

const RenderObjectMaker kRenderObjectMakers[] = {
    {"geometry", MakeInto<IKavraGeometry, &IKavraGraphics::CreateGeometry>},
    {"particles", MakeInto<IKavraParticles, &IKavraGraphics::CreateParticles>},
    {"static mesh", MakeInto<IKavraStaticMesh, &IKavraGraphics::CreateStaticMesh>},
    {"skinned mesh", MakeInto<IKavraSkinnedMesh, &IKavraGraphics::CreateSkinnedMesh>},
};

TEST(KaGraphicsTest, ThreeDObjectsNeedADeviceAndHoldTheGraphicsObject)
{
    FactoryProbe probe;
    auto* graphics = new KaGraphics(probe.Factory());
    for (const RenderObjectMaker& maker : kRenderObjectMakers) {
        // Adds the maker's name to a failure inside the loop, which would otherwise not tell which
        // kind of object failed.
        SCOPED_TRACE(maker.name);
        IKavraRenderObject* object = nullptr;
        EXPECT_EQ(maker.make(graphics, &object), kKaNoDevice);
        EXPECT_EQ(object, nullptr);
    }
    ASSERT_EQ(graphics->Initialize(nullptr, nullptr), kKaOk);
    for (const RenderObjectMaker& maker : kRenderObjectMakers) {
        SCOPED_TRACE(maker.name);
        EXPECT_EQ(maker.make(graphics, nullptr), kKaInvalidArgument);
        IKavraRenderObject* object = nullptr;
        ASSERT_EQ(maker.make(graphics, &object), kKaOk);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(object->GetGraphics(), graphics);
        // The new object holds one reference to the graphics object, raising its count from 1 to
        // 2. Releasing the object must bring it back to 1, or the graphics object would never be
        // destroyed.
        EXPECT_EQ(graphics->GetRefCount(), 2);
        object->Release();
        EXPECT_EQ(graphics->GetRefCount(), 1);
    }
    graphics->Release();
}

TEST(KaGraphicsTest, NullSettingsMakeAWindowed640x480DeviceWithItsViewport)
{
    FactoryProbe probe;
    auto* graphics = new KaGraphics(probe.Factory());
    ASSERT_EQ(graphics->Initialize(nullptr, nullptr), kKaOk);
    // Reads what the factory was asked for; the viewport below must match the same 640 x 480.
    EXPECT_TRUE(probe.asked.windowed);
    EXPECT_EQ(probe.asked.backBufferWidth, 640u);
    EXPECT_EQ(probe.asked.backBufferHeight, 480u);
    KaViewport viewport;
    ASSERT_EQ(graphics->GetViewport(&viewport), kKaOk);
    EXPECT_EQ(viewport.width, 640u);
    EXPECT_EQ(viewport.height, 480u);
    EXPECT_EQ(graphics->GetViewport(nullptr), kKaInvalidArgument);
    graphics->Release();
}

TEST(KaGraphicsTest, PixelShaderRequirementDecidesWhetherADeviceIsMade)
{
    // 0xFFFF0200 is more than the offered 0xFFFF0104, so no device is made; against 0xFFFF0300 it
    // is met. A requirement of 0 accepts the older version.
    struct Case {
        std::uint32_t required, offered;
        KaResult expected;
    } cases[] = {
        {0xFFFF0200, 0xFFFF0104, kKaFailed},
        {0xFFFF0200, 0xFFFF0300, kKaOk},
        {0, 0xFFFF0104, kKaOk},
    };
    for (const Case& c : cases) {
        FactoryProbe probe;
        probe.pixelShaderVersion = c.offered;
        auto* graphics = new KaGraphics(probe.Factory());
        KaGraphicsSettings settings;
        settings.vertexShaderVersion = 0xFFFE0400; // more than offered: still made
        settings.pixelShaderVersion = c.required;
        EXPECT_EQ(graphics->Initialize(nullptr, &settings), c.expected);
        EXPECT_EQ(graphics->IsInitialized(), c.expected == kKaOk);
        // Needed after a refused Initialize too, as the object exists without a device.
        graphics->Release();
    }
}

TEST(KaGraphicsTest, ViewportBecomesPreviousAndCanBeRestored)
{
    FactoryProbe probe;
    auto* graphics = new KaGraphics(probe.Factory());
    ASSERT_EQ(graphics->Initialize(nullptr, nullptr), kKaOk);
    const KaViewport small{10, 20, 100, 50};
    // Setting the small viewport keeps the 640 x 480 one as the previous. Restoring must give
    // width 640 again, not 100.
    ASSERT_EQ(graphics->SetViewport(&small), kKaOk);
    ASSERT_EQ(graphics->RestoreViewport(), kKaOk);
    KaViewport viewport;
    graphics->GetViewport(&viewport);
    EXPECT_EQ(viewport.width, 640u);
    EXPECT_EQ(graphics->SetViewport(nullptr), kKaInvalidArgument);
    graphics->Release();
}

} // namespace
} // namespace Kavra::Graphics
