/*
 * Runs the whole game without a window from a small text script and reports what happens as one
 * JSON object per line. The script is parsed into commands; a driver object builds the engine,
 * subscribes to the game's events, statuses, popups and scenes, and carries out the commands one
 * after another. Script time passes in a single place, the function that steps one frame, where
 * the time limit, the stop flag and the screenshots are looked after. Observers print a line and
 * note the name seen, which waiting commands poll. A closing line sums up the final state.
 */
#include "app/SimDriver.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <sstream>

#include "app/SimHooks.h"
#include "app/WebViewLines.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/WebView.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/LevelManager.h"
#include "game/popup/MenuManager.h"
#include "game/popup/Popup.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/BoostResource.h"
#include "game/system/BoostSettings.h"
#include "game/system/EventManager.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"

#if HEXPOP_HAVE_RENDER
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#endif
#if HEXPOP_HAVE_UI
#include "engine/ui/EventSystem.h"
#include "engine/ui/FieldPress.h"
#include "engine/ui/InputField.h"
#endif

namespace hexpop::app {

namespace {

// Strips spaces, tabs and carriage returns from both ends, the last so that scripts with Windows
// line ends work. Text made of nothing else gives an empty string, which the callers take as a
// missing argument.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Reads one command per line and stops at the first mistake, giving nullopt with the reason in
// error; the commands read before it are dropped. Blank or comment-only text is no mistake and
// gives an empty list. Since the whole text is read first, a typo on the last line shows before
// the first command runs.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "script:" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        // Counted before blank lines are skipped, so messages and ScriptCommand::line give the
        // line's place in the text, starting at 1.
        ++number;
        // A hash cuts the line wherever it stands, even inside quotes or text to be typed, so none
        // of these can contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string verb;
        if (!(words >> verb)) continue;
        ScriptCommand c;
        c.line = number;
        std::string extra;
        if (verb == "wait") {
            c.kind = ScriptCommand::EKind::Wait;
            if (!(words >> c.seconds) || c.seconds < 0 || !std::isfinite(c.seconds))
                return fail("wait needs a number of seconds");
        } else if (verb == "touch") {
            c.kind = ScriptCommand::EKind::Touch;
            if (!(words >> c.phase >> c.x >> c.y) ||
                (c.phase != "down" && c.phase != "move" && c.phase != "up") ||
                !std::isfinite(c.x) || !std::isfinite(c.y))
                return fail("touch needs down|move|up X Y");
            std::string where;
            if (words >> where) {
                if (where != "view") return fail("touch takes view or nothing after X Y");
                c.inView = true;
            }
        } else if (verb == "shoot") {
            c.kind = ScriptCommand::EKind::Shoot;
            if (!(words >> c.x >> c.y) || !std::isfinite(c.x) || !std::isfinite(c.y))
                return fail("shoot needs X Y");
        } else if (verb == "swap") {
            c.kind = ScriptCommand::EKind::Swap;
        } else if (verb == "tap") {
            c.kind = ScriptCommand::EKind::Tap;
            if (!(words >> c.name)) return fail("tap needs a node path");
        } else if (verb == "press") {
            c.kind = ScriptCommand::EKind::Press;
            if (!(words >> c.name)) return fail("press needs a field path: Class.field");
#if HEXPOP_HAVE_UI
            std::string why;
            if (!hx::ParseFieldPath(c.name, &why)) return fail("press " + c.name + ": " + why);
#endif
        } else if (verb == "type") {
            c.kind = ScriptCommand::EKind::Type;
            if (!(words >> c.name))
                return fail("type needs a field path and the text: Class.field TEXT");
#if HEXPOP_HAVE_UI
            std::string why;
            if (!hx::ParseFieldPath(c.name, &why)) return fail("type " + c.name + ": " + why);
#endif
            // The rest of the line: a name may have spaces.
            std::getline(words, c.text);
            c.text = Trimmed(c.text);
            if (c.text.empty()) return fail("type " + c.name + " needs the text to type");
        } else if (verb == "web") {
            std::string sub;
            words >> sub;
            if (sub == "press") {
                c.kind = ScriptCommand::EKind::WebPress;
                // The rest of the line: a button's text may have spaces.
                std::getline(words, c.name);
                c.name = Trimmed(c.name);
                if (c.name.empty())
                    return fail("web press needs the text or id of a link or button");
            } else if (sub == "type") {
                c.kind = ScriptCommand::EKind::WebType;
                // A label with spaces is written in double quotes.
                words >> std::ws;
                if (words.peek() == '"') {
                    // Drops the opening quote, so that getline runs up to the closing one: web
                    // type "First name" Ann Lee gives the field First name and the text Ann Lee.
                    words.get();
                    std::getline(words, c.name, '"');
                    // The end of the line is reached only if no second quote was found; a quote as
                    // the very last character is still consumed as the delimiter without setting
                    // eof.
                    if (words.eof()) return fail("web type: the field's closing quote is missing");
                    c.name = Trimmed(c.name);
                } else {
                    words >> c.name;
                }
                std::getline(words, c.text);
                c.text = Trimmed(c.text);
                if (c.name.empty() || c.text.empty())
                    return fail(
                        "web type needs the field's name, id or label and the text to type");
            } else {
                return fail("web takes press TEXT or type FIELD TEXT");
            }
        } else if (verb == "key") {
            c.kind = ScriptCommand::EKind::Key;
            if (!(words >> c.name)) return fail("key needs a key name");
        } else if (verb == "until") {
            c.kind = ScriptCommand::EKind::Until;
            c.seconds = 10;
            if (!(words >> c.name)) return fail("until needs an event, status or popup name");
            if (c.name == "web") {
                // The word after web replaces it in name and is later looked for in page addresses
                // instead of among the names seen; an event or popup called web therefore cannot
                // be awaited by its name.
                c.web = true;
                if (!(words >> c.name)) return fail("until web needs a part of the page's address");
            }
            std::string timeout;
            if (words >> timeout) {
                try {
                    c.seconds = std::stof(timeout);
                } catch (...) {
                    return fail("until's time-out must be a number of seconds");
                }
                if (c.seconds < 0 || !std::isfinite(c.seconds))
                    return fail("until's time-out must be a number of seconds");
            }
        } else if (verb == "stop-on") {
            c.kind = ScriptCommand::EKind::StopOn;
            for (std::string name; words >> name;) c.names.push_back(name);
            if (c.names.empty()) return fail("stop-on needs an event, status, popup or scene name");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // One test for all verbs: those that read to the end of the line leave nothing here, while
        // wait 2 3 fails on the 3.
        if (words >> extra) return fail("unexpected '" + extra + "'");
        out.push_back(c);
    }
    return out;
}

namespace {

// Owns the engine for one run and keeps the state that its observers and the script loop share:
// the names seen, the stop flag and the next screenshot due. The observers hold this object's
// address, so it must stay in place while the engine runs. Options and stream are kept as
// references and must outlive it.
class Sim {
public:
    Sim(const SimOptions& options, std::ostream& out) : options_(options), out_(out) {}

