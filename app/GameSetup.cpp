/*
 * Builds and wires one run of the game. CreateEngine makes the engine and settles its folders,
 * preferences and payment configuration; StartBackends adds drawing and sound; RegisterGame fills
 * the templates, hooks and scenes; CreatePersistentObjects makes the managers that the scenes rely
 * on; StartAtTitle loads the first scene. Scene builders are kept in a shared SetupState until
 * their scene loads, so modules can add content without knowing each other. The scenes must be
 * registered before StartAtTitle asks for "main".
 */
#include "app/GameSetup.h"

#include "app/DataFolders.h"

#include "app/PlayScene.h"

#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/DOTween.h"
#include "game/items/boosts/BoostManager.h"
#include "game/levels/LevelLoader.h"
#include "game/play/GameStatusRules.h"
#include "game/play/ObjectSwitcherGameMode.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameDataManager.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/IAPManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/system/SceneLoader.h"
#include "game/system/TimeManager.h"
#include "game/ui/AdsManager.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/GDPRPopupManager.h"
#include "game/ui/MusicBase.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PlaySound.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/SoundBase.h"
#include "game/ui/SoundMute.h"
#include "game/ui/SoundParticle.h"
#include "game/ui/SpinOpenButton.h"
#include "game/ui/UISoundSequence.h"
#include "net/NetloomManager.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositSetup.h"

#if HEXPOP_HAVE_RENDER
#include "engine/render/Presentation.h"
#endif
#if HEXPOP_HAVE_UI
#include "engine/ui/EventSystem.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MapManager.h"
#include "game/ui/MapScene.h"
#endif
#if HEXPOP_HAVE_ART
#include "engine/audio/Audio.h"
#include "engine/core/Records.h"
#include "engine/render/Graphics.h"
#include "game/art/GameArt.h"
#include "game/art/GameSounds.h"
#include "game/system/GameplaySettings.h"
#endif

