#pragma once
// The notice the sound manager raises on the event bus when one of its switches changes.

#include <any>
#include <utility>

namespace QMX::Audio {

enum class TypeNotifySfx { TurnSound = 0, TurnMusic = 1, PlaySound = 2, PlayMusic = 3, TurnVibration = 4 };

struct SfxNotifi {
    SfxNotifi(TypeNotifySfx type, std::any value) : value(std::move(value)), type(type) {}
    std::any value;  // the switch's new value, a bool
    TypeNotifySfx type;
};

}  // namespace QMX::Audio
