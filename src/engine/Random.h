#pragma once
// The one random number generator of the game (xoshiro256**, seeded through splitmix64), so that a
// seed given on the command line repeats a headless run exactly on every machine.

#include <cstdint>

#include "engine/Math.h"

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed() { return seed_; }
    // An int in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    // A random unit direction.
    static Vector2 onUnitCircle();
    static uint64_t NextBits();

private:
    static inline uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                        0x2545F4914F6CDD1Dull};
    static inline uint64_t seed_ = 0;
};

}  // namespace Engine
