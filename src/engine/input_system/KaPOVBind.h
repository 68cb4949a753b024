#pragma once
// Binds of a hat direction: active while the hat reads within the tolerance of the
// bind's angle (hundredths of a degree; no wrap-around at 36000), never when centred.
// The eight kinds differ only in their type.

#include "engine/input_system/IKavraGamePadKeyBind.h"

namespace Kavra::InputSystem {

class KaPOVBind : public IKavraGamePadKeyBind {
public:
    KaPOVBind(std::int32_t key, std::int32_t angle, std::int32_t tolerance)
        : key_(key), angle_(angle), tolerance_(tolerance)
    {
    }
    std::int32_t GetKey() const override { return key_; }
    bool IsActive(const KaGamePadDevice& pad) const override;
    std::int32_t GetAngle() const { return angle_; }
    std::int32_t GetTolerance() const { return tolerance_; }

private:
    std::int32_t key_;
    std::int32_t angle_;
    std::int32_t tolerance_;
};

class KaPOVNBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVNEBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVEBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVESBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVSBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVSWBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVWBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };
class KaPOVNWBind : public KaPOVBind { public: using KaPOVBind::KaPOVBind; };

} // namespace Kavra::InputSystem
