/*
 * Checks how long sounds last, when their completion is reported and which voice a call affects.
 * The player tests step the Driver's clock, at 30 frames a second, so lengths are counted in
 * frames. The mixer tests use a MixerBackend directly. They set SDL's driver hint before building
 * it, since SDL reads the hint when audio starts up.
 */
#include <SDL.h>

#include <thread>

#include "engine/assets/Assets.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/MixerBackend.h"
#include "engine/sound/MixerLibrary.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/Support.h"

namespace engine {
namespace {

// 0.2 s long.
Ref<Sound> click() { return Assets::current().embeddedSound("buttonclick"); }

// The frame counts are (length - start) * (loops + 1) at 30 frames a second. The third case lasts
// (0.2 - 0.1) * 3 = 0.3 s, or 9 frames, so repeats begin at the start offset too. A start past the
// end still takes one frame.
TEST(Sound, CompletesOnceAfterItsLengthOnTheSteppedClock) {
  const struct {
    double startMilliseconds;
    int loops, frames;
  } cases[] = {{0, 0, 6}, {100, 0, 3}, {100, 2, 9}, {0, 999, 6000}, {5000, 0, 1}};
  for (const auto& c : cases) {
    Driver driver;
    int completions = 0;
    SoundPlayer::current()
        .play(click(), c.startMilliseconds, c.loops)
        ->addEventListener(SoundChannel::SOUND_COMPLETE, counting(completions));
    driver.advanceFrames(c.frames - 1);
    EXPECT_EQ(completions, 0) << c.frames;
    driver.advanceFrames(1);
    EXPECT_EQ(completions, 1) << c.frames;
    driver.advanceFrames(10);
    EXPECT_EQ(completions, 1) << c.frames;
  }
}

TEST(Sound, ChannelsPlayTogetherAndAreControlledApart) {
  Driver driver;
  int completions = 0;
  const auto music = SoundPlayer::current().play(Assets::current().embeddedSound("main"), 0, 999, 0);
  const auto effect = SoundPlayer::current().play(click());
  effect->addEventListener(SoundChannel::SOUND_COMPLETE, counting(completions));
  EXPECT_THAT(driver.sounds().sounding(), ElementsAre("main", "buttonclick"));
  music->setVolume(0.6);
  effect->stop();
  driver.advanceSeconds(1);
  EXPECT_THAT(driver.sounds().sounding(), ElementsAre("main"));
  EXPECT_EQ(driver.sounds().played()[0].volume, 0.6);
  // Stopping a channel is no completion, though the second that passed is longer than the click's
  // 0.2 s.
  EXPECT_EQ(completions, 0);
}

TEST(Sound, ADamagedSoundCompletesAtOnce) {
  Driver driver;
  const LogCapture log;
  // Even with 999 loops asked for, the channel must end within one advance.
  const auto channel = SoundPlayer::current().play(std::make_shared<Sound>("torn", "RIFF...."), 0, 999);
  driver.advanceFrames();
  EXPECT_FALSE(channel->playing());
  EXPECT_THAT(log.text(), HasSubstr("cannot decode \"torn\""));
}

TEST(Sound, TheMixerPlaysInRealTimeAndAFinishedVoiceLeavesItsChannelAlone) {
  Driver driver;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  MixerBackend backend;
  auto first = backend.play(click(), fromSeconds(0.1), 0, 1);
  // The click has 0.1 s left to play in real time; the limit of 2000 * 5 ms = 10 s keeps a stuck
  // voice from hanging the test.
  for (int i = 0; i < 2000 && !first->finished(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(first->finished());
  const auto second = backend.play(click(), {}, 999, 1);
  EXPECT_TRUE(first->finished());
  // The second voice may have been given the mixer channel the first one left, so dropping the
  // finished voice must not halt it.
  first.reset();
  EXPECT_FALSE(second->finished());
}

TEST(Sound, WithoutAnAudioDeviceSoundsStillLastTheirLength) {
  Driver driver;
  const LogCapture log;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none-such", SDL_HINT_OVERRIDE);
  MixerBackend backend;
  const auto voice = backend.play(click(), {}, 0, 1);
  // Hints are process-wide, so the unusable driver name is withdrawn once the voice exists.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_THAT(log.text(), HasSubstr("no audio device"));
  // Without a device the voice runs on the stepped clock: 0.2 s is 6 frames.
  driver.advanceFrames(5);
  EXPECT_FALSE(voice->finished());
  driver.advanceFrames(1);
  EXPECT_TRUE(voice->finished());
}

// Decoding a long sound would cost a frame: it is decoded on a worker and starts once it is. A short one is
// decoded and playing at once.
TEST(Sound, TheMixerDecodesALongSoundOnAWorkerAndStartsItOnceItIs) {
  Driver driver;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  MixerBackend backend;
  const auto music = Assets::current().embeddedSound("introSoundtrack");
  ASSERT_GE(music->bytes.size(), Mixer::decodedOnWorker);
  const auto voice = backend.play(music, {}, 0, 1);
  EXPECT_FALSE(music->decoded) << "decoded on the frame thread";
  EXPECT_FALSE(voice->finished());
  const auto again = backend.play(music, fromSeconds(1), 0, 1);  // while the first decodes: decoded once
  driver.advanceFrames();
  ASSERT_TRUE(music->decoded);
  EXPECT_FALSE(voice->finished());
  EXPECT_FALSE(again->finished());
  // -1 asks for the number of channels playing; both voices share the one decoded sound.
  EXPECT_EQ(mixerLibrary()->Playing(-1), 2);

  const auto effect = click();
  ASSERT_LT(effect->bytes.size(), Mixer::decodedOnWorker);
  const auto effectVoice = backend.play(effect, {}, 0, 1);
  EXPECT_TRUE(effect->decoded);
  EXPECT_EQ(mixerLibrary()->Playing(-1), 3);
}

}  // namespace
}  // namespace engine