    // Builds the game, enters the title or a level, plays the script and prints the final line.
    // The result is 1 only when the level file cannot be loaded; then the script is skipped, but
    // the final line still comes. Failing script commands are logged and leave the result at 0.
    int Run() {
        GameOptions game = options_.game;
        game.headless = true;
        game.memoryPrefs = game.common.dataDir.empty();
        hx::Log::SetConsole(false);
        // Listening before the engine is made: opening the preferences may already report.
        logListener_ = hx::Log::AddListener([this](const hx::LogEntry& e) {
            if (e.level == hx::ELogLevel::Info) return;
            OrderedJson line = Line("log");
            line["level"] = e.level == hx::ELogLevel::Error ? "error" : "warning";
            line["text"] = hx::Log::StripTags(e.text);
            Emit(line);
        });
        engine_ = CreateEngine(game);
        StartBackends(*engine_, game, nullptr);
        RegisterGame(*engine_);
        // Before Observe, whose event lines are written with these payload writers, and both
        // before the persistent objects, so that events and scenes of the start are reported.
        InstallDefaults();
        Observe();
        // A replay keeps to the game's own clock: the world time would make it depend on
        // when and where it runs.
        TimeManager::SetWorldTimeEnabled(false);
        CreatePersistentObjects();

        int code = 0;
        if (!options_.levelFile.empty()) {
            auto level = engine_->records().LoadFile<Level>(options_.levelFile, "level-file");
            if (!level) {
                code = 1;
            } else {
                std::shared_ptr<const Level> fixed = level;
                // Whoever calls this hook now gets the file's level, whatever number is stored.
                // The lambda's shared pointer keeps the level alive as long as the hook is held.
                GameHooks::Get().loadLevel = [fixed] { LevelLoader::instance().LoadLevel(fixed); };
                EnterGame(level->name.empty() ? 0 : level->Number());
            }
        } else if (options_.level > 0) {
            EnterGame(options_.level);
        } else {
            StartAtTitle(*engine_);
        }
        if (code == 0) RunScript();
        // Shots before nextShot_ were taken or tried. The warnings must come before the listener
        // is removed, or they would not reach the output.
        for (size_t i = nextShot_; i < options_.screenshots.size(); ++i) {
            std::ostringstream at;
            at << options_.screenshots[i].at;
            hx::Log::Warning("screenshot at " + at.str() + " s not taken: the run ended before");
        }
        OrderedJson final = Line("final");
        const OrderedJson fields = SimHooks::Get().Final();
        // Copied after t, frame and type, so those keep the front places. The engine must still
        // exist here, since the field functions read the live scene, popups and resources.
        for (auto& [k, v] : fields.items()) final[k] = v;
        Emit(final);
        // Removed before the engine goes, so that nothing its teardown logs is printed after the
        // final line.
        hx::Log::RemoveListener(logListener_);
        engine_.reset();
        out_.flush();
        return code;
    }

private:
    void EnterGame(int number) {
        if (number > 0) engine_->prefs().SetInt(StoredKeys::OpenLevel, number);
        if (auto* loader = SceneLoader::instance()) loader->StartGameScene();
    }

