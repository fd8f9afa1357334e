/*
 * Opens fonts on demand and keeps them in one shared Library. FontLibrary::Get looks for an open
 * face first; failing that it loads the file's bytes, starts SDL2_ttf if needed, opens the font
 * from memory and stores the new face. Closing the library drops all faces and raises the
 * generation, so face pointers from Get must not be used after SetFontFiles or Shutdown.
 * NextCodePoint stands apart and only decodes text.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace Engine {

namespace {

struct Library {
    std::string regularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool ttfReady = false;
    // The font files in memory, read once; every size is opened from these bytes.
    std::vector<char> bytes[2];
    // tried stops a second read of a file until Close resets it. reported outlives Close, so a
    // missing file is logged once until SetFontFiles names new ones.
    bool tried[2] = {false, false};
    bool reported[2] = {false, false};
    std::unordered_map<int, std::unique_ptr<FontFace>> faces;  // key: pixel size * 2 + bold

    ~Library() { Close(); }
    uint32_t generation = 1;
    // The order matters: open fonts still read from bytes and must be closed before TTF_Quit, so
    // the faces go first. Afterwards the library can be used again, as Get reloads what it needs.
    void Close() {
        ++generation;
        faces.clear();
        for (int i = 0; i < 2; ++i) {
            bytes[i].clear();
            bytes[i].shrink_to_fit();
            tried[i] = false;
        }
        if (ttfReady) TTF_Quit();
        ttfReady = false;
    }
    const std::string& File(bool bold) const { return bold ? boldFile : regularFile; }
    bool Load(bool bold) {
        int i = bold ? 1 : 0;
        if (!tried[i]) {
            tried[i] = true;
            std::ifstream in(File(bold), std::ios::binary);
            if (in) bytes[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (bytes[i].empty() && !reported[i]) {
                reported[i] = true;
                Log::Error(
                    "text: the font file '", File(bold),
                    "' is missing or unreadable (Debian package fonts-dejavu-core); text is not drawn");
            }
        }
        return !bytes[i].empty();
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

}  // namespace

// Takes ownership of the font, which the destructor closes.
FontFace::FontFace(TTF_Font* font, bool bold, int pixelSize)
    : font_(font), bold_(bold), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font);
    descent_ = TTF_FontDescent(font);
    lineSkip_ = TTF_FontLineSkip(font);
    TTF_SetFontKerning(font, 1);
}

FontFace::~FontFace() {
    TTF_CloseFont(font_);
}

// A failed lookup is cached too, as all zeros, so it is not repeated. The reference stays valid as
// long as the face, since an unordered_map does not move its elements when it grows.
const GlyphMetrics& FontFace::Metrics(uint32_t codePoint) {
    auto it = metrics_.find(codePoint);
    if (it != metrics_.end()) return it->second;
    GlyphMetrics m;
    if (TTF_GlyphMetrics32(font_, codePoint, &m.minx, &m.maxx, &m.miny, &m.maxy, &m.advance) != 0) m = {};
    return metrics_.emplace(codePoint, m).first->second;
}

int FontFace::Kerning(uint32_t previous, uint32_t codePoint) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, codePoint);
}

bool FontFace::Provides(uint32_t codePoint) const {
    return TTF_GlyphIsProvided32(font_, codePoint) != 0;
}

FontFace* FontLibrary::Get(bool bold, int pixelSize) {
    Library& lib = Lib();
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Size 16 gives key 32 for regular and 33 for bold. The size is clamped first, so all requests
    // above the maximum share one face.
    int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = lib.faces.find(key);
    if (it != lib.faces.end()) return it->second.get();
    if (!lib.Load(bold)) return nullptr;
    if (!lib.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error("text: SDL2_ttf cannot start: ", TTF_GetError());
            return nullptr;
        }
        lib.ttfReady = true;
    }
    auto& bytes = lib.bytes[bold ? 1 : 0];
    // The font reads from these bytes for as long as it is open; they are not copied. The 1 passed
    // to TTF_OpenFontRW hands rw over to SDL2_ttf, which frees it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error("text: cannot open the font '", lib.File(bold), "': ", TTF_GetError());
        // With tried still set, the empty buffer makes Load return false from now on, so the error
        // is logged once.
        bytes.clear();  // do not try again
        return nullptr;
    }
    return lib.faces.emplace(key, std::make_unique<FontFace>(font, bold, pixelSize)).first->second.get();
}

bool FontLibrary::Available() {
    return Get(false, 16) && Get(true, 16);
}

void FontLibrary::SetFontFiles(std::string regular, std::string bold) {
    Library& lib = Lib();
    lib.Close();
    lib.regularFile = std::move(regular);
    lib.boldFile = std::move(bold);
    lib.reported[0] = lib.reported[1] = false;
}

const std::string& FontLibrary::RegularFile() {
    return Lib().regularFile;
}
const std::string& FontLibrary::BoldFile() {
    return Lib().boldFile;
}

void FontLibrary::Shutdown() {
    Lib().Close();
}
uint32_t FontLibrary::generation() {
    return Lib().generation;
}

// Needs i < text.size(). It advances i by at least one byte, so a loop over the text ends even on
// malformed input.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
    // then (3 << 6) | 0x29 = 0xE9, which is é.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // i stays on the byte that broke the sequence, so the next call decodes it as a start of
        // its own.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace Engine
