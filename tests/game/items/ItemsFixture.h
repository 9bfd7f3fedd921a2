#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/UiComponents.h"
#include "game/clearing/ClearingComponents.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/clearing/WaveEffectProcessor.h"
#include "game/items/attachables/RandomDesctructorManager.h"
#include "game/items/extra/ExtrasSetup.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/TargetScriptable.h"
#include "game/play/LevelManager.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/TargetManager.h"
#include "game/play/TargetObjectController.h"
#include "game/shooting/Ball.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/PoolObject.h"
#include "game/shooting/ShootingComponents.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"

namespace items_test {

// What the bus reported as destroyed: the object's name, its slot (balls) and the time.
struct Destroyed {
    std::string name;
    hexpop::Vec2Int slot{-1, -1};
    float time = 0;
    hexpop::Ball* by = nullptr;
};

// The field of FieldTest with the play loop on it: the level manager with moves, targets and
// separation, the score, the wave and animation runners, the seekers' manager, and every item
// template of the shipped content. A level is written as rows of cells:
//   "0" a colour ball, "B" Bomb, "P" BombPowerup, "H"/"V" the rocket bombs, "M" Multicolor,
//   "C" Chameleon, "U" Undestroyable, "_" no ball, "." an empty cell; after "+" the layers:
//   g Glass, h Hardbreakable, c Random Cover, m Extra Moves, t Extra Time, s Extra Score,
//   e Extra Item, d Random Destructor, b Baby, o Holder.
class ItemsTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        hx::RegisterUiComponents(engine->templates());
        hexpop::RegisterShootingComponents(engine->templates());
        hexpop::RegisterClearingComponents(engine->templates());
        hexpop::RegisterExtraComponents(engine->templates());
        auto* go = hx::GameObject::Create("LevelManager");
        separating = go->AddComponent<hexpop::SeparatingBallManager>();
        moves = go->AddComponent<hexpop::MovesTimeManager>();
        targets = go->AddComponent<hexpop::TargetManager>();
        manager = go->AddComponent<hexpop::LevelManager>();
        manager->field = &objects.field->transform();
        hexpop::ConnectExtrasToPlay(*manager, *moves);
        score = hx::GameObject::Create("Score")->AddComponent<hexpop::ScoreManager>();
        hx::GameObject::Create("Wave")->AddComponent<hexpop::WaveEffectProcessor>();
        hx::GameObject::Create("Animations")->AddComponent<hexpop::GroupAnimationManager>();
        seekers =
            hx::GameObject::Create("Seekers")->AddComponent<hexpop::RandomDesctructorManager>();
        hexpop::EventManager::Get<hexpop::EGameEvent::ItemDestroyed>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1), [this](hexpop::BallCollectEventArgs a) {
                Destroyed d;
                if (a.targetObject) d.name = a.targetObject->gameObject().name;
                if (auto* b = dynamic_cast<hexpop::Ball*>(a.targetObject)) d.slot = b->position;
                d.time = hx::Time::time();
                d.by = a.destroyedBy;
                destroyed.push_back(d);
            });
    }

    static hexpop::LevelItem Cell(const std::string& token) {
        static const std::map<char, std::string> balls = {{'B', "Bomb"},
                                                          {'P', "BombPowerup"},
                                                          {'H', "Rocket Horizontal"},
                                                          {'V', "Rocket Vertical"},
                                                          {'M', "Multicolor"},
                                                          {'C', "Chameleon"},
                                                          {'U', "Undestroyable"}};
        static const std::map<char, std::pair<int, std::string>> layers = {
            {'g', {0, "Glass"}},       {'h', {0, "Hardbreakable"}},     {'c', {0, "Random Cover"}},
            {'m', {1, "Extra Moves"}}, {'t', {1, "Extra Time"}},        {'s', {1, "Extra Score"}},
            {'e', {1, "Extra Item"}},  {'d', {1, "Random Destructor"}}, {'b', {2, "Baby"}},
            {'o', {3, "Holder"}}};
        hexpop::LevelItem cell;
        if (token == ".") return cell;
        const std::string ball = token.substr(0, token.find('+'));
        if (!ball.empty() && ball != "_")
            cell.levelElement.Template = std::isdigit(static_cast<unsigned char>(ball[0]))
                                             ? "Ball " + ball
                                             : balls.at(ball[0]);
        if (auto plus = token.find('+'); plus != std::string::npos) {
            for (char l : token.substr(plus + 1)) {
                auto [slot, name] = layers.at(l);
                hexpop::LevelItemElement* e[] = {&cell.cover, &cell.label, &cell.hidden,
                                                 &cell.holding};
                e[slot]->Template = name;
            }
        }
        return cell;
    }

    // A level of rows of cells (row 0 at the top; even rows hold sizeX - 1 cells).
    static std::shared_ptr<hexpop::Level> ItemLevel(const std::vector<std::string>& rows,
                                                    int sizeX = 6, int movesLeft = 20) {
        auto level = std::make_shared<hexpop::Level>();
        level->name = "Level_Items";
        level->sizeX = sizeX;
        level->sizeY = static_cast<int>(rows.size());
        level->moves = movesLeft;
        level->holes = false;
        level->Blocks.resize(static_cast<size_t>(sizeX) * rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            std::istringstream in(rows[r]);
            std::string token;
            for (size_t c = 0; in >> token; ++c)
                level->Blocks[c + r * static_cast<size_t>(sizeX)] = Cell(token);
        }
        return level;
    }

    // A level target of the kind whose items bear the template's name.
    void Target(const std::string& kind, const std::string& templ, bool fromField, int count = 0) {
        auto scriptable = std::make_shared<hexpop::TargetScriptable>();
        scriptable->name = kind;
        scriptable->Template = templ;
        scriptable->countFromField = fromField;
        hexpop::Target t{scriptable, count};
        targets->AddController(std::make_shared<hexpop::TargetObjectController>(
            t, nullptr, count, hexpop::Targetable::TargetIndexOf(templ), manager));
    }

    // Loads and builds the level; play starts at once (there are no popups here) and goes on:
    // the level has a target that nothing reaches.
    hexpop::LevelGridManager& Start(std::shared_ptr<hexpop::Level> level) {
        hexpop::ColorManager::ResetInstance();
        hexpop::ColorManager::instance().Init();
        hexpop::LevelLoader::instance().LoadLevel(std::shared_ptr<const hexpop::Level>(level));
        manager->bottomBorder = objects.bottomBorder;
        Target("Unreached", "Nothing", false, 99);
        manager->InitGame();
        Seconds(0.2f);
        destroyed.clear();
        Problems();  // the level starts without its banner here
        return *hexpop::LevelGridManager::Current();
    }

    // A shot ball of the template that has just landed in the slot against hit: the post-shot
    // steps of the level manager run from here.
    hexpop::Ball* Land(const std::string& templ, hexpop::Vec2Int slot, hexpop::Ball* hit) {
        hexpop::Ball* b = Take(templ);
        b->SetPosition(slot);
        hexpop::EventManager::Get<hexpop::EGameEvent::BallStopped>().Invoke({b, hit});
        return b;
    }

    hexpop::Ball* Take(const std::string& templ) {
        hx::GameObject* go = hexpop::PoolObject::GetPool(templ);
        return go ? go->GetComponent<hexpop::Ball>() : nullptr;
    }

    hexpop::Ball* At(int c, int r) {
        auto* grid = hexpop::LevelGridManager::Current();
        return grid ? hexpop::LevelUtils::GetBall(grid->balls, c, r) : nullptr;
    }

    template <class T>
    T* Find(const std::string& name) {
        for (T* t : hx::FindObjectsOfType<T>())
            if (t->gameObject().name == name) return t;
        return nullptr;
    }

    void Seconds(float s) { engine->Step(static_cast<int>(s * 60.0f + 0.5f)); }

    int DestroyedNamed(const std::string& name) const {
        int n = 0;
        for (auto& d : destroyed) n += d.name == name;
        return n;
    }

    static hexpop::EStatus Status() { return hexpop::EventManager::GameStatus(); }

    hexpop::SeparatingBallManager* separating = nullptr;
    hexpop::MovesTimeManager* moves = nullptr;
    hexpop::TargetManager* targets = nullptr;
    hexpop::LevelManager* manager = nullptr;
    hexpop::ScoreManager* score = nullptr;
    hexpop::RandomDesctructorManager* seekers = nullptr;
    std::vector<Destroyed> destroyed;
};

}  // namespace items_test
