/*
 * Gathers one frame of quads from the registered drawables and hands it to the backend. OnRender
 * calls Collect, which empties the draw list, lets each drawable submit into it and sorts it;
 * Present then gets the list, the textures and the main camera. Drawables are held as plain
 * pointers, so each must unregister before it is destroyed.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace hx {

namespace {

// A soft white disc, the particle systems' sprite when a recipe names none.
Image SoftDisc(int size) {
    Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<size_t>(size * size));
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            float a = Mathf::Clamp01(1.0f - d);
            // Smoothstep eases both ends: halfway to the rim a is 0.5, stays 0.5 and becomes alpha
            // 128. RGB stays white even at alpha 0, so filtering does not darken the edge.
            a = a * a * (3 - 2 * a);
            img.At(x, y) = 0x00FFFFFFu | (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24);
        }
    return img;
}

}  // namespace

Graphics::Graphics() {
    Sprite disc;
    disc.name = "Default-Particle";
    disc.texture = textures_.Add("Default-Particle", SoftDisc(32));
    disc.x = disc.y = 0;
    disc.w = disc.h = 32;
    disc.pixelsPerUnit = 32;
    AddSprite(disc);
    Sprite white;
    white.name = "white";
    white.texture = 0;
    white.w = white.h = 1;
    white.pixelsPerUnit = 1;
    AddSprite(white);
}

Graphics::~Graphics() = default;

Graphics* Graphics::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<Graphics>() : nullptr;
}

void Graphics::AddSprite(Sprite sprite) {
    std::string name = sprite.name;
    sprites_[name] = std::move(sprite);
}

const Sprite* Graphics::FindSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void Graphics::Register(IDrawable* drawable) {
    if (!drawable) return;
    // A drawable listed twice would submit its quads twice a frame.
    if (std::find(drawables_.begin(), drawables_.end(), drawable) != drawables_.end()) return;
    drawables_.push_back(drawable);
}

void Graphics::Unregister(IDrawable* drawable) {
    // Nulled rather than erased: a drawable may unregister while the frame is collected.
    for (auto& d : drawables_)
        if (d == drawable) {
            d = nullptr;
            drawablesDirty_ = true;
        }
}

int Graphics::drawableCount() const {
    int n = 0;
    for (auto* d : drawables_) n += d != nullptr;
    return n;
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
}

void Graphics::Collect() {
    // Null slots are removed here, before the loop, so that indexes do not shift while drawables
    // submit.
    if (drawablesDirty_) {
        drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), nullptr),
                         drawables_.end());
        drawablesDirty_ = false;
    }
    drawList_.Clear();
    // Indexing with a fresh size() each turn lets a Submit register another drawable: push_back
    // may move the vector, and the newcomer still submits in this frame.
    for (size_t i = 0; i < drawables_.size(); ++i)
        if (IDrawable* d = drawables_[i]) d->Submit(drawList_);
    drawList_.Sort(sortingLayers_.overlayFrom());
}

void Graphics::OnRender() {
    if (!backend_ || !backend_->drawsFrames()) return;
    Collect();
    backend_->Present(drawList_, textures_, Camera::main());
    ++framesPresented_;
}

}  // namespace hx
