#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

void Put16(std::ofstream& o, uint16_t v) { o.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(char((v >> (8 * i)) & 0xff));
}

// A plain PCM WAV of a sine, written by hand so the test needs no encoder.
void WriteWav(const fs::path& file, int channels, int rate, int frames) {
  fs::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  uint32_t data = uint32_t(frames * channels * 2);
  o.write("RIFF", 4);
  Put32(o, 36 + data);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, uint16_t(channels));
  Put32(o, uint32_t(rate));
  Put32(o, uint32_t(rate * channels * 2));
  Put16(o, uint16_t(channels * 2));
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, data);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) Put16(o, uint16_t(int16_t(10000 * std::sin(i * 0.1 + c))));
}

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Resources::SetContentRoot(root_);
    AudioClip::ClearCache();
    RegisterAudioClasses();
  }
  void TearDown() override {
    AudioDevice::Close();
    AudioClip::ClearCache();
    Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
    fs::remove_all(root_);
  }
  std::shared_ptr<const AudioClip> Clip(float seconds, int rate = 8000) {
    return AudioClip::FromSamples("tone", std::vector<int16_t>(size_t(seconds * rate), 1000), 1, rate);
  }
  fs::path root_;
};

TEST(AudioMathTest, DecibelsAndRollOff) {
  EXPECT_FLOAT_EQ(audio::DecibelsToLinear(0), 1.0f);
  EXPECT_NEAR(audio::DecibelsToLinear(-6.0206f), 0.5f, 1e-4);
  EXPECT_EQ(audio::DecibelsToLinear(-80), 0.0f);
  EXPECT_EQ(audio::DecibelsToLinear(NAN), 0.0f);
  EXPECT_NEAR(audio::LinearToDecibels(0.1f), -20.0f, 1e-4);
  EXPECT_EQ(audio::LinearToDecibels(0), -80.0f);

  struct Case {
    float distance, min, max, gain;
  };
  for (Case c : {Case{0, 1, 500, 1}, Case{1, 1, 500, 1}, Case{10, 1, 500, 0.1f}, Case{40, 4, 500, 0.1f},
                 Case{1000, 1, 100, 0.01f},  // stops falling past the maximum
                 Case{5, 10, 2, 1}}) {       // maximum below minimum: never attenuates
    EXPECT_NEAR(audio::LogarithmicRollOff(c.distance, c.min, c.max), c.gain, 1e-6)
        << c.distance << " " << c.min << " " << c.max;
  }
}

TEST(AudioMathTest, SourceGainBlendsFlatAndPositional) {
  audio::SourceMix m;
  m.distance = 10;
  m.volume = 0.8f;
  m.groupGain = 0.5f;
  m.spatialBlend = 0;
  EXPECT_NEAR(audio::SourceGain(m), 0.4f, 1e-6);  // flat: distance ignored
  m.spatialBlend = 1;
  EXPECT_NEAR(audio::SourceGain(m), 0.04f, 1e-6);
  m.spatialBlend = 0.5f;
  EXPECT_NEAR(audio::SourceGain(m), 0.4f * 0.55f, 1e-6);
  m.volumeScale = 2;
  EXPECT_NEAR(audio::SourceGain(m), 0.8f * 0.55f, 1e-6);
  m.mute = true;
  EXPECT_EQ(audio::SourceGain(m), 0.0f);
}

