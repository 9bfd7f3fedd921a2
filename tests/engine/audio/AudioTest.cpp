#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace {

using hx::AudioMixer;

TEST(AudioMixer, DecibelsMapToLinearGain) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(db/20): -20 gives 0.1 and -6.0206 gives 0.5. The curve is cut off at -80,
    // which counts as full silence, while -79.9 still follows the formula with 1.0116e-4.
    const Case cases[] = {{0, 1},       {-6.0206f, 0.5f},     {-20, 0.1f},
                          {-40, 0.01f}, {-79.9f, 1.0116e-4f}, {-80, 0},
                          {-200, 0},    {6.0206f, 2}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db;
    // A NaN input must come out as silence, since a NaN gain would spread into whatever is
    // multiplied by it.
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(std::nanf("")), 0);
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
    // Zero gain has no finite logarithm, so the result is the -80 floor. This makes silence
    // convert both ways.
    EXPECT_FLOAT_EQ(AudioMixer::GainToDb(0), -80);
}

TEST(AudioMixer, ExposesSoundAndMusicVolumesAndRefusesUnknownNames) {
    AudioMixer m;
    // Starts at 1 so that reading 0 below proves GetFloat wrote the value.
    float db = 1;
    ASSERT_TRUE(m.GetFloat("soundVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(m.SetFloat("musicVolume", -80));
    EXPECT_EQ(m.Gain("musicVolume"), 0);
    EXPECT_EQ(m.Gain("soundVolume"), 1);
    EXPECT_FALSE(m.SetFloat("Sound", -80));  // not exposed: nothing changes
    EXPECT_FALSE(m.GetFloat("Sound", db));
    // NaN is refused even for an exposed name, and the stored 0 dB stays as it was.
    EXPECT_FALSE(m.SetFloat("soundVolume", std::nanf("")));
    ASSERT_TRUE(m.GetFloat("soundVolume", db));
    EXPECT_EQ(db, 0);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The clip lengths matter to the tests: "beep" lasts 0.5 s and "tune" 2 s, and the RunFor
    // calls are chosen to run past them. The engine is a fixture member, so it already exists when
    // the GameObject is created here.
    void SetUp() override {
        hx::Log::SetConsole(false);
        audio = &engine.AddSubsystem<hx::Audio>();
        audio->AddClip(hx::ClipSynth(0.5f).Tone(0, 0.5f, 440, 440, 1).Build("beep"));
        audio->AddClip(hx::ClipSynth(2.0f).Tone(0, 2.0f, 220, 220, 1).Build("tune"));
        source = hx::GameObject::Create("Sound")->AddComponent<hx::AudioSource>();
    }
    // Reads the backend's own list by reference, so later calls see new entries. It needs the
    // Audio subsystem to be running on the null backend.
    const std::vector<hx::NullAudioBackend::Played>& played() {
        return audio->nullBackend()->played();
    }
    hx::Engine engine;
    hx::Audio* audio = nullptr;
    hx::AudioSource* source = nullptr;
};

// Each recorded gain is source volume times the one-shot's scale times mixer gain: 0.5*1*1 = 0.5,
// then 0.5*0.5*1 = 0.25, then 0.5*1*0.5 = 0.25, and finally 0 at -80 dB. The fifth call is muted
// and leaves no entry.
TEST_F(AudioSourceTest, OneShotsOverlapAndFollowVolumeMuteAndMixer) {
    source->volume = 0.5f;
    source->PlayOneShot("beep");
    source->PlayOneShot("beep", 0.5f);
    EXPECT_EQ(audio->nullBackend()->activeVoices(), 2);  // both sound at once
    audio->mixer().SetFloat("soundVolume", -6.0206f);
    source->PlayOneShot("beep");
    audio->mixer().SetFloat("soundVolume", -80);
    source->PlayOneShot("beep");
    source->mute = true;
    // The mixer is back at full volume, so only the mute can account for the missing fifth entry.
    audio->mixer().SetFloat("soundVolume", 0);
    source->PlayOneShot("beep");
    ASSERT_EQ(played().size(), 4u);  // a muted source plays nothing at all
    EXPECT_NEAR(played()[0].gain, 0.5f, 1e-4f);
    EXPECT_NEAR(played()[1].gain, 0.25f, 1e-4f);
    EXPECT_NEAR(played()[2].gain, 0.25f, 1e-4f);
    EXPECT_EQ(played()[3].gain, 0);  // silenced through the mixer: recorded at gain 0
    EXPECT_EQ(played()[0].clip, "beep");
    EXPECT_FALSE(played()[0].loop);
    engine.RunFor(0.6f);  // one-shots end after their length
    EXPECT_EQ(audio->nullBackend()->activeVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingMusicPlaysUntilStoppedAndTracksItsMixerParameter) {
    // Selects the mixer parameter that scales this source. The changes to "musicVolume" below
    // reach the voice through this name.
    source->output = "musicVolume";
    source->loop = true;
    source->SetClip("tune");
    source->Play();
    engine.RunFor(3.0f);  // longer than the clip: still playing
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played()[0].loop);
    int voice = played()[0].voice;
    audio->mixer().SetFloat("musicVolume", -80);
    // The gain of a voice that is already playing is checked after a frame has run, unlike a
    // one-shot, whose gain is fixed by the mixer value when it starts.
    engine.Step();
    EXPECT_EQ(audio->nullBackend()->GainOf(voice), 0);
    audio->mixer().SetFloat("musicVolume", 0);
    engine.Step();
    EXPECT_EQ(audio->nullBackend()->GainOf(voice), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Started again so that there is a playing voice for SetActive to stop.
    source->Play();
    source->gameObject().SetActive(false);  // disabling stops the music
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, RecipeConfiguresTheSourceAndUnknownClipsWarn) {
    hx::Json j = hx::Json::parse(
        R"({"clip": "tune", "volume": 0.3, "loop": true, "output": "musicVolume"})");
    hx::RecordReader r(j, "recipe");
    source->Configure(r);
    // The recipe's clip name must resolve to the same clip that FindClip returns for it.
    EXPECT_EQ(source->clip(), audio->FindClip("tune"));
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    hx::Log::StartCapture();
    source->PlayOneShot("no_such_clip");
    auto log = hx::Log::StopCapture();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("no_such_clip"), std::string::npos);
    EXPECT_TRUE(played().empty());
}

// A clip registered by recipe is made on its first lookup, once; replacing it by name keeps
// the pointer callers hold and bumps its version so a backend uploads the new samples.
TEST(Audio, ClipRecipesAreMadeOnFirstLookupOnlyAndReplaceByName) {
    hx::Audio audio;
    int made = 0;
    auto recipe = [&made](float seconds) {
        return [&made, seconds] {
            ++made;
            return hx::ClipSynth(seconds).Tone(0, seconds, 440, 440, 1).Build("ignored");
        };
    };
    audio.AddClipRecipe("beep", recipe(0.5f));
    audio.AddClipRecipe("tune", recipe(1.0f));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(audio.clipCount(), 2);
    const hx::AudioClip* beep = audio.FindClip("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name, "beep");
    EXPECT_NEAR(beep->length(), 0.5f, 0.01f);
    EXPECT_EQ(audio.FindClip("beep"), beep);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.clipCount(), 2);

    audio.AddClipRecipe("beep", recipe(0.25f));
    EXPECT_EQ(audio.clipCount(), 2);
    EXPECT_EQ(audio.FindClip("beep"), beep);
    EXPECT_NEAR(beep->length(), 0.25f, 0.01f);
    EXPECT_EQ(beep->version, 2);
    EXPECT_EQ(made, 2);

    // A clip added outright wins over a recipe not made yet.
    audio.AddClip(hx::ClipSynth(2.0f).Tone(0, 2.0f, 220, 220, 1).Build("tune"));
    EXPECT_NEAR(audio.FindClip("tune")->length(), 2.0f, 0.01f);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(audio.FindClip("missing"), nullptr);
}

// A long clip made on a worker: its first lookup gives a silence of that name at once, which
// plays; the made samples arrive at a frame end in the same clip while its voice plays on. A
// new clip of that name drops what the worker still makes. Recipes made on lookup, and every
// recipe without background making, are made by the lookup itself.
TEST(Audio, LongClipsAreMadeOnAWorkerWhileASilencePlays) {
    std::atomic<int> finished{0};
    hx::Engine engine;  // a frame end reads its clock
    hx::Audio& audio = engine.AddSubsystem<hx::Audio>();
    // Gone before the engine, even when a check fails early: the workers are let go.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    auto slow = [&finished, gate](float seconds) {
        return [&finished, gate, seconds] {
            gate.wait();
            hx::AudioClip c = hx::ClipSynth(seconds).Tone(0, seconds, 440, 440, 1).Build("x");
            ++finished;
            return c;
        };
    };
    audio.SetBackgroundMaking(true);
    audio.AddClipRecipe("tune", slow(1.0f), hx::EClipMaking::InBackground);
    audio.AddClipRecipe("beep", [] { return hx::ClipSynth(0.5f).Build("b"); });
    const hx::AudioClip* tune = audio.FindClip("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->name, "tune");
    EXPECT_GT(tune->length(), 0.0f);
    EXPECT_TRUE(
        std::all_of(tune->samples.begin(), tune->samples.end(), [](float v) { return v == 0; }));
    EXPECT_EQ(audio.FindClip("tune"), tune);
    EXPECT_EQ(audio.clipsInTheMaking(), 1);
    EXPECT_NEAR(audio.FindClip("beep")->length(), 0.5f, 0.01f);
    const int voice = audio.PlayVoice(*tune, 1, true);
    ASSERT_GT(voice, 0);

    open.set_value();
    for (int i = 0; i < 5000 && audio.clipsInTheMaking() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        audio.OnFrameEnd();
    }
    ASSERT_EQ(audio.clipsInTheMaking(), 0);
    EXPECT_EQ(audio.FindClip("tune"), tune);
    EXPECT_EQ(tune->version, 2);
    EXPECT_NEAR(tune->length(), 1.0f, 0.01f);
    EXPECT_TRUE(audio.backend().IsPlaying(voice));

    // Replaced while a worker makes it: the worker's clip is dropped when it is done.
    audio.AddClipRecipe("tune", slow(3.0f), hx::EClipMaking::InBackground);
    EXPECT_EQ(audio.FindClip("tune"), tune);
    EXPECT_EQ(audio.clipsInTheMaking(), 1);
    audio.AddClip(hx::ClipSynth(2.0f).Tone(0, 2.0f, 220, 220, 1).Build("tune"));
    EXPECT_EQ(audio.clipsInTheMaking(), 0);
    for (int i = 0; i < 5000 && finished < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    audio.OnFrameEnd();
    EXPECT_NEAR(audio.FindClip("tune")->length(), 2.0f, 0.01f);

    hx::Audio headless;
    headless.AddClipRecipe(
        "tune", [] { return hx::ClipSynth(1.0f).Build("t"); }, hx::EClipMaking::InBackground);
    EXPECT_NEAR(headless.FindClip("tune")->length(), 1.0f, 0.01f);
    EXPECT_EQ(headless.clipsInTheMaking(), 0);
}

// The tone and the noise overlap, so their sum has no obvious peak. Build scales the result until
// its largest sample is the requested 0.8.
TEST(ClipSynth, BuildsNormalisedClipsOfTheAskedLength) {
    hx::AudioClip c = hx::ClipSynth(0.25f)
                          .Tone(0, 0.2f, 440, 880, 3)
                          .Noise(0.1f, 0.1f, 2, 4000, 500)
                          .Build("x", 0.8f);
    EXPECT_EQ(c.name, "x");
    EXPECT_NEAR(c.length(), 0.25f, 1e-3f);
    float peak = 0;
    // Uses the absolute value so that negative swings count towards the peak as well.
    for (float v : c.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.8f, 1e-3f);
    EXPECT_NEAR(c.samples.back(), 0, 1e-3f);  // ends without a click
}

TEST(SdlAudio, DummyDriverOpensOrFallsBackWithOneWarning) {
    // The last argument 0 keeps a driver that the environment has already chosen; "dummy" is only
    // the default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hx::Log::SetConsole(false);
    hx::Log::StartCapture();
    auto backend = hx::Audio::OpenDeviceOrNull();
    auto log = hx::Log::StopCapture();
    ASSERT_NE(backend, nullptr);
    // Both outcomes pass, as the result depends on the machine. A fallback to the null backend
    // must log exactly one entry, while an opened device must return a positive voice number.
    if (std::string(backend->name()) == "null") {
        EXPECT_EQ(log.size(), 1u);
    } else {
        hx::AudioClip c = hx::ClipSynth(0.1f).Tone(0, 0.1f, 440, 440, 1).Build("t");
        int v = backend->Play(c, 0.5f, false);
        EXPECT_GT(v, 0);
        backend->Stop(v);
    }
}

// A clip whose samples change while it loops: the voice plays on, with the new samples.
TEST(SdlAudio, AVoiceOfAReplacedClipPlaysOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hx::Log::SetConsole(false);
    hx::Log::StartCapture();
    auto backend = hx::Audio::OpenDeviceOrNull();
    hx::Log::StopCapture();
    ASSERT_NE(backend, nullptr);
    if (std::string(backend->name()) == "null") GTEST_SKIP() << "no audio device here";
    hx::AudioClip c = hx::ClipSynth(0.1f).Build("t");
    const int loop = backend->Play(c, 0.5f, true);
    const int once = backend->Play(c, 0.5f, false);
    ASSERT_GT(loop, 0);
    ASSERT_GT(once, 0);
    c.samples = hx::ClipSynth(5.0f).Tone(0, 5.0f, 440, 440, 1).Build("t").samples;
    ++c.version;
    backend->ClipChanged(c);
    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_TRUE(backend->IsPlaying(once));
    backend->Stop(loop);
    backend->Stop(once);
    EXPECT_FALSE(backend->IsPlaying(loop));
}

}  // namespace
