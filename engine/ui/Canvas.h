#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiRect.h"

namespace hx {

class Camera;
class Graphic;
class RectTransform;

enum class ERenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// What a node of the canvas tree inherits: where it is on screen, the product of the canvas
// groups' alphas, whether groups let it block raycasts and interact, and the clip of masks.
struct UiNodeState {
    Affine2 world;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    ClipRect clip;
};

// A root of UI drawing. A root canvas covers the screen (overlay): its rect is the screen
// divided by the scaler's factor, so UI world positions are screen pixels. A nested canvas
// draws as part of its parent unless it overrides sorting; then it is drawn on its own with
// its sorting layer and order (popups over the map, tutorial highlights).
class Canvas : public Component, public IDrawable {
public:
    ~Canvas() override;
    // Recipe keys: "renderMode", "sortingLayerName", "sortingOrder", "overrideSorting".
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

    ERenderMode renderMode = ERenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Carried for code that sets it; overlay drawing does not use it.
    Camera* worldCamera = nullptr;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Draws itself: a root, or a nested canvas with its own sorting.
    bool drawsItself() const;
    // The canvas whose sorting this one uses.
    const Canvas* sortingCanvas() const;
    int sortingLayerValue() const;
    // Screen pixels per canvas unit (the root's scaler).
    float scaleFactor() const;
    RectTransform* rectTransform() const;

    // Fits a root canvas to the screen; runs the layout of the canvas tree.
    void UpdateRootRect();
    void UpdateLayout();
    // Layout of every canvas now (Unity's Canvas.ForceUpdateCanvases).
    static void ForceUpdateCanvases();

    // IDrawable: the textures come from Graphics. SubmitTo takes them from the caller
    // (tests and benchmarks without a Graphics subsystem).
    void Submit(DrawList& list) override;
    int SubmitTo(DrawList& list, TextureStore* textures);

    // Walks the drawn tree in draw order (nested canvases with their own sorting excluded).
    using GraphicVisitor = std::function<void(Graphic&, const UiNodeState&)>;
    void Traverse(const GraphicVisitor& visit);

    // Canvases of the current engine that are enabled, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    // Drawing canvases sorted back to front (raycasts walk them front to back).
    static std::vector<Canvas*> SortedForDrawing();

private:
    void Visit(Transform& t, const UiNodeState& parent, const GraphicVisitor& visit, bool root);
    UiNodeState InheritedState() const;
    bool registered_ = false;
};

// Folds one node's transform, canvas groups and masks into its parent's state.
UiNodeState ApplyNodeState(const UiNodeState& parent, Transform& node);

}  // namespace hx
