/*
 * Records strokes on a paper, hands the recorded bytes to a DrawingPlayer and compares what it
 * draws, and when, with what was recorded. In the fixture a noting brush writes down strokes with
 * the player's clock, and the finishing callback adds a "done" line to the same list, so one
 * comparison covers content, order and timing. The helpers record first and clear the notes, then
 * play() builds the player and starts it; time moves when a test advances the driver. The last two
 * tests set up their own drivers: one reads the log, the other compares pixels.
 */
#include <random>

#include "app/assets/BrushAssets.h"
#include "app/drawing/DrawingPlayer.h"
#include "engine/classic/Shape.h"
#include "engine/classic/ui/Framework.h"
#include "engine/platform/Application.h"
#include "tests/app/Drawing.h"

namespace app {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();

// Records and plays on a clock of whole milliseconds: a frame is 1 ms.
class DrawingPlayerTest : public ::testing::Test {
 protected:
  DrawingPlayerTest() {
    driver.nativeStage().setFrameRate(1000);
    driver.advanceFrames();
    paper->setBrushIndex(0);
    // While there is no player yet, as during a test's first recording, the clock reads -1, which
    // keeps such notes apart from played ones.
    noting->clock = [this] { return player ? player->intervalTime() * 1000 : -1; };
  }

  // A point and two segments in one frame, at 1, 2 and 3 ms.
  ByteArray threeRecords() {
    paper->reset();
    // The paper's clock then stands still, so each record is put one millisecond after the one
    // before it.
    paper->update(0);
    EXPECT_TRUE(paper->startDraw(1, 1));
    paper->drawLine(2, 1, 1, 1);
    paper->drawLine(3, 1, 2, 1);
    paper->endDraw();
    // Recording draws through the noting brush as well. A test that builds the player itself,
    // without play(), counts on the list being empty from here.
    noting->notes.clear();
    return paper->bytes();
  }

  // Each record at the paper's clock after the given milliseconds more.
  ByteArray recordsAfter(const std::vector<double>& waits) {
    paper->reset();
    paper->update(0);
    for (std::size_t i = 0; i < waits.size(); ++i) {
      // A record lands one millisecond after the sum of the waits so far: {0, 499, 11500, 500}
      // adds up to 0, 499, 11999 and 12499, which gives records at 1, 500, 12000 and 12500 ms.
      paper->update(waits[i]);
      if (i == 0) {
        EXPECT_TRUE(paper->startDraw(1, 1));
      } else {
        paper->drawLine(i + 1.0, 1, i, 1);
      }
    }
    paper->endDraw();
    noting->notes.clear();
    return paper->bytes();
  }

  void play(const ByteArray& bytes, double interval = 8) {
    noting->notes.clear();
    // done() reads the clock from inside the callback, before the player sets it back to 0. That
    // is why the end can be noted as "done @4" although intervalTime() is 0 afterwards.
    player = make<DrawingPlayer>(paper, bytes, interval, Action{noting, [this] { noting->notes.push_back(done()); }});
    player->play();
  }
  std::string done() const { return "done @" + std::to_string(std::llround(player->intervalTime() * 1000)); }
  // The done line has to be the newest note: a stroke drawn after the callback would make this
  // false again.
  bool finished() const { return !noting->notes.empty() && noting->notes.back().starts_with("done"); }

