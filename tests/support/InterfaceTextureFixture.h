#pragma once
// The interface texture set of tests: a data archive whose "dungeon_common.cat" entry 0 holds
// eleven fake textures named "t0" .. "t10", loaded through a fake renderer that records draws.

#include "support/FakeRenderer.h"
#include "support/TestDataArchive.h"

#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "kfapack/KfaWriter.h"

#include <memory>
#include <string>

class InterfaceTextureFixture {
public:
    InterfaceTextureFixture()
    {
        Kavra::CTexCacheContainer::SetRenderer(renderer);
        std::vector<kfapack::PackEntry> pictures;
        for (int i = 0; i < 11; ++i) {
            // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a
            // length of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
            const std::string name = "t" + std::to_string(i);
#pragma GCC diagnostic pop
            pictures.push_back({name, std::vector<std::uint8_t>(name.begin(), name.end())});
        }
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"dungeon_common.cat", kfapack::PackArchive({{"set", kfapack::PackArchive(pictures, {})}}, {})}});
        bank = std::make_unique<Kavra::CTexCacheContainer>("dungeon_common.cat", true);
        textures = bank->Acquire(0, false);
    }
    ~InterfaceTextureFixture()
    {
        bank->Release(0);
        bank.reset();
        archive.reset();
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        renderer->Release();
    }

    /// The name of the texture a draw used ("t9"), empty for none.
    static std::string NameOf(Kavra::Graphics::IKavraTexture* texture)
    {
        return texture ? static_cast<Kavra::Testing::FakeTexture*>(texture)->bytes : "";
    }

    Kavra::Testing::FakeRenderer* renderer = new Kavra::Testing::FakeRenderer;
    Kavra::Testing::RecordingSpriteDrawer& drawer = *renderer->drawer;
    std::unique_ptr<TestDataArchive> archive;
    std::unique_ptr<Kavra::CTexCacheContainer> bank;
    Kavra::CTexCache* textures = nullptr;
};
