#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/levels/LevelLoader.h"
#include "game/play/LevelManager.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/TargetManager.h"
#include "game/shooting/BallContainerBase.h"
#include "game/shooting/PoolObject.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/ui/GameUIManager.h"

namespace play_test {

// The field of FieldTest plus the level manager's object (moves, targets, separation), the
// score keeper and the head-up display's manager, without popups: a level starts at once.
class PlayTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        auto* go = hx::GameObject::Create("LevelManager");
        separating = go->AddComponent<hexpop::SeparatingBallManager>();
        moves = go->AddComponent<hexpop::MovesTimeManager>();
        targets = go->AddComponent<hexpop::TargetManager>();
        manager = go->AddComponent<hexpop::LevelManager>();
        manager->field = &objects.field->transform();
        score = hx::GameObject::Create("Score")->AddComponent<hexpop::ScoreManager>();
        ui = hx::GameObject::Create("UI")->AddComponent<hexpop::GameUIManager>();
    }

    static std::shared_ptr<hexpop::TargetScriptable> Kind(const std::string& name,
                                                          const std::string& templ,
                                                          bool fromField = false) {
        auto kind = std::make_shared<hexpop::TargetScriptable>();
        kind->name = name;
        kind->Template = templ;
        kind->countFromField = fromField;
        return kind;
    }

    // Two rows with one red ball at 0, 0; the level asks for redCount red balls.
    static std::shared_ptr<hexpop::Level> RedLevel(int moves, int redCount) {
        auto level = MakeLevel(
            4, {{"Ball 0", "Ball 1", "Ball 2"}, {"Ball 1", "Ball 2", "Ball 1", "Ball 2"}});
        level->moves = moves;
        level->holes = false;
        level->targets.push_back({Kind("RedBalls", "Ball 0"), redCount});
        return level;
    }

    // Loads the level as the one being played and builds it; the level is in play after.
    void Start(std::shared_ptr<hexpop::Level> level) {
        hexpop::LevelLoader::instance().LoadLevel(std::shared_ptr<const hexpop::Level>(level));
        manager->InitGame();
        engine->Step(1);
    }

    // An item of a template, collected as destroyed.
    void Collect(hexpop::Targetable* item) {
        hexpop::BallCollectEventArgs args;
        args.targetObject = item;
        hexpop::EventManager::Get<hexpop::EGameEvent::ItemDestroyed>().Invoke(args);
    }

    hexpop::Ball* Spawn(const std::string& templ) {
        hx::GameObject* go = hexpop::PoolObject::GetPool(templ);
        return go ? go->GetComponent<hexpop::Ball>() : nullptr;
    }

    void Seconds(float s) { engine->Step(static_cast<int>(s * 60.0f + 0.5f)); }

    static hexpop::EStatus Status() { return hexpop::EventManager::GameStatus(); }

    hexpop::SeparatingBallManager* separating = nullptr;
    hexpop::MovesTimeManager* moves = nullptr;
    hexpop::TargetManager* targets = nullptr;
    hexpop::LevelManager* manager = nullptr;
    hexpop::ScoreManager* score = nullptr;
    hexpop::GameUIManager* ui = nullptr;
};

}  // namespace play_test
