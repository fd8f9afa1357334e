#pragma once
// Writing PNG images: RGBA, 8 bits per channel, the image data in stored (uncompressed) deflate
// blocks. Larger than a compressed file but exact, fast and free of any dependency; screenshots are
// for looking at and for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Png {
public:
    // Encode width x height RGBA pixels (rows top to bottom, stride bytes apart) into a PNG file image.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba, int stride);
    // Encode and write to path; false with the reason in error.
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, int stride,
                      std::string& error);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace Engine