  Driver driver;
  Ref<TestPaper> paper = make<TestPaper>(200, 100);
  Ref<NotingBrush> noting = paper->addNotingBrush();
  Ref<DrawingPlayer> player;
};

TEST_F(DrawingPlayerTest, DrawsEachRecordAtItsTimeAndCallsBackAMillisecondAfterTheLast) {
  play(threeRecords());
  // The total is the time of the last record; the extra millisecond before the callback is not
  // counted.
  EXPECT_DOUBLE_EQ(player->totalTime(), 0.003);
  driver.advanceFrames(10);
  EXPECT_THAT(noting->notes,
              ElementsAre("point 1,1 @1", "line 1,1 to 2,1 @2", "line 2,1 to 3,1 @3", "done @4"));
  EXPECT_EQ(player->intervalTime(), 0) << "nothing pending";
}

TEST_F(DrawingPlayerTest, ReadsAGapOfTwelveSecondsSpanBySpan) {
  // At 1 and 500 ms, then at 12 and 12.5 s.
  play(recordsAfter({0, 499, 11500, 500}));
  EXPECT_DOUBLE_EQ(player->totalTime(), 12.5);
  // With an interval of 8 seconds this covers the first span, which holds the first two records.
  // The gap runs on beyond its end.
  driver.advanceFrames(8000);
  EXPECT_THAT(noting->notes, ElementsAre("point 1,1 @1", "line 1,1 to 2,1 @500"));
  // Reaches 12600 ms, past the end. The records of the later span are drawn at 12001 and 12501, a
  // millisecond after their recorded 12000 and 12500.
  driver.advanceFrames(4600);
  EXPECT_THAT(noting->notes, ElementsAre("point 1,1 @1", "line 1,1 to 2,1 @500", "line 2,1 to 3,1 @12001",
                                         "line 3,1 to 4,1 @12501", "done @12502"));
}

TEST_F(DrawingPlayerTest, StopsPausesAndRunsAtItsTimeScale) {
  const ByteArray bytes = recordsAfter({0, 99, 100});  // at 1, 100 and 200 ms
  // The fill makes the constructor's wipe visible, and the pixel looked at lies away from the
  // strokes, which run along y = 1.
  paper->content()->fillRect({0, 0, 200, 100}, 0xFF00FF00);
  player = make<DrawingPlayer>(paper, bytes, 8, nullptr);
  EXPECT_EQ(paper->content()->pixels().at(5, 5), Rgba{}) << "wiped before it plays";

  player->play();
  driver.advanceFrames(50);
  EXPECT_EQ(noting->notes.size(), 1u);
  paper->content()->fillRect({0, 0, 200, 100}, 0xFF00FF00);
  player->stop();
  EXPECT_EQ(paper->content()->pixels().at(5, 5), Rgba{});
  EXPECT_EQ(player->intervalTime(), 0);
  // Runs past the last record at 200 ms, so a timer that survived stop() would have added notes.
  driver.advanceFrames(300);
  EXPECT_EQ(noting->notes.size(), 1u) << "nothing left scheduled";

  noting->notes.clear();
  player->play();
  // Set after play(), so the scale has to reach a run already under way. At 0.5 a frame is worth
  // half a millisecond: 199 frames come to 99.5 ms and two more to 100.5, just past the record at
  // 100.
  player->setTimeScale(0.5);
  EXPECT_EQ(player->timeScale(), 0.5);
  driver.advanceFrames(199);
  EXPECT_EQ(noting->notes.size(), 1u) << "100 ms take 200";
  driver.advanceFrames(2);
  EXPECT_EQ(noting->notes.size(), 2u);
  player->setPaused(true);
  EXPECT_TRUE(player->paused());
  const double stood = player->intervalTime();
  driver.advanceFrames(1000);
  EXPECT_EQ(noting->notes.size(), 2u);
  EXPECT_EQ(player->intervalTime(), stood);
  player->setPaused(false);
  // At half speed these frames add 100 ms, from 100.5 to 200.5, just past the last record. The
  // callback is null, so no done note follows.
  driver.advanceFrames(200);
  EXPECT_EQ(noting->notes.size(), 3u);

  player->play();
  // Disposed before a frame has passed, so not even the point at 1 ms of this new run is drawn.
  player->dispose();
  EXPECT_EQ(player->intervalTime(), 0);
  driver.advanceFrames(300);
  EXPECT_EQ(noting->notes.size(), 3u) << "disposed, it draws nothing more";
}

TEST_F(DrawingPlayerTest, PlaysUntrustedBytesUpToTheirFirstFault) {
  const ByteArray whole = threeRecords();  // 16 + 20 + 20 bytes
  // The second record starts at byte 16 with its kind; its brush index is at 18 and its type at
  // 19. An unknown kind ends the reading, so the end follows the first record, at 1 + 1 = 2. A
  // wrong brush or type ends just the drawing: the third record is not drawn either, yet the
  // callback still comes at 3 + 1 = 4. Cutting a byte leaves 19 of the last 20, which drops that
  // record and ends at 2 + 1 = 3.
  const struct {
    const char* what;
    std::function<void(ByteArray&)> spoil;
    std::vector<std::string> played;
  } cases[] = {
      {"whole", [](ByteArray&) {}, {"point 1,1 @1", "line 1,1 to 2,1 @2", "line 2,1 to 3,1 @3", "done @4"}},
      {"empty", [](ByteArray& b) { b.clear(); }, {"done @1"}},
      {"less than a record", [](ByteArray& b) { b.resize(10); }, {"done @1"}},
      {"cut inside the last record", [](ByteArray& b) { b.pop_back(); },
       {"point 1,1 @1", "line 1,1 to 2,1 @2", "done @3"}},
      {"an unknown kind", [](ByteArray& b) { b[16] = 9; }, {"point 1,1 @1", "done @2"}},
      {"a brush index without a brush", [](ByteArray& b) { b[18] = 4; }, {"point 1,1 @1", "done @4"}},
      {"a type that is not the brush's", [](ByteArray& b) { b[19] = 1; }, {"point 1,1 @1", "done @4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteArray bytes = whole;
    c.spoil(bytes);
    noting->notes.clear();
    play(bytes);
    ASSERT_TRUE(driver.advanceUntil([this] { return finished(); }, 1));
    EXPECT_EQ(noting->notes, c.played);
  }
}

TEST_F(DrawingPlayerTest, AFrameOfMoreRecordsThanTheNextFramesMillisecondsPlaysInFull) {
  paper->update(0);
  ASSERT_TRUE(paper->startDraw(1, 1));
  // With the point these make 40 records, timed 1 to 40. The next frame is at 16, but times must
  // keep rising, so its point goes to 41 and its line to 42.
  for (int i = 1; i < 40; ++i) paper->drawLine(i + 1, 1, i, 1);
  paper->endDraw();
  paper->update(16);
  ASSERT_TRUE(paper->startDraw(50, 1));
  paper->drawLine(51, 1, 50, 1);
  paper->endDraw();
  play(paper->bytes());
  ASSERT_TRUE(driver.advanceUntil([this] { return finished(); }, 1));
  ASSERT_EQ(noting->notes.size(), 43u);
  EXPECT_EQ(noting->notes[40], "point 50,1 @41");
  EXPECT_EQ(noting->notes[41], "line 50,1 to 51,1 @42");
}

TEST_F(DrawingPlayerTest, RefusesAbsentBytesAndAnIntervalThatNeverEnds) {
  // Gives the error's message, or an empty string when the constructor succeeds, so one helper
  // serves both outcomes.
  const auto thrown = [&](const std::optional<ByteArray>& bytes, double interval) -> std::string {
    try {
      make<DrawingPlayer>(paper, bytes, interval);
    } catch (const classic::ui::Error& error) {
      EXPECT_EQ(error.operation(), "constructor");
      return error.what();
    }
    return "";
  };
  // Absent bytes are refused, while an empty array counts as a recording without records and is
  // accepted below.
  EXPECT_EQ(thrown(std::nullopt, 8), "constructor: source bytes can't be null!!");
  // NaN compares false with any number, so a check like interval < 0.001 would not catch it by
  // itself. 0.0009 here and 0.001 below mark the limit of one millisecond.
  for (const double interval : {0.0, -1.0, nan, inf, -inf, 0.0009}) {
    EXPECT_THAT(thrown(ByteArray{}, interval), HasSubstr("the interval")) << interval;
  }
  EXPECT_EQ(thrown(ByteArray{}, 0.001), "");
}

TEST(DrawingPlayerLog, TellsEachSpanInADebuggingRuntime) {
  for (const bool debugging : {true, false}) {
    SCOPED_TRACE(debugging);
    Driver driver({.debugRuntime = debugging});
    classic::ui::Framework::current().start(driver.nativeStage(),
                                            {.debugger = Application::current().isDebugger()});
    const auto paper = make<TestPaper>(200, 100);
    paper->addNotingBrush();
    paper->setBrushIndex(0);
    ASSERT_TRUE(paper->startDraw(1, 1));
    // Nine seconds exceed the interval of 8 and so need two spans: the first ends at 8, the last
    // at 9.001 and not at 16.
    paper->update(9000);
    paper->drawLine(2, 2, 1, 1);
    paper->endDraw();
    const LogCapture log;
    const auto player = make<DrawingPlayer>(paper, paper->bytes(), 8, Action{paper, [] {}});
    player->play();
    driver.advanceSeconds(9.1);
    const std::string lines[] = {"[ drawing action number ]: 2...[ goalTime ]: 8",
                                 "[ drawing action number ]: 2...[ goalTime(finish) ]: 9.001"};
    for (const std::string& line : lines) {
      // One check for both passes: the line must be found when debugging and be absent otherwise.
      EXPECT_EQ(log.text().find(line) != std::string::npos, debugging) << line << "\n" << log.text();
    }
  }
}

// Fifty strokes of the three brushes as the board makes them, at random places and settings, in real time:
// undo and redo, and the player, draw them again pixel for pixel.
TEST(DrawingReplay, ReplayAndPlaybackDrawWhatWasDrawn) {
  Driver driver;
  const auto paper = make<CommonPaper>(1024, 508, 0.5, nullptr, 850);
  const auto copy = paper->createCopyPixelsBrush(BrushAssets::brush1(), 0, 3);
  const auto streak = paper->createTransformationBrush({BrushAssets::light()}, 1, 6);
  const auto circle = make<classic::Shape>();
  circle->fillRoundRect({-10, -10, 20, 20}, 10, 0xFFFFFF);
  const auto eraser = paper->createEraseBrush(circle, 2, 3);
  paper->setStarted(true);
  std::mt19937 random(76);
  const auto between = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int i = 0; i < 50; ++i) {
    const int index = i % 3;
    paper->setBrushIndex(index);
    IBrush& brush = *paper->currBrush();
    brush.setColor(static_cast<std::uint32_t>(random() & 0xFFFFFF));
    brush.setScale(between(0.3, 2.5));
    brush.setAlpha(between(0.2, 1));
    brush.setDensity(between(2, 9));
    // The paper is 1024 by 508 at scale 0.5, so coordinates run to 2048 by 1016. Braces evaluate
    // their values from left to right, so x takes its random number before y.
    Point at{between(0, 2048), between(0, 1016)};
    ASSERT_TRUE(paper->startDraw(at.x, at.y));
    for (int segment = 0; segment < 6; ++segment) {
      const Point to{at.x + between(-60, 60), at.y + between(-60, 60)};
      paper->drawLine(to.x, to.y, at.x, at.y);
      at = to;
      // A frame passes after segments 1, 3 and 5, so a stroke's records spread over several frames
      // while some share one.
      if (segment % 2) driver.advanceFrames();
    }
    paper->endDraw();
  }
  const Pixels drawn = paper->content()->pixels();
  // On a blank paper the comparisons below would pass without proving anything.
  int painted = 0;
  for (const Rgba pixel : drawn.data) painted += pixel.a > 0;
  EXPECT_GT(painted, 20000) << "the strokes show";

  paper->undo();
  paper->redo();
  EXPECT_TRUE(paper->content()->pixels().data == drawn.data) << "the replay";

  bool over = false;
  const auto owner = make<Object>();
  // Building the player wipes the paper, so the picture compared below is the player's own work.
  const auto player = make<DrawingPlayer>(paper, paper->bytes(), 8, Action{owner, [&] { over = true; }});
  player->play();
  ASSERT_TRUE(driver.advanceUntil([&] { return over; }, 30));
  EXPECT_TRUE(paper->content()->pixels().data == drawn.data) << "the playback";
}

}  // namespace
}  // namespace app
