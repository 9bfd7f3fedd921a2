#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameDataManager.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/SceneLoader.h"
#include "game/ui/Loading.h"
#include "tests/support/QuietEngine.h"

namespace frame_test {

// A fresh engine on the shipped content, with the persistent frame objects, three empty
// scenes and plain popups for the kinds the frame opens by name. Records what happens in
// order: popups opened and closed, scenes built.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        auto& templates = engine->templates();
        templates.RegisterBuilder("Popups/Loading",
                                  [](hx::GameObject& go) { go.AddComponent<hexpop::Loading>(); });
        for (const char* name : {"DailyBonus", "LifeShop", "CoinsShop", "PreFail", "PreFailTime",
                                 "MenuFail", "MenuPause"}) {
            if (!withDailyBonus && std::string(name) == "DailyBonus") continue;
            templates.RegisterBuilder(std::string("Popups/") + name,
                                      [](hx::GameObject& go) { go.AddComponent<hexpop::Popup>(); });
        }
        for (const char* name : {"main", "map", "game"}) {
            engine->scenes().Register(
                name, [this, name] { log.push_back(std::string("scene ") + name); });
        }
        hexpop::Popup::OnOpenPopup().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1),
            [this](hexpop::Popup* p) { log.push_back("open " + p->popupName); });
        hexpop::Popup::OnClosePopup().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 2),
            [this](hexpop::Popup* p) { log.push_back("close " + p->popupName); });
    }
    void TearDown() override { engine.reset(); }

    // Off: the daily bonus has no screen (no template), as before it is built.
    bool withDailyBonus = true;

    // The persistent objects as the game creates them before its first scene.
    void Boot() {
        auto* canvas = hx::GameObject::Create("PopupCanvas");
        canvas->AddComponent<hexpop::MenuManager>();
        auto* gm = hx::GameObject::Create("GameManager");
        gm->AddComponent<hexpop::GameManager>();
        gm->AddComponent<hexpop::SceneLoader>();
        gm->AddComponent<hexpop::GameDataManager>();
        engine->scenes().LoadScene("main");
        // Passes the active scene to the loader by hand, so the managers handle "main" as an
        // entered scene.
        hexpop::SceneLoader::instance()->CheckEvent(engine->scenes().GetActiveScene());
        engine->Step(1);
    }

    // These accessors dereference the instance, so the managers must have been created first.
    hexpop::GameManager& gm() { return *hexpop::GameManager::instance(); }
    hexpop::SceneLoader& loader() { return *hexpop::SceneLoader::instance(); }
    hexpop::MenuManager& menus() { return *hexpop::MenuManager::instance(); }
    std::string ActiveScene() { return engine->scenes().GetActiveScene().name; }
    int Count(const std::string& entry) const {
        int n = 0;
        // Entries must match in full; each match adds 1.
        for (auto& e : log) n += e == entry;
        return n;
    }
    // Index of the first entry, or -1.
    int IndexOf(const std::string& entry) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry) return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<hx::Engine> engine;
    std::vector<std::string> log;
};

}  // namespace frame_test