    OrderedJson Line(const char* type) const {
        OrderedJson line = OrderedJson::object();
        // The log listener can call this before the engine is made; such lines carry time 0 and
        // frame 0. Later times are rounded to four decimals: 1/60 s is written as 0.0167.
        double t = engine_ ? engine_->time().realtimeSinceStartup : 0.0;
        line["t"] = std::round(t * 10000.0) / 10000.0;
        line["frame"] = engine_ ? engine_->time().frameCount : 0;
        line["type"] = type;
        return line;
    }
    // Texts from outside (file names, level fields, answers) may be any bytes: what is not
    // UTF-8 is written as U+FFFD, so every line stays JSON.
    void Emit(const OrderedJson& line) {
        out_ << line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
    }
    // Takes names of events, statuses, opened popups and built scenes alike, so one name shared by
    // two kinds satisfies a wait for either; closing a popup does not count. A stop-on name only
    // raises a flag: the current frame is finished, and the next call of Frame refuses to go on.
    void Seen(const std::string& name) {
        seen_.insert(name);
        if (stopOn_.count(name)) stopped_ = true;
    }

    // Registers how payload types become fields of an event line and which values the final line
    // shows. None of these functions captures anything; they look up the managers when called, as
    // these may not exist yet or may be gone.
    void InstallDefaults() {
        SimHooks& hooks = SimHooks::Get();
        hooks.AddPayload<int>([](const int& v, OrderedJson& line) { line["value"] = v; });
        hooks.AddPayload<EStatus>(
            [](const EStatus& s, OrderedJson& line) { line["status"] = hx::EnumName(s); });
        hooks.AddPayload<const Level*>([](const Level* const& level, OrderedJson& line) {
            if (!level) return;
            line["level"] = level->name;
        });
        hooks.AddPayload<BoostResource*>([](BoostResource* const& boost, OrderedJson& line) {
            if (boost) line["boost"] = boost->name;
        });
        hooks.SetFinalField("scene", [] {
            return OrderedJson(hx::Engine::Current().scenes().GetActiveScene().name);
        });
        hooks.SetFinalField("status",
                            [] { return OrderedJson(hx::EnumName(EventManager::GameStatus())); });
        // The open popups by type, the top one last.
        hooks.SetFinalField("popups", [] {
            OrderedJson names = OrderedJson::array();
            if (auto* menus = MenuManager::instance())
                for (auto& p : menus->popupStack)
                    if (Popup* popup = p.Get()) names.push_back(popup->popupName);
            return names;
        });
        hooks.SetFinalField("score", [] { return OrderedJson(0); });
        hooks.SetFinalField("moves", [] { return OrderedJson(0); });
        hooks.SetFinalField("coins", [] {
            auto* gm = GameManager::instance();
            // A null in the final line means there was no manager or no coin resource, which keeps
            // it apart from a count of 0.
            return gm && gm->coins ? OrderedJson(gm->coins->Resource) : OrderedJson();
        });
        hooks.SetFinalField("lives", [] {
            auto* gm = GameManager::instance();
            return gm && gm->life ? OrderedJson(gm->life->Resource) : OrderedJson();
        });
        // Each boost kind's stored count, by its resource name.
        hooks.SetFinalField("boosts", [] {
            OrderedJson counts = OrderedJson::object();
            auto settings =
                hx::Engine::Current().records().Load<BoostSettings>(BoostSettings::kPath);
            if (settings)
                for (const BoostParameters& b : settings->boosts)
                    if (!counts.contains(b.boostResource))
                        counts[b.boostResource] =
                            ResourceStore::Get().Boost(b.boostResource)->Resource;
            return counts;
        });
        hooks.SetFinalField("grid", [] { return OrderedJson::array(); });
    }

