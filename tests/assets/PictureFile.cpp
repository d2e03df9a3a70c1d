/*
 * Decodes an image file and repacks it as RGBA rows without gaps, so that a pixel can be found by
 * arithmetic alone.
 */
#include "PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace assets_test {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
} // namespace

std::optional<PictureFile> PictureFile::load(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which at() relies
    // on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return std::nullopt;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so pitch can exceed width * 4. Copying row by row leaves the padding
    // behind.
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * width * 4,
                    source + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return PictureFile(width, height, std::move(pixels));
}

PictureFile::PictureFile(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Rgba PictureFile::at(int x, int y) const {
    // No bounds check. With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace assets_test
