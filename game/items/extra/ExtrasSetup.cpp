/*
 * Joins the extra items to the rest of the game in two independent steps. The first gives each
 * component type the name that template recipes use and completes the table by which level cells
 * sort templates into layers. The second hands the play loop small callbacks, so that it can ask
 * about seekers, rockets, the power collector and free shots without knowing those classes.
 */
#include "game/items/extra/ExtrasSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/items/attachables/Baby.h"
#include "game/items/attachables/CoverRandom.h"
#include "game/items/attachables/ExtraItem.h"
#include "game/items/attachables/ExtraMovesTime.h"
#include "game/items/attachables/ExtraScore.h"
#include "game/items/attachables/Glass.h"
#include "game/items/attachables/Hidden.h"
#include "game/items/attachables/HolderPart.h"
#include "game/items/attachables/RandomDesctructorManager.h"
#include "game/items/attachables/RandomDestructor.h"
#include "game/items/attachables/RandomDestructorOffspring.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/items/boosts/PowerCollector.h"
#include "game/items/extra/Bomb.h"
#include "game/items/extra/BombPowerup.h"
#include "game/items/extra/ChameleonItem.h"
#include "game/items/extra/DirectBomb.h"
#include "game/items/extra/Hardbreakable.h"
#include "game/items/extra/Rocket.h"
#include "game/levels/LevelItem.h"
#include "game/play/LevelManager.h"
#include "game/play/MovesTimeManager.h"

namespace hexpop {

// The names are matched as text, here and in LevelItem's layer table, so a name changed in one
// place must change in the other. A recipe whose component names are all absent from that table is
// treated as a ball.
void RegisterExtraComponents(hx::Templates& t) {
    t.RegisterComponent<Bomb>("Bomb");
    t.RegisterComponent<BombPowerup>("BombPowerup");
    t.RegisterComponent<DirectBomb>("DirectBomb");
    t.RegisterComponent<Rocket>("Rocket");
    t.RegisterComponent<Multicolor>("Multicolor");
    t.RegisterComponent<ChameleonItem>("ChameleonItem");
    t.RegisterComponent<Hardbreakable>("Hardbreakable");
    t.RegisterComponent<Cover>("Cover");
    t.RegisterComponent<Glass>("Glass");
    t.RegisterComponent<CoverRandom>("CoverRandom");
    t.RegisterComponent<LabelItem>("LabelItem");
    t.RegisterComponent<ExtraItem>("ExtraItem");
    t.RegisterComponent<ExtraMovesTime>("ExtraMovesTime");
    t.RegisterComponent<ExtraScore>("ExtraScore");
    t.RegisterComponent<RandomDestructor>("RandomDestructor");
    t.RegisterComponent<RandomDestructorOffspring>("RandomDestructorOffspring");
    t.RegisterComponent<RandomDesctructorManager>("RandomDesctructorManager");
    t.RegisterComponent<Hidden>("Hidden");
    t.RegisterComponent<Baby>("Baby");
    t.RegisterComponent<Holder>("Holder");
    t.RegisterComponent<HolderPart>("HolderPart");
    t.RegisterComponent<BoostGUI>("BoostGUI");
    t.RegisterComponent<PowerCollector>("PowerCollector");
    // Without these entries a template whose only listed kind is Baby would get the layer None,
    // and painting it would replace the cell's ball instead of filling the hidden layer.
    for (const char* hidden : {"Hidden", "Baby"})
        LevelItem::RegisterLayerComponent(hidden, EAttachableLayer::Hidden);
    for (const char* holder : {"Holder", "HolderPart"})
        LevelItem::RegisterLayerComponent(holder, EAttachableLayer::Holding);
}

void ConnectExtrasToPlay(LevelManager& levelManager, MovesTimeManager& moves) {
    // The callbacks capture nothing and look their objects up on each call, so they hold no
    // pointer into a scene. With no seeker manager the answer rests on the rockets alone.
    levelManager.anyDestructorOffspring = [] {
        auto* seekers = RandomDesctructorManager::instance();
        return (seekers && seekers->AnyAtWork()) || Rocket::AnyFlying();
    };
    levelManager.fillPowerUp = [] {
        if (auto* collector = hx::FindObjectOfType<PowerCollector>()) collector->FillAndRelease();
    };
    // The cast's result serves as a yes or no: it is null for another kind of ball and for a null
    // ball, which therefore do not count as free shots.
    moves.isFreeShot = [](const Ball* ball) { return dynamic_cast<const BombPowerup*>(ball); };
}

}  // namespace hexpop
