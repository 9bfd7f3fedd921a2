#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace hx {

class Camera;

// Something that submits quads each frame: sprite renderers, particle systems, trails,
// UI canvases. Drawables register with Graphics while they are enabled.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Submit(DrawList& list) = 0;
};

// Turns a sorted DrawList into pixels: the SDL window renderer, the software renderer
// (headless screenshots), or nothing (null backend).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // world → screen mapping comes from the camera (may be null: only screen-space commands).
    virtual void Present(const DrawList& list, const TextureStore& textures,
                         const Camera* camera) = 0;
    // The last presented frame, when the backend can read it back.
    virtual bool ReadPixels(Image& out) {
        (void)out;
        return false;
    }
    // False for backends that show nothing: Graphics then skips collecting the frame.
    virtual bool drawsFrames() const { return true; }
    virtual const char* name() const { return "backend"; }
};

// The rendering subsystem: textures, named sprites, the frame's draw list, the main camera
// and the backend. OnRender clears the list, lets every drawable submit, sorts and presents.
class Graphics : public Subsystem {
public:
    Graphics();
    ~Graphics() override;

    TextureStore& textures() { return textures_; }
    const TextureStore& textures() const { return textures_; }
    void AddSprite(Sprite sprite);
    const Sprite* FindSprite(const std::string& name) const;  // null when unknown

    void Register(IDrawable* drawable);
    void Unregister(IDrawable* drawable);

    // The main camera: the one set here, else the first enabled camera tagged "MainCamera",
    // else the first enabled camera (see Camera::main()).
    Camera* mainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return backend_.get(); }
    DrawList& drawList() { return drawList_; }

    SortingLayers& sortingLayers() { return sortingLayers_; }
    const SortingLayers& sortingLayers() const { return sortingLayers_; }
    int drawableCount() const;

    // Frames presented so far (the window backend counts, the null backend does not draw).
    int framesPresented() const { return framesPresented_; }

    // The Graphics of the current engine, or null.
    static Graphics* Current();

    // Collects and sorts the frame without presenting (tests, benchmarks).
    void Collect();
    void OnRender() override;

private:
    TextureStore textures_;
    std::map<std::string, Sprite> sprites_;
    std::vector<IDrawable*> drawables_;
    Camera* mainCamera_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    DrawList drawList_;
    SortingLayers sortingLayers_;
    bool drawablesDirty_ = false;
    int framesPresented_ = 0;
};

}  // namespace hx
