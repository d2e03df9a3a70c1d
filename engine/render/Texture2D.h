// A picture on the GPU (or in the software renderer): an SDL texture with its
// pixel size and the content size it shows at.
//
// Content size = pixel size / the texture's content scale. Pictures loaded
// from files use the Director's content scale factor (art of the size class
// "HD" is twice as many pixels as it shows at, say); text and render textures
// use 1. Reference counted; the TextureCache keeps loaded pictures.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture2D : public Ref {
public:
    /// Takes ownership of `texture`. Returns an autoreleased texture.
    static Texture2D* createWithSDLTexture(SDL_Texture* texture, int pixelsWide, int pixelsHigh,
                                           float contentScale);
    /// Uploads a surface (not consumed) to the Director's renderer; null on failure.
    static Texture2D* createWithSurface(SDL_Surface* surface, float contentScale);
    /// Reads a picture file (PNG or JPEG, a full path) past the TextureCache,
    /// for files that change between reads, such as one the game wrote
    /// itself; null when it cannot be read. Autoreleased.
    static Texture2D* createWithImageFile(const std::string& fullPath, float contentScale);
    ~Texture2D() override;

    /// The SDL texture, owned by this object. Its colour and alpha mods are
    /// the Renderer's to set (it remembers the last ones so as not to set
    /// them again): other code leaves them alone.
    SDL_Texture* getSDLTexture() const { return texture_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    float getContentScale() const { return contentScale_; }
    Size getContentSize() const {
        return {pixelsWide_ / contentScale_, pixelsHigh_ / contentScale_};
    }
    /// Where it came from (a full path, or empty).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    friend class Renderer;

    Texture2D() = default;
    SDL_Texture* texture_ = nullptr;
    // The mods the Renderer last set on texture_: 0xRRGGBB and the alpha;
    // -1 until it set them (SDL's own starting values are not assumed).
    int32_t colorMod_ = -1;
    int32_t alphaMod_ = -1;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    float contentScale_ = 1.0f;
    std::string path_;
};

} // namespace engine