TEST(AudioMixerTest, GroupsMultiplyDownTheChainAndExposedValuesSetByName) {
  AudioMixer mixer;
  ASSERT_NE(mixer.FindGroup("Effects"), nullptr);
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
  EXPECT_TRUE(mixer.SetFloat("EffectsVolume", -20));
  EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Effects")), 0.05f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain(nullptr), 0.5f, 1e-4);

  EXPECT_TRUE(mixer.Expose("SoundEffectsKey", "Effects"));
  EXPECT_TRUE(mixer.SetFloat("SoundEffectsKey", -200));  // clamps to silence
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("EffectsVolume", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Effects")), 0.0f);

  EXPECT_FALSE(mixer.SetFloat("NoSuchValue", 0));
  EXPECT_FALSE(mixer.GetFloat("NoSuchValue", db));
  EXPECT_FALSE(mixer.Expose("X", "NoSuchGroup"));
  ASSERT_NE(mixer.AddGroup("Guns", "Effects"), nullptr);
  EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Guns")), 0.0f);  // below a silenced parent
  EXPECT_EQ(mixer.AddGroup("Orphan", "Nowhere"), nullptr);
}

TEST_F(AudioTest, LoadsWavByResourcePathAndCachesIt) {
  WriteWav(root_ / "Audio/Impacts/Thud.wav", 1, 22050, 2205);
  WriteWav(root_ / "Audio/Surround.wav", 3, 8000, 80);
  {
    std::ofstream junk(root_ / "Audio/Broken.wav", std::ios::binary);
    junk << "RIFF this is not a sound";
  }

  auto clip = AudioClip::Load("Impacts/Thud");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->frames(), 2205);
  EXPECT_NEAR(clip->length(), 0.1f, 1e-5);
  EXPECT_EQ(clip->samples()[10], int16_t(10000 * std::sin(1.0)));
  EXPECT_EQ(AudioClip::Load("Audio/Impacts/Thud").get(), AudioClip::Load("Audio/Impacts/Thud").get());
  EXPECT_EQ(AudioClip::Load("Impacts/Thud").get(), clip.get());

  auto mixed = AudioClip::Load("Surround");
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->channels(), 1);  // more than stereo folds to mono
  EXPECT_EQ(mixed->frames(), 80);

  EXPECT_EQ(AudioClip::Load("Broken"), nullptr);
  EXPECT_EQ(AudioClip::Load("Missing"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside"), nullptr);

  EXPECT_EQ(AudioClip::FromSamples("odd", {1, 2, 3}, 2, 8000), nullptr);
  auto f = AudioClip::FromFloats("f", {0.5f, -2.0f, NAN, 1.0f}, 1, 8000);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->samples(), (std::vector<int16_t>{16384, -32767, 0, 32767}));
}

// A sound missing from content is asked for at every impact: it is logged once, and found
// once the caches are cleared (a new content folder, a test) after the file turns up.
TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndFoundAfterAClear) {
  testing_support::LogCapture log;
  for (const char* path : {"Late", "Audio/Late", "Late"}) EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio/Late"));

  WriteWav(root_ / "Audio/Late.wav", 1, 8000, 80);
  EXPECT_EQ(AudioClip::Load("Late"), nullptr) << "the miss is remembered until a clear";
  Resources::ClearCache();
  auto clip = AudioClip::Load("Late");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/Late"), clip) << "with or without the folder, one sound";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AudioTest, MissingDeviceFallsBackToSilenceAndPlaybackStillRuns) {
  struct Case {
    AudioDeviceOptions options;
    AudioDeviceKind kind;
  };
  for (const Case& c :
       {Case{{.deviceName = "no such sound card"}, AudioDeviceKind::Silent},
        Case{{.deviceName = "no such sound card", .allowSilent = false}, AudioDeviceKind::None},
        Case{{.forceSilent = true}, AudioDeviceKind::Silent}}) {
    EXPECT_EQ(AudioDevice::Open(c.options), c.kind);
    {
      Scene scene;
      auto* src = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
      src->SetClip(Clip(0.25f));
      src->spatialBlend = 1;
      src->Play();
      src->PlayOneShot(Clip(0.1f), 0.5f);
      EXPECT_TRUE(src->isPlaying());
      EXPECT_EQ(src->playingOneShots(), 1);
      scene.RunSeconds(0.15);
      EXPECT_TRUE(src->isPlaying());
      EXPECT_EQ(src->playingOneShots(), 0);
      scene.RunSeconds(0.2);
      EXPECT_FALSE(src->isPlaying()) << "kind " << int(c.kind);
      src->loop = true;
      src->Play();
      scene.RunSeconds(1);
      EXPECT_TRUE(src->isPlaying());
      src->Stop();
      EXPECT_FALSE(src->isPlaying());
    }
  }
  // Whatever this machine has, the default opens something and says what.
  EXPECT_NE(AudioDevice::Open(), AudioDeviceKind::None);
  EXPECT_FALSE(AudioDevice::name().empty());
  AudioDevice::Close();
}