    // An observer that calls Seen prints its line first, so the event that stops a run is still in
    // the output. They run inside whatever call raised the event, for example an engine step.
    void Observe() {
        EventManager::AddRaiseObserver([this](EGameEvent id, const EventPayload& payload) {
            OrderedJson line = Line("event");
            line["name"] = hx::EnumName(id);
            SimHooks::Get().WritePayload(payload, line);
            // The destroyed balls are counted, not valued.
            if (id == EGameEvent::BallsDestroyed && line.contains("value")) {
                line["count"] = line["value"];
                line.erase("value");
            }
            Emit(line);
            Seen(hx::EnumName(id));
        });
        EventManager::AddStatusObserver([this](EStatus status) {
            OrderedJson line = Line("status");
            line["to"] = hx::EnumName(status);
            Emit(line);
            Seen(hx::EnumName(status));
        });
        Popup::OnOpenPopup().Subscribe(CallbackKey::OfOwner(this, 1), [this](Popup* p) {
            OrderedJson line = Line("popup");
            line["action"] = "show";
            line["name"] = p->popupName;
            Emit(line);
            Seen(p->popupName);
        });
        Popup::OnClosePopup().Subscribe(CallbackKey::OfOwner(this, 2), [this](Popup* p) {
            OrderedJson line = Line("popup");
            line["action"] = "close";
            line["name"] = p->popupName;
            Emit(line);
        });
        OnSceneBuilt().Subscribe(CallbackKey::OfOwner(this, 3), [this](std::string name) {
            OrderedJson line = Line("scene");
            line["name"] = name;
            Emit(line);
            Seen(name);
        });
    }

