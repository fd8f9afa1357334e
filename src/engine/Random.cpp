/*
 * Draws all results from one shared state, so each value depends on the seed and on how many draws
 * came before; an added draw shifts everything after it.
 */
#include "engine/Random.h"

#include <cmath>

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix advances x, so the four words differ and cannot all be zero, a state the generator
    // would never leave.
    for (auto& s : state_) s = SplitMix(x);
}

uint64_t Random::NextBits() {
    uint64_t* s = state_;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow an int. For Range(10, 16) the span is 6, and top
    // bits of 0x80000000 give 3, so 13.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Lemire's multiply-shift on 32 bits; the bias for spans this small is far below anything visible.
    uint64_t r = (NextBits() >> 32) * span >> 32;
    return static_cast<int>(int64_t(min) + int64_t(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2 * PI;
    // The root spreads points evenly by area: a quarter of them fall within radius 0.5.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector2 Random::onUnitCircle() {
    float angle = value() * 2 * PI;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace Engine
