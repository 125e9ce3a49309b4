/*
 * Drives the lion through whole lines and performances on the test's own clock and checks its
 * place, its bubble, the veil on `main`, the tail bar and the follow-ups. The usual course is a
 * call to say, 0.8 seconds for the slide in, a tap that closes the bubble and runs the follow-up,
 * then a second for the slide out. The lion, the display root and the tail bar are shared
 * instances, so the fixture starts the game before it fetches the lion. Follow-ups write into
 * `notes`, whose order shows what has run.
 */
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "tests/app/Game.h"

namespace app {
namespace {

constexpr double w = 80;  // half of the stand-in clips' 160 points at scale 0.5
// Just out of view: -335 on the left, 1204 on the right. A line given x 0 comes in from the left
// and rests at 50; one given 537 or 600 comes in from the right and rests at that x.
constexpr double leftStart = -175 - 2 * w, rightStart = 1124 + w;

// The cover on `main`, if one is laid.
Ref<DisplayObject> veil() {
  for (const auto& child : MC::instance().main->children()) {
    if (child->name() == "cover") return child;
  }
  return nullptr;
}

bool tailShown() { return TailBar::instance().x() == -15 && TailBar::instance().touchable(); }

struct Lion : ::testing::Test {
  // On a loading page, where no scene has lines of its own.
  static LionMC& started(Game& game) {
    game.start();
    game.toLoadingPage();
    return LionMC::instance();
  }
  // Taps the lion where it stands and waits for its bubble to shrink away.
  void tapLion() {
    // Half a second is enough for the bubble to go and the follow-up to run, not for the slide out
    // to finish; a test that needs the lion gone has to advance further.
    game.tap("lion");
    game.advanceSeconds(0.5);
  }

  Game game{{{"lastScene", "41"}}};
  // Members are initialised in the order declared, so this must stay below `game`: started() uses
  // the game to bring up the page before it asks for the lion.
  LionMC& lion = started(game);
  Notes notes;
};

TEST_F(Lion, SlidesInSpeaksAndLeavesAndALineChainedOnKeepsItsVeil) {
  lion.say("第一句", 0, 0, 0, {&lion, [&] { lion.say("第二句", 0, 600, 300, notes.note("second")); }});
  EXPECT_EQ(lion.parent(), MC::instance().stage.get());
  EXPECT_EQ(lion.x(), leftStart);
  EXPECT_EQ(lion.y(), 520);
  ASSERT_TRUE(veil());
  EXPECT_DOUBLE_EQ(veil()->alpha(), 0.4);
  EXPECT_FALSE(TailBar::instance().touchable());
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.x(), 50);
  ASSERT_TRUE(lion.p().lock());
  // The bubble stands beside the lion: 50 + 80 + 30 = 160.
  EXPECT_EQ(lion.p().lock()->x(), 50 + w + 30);
  EXPECT_EQ(lion.p().lock()->y(), 520);
  EXPECT_TRUE(lion.clip()->isPlaying());

  tapLion();
  // The second line comes in from the right under a veil of its own.
  EXPECT_EQ(lion.x(), rightStart);
  EXPECT_EQ(lion.y(), 300);
  EXPECT_TRUE(veil());
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.x(), 600);
  EXPECT_EQ(lion.p().lock()->x(), 600 + w + 30);
  EXPECT_THAT(notes, IsEmpty());

  tapLion();
  EXPECT_THAT(notes, ElementsAre("second"));
  EXPECT_FALSE(veil());
  EXPECT_FALSE(lion.clip()->isPlaying());
  game.advanceSeconds(1);
  EXPECT_EQ(lion.x(), rightStart);
  EXPECT_TRUE(tailShown());
  EXPECT_EQ(lion.lastContent(), "第二句");
}

TEST_F(Lion, TheVeilIsClampedAndAlwaysSwallowsTouches) {
  // Pairs of the alpha asked for and the alpha laid: 0.9 is cut to 0.6, -1 is raised to 0, and 0.3
  // lies within the limits and stays. Even at alpha 0 the veil has to take touches.
  for (const auto& [asked, laid] : {std::pair{0.9, 0.6}, {-1.0, 0.0}, {0.3, 0.3}}) {
    lion.say("遮罩", 0, 0, 0, {}, 20, false, 3, asked);
    ASSERT_TRUE(veil());
    EXPECT_DOUBLE_EQ(veil()->alpha(), laid);
    EXPECT_DOUBLE_EQ(lion.lastMask(), laid);
    EXPECT_TRUE(veil()->touchable());
    // The veil is a child of `main`, so a touch on it would bubble up to this listener if the veil
    // let it pass.
    MC::instance().main->addEventListener(TouchEvent::TOUCH, notes.note("main"));
    game.tap(900, 100);
    EXPECT_THAT(notes.take(), IsEmpty());
    game.advanceSeconds(0.8);
    tapLion();
  }
}