    float Limit() const {
        // An explicit maximum wins. Otherwise a run without a script ends after 5 seconds and one
        // with a script after at most 300, measured on the engine's clock and not from the first
        // command.
        if (options_.maxSeconds > 0) return options_.maxSeconds;
        return options_.script.empty() ? 5.0f : 300.0f;
    }
    // The tiny addition counts a clock at 4.9999995 as having reached 5, so rounding in the summed
    // frame times does not buy an extra frame.
    bool TimeLeft() const { return engine_->time().realtimeSinceStartup + 1e-6 < Limit(); }
    // One frame; false once the run's time is up or the game quit.
    bool Frame() {
        if (stopped_ || !TimeLeft() || engine_->quitRequested()) return false;
        // Answers come in the frame after their request, as fast as the frames run.
        if (auto* http = engine_->GetSubsystem<hx::HttpClient>()) http->AwaitTransfers();
        // Watched on both sides of the step: first for what a script command or a finished
        // transfer changed since the last frame, then for what the step itself did.
        webLines_.Watch(*engine_);
        engine_->Step(1);
        webLines_.Watch(*engine_);
        TakeScreenshots();
        return true;
    }

    // The view a player sees: the last one opened that is shown, else the last one opened.
    hx::WebView* ShownWebView() const {
        const std::vector<hx::WebView*> live = hx::WebView::Live(*engine_);
        for (auto it = live.rbegin(); it != live.rend(); ++it)
            if ((*it)->visible()) return *it;
        return live.empty() ? nullptr : live.back();
    }
    bool WebAddressContains(const std::string& part) const {
        for (hx::WebView* view : hx::WebView::Live(*engine_))
            if (view->url().find(part) != std::string::npos) return true;
        return false;
    }
    // Screenshots whose time has come, in the order given (sorted by the command).
    void TakeScreenshots() {
        const auto& shots = options_.screenshots;
        // A loop, since one frame can make several shots due. The index moves on even when writing
        // failed, so a shot is tried once and never repeated.
        while (nextShot_ < shots.size() &&
               shots[nextShot_].at <= engine_->time().realtimeSinceStartup + 1e-6) {
            OrderedJson line = Line("screenshot");
            line["path"] = shots[nextShot_].path;
#if HEXPOP_HAVE_RENDER
            line["ok"] = hx::RenderScreenshot(*engine_, shots[nextShot_].path);
#else
            hx::Log::Error("screenshot: this build has no rendering module");
            line["ok"] = false;
#endif
            Emit(line);
            ++nextShot_;
        }
    }
    void Frames(float seconds) {
        // For 1.5 seconds that is ceil(89.999) = 90 frames, for 0.01 seconds ceil(0.599) = 1, and
        // for 0 none at all. The loop ends early once Frame refuses.
        int n = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
        for (int i = 0; i < n && Frame(); ++i) {
        }
    }

    // Where the main camera looks, in the world (the origin without a camera).
    hx::Vec2 CameraCentre() const {
#if HEXPOP_HAVE_RENDER
        if (hx::Camera* cam = hx::Camera::main()) {
            const hx::Vec3 p = cam->transform().position();
            return {p.x, p.y};
        }
#endif
        return {0, 0};
    }

    hx::Vec2 WorldToScreen(float x, float y) const {
#if HEXPOP_HAVE_RENDER
        if (hx::Camera* cam = hx::Camera::main()) {
            hx::Vec3 s = cam->WorldToScreenPoint(hx::Vec3{x, y, 0});
            return {s.x, s.y};
        }
#endif
        // No camera: the world's origin at the screen's centre, cameraSize units across.
        float across = 14.8f;
        if (auto* gm = GameManager::instance()) across = gm->GameplaySettings().cameraSize;
        const auto& screen = engine_->screen();
        // Pixels per world unit, the same for both axes. On a screen 740 wide with 14.8 units
        // across it is 50, so x = 2 lands at 370 + 100 = 470.
        float ppu = static_cast<float>(screen.width) / across;
        return {screen.width * 0.5f + x * ppu, screen.height * 0.5f + y * ppu};
    }

