#pragma once
// A geometry's material library; nothing in the engine adds entries, so it stays empty.

#include "engine/graphics/IKavraMaterialLibrary.h"

#include <vector>

namespace Kavra::Graphics {

class IKavraGeometry;

class KaMaterialLibrary final : public KaRefCounted<IKavraMaterialLibrary> {
public:
    explicit KaMaterialLibrary(IKavraGeometry* owner) : owner_(owner) {}

    std::uint32_t GetCount() const override { return std::uint32_t(entries_.size()); }
    IKavraMaterial* GetAt(std::uint32_t index) const override
    {
        return index < entries_.size() ? entries_[index] : nullptr;
    }
    IKavraGeometry* GetOwner() const { return owner_; }

private:
    ~KaMaterialLibrary() override
    {
        for (IKavraMaterial* entry : entries_)
            entry->Release();
    }

    IKavraGeometry* owner_;
    std::vector<IKavraMaterial*> entries_; // counted references
};

} // namespace Kavra::Graphics
