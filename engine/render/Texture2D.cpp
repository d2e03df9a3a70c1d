/*
 * Builds textures in a chain: a file is decoded into a surface, the surface is uploaded to the
 * Director's renderer, and the SDL texture is wrapped in an autoreleased object that destroys it
 * at the end. A failure at any step comes back as null.
 */
#include "engine/render/Texture2D.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Texture2D* Texture2D::createWithSDLTexture(SDL_Texture* texture, int w, int h, float scale) {
    if (!texture) {
        return nullptr;
    }
    auto* t = new Texture2D();
    t->texture_ = texture;
    t->pixelsWide_ = w;
    t->pixelsHigh_ = h;
    // Content sizes are divided by this, so a zero or negative scale falls back to 1.
    t->contentScale_ = scale > 0 ? scale : 1.0f;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, float scale) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!surface || !renderer) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer->getSDLRenderer(), surface);
    if (!tex) {
        return nullptr;
    }
    return createWithSDLTexture(tex, surface->w, surface->h, scale);
}

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath, float scale) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        return nullptr;
    }
    Texture2D* texture = createWithSurface(surface, scale);
    // The upload copied the pixels, so the surface goes whether or not a texture came of it.
    SDL_FreeSurface(surface);
    if (texture) {
        texture->setPath(fullPath);
    }
    return texture;
}

Texture2D::~Texture2D() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

} // namespace engine
