// A picture file (PNG or JPEG) read into 8-bit RGBA pixels, for checking the
// built pictures. Reading goes through SDL2_image, as the game's does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct Rgba {
    uint8_t r, g, b, a;
};

class PictureFile {
public:
    /// The picture at path, or nothing when it cannot be read.
    static std::optional<PictureFile> load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel in column x, row y (row 0 at the top); x and y in range.
    Rgba at(int x, int y) const;

private:
    PictureFile(int width, int height, std::vector<uint8_t> pixels);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_; // rows top to bottom, 4 bytes a pixel
};

} // namespace assets_test
