/*
 * Plays the two cut-scenes inside a running game and checks their timing, their clean-up and what
 * they do to the game behind them. The CutScene fixture starts the game up to its loading page,
 * and play() puts an Interlude on the stage and remembers the start time that later checks measure
 * from. The start and stop callbacks write into notes, which the tests empty with take() so that a
 * repeated call would show. Time moves on only through the game's advance and tap helpers.
 */
#include "app/sound/SoundAssets.h"
#include "app/views/Interlude.h"
#include "engine/anim/Tweener.h"
#include "engine/classic/TimelineClip.h"
#include "engine/core/FrameLoop.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// The tolerance for times: one frame at 24 a second, about 0.0417 s, with a sliver on top for
// rounding.
constexpr double frame = 1.0 / 24 + 1e-9;

bool sounding(Game& game, const std::string& name) {
  const auto names = game.sounds().sounding();
  return std::ranges::find(names, name) != names.end();
}

// Clips that a cut-scene has shown and that are still about.
struct Seen {
  void look(const Interlude& cut) {
    // Called once a frame, so a clip that stays current is added again and again. alive()
    // therefore counts entries, not different clips, and 0 is the one result that says something
    // exact.
    if (cut.current()) clips.emplace_back(cut.current());
  }
  int alive() const {
    return static_cast<int>(
        std::ranges::count_if(clips, [](const auto& clip) { return clip.lock() != nullptr; }));
  }
  // Weak, so that watching a clip does not keep it alive.
  std::vector<Weak<classic::TimelineClip>> clips;
};

struct CutScene : ::testing::Test {
  Game& started() {
    game.start();
    game.toLoadingPage();
    return game;
  }
  Ref<Interlude> play(int index, bool withCallbacks = true) {
    auto cut = withCallbacks ? make<Interlude>(index, true, notes.note("start"), notes.note("stop"))
                             : make<Interlude>(index);
    // Read before the Interlude joins the stage, so that times count from the moment it is added.
    startedAt = game.seconds();
    return MC::instance().stage->addChild(cut);
  }
  bool skipShown() {
    const auto skip = game.find("interlude/skip");
    return skip && skip->visible();
  }

  // The order of these members matters: started() runs while ready is initialised and needs game
  // to be built already.
  Game game{{{"lastScene", "41"}}};
  Game& ready = started();
  Notes notes;
  double startedAt = 0;
};

// Each clip comes in at its cut, the one before it is gone half a second later, and the last cut ends it.
TEST_F(CutScene, EachRunsItsClipsAtTheirCutsAndEndsOnceAtItsLength) {
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    const auto cut = play(index);
    EXPECT_THAT(notes.take(), ElementsAre("start"));
    const auto clips = Interlude::clipsOf(index);
    const auto cuts = Interlude::cutsOf(index);
    std::map<std::string, double> cameIn, wentOut;
    std::size_t mostHeld = 0;
    Seen seen;
    // The callback holds references to locals of this loop pass, so it has to be cleared before
    // they go out of scope.
    game.setAfterFrame([&] {
      if (!cut->holder() || cut->disposed()) return;
      seen.look(*cut);
      // try_emplace keeps the first time a name was seen, though the clip is met again in later
      // frames.
      for (const auto& child : cut->holder()->children()) cameIn.try_emplace(child->name(), game.seconds());
      for (const char* name : clips) {
        if (cameIn.contains(name) && !wentOut.contains(name) &&
            !game.find(std::string("interlude/clips/") + name))
          wentOut[name] = game.seconds();
      }
      mostHeld = std::max(mostHeld, cut->holder()->children().size());
    });
    ASSERT_TRUE(game.advanceUntil([&] { return !notes.empty(); }, 100));
    game.setAfterFrame({});
    // cuts holds the start of clip n at n, and its last entry is the time at which the whole
    // cut-scene ends.
    EXPECT_NEAR(game.seconds() - startedAt, cuts.back(), frame);
    EXPECT_THAT(notes.take(), ElementsAre("stop"));
    // During the half second after a cut the old clip and the new one are both held, hence two and
    // never three.
    EXPECT_EQ(mostHeld, 2u);
    for (std::size_t n = 0; n < clips.size(); ++n) {
      SCOPED_TRACE(clips[n]);
      ASSERT_TRUE(cameIn.contains(clips[n]));
      EXPECT_NEAR(cameIn[clips[n]] - startedAt, cuts[n], frame);
      // The last clip has no successor to push it out; it goes with the cut-scene itself, which
      // the checks below cover.
      if (n + 1 < clips.size()) {
        EXPECT_NEAR(wentOut[clips[n]] - startedAt, cuts[n + 1] + 0.5, frame);
      }
    }
    EXPECT_FALSE(game.find("interlude"));
    EXPECT_EQ(seen.alive(), 0);
    EXPECT_EQ(FrameLoop::current().frameRate(), 30);
    // Leaves time for a second stop to arrive, which the empty notes would then rule out.
    game.advanceSeconds(5);
    EXPECT_THAT(notes, IsEmpty());
  }
}

