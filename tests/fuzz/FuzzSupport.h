#pragma once
// Shared set-up of the fuzz targets: one headless application booted on an empty scene, with a data
// folder of its own and the log switched off (a fuzzer runs the readers millions of times; what
// they report is not the point, that they never crash or hang is).
//
// Each target is one file NameFuzz.cpp with LLVMFuzzerTestOneInput; its seed corpus is the folder
// tests/fuzz/Name/ (scripts/fuzz runs them).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Fuzz {

// Boots once; later calls do nothing.
void Boot();
// The booted application's data folder.
const std::filesystem::path& DataDir();
// Writes the bytes to a file (replacing it).
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