TEST_F(AudioTest, GainFollowsListenerMixerAndMute) {
  AudioDevice::Open({.forceSilent = true});
  Scene scene;
  GameObject* cam = scene.CreateObject("Camera");
  cam->AddComponent<AudioListener>();
  cam->transform().SetPosition(Vec3(0, 0, -10));
  GameObject* go = scene.CreateObject("Speaker");
  go->transform().SetPosition(Vec3(6, 8, 0));  // 10 units away in the plane; depth ignored
  auto* src = go->AddComponent<AudioSource>();
  src->spatialBlend = 1;
  src->minDistance = 2;
  src->outputAudioMixerGroup = "Effects";
  AudioSystem& sys = scene.System<AudioSystem>();
  EXPECT_NEAR(sys.GainFor(*src, 1), 0.2f, 1e-5);
  sys.mixer().SetFloat("EffectsVolume", -20);
  EXPECT_NEAR(sys.GainFor(*src, 1), 0.02f, 1e-5);
  sys.mixer().SetFloat("MasterVolume", -80);
  EXPECT_EQ(sys.GainFor(*src, 1), 0.0f);
  sys.mixer().Reset();
  cam->transform().SetPosition(Vec3(6, 8, -10));
  EXPECT_NEAR(sys.GainFor(*src, 0.5f), 0.5f, 1e-5);
  src->SetMute(true);
  EXPECT_EQ(sys.GainFor(*src, 1), 0.0f);
}

TEST_F(AudioTest, VoicePoolStealsOldestOneShotButNeverALoop) {
  AudioDevice::Open({.forceSilent = true});
  Scene scene;
  AudioSystem& sys = scene.System<AudioSystem>();
  sys.SetVoiceLimit(3);
  auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
  music->loop = true;
  music->SetClip(Clip(0.5f));
  music->Play();
  auto* guns = scene.CreateObject("Gun")->AddComponent<AudioSource>();
  for (int i = 0; i < 6; ++i) guns->PlayOneShot(Clip(1));
  EXPECT_EQ(sys.voicesInUse(), 3);
  EXPECT_EQ(guns->playingOneShots(), 2);
  EXPECT_TRUE(music->isPlaying());
  // Main clips do not steal one another.
  auto* other = scene.CreateObject("Other")->AddComponent<AudioSource>();
  other->SetClip(Clip(1));
  other->Play();
  EXPECT_TRUE(other->isPlaying());  // took a one-shot's voice
  auto* third = scene.CreateObject("Third")->AddComponent<AudioSource>();
  third->SetClip(Clip(1));
  third->Play();
  EXPECT_TRUE(third->isPlaying());
  auto* fourth = scene.CreateObject("Fourth")->AddComponent<AudioSource>();
  fourth->SetClip(Clip(1));
  fourth->Play();
  // Only loops and main clips left: it plays on without a voice until one is free.
  EXPECT_TRUE(fourth->isPlaying());
  EXPECT_TRUE(fourth->isVirtual());
  EXPECT_EQ(sys.voicesInUse(), 3);
  EXPECT_TRUE(music->isPlaying());
  // Destroying an owner frees its voices; the waiting clip takes the freed one.
  scene.Destroy(&other->gameObject());
  scene.RunFrames(2);  // gone at the end of the first, its voice handed on in the second
  EXPECT_FALSE(fourth->isVirtual());
  EXPECT_EQ(sys.voicesInUse(), 3);
  fourth->Stop();
  EXPECT_EQ(sys.voicesInUse(), 2);
  // A pool that was full of main clips hands a freed voice out again, also to a restart.
  fourth->Play();
  EXPECT_TRUE(fourth->isPlaying());
  EXPECT_FALSE(fourth->isVirtual());
  third->Play();
  EXPECT_TRUE(third->isPlaying());
  EXPECT_EQ(sys.voicesInUse(), 3);
  guns->PlayOneShot(Clip(1));
  EXPECT_EQ(guns->playingOneShots(), 0);  // nothing left that a one-shot may cut
  music->Stop();
  guns->PlayOneShot(Clip(1));
  EXPECT_EQ(guns->playingOneShots(), 1);
}