TEST_F(Lion, TheExitPlaysTheFinishedEntranceBackwardsAlongTheSameCurve) {
  lion.say("来了", 0, 0, 0, notes.note("done"));
  std::vector<double> entrance, exit;
  for (int frame = 0; frame < 24; ++frame) {
    game.advanceFrames(1);
    entrance.push_back(lion.x());
  }
  EXPECT_EQ(entrance.back(), 50);
  // The way in is 385 points long. After 13 of the 24 frames the lion has covered less than half
  // of it, 192.5 points, which a slide at even speed would already have passed.
  EXPECT_LT(entrance[12] - leftStart, (50 - leftStart) / 2);  // eased in: slow at first

  game.tap("lion");
  // The bubble has to close before the slide out begins, so the recording starts at the first
  // frame that moves the lion off 50. The limit of 40 samples below keeps a stuck exit from
  // looping forever.
  ASSERT_TRUE(game.advanceUntil([&] { return lion.x() != 50; }, 1));
  exit.push_back(lion.x());
  while (lion.x() != leftStart && exit.size() < 40) {
    game.advanceFrames(1);
    exit.push_back(lion.x());
  }
  ASSERT_EQ(exit.size(), 24u);
  // entrance[23] is the resting place, so the first step out equals entrance[22] and exit[22]
  // equals entrance[0]. The last sample, exit[23], is leftStart, which the entrance never
  // recorded, hence the loop stops one short.
  for (std::size_t i = 0; i + 1 < exit.size(); ++i) EXPECT_NEAR(exit[i], entrance[22 - i], 1e-9) << i;
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(Lion, ANewLineDuringTheExitStopsItAndStartsOver) {
  lion.say("一", 0, 0, 0, notes.note("first"));
  game.advanceSeconds(0.8);
  tapLion();
  game.advanceSeconds(0.3);
  ASSERT_LT(lion.x(), 50);
  lion.say("二", 0, 600, 300, notes.note("second"));
  EXPECT_EQ(lion.x(), rightStart);
  double last = lion.x();
  for (int frame = 0; frame < 24; ++frame) {
    game.advanceFrames(1);
    EXPECT_LT(lion.x(), last);
    last = lion.x();
  }
  EXPECT_EQ(lion.x(), 600);
  // Time enough for the interrupted slide out to finish if it were still running; it would carry
  // the lion away from 600.
  game.advanceSeconds(2);
  EXPECT_EQ(lion.x(), 600);
  tapLion();
  EXPECT_THAT(notes, ElementsAre("first", "second"));
}

TEST_F(Lion, AfterAModuleChangeKillsItsExitTheNextLineStillComesIn) {
  lion.say("再见", 0, 0, 0);
  game.advanceSeconds(0.8);
  tapLion();
  game.advanceSeconds(0.2);
  // The module change comes while the lion is on its way out, so that exit never completes. The
  // next line must not wait for its end.
  MC::instance().gotoModule(3);
  game.advanceSeconds(1);
  lion.say("你好", 0, 0, 0, notes.note("spoken"));
  EXPECT_EQ(lion.x(), leftStart);
  EXPECT_TRUE(veil());
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.x(), 50);
  ASSERT_TRUE(lion.p().lock());
  tapLion();
  EXPECT_THAT(notes, ElementsAre("spoken"));
  EXPECT_FALSE(veil());
}

TEST_F(Lion, AModuleChangeTakesItOffScreenWithItsLineAndTheLineCanComeAgain) {
  // Sliding in from the left, speaking on the left, speaking on the right.
  for (const auto& [x, after, start] :
       {std::tuple{0.0, 0.3, leftStart}, {0.0, 1.5, leftStart}, {600.0, 1.5, rightStart}}) {
    lion.say("换场", 0, x, 300, notes.note("ended"));
    game.advanceSeconds(after);
    MC::instance().gotoModule(3);
    // A long wait, so that a leftover slide, bubble or follow-up would have shown itself before
    // the checks.
    game.advanceSeconds(5);
    EXPECT_EQ(lion.x(), start) << after;
    EXPECT_FALSE(lion.p().lock()) << after;
    EXPECT_FALSE(game.find("prompt")) << after;
    EXPECT_FALSE(veil()) << after;
    EXPECT_FALSE(lion.clip()->isPlaying()) << after;
    EXPECT_THAT(notes.take(), IsEmpty()) << "the line's follow-up ran";

    // Not refused as a repeat of a bubble still up.
    lion.say("换场", 0, x, 300, notes.note("again"));
    game.advanceSeconds(0.8);
    EXPECT_TRUE(lion.p().lock()) << after;
    tapLion();
    EXPECT_THAT(notes.take(), ElementsAre("again"));
  }
}