namespace hexpop::app {

namespace {
// Shared by the functions below through State(): the builders waiting under each scene's name, the
// event raised before they run, and the ids needed to leave the charge callbacks again.
struct SetupState {
    std::map<std::string, std::vector<std::function<void()>>> contents;
    Event<std::string> sceneBuilt;
    // The game manager's places on the payment layer's charge callbacks (0: none).
    int chargeSuccess = 0;
    int chargeFail = 0;
};
SetupState& State() {
    return hx::Service<SetupState>();
}
// Coins paid for reach the game manager through the payment layer's charge callbacks.
void InstallChargeHooks() {
    // Fills the hooks through which the game manager joins and leaves the payment layer, so the
    // manager itself need not name FunctionDefine.
    GameHooks& hooks = GameHooks::Get();
    hooks.subscribeCharges = [](GameManager& manager) {
        FunctionDefine* payment = FunctionDefine::Instance();
        // Without a payment layer nothing is joined and both ids stay as they were.
        if (!payment) return;
        // The callbacks hold a Ref and test it on each charge, so one that arrives after the
        // manager is gone is dropped instead of reaching a dead object.
        hx::Ref<GameManager> ref(&manager);
        SetupState& state = State();
        // The id returned by Add is the only handle on this callback; unsubscribeCharges hands it
        // back to Remove.
        state.chargeSuccess = payment->chargeSuccessCallBackParams1.Add([ref](const Commodity& c) {
            if (ref) ref->OnChargeSuccess(c);
        });
        state.chargeFail = payment->chargeFailCallBackParams1.Add([ref](const Commodity& c) {
            if (ref) ref->OnChargeFailed(c);
        });
    };
    hooks.unsubscribeCharges = [](GameManager&) {
        SetupState& state = State();
        if (FunctionDefine* payment = FunctionDefine::Instance()) {
            payment->chargeSuccessCallBackParams1.Remove(state.chargeSuccess);
            payment->chargeFailCallBackParams1.Remove(state.chargeFail);
        }
        // Cleared even when the payment layer is already gone, so that old ids are not used on a
        // later one.
        state.chargeSuccess = state.chargeFail = 0;
    };
    hooks.setTweenCapacity = [](int tweens, int sequences) {
        hx::DOTween::SetTweensCapacity(tweens, sequences);
    };
}
}  // namespace

uint64_t FreshSeed() {
    std::random_device device;
    // The first draw fills the upper 32 bits and the second the lower 32. The cast must come
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::unique_ptr<hx::Engine> CreateEngine(const GameOptions& options) {
    hx::EngineConfig config;
    config.seed = options.seed;
    config.headless = options.headless;
    config.fixedFrameTime = 1.0f / 60.0f;
    // A copy, because ResolveContentDir writes the folder it finds into its argument and the
    // caller's options are const.
    CommonOptions common = options.common;
    std::string error;
    // A folder named by option is taken as given here, without a search. When the search fails the
    // message is logged and the engine is still made, with an empty content folder.
    if (common.contentDir.empty() && !ResolveContentDir(common, error)) hx::Log::Error(error);
    config.contentDir = common.contentDir;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    // With memoryPrefs the folder stays empty, and that emptiness is what skips the SQLite store
    // further down.
    if (!options.memoryPrefs)
        config.dataDir =
            options.common.dataDir.empty() ? hx::DefaultDataDir() : options.common.dataDir;
    auto engine = std::make_unique<hx::Engine>(config);
    if (!config.dataDir.empty()) {
        // The folder must exist before the database is opened in it. A failure is only logged, and
        // the run goes on.
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
        if (ec)
            hx::Log::Error("Data folder " + config.dataDir + " cannot be created: " + ec.message());
        engine->SetPrefs(std::make_unique<hx::SqlitePrefs>(
            (std::filesystem::path(config.dataDir) / "prefs.db").string()));
    }
    // The deployment files sit beside the content (in the installed data folder, or linked
    // beside the program in a build tree), so a run from any folder finds them.
    std::filesystem::path content(config.contentDir);
    // A path ending in a slash has an empty last part. For "/a/content/" this step gives
    // "/a/content", so that parent_path() below yields "/a"; without it the configuration would be
    // looked for inside the content folder.
    if (!content.has_filename()) content = content.parent_path();  // "content/"
    const std::filesystem::path beside = content.parent_path() / FunctionDefine::defaultConfigPath;
    std::error_code ec;
    // The file beside the content is set first and the one named in the options after it, so a
    // named file wins.
    if (std::filesystem::exists(beside, ec)) FunctionDefine::SetConfigPath(beside.string());
    if (!options.paymentConfig.empty()) FunctionDefine::SetConfigPath(options.paymentConfig);
    return engine;
}

// The result is true when a window opened or none was wanted, and false when a window was asked
// for but the presentation came up without one. The description may be null.
bool StartBackends(hx::Engine& engine, const GameOptions& options, std::string* description) {
#if HEXPOP_HAVE_RENDER
    hx::PresentationOptions p;
    p.headless = options.headless;
    p.width = options.width;
    p.height = options.height;
    p.audio = !options.headless;
    if (!hx::ParseRendererChoice(options.renderer, p.renderer))
        hx::Log::Warning("Unknown renderer \"" + options.renderer + "\": choosing one");
    hx::PresentationState state = hx::StartPresentation(engine, p);
#if HEXPOP_HAVE_UI
    // Starting the presentation may already have added an event system, so a second one is not put
    // beside it.
    if (!engine.GetSubsystem<hx::EventSystem>()) engine.AddSubsystem<hx::EventSystem>();
#endif
#if HEXPOP_HAVE_ART
    // Every sprite the scenes name, drawn once per run (or read from the art cache), balls in
    // the palette of the gameplay settings; clips are synthesised when first played, and in a
    // window on a worker too (the music loops while a short silence plays).
    GameplaySettings defaults;
    // The colours are taken by reference from the loaded record, or from the defaults when it
    // cannot be loaded, so both locals must live until the art is registered.
    auto gameplay = engine.records().Load<GameplaySettings>(GameplaySettings::kPath);
    const auto& colors = gameplay ? gameplay->ballColors : defaults.ballColors;
    if (auto* graphics = engine.GetSubsystem<hx::Graphics>())
        RegisterGameArt(*graphics, std::vector<hx::Color>(colors.begin(), colors.end()),
                        options.artCacheDir);
    if (auto* audio = engine.GetSubsystem<hx::Audio>()) {
        RegisterGameSounds(*audio);
        audio->SetBackgroundMaking(state.windowed);
    }
    if (state.windowed) SynthesiseGameSoundsInBackground();
#endif
    if (description) *description = state.windowed ? "window" : "headless";
    return state.windowed || options.headless;
#else
    (void)engine;
    (void)options;
    if (description) *description = "no rendering module in this build";
    return false;
#endif
}

// Builders for one scene are kept in the order they were added, and the first one for a name
// creates its list.
void AddSceneContent(const std::string& scene, std::function<void()> build) {
    State().contents[scene].push_back(std::move(build));
}

Event<std::string>& OnSceneBuilt() {
    return State().sceneBuilt;
}

// Must run before a scene is loaded. Component names are registered first, then the hooks and
// scene contents, then the scenes themselves, and the popup templates are checked last.
void RegisterGame(hx::Engine& engine) {
    auto& templates = engine.templates();
    templates.RegisterComponent<GameManager>("GameManager");
    templates.RegisterComponent<SceneLoader>("SceneLoader");
    templates.RegisterComponent<GameDataManager>("GameDataManager");
    templates.RegisterComponent<IAPManager>("IAPManager");
    templates.RegisterComponent<InitializeGamingServices>("InitializeGamingServices");
    templates.RegisterComponent<MenuManager>("MenuManager");
    templates.RegisterComponent<ObjectSwitcherGameMode>("ObjectSwitcherGameMode");
    templates.RegisterComponent<GameStatusRules>("GameStatusRules");
    templates.RegisterComponent<SoundBase>("SoundBase");
    templates.RegisterComponent<MusicBase>("MusicBase");
    templates.RegisterComponent<PlaySound>("PlaySound");
    templates.RegisterComponent<UISoundSequence>("UISoundSequence");
    templates.RegisterComponent<SoundParticle>("SoundParticle");
    templates.RegisterComponent<SoundMute>("SoundMute");
    templates.RegisterComponent<AudioSettingsUI>("AudioSettingsUI");
    templates.RegisterComponent<AdsManager>("AdsManager");
    templates.RegisterComponent<GDPRPopupManager>("GDPRPopupManager");
    templates.RegisterComponent<hx::Animator>("Animator");
    RegisterPopupTemplates(templates);
    RegisterPanelTemplates(templates);

    LevelLoader::InstallHooks();
    InstallChargeHooks();
    // Run through a hook when the game asks for it; nothing is initialised at this point.
    GameHooks::Get().initBoosts = [] { BoostManager::instance().Init(); };
#if HEXPOP_HAVE_UI
    MapManager::InstallHooks();
    AddSceneContent("main", [] { MainMenu::Build(); });
    AddSceneContent("main", [] { AudioSettingsUI::BuildOverlay(); });
    // The privacy question, asked on the title once per install.
    AddSceneContent("main", [] {
        hx::GameObject::Create("GDPRPopupManager")->AddComponent<GDPRPopupManager>();
    });
    AddSceneContent("map", [] { MapScene::Build(); });
    AddSceneContent("map", [] { SpinOpenButton::BuildOverlay(); });
#endif

    for (const char* name : {"main", "map", "game"}) {
        // The builder outlives this loop, so it captures its own copy of the name.
        std::string scene = name;
        // The list is looked up when the scene loads, not now. Content added after this loop
        // therefore still takes part, as RegisterPlayScene does for "game".
        engine.scenes().Register(scene, [scene] {
            SetupState& state = State();
            state.sceneBuilt.Invoke(scene);
            // Iterates over a copy: a builder may itself call AddSceneContent, which could move
            // the stored vector under the loop. What it adds for the same scene runs from the next
            // load on.
            for (auto& build : std::vector(state.contents[scene]))
                if (build) build();
        });
    }
    RegisterPlayScene(engine);
    // Problems in the popup templates are logged one by one and do not stop the run.
    for (const std::string& problem : CheckPopupTemplates(templates)) hx::Log::Error(problem);
}

// The order of creation matters here, because objects made later look up or join those made
// earlier.
void CreatePersistentObjects() {
    // The network and payment layer first: the game manager joins its charge callbacks as it
    // starts.
    auto* netloom = hx::GameObject::Create("Netloom");
    netloom->AddComponent<FunctionDefine>();
    netloom->AddComponent<NetloomManager>();
    netloom->AddComponent<NetloomPayCenterManager>();
    // The players of effects and music, before anything that plays a clip.
    hx::GameObject::Create("SoundBase")->AddComponent<SoundBase>();
    hx::GameObject::Create("MusicBase")->AddComponent<MusicBase>();
    hx::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    CreateDepositObjects();
    // The coin shop's packages are paid in the deposit window.
    CoinsShop::DepositWindow() = [](const Commodity& package) {
        if (auto* window = DepositInfoUI::Instance()) window->Show(package);
    };
    // Lets an open payment window claim the back key ahead of the popups.
    MenuManager::BackKeyAbovePopups() = [] { return PaymentWindowsTakeBackKey(); };
    MenuManager::CreatePopupCanvas();
    auto* manager = hx::GameObject::Create("GameManager");
    // The clock and the refill timer first: the game manager starts the timer as it starts.
    manager->AddComponent<TimeManager>();
    manager->AddComponent<LifeRefillTimer>();
    manager->AddComponent<GameManager>();
    manager->AddComponent<SceneLoader>();
    manager->AddComponent<GameDataManager>();
    manager->AddComponent<IAPManager>();
    manager->AddComponent<InitializeGamingServices>();
    manager->AddComponent<GameStatusRules>();
}

// The title scene's loading is followed by an explicit CheckEvent, which tells the persistent
// scene loader which scene is now active. Without that object only the scene is loaded.
void StartAtTitle(hx::Engine& engine) {
    engine.scenes().LoadScene("main");
    if (auto* loader = SceneLoader::instance())
        loader->CheckEvent(engine.scenes().GetActiveScene());
}

}  // namespace hexpop::app