TEST_F(CutScene, HidesTheGameAndItsMusicWhileItPlaysAndASkipBringsThemBack) {
  ASSERT_EQ(*SoundAssets::crtBGM, "main");
  const auto cut = play(0);
  Stage& gpu = game.stage();
  EXPECT_FALSE(gpu.visible() || gpu.touchable());
  EXPECT_EQ(FrameLoop::current().frameRate(), 24);
  EXPECT_FALSE(sounding(game, "main"));
  EXPECT_TRUE(sounding(game, "introSoundtrack"));
  EXPECT_EQ(game.find("interlude/clips")->position(), (Point{123, 86}));
  EXPECT_EQ(game.find("interlude/skip")->position(), (Point{839, 673}));

  // The hidden skip button takes no touch.
  game.advanceSeconds(7.9);
  EXPECT_FALSE(skipShown());
  game.tap(900, 700);
  EXPECT_TRUE(game.find("interlude"));
  // Now 8.1 s in: the button was still hidden at 7.9 s, so it appears between the two.
  game.advanceSeconds(0.2);
  EXPECT_TRUE(skipShown());

  Seen seen;
  game.setAfterFrame([&] { seen.look(*cut); });
  // Brings the cut-scene to 20 s, counting the 8.1 s already played, when the third clip is on.
  game.advanceSeconds(20 - 8.1);
  game.setAfterFrame({});
  ASSERT_EQ(cut->current()->name(), "IntroPart3");
  // Drops the "start" note, so that the next take() shows what the skip alone caused.
  notes.take();
  game.tap("interlude/skip");
  EXPECT_THAT(notes.take(), ElementsAre("stop"));
  EXPECT_FALSE(game.find("interlude"));
  EXPECT_TRUE(cut->disposed());
  EXPECT_TRUE(gpu.visible() && gpu.touchable());
  EXPECT_EQ(FrameLoop::current().frameRate(), 30);
  EXPECT_FALSE(sounding(game, "introSoundtrack"));
  EXPECT_TRUE(sounding(game, "main"));
  EXPECT_EQ(*SoundAssets::crtBGM, "main");
  EXPECT_EQ(seen.alive(), 0);
  EXPECT_EQ(cut->holder()->numChildren(), 0);

  // A second request, as a touch and a click would make, does nothing.
  cut->end();
  // Long enough for clips still on a schedule to turn up in the holder or as the current one.
  game.advanceSeconds(70);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_EQ(cut->holder()->numChildren(), 0);
  EXPECT_FALSE(cut->current());
}

TEST_F(CutScene, PausingAllTweensHoldsItsScheduleButNotItsSoundtrack) {
  play(1);
  game.advanceSeconds(6);
  Tweener::current().pauseAll();
  // The cut-scene lasts 38 s, so it would have ended in this minute had its schedule run on. It is
  // held at 6 s, before the skip button is due.
  game.advanceSeconds(60);
  EXPECT_EQ(game.find<Interlude>("interlude")->current()->name(), "EndPart2");
  EXPECT_FALSE(skipShown());
  EXPECT_THAT(notes.take(), ElementsAre("start"));
  Tweener::current().resumeAll();
  ASSERT_TRUE(game.advanceUntil([&] { return !notes.empty(); }, 40));
  // 6 s played, 60 s held and the remaining 32 s make 98 s in all.
  EXPECT_NEAR(game.seconds() - startedAt, 60 + 38, frame);
}

TEST_F(CutScene, AReplayWithoutCallbacksLeavesTheGameAsItWas) {
  const auto module = MC::instance().currentModule;
  for (const int index : {0, 1}) {
    play(index, false);
    // Past the 8 s or so after which the skip button takes a tap.
    game.advanceSeconds(9);
    game.tap("interlude/skip");
    EXPECT_FALSE(game.find("interlude"));
    EXPECT_EQ(MC::instance().currentModule, module);
    EXPECT_EQ(game.place(), "module4 -1");
    EXPECT_TRUE(sounding(game, "main"));
    EXPECT_TRUE(game.stage().visible() && game.stage().touchable());
  }
}

}  // namespace
}  // namespace app