TEST_F(Lion, ALineTheBubblesRefuseAsARepeatEndsAtOnce) {
  // The same words already stand where the lion's bubble would go.
  const Weak<Prompt> shown =
      Prompt::showTXT(50 + w + 30, 520, "重复", 20, notes.note("scene's"), MC::instance().main.get());
  ASSERT_TRUE(shown.lock());
  // An empty result proves that the same words at the same place, 160 and 520, are refused. The
  // refused bubble's own follow-up does not run either, as the notes below show.
  EXPECT_FALSE(Prompt::showTXT(50 + w + 30, 520, "重复", 20, notes.note("refused")));
  lion.say("重复", 0, 0, 0, notes.note("lion's"));
  game.advanceSeconds(0.8);
  EXPECT_FALSE(lion.p().lock());
  EXPECT_THAT(notes.take(), ElementsAre("lion's"));
  EXPECT_FALSE(veil());
  game.advanceSeconds(1);
  EXPECT_EQ(lion.x(), leftStart);
  EXPECT_TRUE(tailShown());
  // The scene's bubble is untouched by the lion's attempt: it still closes by itself and runs its
  // own follow-up.
  shown.lock()->playHide();
  game.advanceSeconds(1);
  EXPECT_THAT(notes, ElementsAre("scene's"));
}

TEST_F(Lion, ALineOverAnotherDropsTheOldOnesFollowUp) {
  lion.say("旧的", 0, 0, 0, notes.note("old"));
  game.advanceSeconds(0.8);
  const auto old = lion.p();
  lion.say("新的", 0, 0, 0, notes.note("new"));
  EXPECT_EQ(lion.x(), leftStart);
  game.advanceSeconds(0.8);
  EXPECT_FALSE(old.lock());
  tapLion();
  EXPECT_THAT(notes.take(), ElementsAre("new"));

  // A performance, too, ends only when its clip has run, not when the line before it would have closed.
  lion.say("又一句", 0, 0, 0, notes.note("line"));
  game.advanceSeconds(0.8);
  // Nobody taps the line away, so its follow-up is dropped. The four loops end between 4.5 and 5
  // seconds after this call.
  lion.play(1, 0, 0, notes.note("played"), 4);
  game.advanceSeconds(4.5);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_TRUE(veil());
  game.advanceSeconds(0.5);
  EXPECT_THAT(notes, ElementsAre("played"));
}

TEST_F(Lion, ADialogueKeepsTheLionTheVeilAndTheTailAwayUntilItsLastLine) {
  lion.say2("第一句", 0, 0, 0,
            {&lion,
             [&] {
               notes.push_back("1");
               // The lion stays at 50 through the dialogue, and 537, 335 place only the answer's
               // bubble. The tenth argument, false here, keeps lion and veil for a further line;
               // the last line leaves it out and so lets them go.
               lion.say3("别人答", 0, 537, 335,
                         {&lion,
                          [&] {
                            notes.push_back("2");
                            lion.say3("最后", 0, 0, 0, notes.note("3"), 20, true);
                          }},
                         20, false, 3, 0.4, false, true);
             }},
            20, false, 3, 0);
  // A veil asked for with alpha 0 is still laid; it is invisible but present.
  EXPECT_DOUBLE_EQ(veil()->alpha(), 0);
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.lastContent(), "");  // a dialogue's first line is not remembered
  tapLion();
  EXPECT_THAT(notes, ElementsAre("1"));
  ASSERT_TRUE(lion.p().lock());
  EXPECT_EQ(lion.p().lock()->x(), 537);
  EXPECT_EQ(lion.p().lock()->y(), 335);
  EXPECT_EQ(lion.x(), 50);
  EXPECT_TRUE(veil());
  EXPECT_TRUE(lion.clip()->isPlaying());
  tapLion();
  EXPECT_THAT(notes, ElementsAre("1", "2"));
  EXPECT_EQ(lion.p().lock()->x(), 50 + 160);  // the task card stands below the lion
  EXPECT_EQ(lion.p().lock()->y(), 520 + 120);
  game.advanceSeconds(1);
  EXPECT_TRUE(veil());
  EXPECT_FALSE(TailBar::instance().touchable());
  tapLion();
  EXPECT_THAT(notes, ElementsAre("1", "2", "3"));
  EXPECT_FALSE(veil());
  game.advanceSeconds(1);
  EXPECT_EQ(lion.x(), leftStart);
  EXPECT_TRUE(tailShown());
}

