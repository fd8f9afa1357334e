#pragma once
// Tracks that drive any float, 2-vector, 3-vector or colour member picked in data, with extra
// members driven in step. The main member is read (zero without a target) and written; every extra
// member whose target exists gets the same value, even when the main target is absent. The toggle
// flags are kept for data; every component is driven.

#include <array>
#include <vector>

#include "engine/Math.h"
#include "engine/TweenTrack.h"
#include "framework/tween/MemberRegistry.h"

namespace ZentrikEngine::Tween {

template <class T>
class ReflectionTweenBase : public Engine::TweenValueTrack<T> {
public:
    std::vector<MemberPicker<T>> extraValue;

    T Read() const override {
        T value{};
        if (Main().HasTarget()) Main().Get(value);
        return value;
    }
    void Write(const T& value) override {
        if (Main().HasTarget()) Main().Set(value);
        for (const auto& extra : extraValue)
            if (extra.HasTarget()) extra.Set(value);
    }

protected:
    virtual const MemberPicker<T>& Main() const = 0;
};

class FloatReflectionTween : public ReflectionTweenBase<float> {
public:
    MemberPicker<float> valueFloat;

protected:
    const MemberPicker<float>& Main() const override { return valueFloat; }
};

class Vector2ReflectionTween : public ReflectionTweenBase<Engine::Vector2> {
public:
    MemberPicker<Engine::Vector2> valueVector2;
    std::array<bool, 2> toggle{true, true};

protected:
    const MemberPicker<Engine::Vector2>& Main() const override { return valueVector2; }
};

class Vector3ReflectionTween : public ReflectionTweenBase<Engine::Vector3> {
public:
    MemberPicker<Engine::Vector3> valueVector3;
    std::array<bool, 3> toggle{true, true, true};

protected:
    const MemberPicker<Engine::Vector3>& Main() const override { return valueVector3; }
};

class ColorReflectionTween : public ReflectionTweenBase<Engine::Color> {
public:
    MemberPicker<Engine::Color> valueColor;
    std::array<bool, 2> toggle{true, true};

    // The neutral read is (0, 0, 0, 0), not the default white of a colour.
    Engine::Color Read() const override {
        Engine::Color value = Engine::Color::clear();
        if (valueColor.HasTarget()) valueColor.Get(value);
        return value;
    }

protected:
    const MemberPicker<Engine::Color>& Main() const override { return valueColor; }
};

}  // namespace ZentrikEngine::Tween
