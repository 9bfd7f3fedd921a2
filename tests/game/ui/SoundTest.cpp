/*
 * Checks what reaches the audio backend and the mixer when game code asks for sound, from single
 * components up to a running level. SoundTest drives components directly on a bare engine, while
 * GameSound starts the game at its title, enters a level and shoots with pointer events. Both read
 * the null backend's record of played clips, which grows until ClearPlayed, so counts and sets
 * depend on when it was last cleared. Delays are measured in Step frames of 1/60 s. The on/off
 * switches travel from prefs to mixer levels, 0 dB or -80 dB.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FieldPress.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/MenuPause.h"
#include "game/ui/MusicBase.h"
#include "game/ui/PlaySound.h"
#include "game/ui/SoundBase.h"
#include "game/ui/SoundMute.h"
#include "game/ui/UISoundSequence.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::AudioSettingsUI;
using hexpop::MusicBase;
using hexpop::SoundBase;
using hexpop::SoundMute;
namespace StoredKeys = hexpop::StoredKeys;

// A bare engine with the null audio backend and a few short clips; no game around it.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        engine = std::make_unique<hx::Engine>(hx::EngineConfig{});
        audio = &engine->AddSubsystem<hx::Audio>();
        // The names matter: tests ask for clips by name, and music_map is the loop MusicBase picks
        // for the scene "map".
        for (const char* name : {"pop", "click", "a", "b", "c", "swish_0", "music_map"}) {
            hx::AudioClip clip;
            clip.name = name;
            clip.samples.assign(441, 0.5f);
            audio->AddClip(clip);
        }
    }
    void TearDown() override { engine.reset(); }

    // Runs one frame so the new component can start, then empties the play record, so counts in
    // the calling test begin at zero.
    SoundBase* MakeSoundBase() {
        auto* s = hx::GameObject::Create("SoundBase")->AddComponent<SoundBase>();
        engine->Step(1);
        audio->nullBackend()->ClearPlayed();
        return s;
    }
    // Keeps the order of the record and its repeats, so a test can compare the exact sequence and
    // not just which clips occurred.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : audio->nullBackend()->played()) out.push_back(p.clip);
        return out;
    }
    float Db(const std::string& parameter) const {
        // 99 is neither of the levels the tests expect, so a lookup that leaves db untouched
        // cannot pass for 0 or -80.
        float db = 99;
        audio->mixer().GetFloat(parameter, db);
        return db;
    }

    std::unique_ptr<hx::Engine> engine;
    // Points into engine, so it is valid only while that engine lives; each SetUp aims it at the
    // new one.
    hx::Audio* audio = nullptr;
};

// The limited channel starts a clip at most once per 0.1 s; other clips and the plain
// channel are not held back.
TEST_F(SoundTest, PlayLimitSoundStartsTheSameClipAtMostOncePerTenthOfASecond) {
    SoundBase* sound = MakeSoundBase();
    sound->PlayLimitSound("pop");
    sound->PlayLimitSound("pop");
    sound->PlayLimitSound("click");
    sound->PlaySound("pop");
    // The second limited "pop" is dropped, "click" has its own limit, and the last "pop" comes
    // from the plain channel although the limit on that name is still running.
    EXPECT_EQ(Played(), (std::vector<std::string>{"pop", "click", "pop"}));
    EXPECT_TRUE(sound->IsLimited("pop"));

    engine->Step(3);  // 0.05 s: still held
    sound->PlayLimitSound("pop");
    EXPECT_EQ(Played().size(), 3u);
    // Seven frames have now passed since the first "pop", about 0.117 s, so the hold has run out.
    engine->Step(4);  // past 0.1 s
    EXPECT_FALSE(sound->IsLimited("pop"));
    sound->PlayLimitSound("pop");
    EXPECT_EQ(Played().back(), "pop");
    EXPECT_EQ(Played().size(), 4u);

    // An empty clip name is ignored by both channels: the count stays at 4.
    sound->PlayLimitSound("");
    sound->PlaySound("");
    EXPECT_EQ(Played().size(), 4u);
}

TEST_F(SoundTest, BallSoundPlayersPlayThroughTheSoundBaseWhileItLives) {
    SoundBase* sound = MakeSoundBase();
    // BallSound goes through the limited channel and BallSoundBomb through the plain one. Of the
    // three requests in the same frame, the second is held back and the bomb's still plays, which
    // leaves two.
    hexpop::BallSound().PlayExplosionSound("pop");
    hexpop::BallSound().PlayExplosionSound("pop");  // limited
    hexpop::BallSoundBomb().PlayExplosionSound("pop");
    EXPECT_EQ(Played(), (std::vector<std::string>{"pop", "pop"}));

    // The frames after Destroy let the removal finish before the next request. The shared
    // playSound hook must be empty by then, otherwise the bomb would call into a player that no
    // longer exists.
    hx::GameObject::Destroy(&sound->gameObject());
    engine->Step(10);
    hexpop::BallSoundBomb().PlayExplosionSound("pop");
    EXPECT_EQ(Played().size(), 2u) << "nothing plays once the player is gone";
    EXPECT_FALSE(hexpop::BallSoundPlayers::Get().playSound);
}

TEST_F(SoundTest, DelayedRandomAndSequencedClips) {
    SoundBase* sound = MakeSoundBase();
    // Half a second is 30 frames: after 20 the clip must still be waiting, after 40 it must have
    // played exactly once.
    sound->PlayDelayed("a", 0.5f);
    engine->Step(20);
    EXPECT_TRUE(Played().empty());
    engine->Step(20);
    EXPECT_EQ(Played(), (std::vector<std::string>{"a"}));

    audio->nullBackend()->ClearPlayed();
    const std::vector<std::string> list{"a", "b", "c"};
    // With even odds, the chance that 60 draws miss one of the three clips is below one in ten
    // billion, so the check does not depend on a seed.
    for (int i = 0; i < 60; ++i) sound->PlaySoundsRandom(list);
    const std::vector<std::string> played = Played();
    std::set<std::string> heard(played.begin(), played.end());
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
    // Nothing is compared here; the call just has to return when there is no clip to choose from.
    sound->PlaySoundsRandom({});

    audio->nullBackend()->ClearPlayed();
    auto* sequence = hx::GameObject::Create("Counter")->AddComponent<hexpop::UISoundSequence>();
    sequence->clips = {"a", "b"};
    // Five calls over two clips show the sequence stepping one clip per call and wrapping to the
    // first after the last.
    for (int i = 0; i < 5; ++i) sequence->PlaySound();
    EXPECT_EQ(Played(), (std::vector<std::string>{"a", "b", "a", "b", "a"}));

    audio->nullBackend()->ClearPlayed();
    auto* go = hx::GameObject::Create("Chime");
    // The object stays inactive while clip and delay are filled in, so the component sees the
    // final values when activation starts it. The 0.25 s delay is 15 frames: silent after 5,
    // played by 20.
    go->SetActive(false);
    auto* chime = go->AddComponent<hexpop::PlaySound>();
    chime->clip = "b";
    chime->delay = 0.25f;
    go->SetActive(true);
    engine->Step(5);
    EXPECT_TRUE(Played().empty());
    engine->Step(15);
    EXPECT_EQ(Played(), (std::vector<std::string>{"b"}));
}

// The stored switches set the mixer at start: "Sound"/"Music" absent or 1 is 0 dB, 0 is
// -80 dB.
TEST_F(SoundTest, StoredSwitchesSetTheMixerLevelsAtStart) {
    struct Case {
        int sound, music;  // -1: not stored
        float soundDb, musicDb;
    };
    for (Case c :
         {Case{-1, -1, 0, 0}, Case{0, 1, -80, 0}, Case{1, 0, 0, -80}, Case{0, 0, -80, -80}}) {
        SCOPED_TRACE(testing::Message() << c.sound << "/" << c.music);
        // Each row needs a fresh engine, so levels and switches set by the row before cannot leak
        // in. TearDown comes first because SetUp alone would construct the new engine while the
        // old one was still alive.
        TearDown();
        SetUp();
        // A negative value leaves the key unwritten, which tests the default. The writes come
        // before the components are created because they read the switches as they start.
        if (c.sound >= 0) engine->prefs().SetInt(StoredKeys::Sound, c.sound);
        if (c.music >= 0) engine->prefs().SetInt(StoredKeys::Music, c.music);
        hx::GameObject::Create("SoundBase")->AddComponent<SoundBase>();
        hx::GameObject::Create("MusicBase")->AddComponent<MusicBase>();
        engine->Step(1);
        EXPECT_EQ(Db("soundVolume"), c.soundDb);
        EXPECT_EQ(Db("musicVolume"), c.musicDb);
    }
}

TEST_F(SoundTest, TheSettingsPanelFlipsTheStoredSwitchesAndTheMixerAndShowsTheirState) {
    // Only the sound switch is stored; the music key stays absent and must show as enabled. No
    // SoundBase or MusicBase is created here, so the mixer levels checked below come from the
    // panel itself.
    engine->prefs().SetInt(StoredKeys::Sound, 0);
    auto* root = hx::GameObject::CreateWith<hx::RectTransform>("Root");
    AudioSettingsUI* panel = AudioSettingsUI::Build(&root->transform(), {0.5f, 0.5f}, {0, 0});
    engine->Step(1);
    // The tint is on the button's first child, its icon, and not on the button's own image.
    auto iconColor = [](hx::Button* b) {
        return b->transform().GetChild(0)->gameObject().GetComponent<hx::UiImage>()->color();
    };
    EXPECT_EQ(iconColor(panel->soundButton.Get()), panel->disabledColor);
    EXPECT_EQ(iconColor(panel->musicButton.Get()), panel->enabledColor);
    EXPECT_EQ(Db("soundVolume"), -80);

    panel->soundButton->onClick.Invoke();
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::Sound, -1), 1);
    EXPECT_EQ(Db("soundVolume"), 0);
    EXPECT_EQ(iconColor(panel->soundButton.Get()), panel->enabledColor);

    panel->musicButton->onClick.Invoke();
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::Music, -1), 0);
    EXPECT_EQ(Db("musicVolume"), -80);
    EXPECT_EQ(iconColor(panel->musicButton.Get()), panel->disabledColor);
    // A second press brings the music back, so the button is shown to work in both directions.
    panel->musicButton->onClick.Invoke();
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::Music, -1), 1);
    EXPECT_EQ(Db("musicVolume"), 0);
}

// The mute switch stores its level (0 or -80) under its own key, which is also the mixer
// parameter, and reads it back when shown again.
TEST_F(SoundTest, MuteSwitchOnAToggleOrASliderStoresItsLevelAndShowsIt) {
    for (bool slider : {false, true}) {
        SCOPED_TRACE(slider ? "slider" : "toggle");
        // The toggle pass ends with a level stored under this key. Removing it makes the slider
        // pass start from the absent key too, which must read as ON.
        engine->prefs().DeleteKey("musicVolume");
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>("Mute");
        // Kept inactive until the variable name, image and label are assigned, because the mute
        // switch uses them when it is shown.
        go->SetActive(false);
        // Exactly one of toggle and bar is non-null in a pass; the checks on them below pick the
        // control to move.
        hx::Toggle* toggle = slider ? nullptr : go->AddComponent<hx::Toggle>();
        hx::Slider* bar = slider ? go->AddComponent<hx::Slider>() : nullptr;
        auto* image = go->AddComponent<hx::UiImage>();
        auto* label = hx::GameObject::CreateWith<hx::RectTransform>("Label", &go->transform())
                          ->AddComponent<hx::Text>();
        auto* mute = go->AddComponent<SoundMute>();
        mute->volumeVariable = "musicVolume";
        mute->canvasRenderer = image;
        mute->text = label;
        go->SetActive(true);
        engine->Step(1);
        EXPECT_EQ(label->text(), "ON");
        EXPECT_EQ(image->color().a, 1);

        if (toggle) toggle->SetIsOn(false);
        // For a slider, 0 means off and 1 means on, so both controls must end in the same two
        // stored levels.
        if (bar) bar->SetValue(0);
        EXPECT_EQ(engine->prefs().GetInt("musicVolume", 99), -80);
        EXPECT_EQ(Db("musicVolume"), -80);
        EXPECT_EQ(label->text(), "OFF");
        // Off is also shown by fading the image to 0.3 alpha, while on is full alpha.
        EXPECT_FLOAT_EQ(image->color().a, 0.3f);

        go->SetActive(false);
        go->SetActive(true);  // shown again: the stored level, not the switch's
        EXPECT_FALSE(mute->GetStatus());
        if (toggle) toggle->SetIsOn(true);
        if (bar) bar->SetValue(1);
        EXPECT_EQ(engine->prefs().GetInt("musicVolume", 99), 0);
        EXPECT_EQ(Db("musicVolume"), 0);
        EXPECT_EQ(label->text(), "ON");
        hx::GameObject::Destroy(go);
        engine->Step(1);
    }
}

TEST_F(SoundTest, MusicFollowsTheSceneAndKeepsPlayingTheSameLoop) {
    auto* music = hx::GameObject::Create("MusicBase")->AddComponent<MusicBase>();
    engine->Step(1);
    music->PlayFor("map");
    ASSERT_TRUE(music->audioSource->isPlaying());
    EXPECT_EQ(music->audioSource->clip()->name, "music_map");
    // A restart would add an entry to the backend's record, so an unchanged count after the second
    // request proves the loop was left running.
    const size_t voices = audio->nullBackend()->played().size();
    music->PlayFor("map");
    EXPECT_EQ(audio->nullBackend()->played().size(), voices) << "restarted the same loop";
    EXPECT_TRUE(audio->nullBackend()->played().back().loop);
    // A scene without music stops the current loop; it does not carry on from the previous scene.
    music->PlayFor("elsewhere");
    EXPECT_FALSE(music->audioSource->isPlaying());
}

// ---- The whole game ----------------------------------------------------------------------

class GameSound : public ::testing::Test {
protected:
    // A negative storedSound leaves the switch unset. It has to be stored before the title starts,
    // since the sound player reads it at start.
    void Start(int storedSound) {
        engine = simtest::StartGame();
        if (storedSound >= 0) engine->prefs().SetInt(StoredKeys::Sound, storedSound);
        hexpop::app::StartAtTitle(*engine);
        engine->Step(2);
    }
    // The level number is stored first because the game scene takes its level from prefs. The
    // closing 90 frames give the board 1.5 s to settle before a test shoots.
    void EnterLevel(int level) {
        engine->prefs().SetInt(StoredKeys::OpenLevel, level);
        hexpop::SceneLoader::instance()->StartGameScene();
        // Level 1 opens its tutorial: the first shot is taken in it and ends it.
        simtest::StepUntilInPlay(*engine);
        ASSERT_TRUE(simtest::InPlay());
        engine->Step(90);
    }
    // Aims at a point 6 units above the launcher and dx to the side, converted to screen
    // coordinates because pointer events use those. The pointer is held for two frames, then
    // released, and 150 frames (2.5 s) leave time for flight, landing and pops.
    void Shoot(float dx) {
        auto* launcher = engine->FindObjectOfType<hexpop::LaunchContainer>();
        ASSERT_NE(launcher, nullptr);
        hx::Vec3 aim = launcher->transform().position() + hx::Vec3{dx, 6, 0};
        hx::Vec3 screen = hx::Camera::main()->WorldToScreenPoint(aim);
        engine->input().QueuePointer(hx::EPointerAction::Down, {screen.x, screen.y});
        engine->Step(2);
        engine->input().QueuePointer(hx::EPointerAction::Up, {screen.x, screen.y});
        engine->Step(150);
    }
    hx::NullAudioBackend& Backend() { return *engine->GetSubsystem<hx::Audio>()->nullBackend(); }
    // Clips heard (gain above 0) and clips played silent.
    void Heard(std::set<std::string>& heard, std::set<std::string>& silent) {
        for (auto& p : Backend().played()) (p.gain > 0 ? heard : silent).insert(p.clip);
    }
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(GameSound, ShotsInALevelLaunchLandAndPopThroughTheSoundMixerAndMusicPlays) {
    Start(-1);
    auto* music = MusicBase::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->audioSource->clip()->name, "music_menu");
    EnterLevel(1);
    EXPECT_EQ(music->audioSource->clip()->name, "music_game");
    EXPECT_TRUE(music->audioSource->isPlaying());
    // Drops the title and level-entry sounds, so the sets below hold only what the four shots
    // caused.
    Backend().ClearPlayed();
    for (float dx : {-2.0f, 0.3f, 2.0f, -1.0f}) Shoot(dx);
    std::set<std::string> heard, silent;
    Heard(heard, silent);
    EXPECT_TRUE(heard.count("ball_launch"));
    EXPECT_TRUE(heard.count("ball_touch")) << "landing";
    // Any of the three pop variants will do, as the test does not fix which one is played.
    bool popped =
        heard.count("ball_pop_0") || heard.count("ball_pop_1") || heard.count("ball_pop_2");
    EXPECT_TRUE(popped);
    EXPECT_TRUE(silent.empty());
}

// A clip the player names but the game does not synthesise would be silence.
TEST_F(GameSound, EveryClipOfTheSoundPlayerAndEveryMusicLoopExists) {
    Start(-1);
    auto* sound = SoundBase::instance();
    auto* music = MusicBase::instance();
    ASSERT_TRUE(sound && music);
    auto* audio = engine->GetSubsystem<hx::Audio>();
    std::vector<std::string> clips = sound->AllClips();
    // The sum is 50, one term per group of clips. Adding or removing a clip in the player means
    // changing it here.
    EXPECT_EQ(clips.size(), 33u + 2 + 5 + 2 + 2 + 3 + 3);
    for (const char* scene : {"main", "map", "game"}) clips.push_back(music->MusicOf(scene));
    for (const std::string& clip : clips) EXPECT_NE(audio->FindClip(clip), nullptr) << clip;
}

TEST_F(GameSound, WithTheSoundSwitchedOffEffectsAreSilentButTheMusicStillPlays) {
    Start(0);
    EnterLevel(1);
    Backend().ClearPlayed();
    Shoot(0.3f);
    std::set<std::string> heard, silent;
    Heard(heard, silent);
    // A muted effect is still started and recorded, but with gain 0. Its presence in silent shows
    // the shot really fired, which its absence from heard alone would not.
    EXPECT_TRUE(silent.count("ball_launch"));
    EXPECT_FALSE(heard.count("ball_launch"));
    auto* music = MusicBase::instance();
    ASSERT_NE(music, nullptr);
    float db = 1;
    engine->GetSubsystem<hx::Audio>()->mixer().GetFloat("musicVolume", db);
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(music->audioSource->isPlaying());
}

// The pause menu carries the switches: the sound switched off there is stored at once and
// the next shot after Resume is silent; the music switched off there stops being heard.
TEST_F(GameSound, ThePauseMenuSwitchesTheSoundAndTheMusicForTheRestOfTheLevel) {
    Start(-1);
    EnterLevel(1);
    // Setting the status is what opens the pause menu; the 60 frames give it a second to appear
    // before it is looked up.
    hexpop::EventManager::SetGameStatus(hexpop::EStatus::Pause);
    engine->Step(60);
    auto* menu = hexpop::MenuManager::instance()->GetPopupOpened<hexpop::MenuPause>().As();
    ASSERT_NE(menu, nullptr);
    for (const char* path : {"AudioSettingsUI.soundButton", "AudioSettingsUI.musicButton"}) {
        // Presses the button through its component and field name, and reports the probe's own
        // error if the press could not be made.
        const hx::FieldPressProbe probe = hx::PressField(*hx::ParseFieldPath(path, nullptr));
        ASSERT_TRUE(probe.ok) << path << ": " << probe.error;
        engine->Step(5);
    }
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::Sound, -1), 0);
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::Music, -1), 0);
    // Starts at 1, which is neither level, so the comparison with -80 needs a real answer from the
    // mixer.
    float db = 1;
    engine->GetSubsystem<hx::Audio>()->mixer().GetFloat("musicVolume", db);
    EXPECT_EQ(db, -80);
    EXPECT_EQ(hexpop::EventManager::GameStatus(), hexpop::EStatus::Pause) << "still paused";
    menu->closeButton->Click();
    engine->Step(60);
    // Shooting needs a running level, so the test stops here if closing the menu did not resume
    // play.
    ASSERT_EQ(hexpop::EventManager::GameStatus(), hexpop::EStatus::Play);
    Backend().ClearPlayed();
    Shoot(0.3f);
    std::set<std::string> heard, silent;
    Heard(heard, silent);
    EXPECT_TRUE(silent.count("ball_launch"));
    EXPECT_FALSE(heard.count("ball_launch"));
}

}  // namespace
