/*
 * Converts between RGBA pixels and PNG bytes with libpng's simplified API, where one png_image
 * carries the size, format and error message from call to call. Write builds the whole PNG in
 * memory through Encode before it opens a file, so an encoding failure leaves the disk untouched.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

std::vector<uint8_t> Png::Encode(int width, int height, const uint8_t* rgba, int stride, std::string& error) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write (empty image)";
        return out;
    }
    png_image image;
    // libpng expects a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // Measured first, then written into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, stride, nullptr)) {
        error = std::string("cannot encode the image: ") + image.message;
        png_image_free(&image);
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, stride, nullptr)) {
        error = std::string("cannot encode the image: ") + image.message;
        out.clear();
    } else {
        out.resize(size);
    }
    png_image_free(&image);
    return out;
}

bool Png::Decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& rgba,
                 std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = std::string("not a readable PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which derives the byte count from it: 2 x 3 pixels need 2
    // * 3 * 4 = 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows, top row first.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("not a readable PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // Set on success only, whereas rgba may already have been resized when the read fails.
    width = int(image.width);
    height = int(image.height);
    return true;
}

bool Png::Write(const std::string& path, int width, int height, const uint8_t* rgba, int stride,
                std::string& error) {
    std::vector<uint8_t> bytes = Encode(width, height, rgba, stride, error);
    // An empty result means that Encode failed and has already filled in error.
    if (bytes.empty()) return false;
    // Written beside the target and renamed, so a reader never sees half an image.
    std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes and can fail too, so its result counts. It comes first in the
    // expression so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