    void RunScript() {
        std::string error;
        // Parsed from the text here too, since RunSim does not ask for a checked script. On a
        // mistake no frame is played and the error becomes a log line.
        auto script = ParseScript(options_.script, error);
        if (!script) {
            hx::Log::Error(error);
            return;
        }
        if (script->empty()) {
            Frames(Limit());
            return;
        }
        bool afterUntil = false;  // the first until counts what the start brought
        for (const ScriptCommand& c : *script) {
            if (stopped_) return;  // what the script waited for came
            // An until counts what the command before it brought about (a press that opens
            // a popup within its own frames), never what an earlier until already waited for.
            if (c.kind != ScriptCommand::EKind::Until || afterUntil) seen_.clear();
            // In shoot 0 3, until A, until B the first wait still accepts an A that came during
            // the shot's own frames, while the second starts with an empty set and needs a fresh
            // B. Other commands empty the set too, even stop-on, which plays no frame, so an until
            // belongs right after the command it waits on.
            afterUntil = c.kind == ScriptCommand::EKind::Until;
            if (!TimeLeft()) {
                hx::Log::Warning("script:" + std::to_string(c.line) +
                                 ": stopped, the run reached its time limit");
                return;
            }
            switch (c.kind) {
                case ScriptCommand::EKind::Wait:
                    Frames(c.seconds);
                    break;
                case ScriptCommand::EKind::Touch: {
                    hx::EPointerAction action = c.phase == "down" ? hx::EPointerAction::Down
                                                : c.phase == "up" ? hx::EPointerAction::Up
                                                                  : hx::EPointerAction::Move;
                    hx::Vec2 at{c.x, c.y};
                    // With the camera at (3, 10), touch down 0 1 view means the world point (3,
                    // 11).
                    if (c.inView) at = at + CameraCentre();
                    engine_->input().QueuePointer(action, WorldToScreen(at.x, at.y));
                    Frame();
                    break;
                }
                case ScriptCommand::EKind::Shoot:
                    Press(WorldToScreen(c.x, c.y));
                    break;
                case ScriptCommand::EKind::Swap:
                    Swap(c);
                    break;
                case ScriptCommand::EKind::StopOn:
                    // Plays no frame and looks only forward: a name already seen does not stop the
                    // run, and later stop-on commands add to the set.
                    stopOn_.insert(c.names.begin(), c.names.end());
                    break;
                case ScriptCommand::EKind::Tap:
                    Tap(c);
                    break;
                case ScriptCommand::EKind::Press:
                    PressField(c);
                    break;
                case ScriptCommand::EKind::Key:
                    engine_->input().QueueKey(c.name, true);
                    engine_->input().QueueKey(c.name, false);
                    Frame();
                    Frame();
                    break;
                case ScriptCommand::EKind::WebPress:
                    WebPress(c);
                    break;
                case ScriptCommand::EKind::Type:
                    TypeIntoField(c);
                    break;
                case ScriptCommand::EKind::WebType:
                    WebType(c);
                    break;
                case ScriptCommand::EKind::Until: {
                    if (c.web) {
                        UntilWeb(c);
                        break;
                    }
                    double until = engine_->time().realtimeSinceStartup + c.seconds;
                    // No frame is played if the name is already there, so a time-out of 0 only
                    // asks what has been seen. Otherwise frames run until the name, the deadline
                    // or the end of the run; after a time-out the script goes on with its next
                    // command.
                    while (!seen_.count(c.name) &&
                           engine_->time().realtimeSinceStartup + 1e-6 < until)
                        if (!Frame()) break;
                    if (!seen_.count(c.name) && !stopped_)
                        hx::Log::Warning("script:" + std::to_string(c.line) + ": until " + c.name +
                                         " timed out");
                    break;
                }
            }
        }
    }

    // Polls the addresses themselves rather than the set of seen names, so a page opened long
    // before satisfies it at once.
    void UntilWeb(const ScriptCommand& c) {
        const double until = engine_->time().realtimeSinceStartup + c.seconds;
        while (!WebAddressContains(c.name) && engine_->time().realtimeSinceStartup + 1e-6 < until)
            if (!Frame()) break;
        if (!WebAddressContains(c.name) && !stopped_)
            hx::Log::Warning("script:" + std::to_string(c.line) + ": until web " + c.name +
                             " timed out");
    }

