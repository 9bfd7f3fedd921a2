/*
 * Turns a tree of UI objects into layers of quads for the renderer. Enabled canvases enter a
 * per-engine list and register with Graphics; at submission a root canvas first fits its rect to
 * the screen and runs layout, then the tree is walked depth first. On the way down, ApplyNodeState
 * folds transform, group alpha and clip into a UiNodeState that is passed by value, so siblings
 * never affect one another. Layout has to precede the walk, because the walk reads the rects and
 * positions that layout writes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::ERenderMode, {hx::ERenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
              {hx::ERenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
              {hx::ERenderMode::WorldSpace, "WorldSpace"});

namespace hx {

namespace {

// The enabled canvases of one engine.
struct CanvasRegistry {
    // Raw pointers that own nothing: OnEnable adds an entry and OnDisable removes it.
    std::vector<Canvas*> canvases;
};

CanvasRegistry& Registry() {
    return Service<CanvasRegistry>();
}

// A disabled clip means no limit, so the rect is taken whole. Disjoint areas give an enabled clip
// of zero size, not a disabled one: x ranges 0..100 and 150..200 give x0 = 150, x1 = 100 and a
// width of max(0, -50) = 0, which hides the content instead of freeing it.
ClipRect Intersect(const ClipRect& a, const UiRect& r) {
    ClipRect out;
    out.enabled = true;
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    if (a.enabled) {
        x0 = std::max(x0, a.x);
        y0 = std::max(y0, a.y);
        x1 = std::min(x1, a.x + a.w);
        y1 = std::min(y1, a.y + a.h);
    }
    out.x = x0;
    out.y = y0;
    out.w = std::max(0.0f, x1 - x0);
    out.h = std::max(0.0f, y1 - y0);
    return out;
}

// Transforms all four corners because rotation can make any of them the extreme. The result is
// axis-aligned, so a 100 by 100 rect turned by 45 degrees gives a box about 141 wide.
UiRect ScreenBounds(const Affine2& m, const UiRect& r) {
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.yMin()}), m.Apply(r.max()),
                 m.Apply({r.xMin(), r.yMax()})};
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

}  // namespace

// The world matrix is computed before the components are looked at, since a mask on this node
// needs it for its screen bounds. Disabled components and those awaiting destruction contribute
// nothing.
UiNodeState ApplyNodeState(const UiNodeState& parent, Transform& node) {
    UiNodeState s = parent;
    Vec3 lp = node.localPosition(), ls = node.localScale();
    s.world = parent.world * Affine2::TRS(lp.xy(), node.localRotation(), {ls.x, ls.y});
    GameObject& go = node.gameObject();
    for (auto& c : go.components()) {
        Component* comp = c.get();
        if (comp == &node || !comp->enabled() || comp->IsPendingDestroy()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            // Ignoring parents replaces the inherited values instead of combining them: under a
            // parent alpha of 0.5, a group with alpha 0.5 yields 0.25 normally and 0.5 here. The
            // inherited clip still applies.
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocksRaycasts = g->blocksRaycasts;
                s.interactable = g->interactable;
            } else {
                s.alpha *= g->alpha;
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
                s.interactable = s.interactable && g->interactable;
            }
        } else if (dynamic_cast<Mask*>(comp) || dynamic_cast<RectMask2D*>(comp)) {
            if (auto* rt = dynamic_cast<RectTransform*>(&node))
                s.clip = Intersect(s.clip, ScreenBounds(s.world, rt->rect()));
        }
    }
    return s;
}

Canvas::~Canvas() {
    if (registered_) {
        if (Graphics* g = Graphics::Current()) g->Unregister(this);
    }
}

void Canvas::Configure(const RecordReader& values) {
    values.Field("renderMode", renderMode);
    values.Field("sortingLayerName", sortingLayerName);
    values.Field("sortingOrder", sortingOrder);
    values.Field("overrideSorting", overrideSorting);
}

// The search keeps a repeated enable from listing the canvas twice. registered_ is set only if
// Graphics was there to register with, so OnDisable and the destructor unregister only what was
// registered.
void Canvas::OnEnable() {
    auto& list = Registry().canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (Graphics* g = Graphics::Current()) {
        g->Register(this);
        registered_ = true;
    }
}

void Canvas::OnDisable() {
    if (auto* r = FindService<CanvasRegistry>()) std::erase(r->canvases, this);
    if (registered_) {
        if (Graphics* g = Graphics::Current()) g->Unregister(this);
        registered_ = false;
    }
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry().canvases;
}

// Only enabled canvases among the ancestors count, so disabling a parent canvas can turn a nested
// one into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Keeps climbing after a match, so the topmost enabled canvas wins, or this one if there is none
// above.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

bool Canvas::drawsItself() const {
    return overrideSorting || isRootCanvas();
}

// Climbs from one enclosing enabled canvas to the next until one draws itself. Every step moves up
// the hierarchy, so the loop ends at the root at the latest.
const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->drawsItself()) {
        const Canvas* up = nullptr;
        for (Transform* t = c->transform().parent(); t && !up; t = t->parent())
            if (Canvas* p = t->gameObject().GetComponent<Canvas>(); p && p->enabled()) up = p;
        if (!up) break;
        c = up;
    }
    return c;
}

int Canvas::sortingLayerValue() const {
    const Canvas* c = sortingCanvas();
    Graphics* g = Graphics::Current();
    if (!g) return 0;
    int v = g->sortingLayers().ValueOf(c->sortingLayerName);
    // A negative value from the layer lookup falls back to 0.
    return v < 0 ? 0 : v;
}

float Canvas::scaleFactor() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->scaleFactor();
    return 1;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// The rect size times the local scale equals the screen: at 1080 by 1920 with a scale of 0.5 the
// rect is 2160 by 3840, centred on (540, 960). Values are compared before they are set, so a
// canvas that already fits is left untouched.
void Canvas::UpdateRootRect() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const ScreenState& screen = Engine::Current().screen();
    float scale = scaleFactor();
    // Guards the divisions below against a zero or negative factor.
    if (scale <= 0) scale = 1;
    Vec2 size{screen.width / scale, screen.height / scale};
    if (rt->anchorMin() != Vec2{0.5f, 0.5f} || rt->anchorMax() != Vec2{0.5f, 0.5f})
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vec3 centre{screen.width * 0.5f, screen.height * 0.5f, 0};
    if (rt->localScale() != Vec3{scale, scale, 1}) rt->SetLocalScale(Vec3{scale, scale, 1});
    if (rt->localRotation() != 0) rt->SetLocalRotation(0);
    if (rt->parent()) {
        // The world position is derived through the parent's transform, so a small tolerance keeps
        // rounding error from causing a new write on every update.
        if ((rt->position() - centre).Magnitude() > 1e-3f) rt->SetPosition(centre);
    } else if (rt->localPosition() != centre) {
        rt->SetLocalPosition(centre);
    }
}

void Canvas::UpdateLayout() {
    UpdateRootRect();
    // Sizes bottom-up (fitters read what their content asks for), then positions top-down.
    std::vector<Component*> controllers;
    // Collects parents before their children, skipping inactive subtrees. The raw pointers are
    // used by both passes below, so layout code must not destroy a collected component in between.
    std::function<void(Transform&)> collect = [&](Transform& t) {
        if (!t.gameObject().activeInHierarchy()) return;
        for (auto& c : t.gameObject().components()) {
            if (!c->enabled()) continue;
            if (dynamic_cast<LayoutGroup*>(c.get()) || dynamic_cast<ContentSizeFitter*>(c.get()))
                controllers.push_back(c.get());
        }
        for (Transform* child : t.children()) collect(*child);
    };
    collect(transform());
    // Walking the list backwards reaches children before parents: for a group A containing a group
    // B, the list is A, B; B is measured first, and the later forward pass places A before B.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        if (auto* g = dynamic_cast<LayoutGroup*>(*it)) {
            g->CalculateLayoutInputHorizontal();
            g->CalculateLayoutInputVertical();
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(*it)) {
            f->SetLayoutHorizontal();
            f->SetLayoutVertical();
        }
    }
    for (Component* c : controllers) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            g->SetLayoutHorizontal();
            g->SetLayoutVertical();
        }
    }
}

void Canvas::ForceUpdateCanvases() {
    // A copy, so a canvas enabled or disabled during layout does not invalidate the loop.
    auto canvases = All();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::SortedForDrawing() {
    std::vector<Canvas*> out;
    for (Canvas* c : All())
        if (c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
    std::vector<std::pair<int, int>> keys;
    // Layer decides first and order only within a layer. The sort is stable, so equal canvases
    // keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        int la = a->sortingLayerValue(), lb = b->sortingLayerValue();
        if (la != lb) return la < lb;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

// The chain is gathered from the parent upwards and folded in reverse, from the top down. A nested
// canvas drawn on its own thereby keeps the transform, alpha and clip of its ancestors.
UiNodeState Canvas::InheritedState() const {
    std::vector<Transform*> chain;
    for (Transform* t = transform().parent(); t; t = t->parent()) chain.push_back(t);
    UiNodeState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = ApplyNodeState(s, **it);
    return s;
}

// Draws a node's own graphics before its children, so children and later siblings land on top. The
// root flag exempts the starting node from the overrideSorting test; without it a canvas with its
// own sorting would skip itself and draw nothing.
void Canvas::Visit(Transform& t, const UiNodeState& parent, const GraphicVisitor& visit,
                   bool root) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!root) {
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    }
    UiNodeState s = ApplyNodeState(parent, t);
    for (auto& c : go.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsPendingDestroy())
            visit(*g, s);
    }
    for (Transform* child : t.children()) Visit(*child, s, visit, false);
}

void Canvas::Traverse(const GraphicVisitor& visit) {
    if (!isActiveAndEnabled()) return;
    Visit(transform(), InheritedState(), visit, true);
}

void Canvas::Submit(DrawList& list) {
    Graphics* g = Graphics::Current();
    SubmitTo(list, g ? &g->textures() : nullptr);
}

// Returns the number of quads produced, or 0 when the canvas is inactive or drawn as part of
// another.
int Canvas::SubmitTo(DrawList& list, TextureStore* textures) {
    if (!isActiveAndEnabled() || !drawsItself()) return 0;
    // The root's layout pass also covers nested canvases, so one that draws itself uses the rects
    // as they stand.
    if (isRootCanvas()) UpdateLayout();
    UiMesh mesh(list, textures);
    mesh.SetPixelScale(scaleFactor());
    int layer = sortingLayerValue();
    int order = sortingOrder;
    Traverse([&](Graphic& graphic, const UiNodeState& s) {
        // Leaves out only the mask's own graphic; its children are still visited and clipped.
        if (auto* m = graphic.GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic)
            return;
        if (s.alpha <= 0) return;
        mesh.Begin(s.world, s.alpha, s.clip, layer, order,
                   graphic.material == EUiMaterial::Greyscale);
        graphic.OnPopulateMesh(mesh);
    });
    return mesh.quadCount();
}

}  // namespace hx