TEST_F(Lion, ReplaySaysTheRememberedLineFromThePlacePassed) {
  lion.say2("问", 0, 0, 0, {&lion, [&] { lion.say3("答", 2, 537, 335, {}, 20, false, 3, 0.5, true, true); }});
  game.advanceSeconds(0.8);
  tapLion();
  tapLion();
  game.advanceSeconds(1);
  lion.replay();
  // In the dialogue 537, 335 was the bubble's place and the lion stood on the left. Replayed as a
  // line of its own, the same place becomes the lion's, so it enters from the right and the bubble
  // moves to 537 + 110 = 647.
  EXPECT_EQ(lion.x(), rightStart);
  EXPECT_EQ(lion.y(), 335);
  EXPECT_EQ(lion.clip()->name(), "LionUnHappy");
  EXPECT_DOUBLE_EQ(veil()->alpha(), 0.5);
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.x(), 537);
  EXPECT_EQ(lion.p().lock()->x(), 537 + w + 30);

  // Set while the replayed line is still up; closing that line must not overwrite it.
  lion.setLastData("场景的话", 0, 0, 0, 0.6, true);
  tapLion();
  game.advanceSeconds(1);
  lion.replay();
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.p().lock()->x(), 50 + 160);
  EXPECT_EQ(lion.lastContent(), "场景的话");
}

TEST_F(Lion, PlayPerformsItsLoopsAndBringsTheTailBackOnlyAfterOne) {
  for (const int loops : {1, 2}) {
    // Each round begins with the tail in place, so the check at its end tells whether the
    // performance brought it back.
    TailBar::show();
    game.advanceSeconds(1);
    lion.play(4, 0, 0, notes.note("played"), loops);
    EXPECT_EQ(lion.clip()->name(), "LionSad");
    EXPECT_DOUBLE_EQ(veil()->alpha(), 0.6);
    game.advanceSeconds(0.8);
    EXPECT_EQ(lion.x(), 50);
    const int frames = lion.clip()->totalFrames() - 1;
    // One run through takes a frame less than the clip has, and each further loop one more to
    // return to the start. A clip of 10 frames needs 9 for one loop and 9 * 2 + 1 = 19 for two.
    // This stops one frame before the end.
    game.advanceFrames(frames * loops + (loops - 1) - 1);
    EXPECT_THAT(notes, IsEmpty()) << loops;
    game.advanceFrames(1);
    EXPECT_THAT(notes.take(), ElementsAre("played"));
    EXPECT_FALSE(lion.clip()->isPlaying());
    EXPECT_FALSE(veil());
    game.advanceSeconds(1);
    EXPECT_EQ(lion.x(), leftStart);
    EXPECT_EQ(tailShown(), loops == 1);
  }
  lion.play(6);
  game.advanceSeconds(0.8);
  EXPECT_EQ(lion.x(), 0);
}

TEST_F(Lion, ReplayWithNothingRememberedPerformsARandomMood) {
  lion.say("记住", 0, 0, 0);
  game.advanceSeconds(0.8);
  tapLion();
  lion.clear();
  lion.replay();
  const std::string clip = lion.clip()->name();
  EXPECT_THAT(std::vector<std::string>(std::begin(LionMC::moods), std::end(LionMC::moods)),
              ::testing::Contains(clip));
  game.advanceSeconds(0.8);
  EXPECT_FALSE(lion.p().lock());
  // Nobody taps here; the performance has to end by itself.
  game.advanceSeconds(2);
  EXPECT_FALSE(lion.clip()->isPlaying());
  EXPECT_TRUE(tailShown());
}

TEST_F(Lion, HideAndShowTakeTheBubbleAlong) {
  lion.say("藏", 0, 0, 0);
  game.advanceSeconds(0.8);
  lion.hide();
  EXPECT_FALSE(lion.visible() || lion.p().lock()->visible());
  lion.show();
  EXPECT_TRUE(lion.visible() && lion.p().lock()->visible());
  // On the classic root, hiding the overlay layer leaves the lion alone.
  MC::instance().hideMC();
  EXPECT_TRUE(game.find<classic::Sprite>("lion")->visible());
}

TEST_F(Lion, ALineLetsItsSoundRunOnAndAPerformanceStartsItAgain) {
  const auto started = [&] {
    return std::ranges::count(game.sounds().played(), std::string("lionshow"),
                              &engine::testing::RecordingBackend::Played::name);
  };
  lion.say("一", 0, 0, 0);
  lion.say("二", 0, 0, 0);
  // The second line comes while the first one's sound is still on and does not start it again. The
  // two performances below each do: 1 + 2 = 3.
  EXPECT_EQ(started(), 1);
  lion.play(1);
  lion.play(1);
  EXPECT_EQ(started(), 3);
}

}  // namespace
}  // namespace app
