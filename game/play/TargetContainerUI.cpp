/*
 * Builds display elements for level targets from one template, by two paths. PrepareTargets hands
 * the new elements to its caller, which keeps them up to date, while TargetsForPopup fills them in
 * at once from the running controllers or, before play, from the level's own counts. Both go
 * through MakeElement, which can return null.
 */
#include "game/play/TargetContainerUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/TargetManager.h"
#include "game/play/TargetObjectUI.h"
#include "game/popup/Popup.h"

namespace hexpop {

void TargetContainerUI::Configure(const hx::RecordReader& values) {
    values.Field("targetTemplate", targetTemplate);
}

TargetObjectUI* TargetContainerUI::MakeElement(const Target& target) {
    hx::GameObject* go =
        hx::Engine::Current().templates().Instantiate(targetTemplate, &transform());
    if (!go) {
        hx::Log::Error("Target template " + targetTemplate + " not found");
        return nullptr;
    }
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalPosition({1, 1, 1});
    auto* ui = go->GetComponent<TargetObjectUI>();
    // The result is null too when the template has no TargetObjectUI; its object then stays under
    // this container.
    if (ui && target.target) ui->SetIcon(target.target->uiIcon);
    return ui;
}

std::vector<TargetObjectUI*> TargetContainerUI::PrepareTargets(
    const std::vector<Target>& leveltargets) {
    std::vector<TargetObjectUI*> out;
    for (const Target& t : leveltargets) {
        if (!(t.target && t.target->countFromField) && t.count == 0) continue;
        // Null elements are kept in the list, so the caller must test each one. Skipped targets
        // leave no gap, so positions may differ from those in the level.
        out.push_back(MakeElement(t));
    }
    return out;
}

void TargetContainerUI::OnEnable() {
    // Outside a popup nothing is built here; the elements come from PrepareTargets.
    if (GetComponentInParent<Popup>()) TargetsForPopup();
}

void TargetContainerUI::TargetsForPopup() {
    const auto& level = LevelLoader::instance().CurrentLevel;
    if (!level) return;
    auto* targets = TargetManager::instance();
    // No controllers means that no level is being played yet.
    bool playing = targets && !targets->_targetObjectControllers.empty();
    auto* moves = MovesTimeManager::instance();
    for (const Target& t : level->targets) {
        TargetObjectUI* ui = MakeElement(t);
        if (!ui) continue;
        TargetObjectController* c = playing ? targets->GetController(t.Name()) : nullptr;
        if (c)
            ui->UpdateTarget(c->model.count, c->IsDone(), moves ? moves->GetMoves() : 0);
        else
            ui->UpdateTarget(t.count, false, 1);
    }
}

}  // namespace hexpop