TEST_F(AudioTest, SilentLoopsPlayOnWithoutAVoiceAndTakeOneWhenHeard) {
  AudioDevice::Open({.forceSilent = true});
  Scene scene;
  AudioSystem& sys = scene.System<AudioSystem>();
  sys.SetVoiceLimit(2);
  std::vector<AudioSource*> slides;
  for (int i = 0; i < 5; ++i) {
    auto* s = scene.CreateObject("Slide")->AddComponent<AudioSource>();
    s->loop = true;
    s->SetMute(true);
    s->SetClip(Clip(1));
    s->Play();
    slides.push_back(s);
  }
  EXPECT_EQ(sys.voicesInUse(), 0);
  for (auto* s : slides) EXPECT_TRUE(s->isPlaying());
  scene.RunSeconds(0.3);
  EXPECT_NEAR(slides[0]->time(), 0.3f, 0.05f);  // it keeps its place while unheard

  // Heard: it takes a voice where it is in the loop; the pool still caps the rest.
  for (auto* s : slides) s->SetMute(false);
  scene.RunFrames(1);
  EXPECT_EQ(sys.voicesInUse(), 2);
  EXPECT_EQ(std::count_if(slides.begin(), slides.end(), [](AudioSource* s) { return s->isVirtual(); }), 3);
  EXPECT_NEAR(slides[0]->time(), 0.32f, 0.05f);

  // Silent again: the voices go back, the loops play on, and a sound that is heard gets one.
  slides[0]->SetVolume(0);
  slides[1]->SetMute(true);
  scene.RunFrames(1);
  EXPECT_TRUE(slides[0]->isVirtual() && slides[1]->isVirtual());
  EXPECT_EQ(sys.voicesInUse(), 2);  // now held by two of the three that were waiting
  for (auto* s : slides) EXPECT_TRUE(s->isPlaying());

  // Stopped or disabled while voiceless: not playing, and it never comes back.
  slides[0]->Stop();
  slides[1]->gameObject().SetActive(false);
  slides[0]->SetVolume(1);
  slides[1]->SetMute(false);
  scene.RunFrames(2);
  EXPECT_FALSE(slides[0]->isPlaying());
  EXPECT_FALSE(slides[1]->isPlaying());
  EXPECT_EQ(sys.clipsWaitingForVoice(), 1u);  // the fifth, still waiting for a voice

  // A clip that is not a loop runs out unheard.
  auto* once = scene.CreateObject("Once")->AddComponent<AudioSource>();
  once->SetMute(true);
  once->SetClip(Clip(0.2f));
  once->Play();
  EXPECT_TRUE(once->isPlaying());
  scene.RunSeconds(0.3);
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeLoadsClipFromPathAndDisableStops) {
  AudioDevice::Open({.forceSilent = true});
  WriteWav(root_ / "Audio/Hum.wav", 1, 8000, 8000);
  Scene scene;
  GameObject* go = scene.CreateObject("Hum");
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->clipPath = "Hum";
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  scene.RunSeconds(0.5);
  EXPECT_NEAR(src->time(), 0.5f, 0.05f);
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(src->clip());  // inactive: ignored
  EXPECT_EQ(src->playingOneShots(), 0);
}

}  // namespace
