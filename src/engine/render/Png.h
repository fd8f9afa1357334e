#pragma once
// Writing and reading PNG images (RGBA, 8 bits per channel) through libpng, compressed: a 1080p
// screenshot of the game's flat shapes takes tens of kilobytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Png {
public:
    // Encode width x height RGBA pixels (rows top to bottom, stride bytes apart) into a PNG file
    // image; empty with the reason in error when it cannot be encoded.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba, int stride,
                                       std::string& error);
    // Encode and write to path; false with the reason in error.
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, int stride,
                      std::string& error);
    // Decode a PNG file image to RGBA rows (tests look at screenshots with this); false with the
    // reason in error.
    static bool Decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error);
};

}  // namespace Engine