    // A press on the page the web view shows, as a finger's on the link or button.
    void WebPress(const ScriptCommand& c) {
        const std::string where = "script:" + std::to_string(c.line) + ": web press " + c.name;
        hx::WebView* view = ShownWebView();
        // The cast gives null for no view as well as for another kind of view, so the missing page
        // is tested first to tell the two apart.
        auto* headless = dynamic_cast<hx::HeadlessWebView*>(view);
        if (!view) {
            hx::Log::Error(where + ": no web page is open");
        } else if (!headless) {
            hx::Log::Error(where + ": only the headless web view takes presses");
        } else if (headless->loading()) {
            hx::Log::Error(where + ": " + WebViewLines::ShownAddress(headless->url()) +
                           " is still loading");
        } else if (!headless->Press(c.name)) {
            hx::Log::Error(where + ": " + WebViewLines::ShownAddress(headless->url()) +
                           " has no link, button or submit with that text or id that a press "
                           "can follow");
        } else {
            Frame();
            Frame();
        }
    }

    // Text typed into a field of the page the web view shows. Neither a line nor an error
    // carries the text: it may be a card number or a code.
    void WebType(const ScriptCommand& c) {
        const std::string where = "script:" + std::to_string(c.line) + ": web type " + c.name;
        hx::WebView* view = ShownWebView();
        auto* headless = dynamic_cast<hx::HeadlessWebView*>(view);
        if (!view) {
            hx::Log::Error(where + ": no web page is open");
            return;
        }
        if (view->kind() == hx::EWebViewKind::SystemBrowser) {
            hx::Log::Error(where + ": the page is in the system browser, out of the game's reach");
            return;
        }
        if (headless && headless->loading()) {
            hx::Log::Error(where + ": " + WebViewLines::ShownAddress(headless->url()) +
                           " is still loading");
            return;
        }
        // Three states: empty while no answer has come, false for no such field, true once the
        // text is in.
        std::optional<bool> found;
        // Kept together with the pointer, because a new view could be made at the address of one
        // that was closed and would then be taken for it.
        const uint64_t serial = view->serial();
        view->FillField(c.name, c.text, [&found](bool ok) { found = ok; });
        // The answer comes in a later frame; a view that goes away in between never answers.
        for (int i = 0; i < 600 && !found; ++i) {
            // At most 600 frames, 10 seconds at 60 frames a second, and fewer if the run ends
            // first.
            if (!Frame()) break;
            const auto live = hx::WebView::Live(*engine_);
            if (std::none_of(live.begin(), live.end(),
                             [&](hx::WebView* v) { return v == view && v->serial() == serial; }))
                break;
        }
        if (!found) {
            if (!stopped_) hx::Log::Error(where + ": the page did not answer");
            return;
        }
        if (!*found) {
            hx::Log::Error(where + ": " + WebViewLines::ShownAddress(view->url()) +
                           " has no field with that name, id or label");
            return;
        }
        OrderedJson line = Line("web");
        line["action"] = "typed";
        line["field"] = c.name;
        line["length"] = CharacterCount(c.text);
        Emit(line);
        Frame();
    }

    // Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. For
    // née the bytes are 6E C3 A9 65; only A9 gives 0x80 under the mask, so the count is 3.
    static size_t CharacterCount(const std::string& utf8) {
        return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        }));
    }

    // Text typed into a field of the game's own (the card form's number), as the keyboard
    // types it after a tap on the field: the field's filters and shaping apply.
    void TypeIntoField(const ScriptCommand& c) {
        const std::string where = "script:" + std::to_string(c.line) + ": type " + c.name;
#if HEXPOP_HAVE_UI
        std::string why;
        // Looked up without pressing first, so that a wrong path or a field holding no text input
        // is reported before the game has been touched. If the path cannot be parsed, that reason
        // stands in for the probe's.
        auto path = hx::ParseFieldPath(c.name, &why);
        auto probe = path ? hx::ProbeFieldPress(*path) : hx::FieldPressProbe{false, why};
        if (!probe.ok) {
            hx::Log::Error(where + ": " + probe.error);
            return;
        }
        hx::Ref<hx::InputField> field = probe.target->GetComponent<hx::InputField>();
        if (!field) {
            hx::Log::Error(where + ": it holds no text field");
            return;
        }
        hx::PressField(*path);
        Frame();
        Frame();
        if (!field) return;  // the tap closed what held it
        field->Type(c.text);
        Frame();
#else
        hx::Log::Error(where + ": typing needs the UI event system, which this build lacks");
#endif
    }

    // A finger put down at a screen point, held for a frame and lifted there.
    void Press(hx::Vec2 screen) {
        // Takes three frames, 0.05 seconds at 60 a second: two with the finger down and one for
        // the lift. The point is in screen pixels, so world coordinates go through WorldToScreen
        // first.
        auto& input = engine_->input();
        input.QueuePointer(hx::EPointerAction::Down, screen);
        Frame();
        Frame();
        input.QueuePointer(hx::EPointerAction::Up, screen);
        Frame();
    }

    // A press on the swap area, where the spare ball sits.
    void Swap(const ScriptCommand& c) {
        auto* manager = LevelManager::instance();
        if (!manager || !manager->switchRect) {
            hx::Log::Error("script:" + std::to_string(c.line) +
                           ": swap: no swap area in this scene");
            return;
        }
        // The rectangle's centre is in the node's own coordinates and need not be its origin, so
        // it is carried over by the transform instead of taking the node's position.
        hx::Vec2 centre = manager->switchRect->rect().center();
        hx::Vec3 world = manager->switchRect->transform().TransformPoint({centre.x, centre.y, 0});
        // Under an overlay canvas a node's world position is its screen position.
        Press({world.x, world.y});
    }

    void Tap(const ScriptCommand& c) {
#if HEXPOP_HAVE_UI
        if (auto* events = hx::EventSystem::current()) {
            auto probe = events->Tap(c.name);
            // A missing node is an error and plays no frame. One that is there but not reached
            // only brings a warning, and the two frames still run.
            if (!probe.found) {
                hx::Log::Error("script:" + std::to_string(c.line) + ": tap: no node " + c.name);
                return;
            }
            if (!probe.reachesNode)
                hx::Log::Warning("script:" + std::to_string(c.line) + ": tap " + c.name + ": " +
                                 probe.message);
            Frame();
            Frame();
            return;
        }
#endif
        hx::Log::Error("script:" + std::to_string(c.line) +
                       ": tap needs the UI event system, which this build lacks");
    }

    // A press of the button a component's field holds, exactly as a tap on it.
    void PressField(const ScriptCommand& c) {
        const std::string where = "script:" + std::to_string(c.line) + ": press " + c.name;
#if HEXPOP_HAVE_UI
        std::string why;
        auto path = hx::ParseFieldPath(c.name, &why);
        // Checks and presses in one call, unlike TypeIntoField, which must first know that the
        // target holds a text input. Frames are played only if the press was ok.
        auto probe = path ? hx::PressField(*path) : hx::FieldPressProbe{false, why};
        if (!probe.ok) {
            hx::Log::Error(where + ": " + probe.error);
            return;
        }
        Frame();
        Frame();
#else
        hx::Log::Error(where + ": a press needs the UI event system, which this build lacks");
#endif
    }

    const SimOptions& options_;
    std::ostream& out_;
    std::unique_ptr<hx::Engine> engine_;
    int logListener_ = 0;
    std::set<std::string> seen_;
    WebViewLines webLines_{[this](const char* type) { return Line(type); },
                           [this](const OrderedJson& line) { Emit(line); }};
    std::set<std::string> stopOn_;  // the run ends once one of these is seen
    bool stopped_ = false;
    // The first shot not yet tried. It only moves forward, so the list must be sorted by time.
    size_t nextShot_ = 0;
};

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out) {
    Sim sim(options, out);
    return sim.Run();
}

}  // namespace hexpop::app
