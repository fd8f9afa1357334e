#pragma once

#include <cstdint>

class Layers {
public:
    // Whether bit layer (taken modulo 32) is set in the mask.
    static bool LayerInLayerMask(int layer, int32_t layerMask) {
        return (uint32_t(layerMask) >> (uint32_t(layer) & 31u)) & 1u;
    }
};
