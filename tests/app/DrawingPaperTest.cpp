/*
 * Drives a drawing paper through strokes, undo, redo, reset and byte replacement, and checks three
 * views of the result against one another: the recorded bytes, the notes of a brush that writes
 * down its draw calls, and the pixels of the surface. Strokes go in through startDraw, drawLine
 * and endDraw, in that order. The bytes come back out through StrokeCodec, and the small helpers
 * reduce both records and notes to the first x of each stroke, so that what is held can be
 * compared with what was drawn. The fixture shares one paper whose selected brush, in slot 0, is
 * the noting one; tests of construction, slots and logging build their own papers.
 */
#include <cstring>
#include <stdexcept>

#include "app/drawing/supportClasses/CopyPixelsBrush.h"
#include "app/drawing/supportClasses/EraseBrush.h"
#include "app/drawing/supportClasses/TransformationBrush.h"
#include "engine/classic/Shape.h"
#include "engine/classic/ui/Framework.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "tests/app/Drawing.h"

namespace app {
namespace {

using classic::BitmapData;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();

// Reads from position 0 until the codec gives no record; read itself moves the position on. The
// expectation fails the calling test if bytes are left over, but the records read so far are still
// returned.
std::vector<StrokeRecord> recordsOf(const ByteArray& bytes) {
  std::vector<StrokeRecord> records;
  std::size_t at = 0;
  while (const auto record = StrokeCodec::read(bytes, at)) records.push_back(*record);
  EXPECT_EQ(at, bytes.size()) << "whole records only";
  return records;
}

// The first x of each stroke, in paper units.
std::vector<double> strokesOf(const ByteArray& bytes) {
  std::vector<double> starts;
  for (const StrokeRecord& record : recordsOf(bytes)) {
    // Coordinates are held in tenths, so a recorded 123 gives 12.3. Segments are passed over,
    // which leaves one number per stroke.
    if (record.kind == StrokeRecord::point) starts.push_back(record.x / 10.0);
  }
  return starts;
}

// The first x of each stroke a brush drew.
std::vector<double> drawnStrokes(const Notes& notes) {
  std::vector<double> starts;
  for (const std::string& note : notes) {
    // The 6 skips "point " and stod stops at the comma: "point 12.3,0" gives 12.3.
    if (note.starts_with("point ")) starts.push_back(std::stod(note.substr(6)));
  }
  return starts;
}

Ref<BitmapData> filled(int width, int height, std::uint32_t argb) { return make<BitmapData>(width, height, argb); }

// A square centred on the origin whose corner radius is half its side, which makes it round.
Ref<classic::Shape> circle(double radius) {
  const auto shape = make<classic::Shape>();
  shape->fillRoundRect({-radius, -radius, 2 * radius, 2 * radius}, radius, 0xFFFFFF);
  return shape;
}

// Members are built in the order they are declared: the driver before the paper, and the paper
// before the brush that goes into its slot 0.
class DrawingPaper : public ::testing::Test {
 protected:
  // Runs after the member initialisers, so slot 0 is already filled; selecting an empty slot would
  // throw.
  DrawingPaper() { paper->setBrushIndex(0); }

  // A point at (x, 5) and a segment on to (x + 1, 6).
  void stroke(double x) {
    // A failed assertion leaves this helper only, not the test that called it.
    ASSERT_TRUE(paper->startDraw(x, 5));
    // drawLine takes the new place first and the previous one second.
    paper->drawLine(x + 1, 6, x, 5);
    paper->endDraw();
  }

  Driver driver;
  Ref<TestPaper> paper = make<TestPaper>(200, 100);
  Ref<NotingBrush> noting = paper->addNotingBrush();
};

TEST(DrawingPaperFit, FitsTheSurfaceWithinTheLargestSide) {
  Driver driver;
  const struct {
    double screenRatio;
    int width, height;
    double fit, content;
  } cases[] = {
      {2, 850, 421, 0.830078125, 0.4150390625},
      {0.75, 768, 381, 0.75, 1},
      {1, 850, 421, 0.830078125, 850.0 / 1024},
      {0.5, 512, 254, 0.5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenRatio);
    // The fit is the smaller of the screen ratio and 850 / 1024, and the content ratio is the fit
    // divided by the screen ratio. For ratio 2 the fit is 0.830078125, the width 850, the height
    // 508 * 0.830078125 = 421.68 cut to 421, and the content ratio 0.4150390625. For 0.75 the side
    // limit does not bite: the width is 768 and the content ratio 1.
    const auto paper = make<CommonPaper>(1024, 508, 1 / c.screenRatio, nullptr, 850);
    EXPECT_EQ(paper->content()->width(), c.width);
    EXPECT_EQ(paper->content()->height(), c.height);
    EXPECT_DOUBLE_EQ(paper->fitRatio(), c.fit);
    EXPECT_DOUBLE_EQ(paper->contentRatio(), c.content);
    EXPECT_EQ(paper->base(), nullptr);
    EXPECT_EQ(paper->content()->pixels().at(10, 10), Rgba{}) << "transparent";
  }

  // A starting picture of the surface's size is laid as it is, another one scaled to it; a copy is held.
  const auto same = filled(40, 20, 0);
  // Only the left half is painted, so a shifted or mirrored copy would not compare equal.
  same->fillRect({0, 0, 20, 20}, 0xFFFF0000);
  const auto laid = make<CommonPaper>(40, 20, 1, same);
  EXPECT_EQ(laid->content()->pixels().data, same->pixels().data);
  ASSERT_NE(laid->base(), nullptr);
  EXPECT_NE(laid->base(), laid->content());
  EXPECT_EQ(laid->base()->pixels().data, same->pixels().data);
  const auto scaled = make<CommonPaper>(40, 20, 1, filled(10, 5, 0xFF0000FF));
  // This place lies outside the 10 by 5 source, so it is blue only if the picture was stretched
  // over the surface.
  EXPECT_EQ(scaled->content()->pixels().at(20, 10), Rgba::of(0x0000FF));
  EXPECT_EQ(scaled->base()->pixels().data, scaled->content()->pixels().data);
}

TEST(StrokeRecords, AreBigEndianWithTheAngleBetweenAlphaAndTheCoordinates) {
  StrokeRecord record;
  record.kind = StrokeRecord::segment;
  record.brush = 3;
  record.brushType = StrokeBrushType::Transformation;
  record.density = 450;
  record.scale = -2;
  record.color = 0xABCDEF;
  record.alpha = 50;
  record.angle = 1234;
  record.x = 100;
  record.y = -1;
  record.prevX = 0x1234;
  record.prevY = 7;
  record.time = 0x01020304;
  ByteArray bytes;
  StrokeCodec::append(bytes, record);
  // In order: kind (1 byte), brush (2), type (1), density (2), scale (2), colour (4), alpha (2),
  // angle (2), x, y, prevX and prevY (2 each), time (4), 28 bytes in all. Negative values are in
  // two's complement: scale -2 is FF FE.
  EXPECT_EQ(bytes, (ByteArray{0x01, 0x00, 0x03, 0x03, 0x01, 0xC2, 0xFF, 0xFE, 0x00, 0xAB, 0xCD, 0xEF, 0x00, 0x32,
                              0x04, 0xD2, 0x00, 0x64, 0xFF, 0xFF, 0x12, 0x34, 0x00, 0x07, 0x01, 0x02, 0x03, 0x04}));
  std::size_t at = 0;
  EXPECT_EQ(StrokeCodec::read(bytes, at), record);
  EXPECT_EQ(at, 28u);

  // Bytes that end inside a record, or name an unknown kind or type, give no record and keep the position.
  const struct {
    const char* what;
    std::function<void(ByteArray&)> spoil;
    std::size_t whole;
  } spoilt[] = {
      {"one byte short", [](ByteArray& b) { b.pop_back(); }, 28},
      {"only a kind", [](ByteArray& b) { b.resize(29); }, 28},
      {"kind 2", [](ByteArray& b) { b[28] = 2; }, 28},
      {"kind -1", [](ByteArray& b) { b[28] = 0xFF; }, 28},
      {"type 4", [](ByteArray& b) { b[31] = 4; }, 28},
      {"type -1", [](ByteArray& b) { b[31] = 0xFF; }, 28},
      {"whole", [](ByteArray&) {}, 56},
  };
  // Two equal records are laid end to end and only the second is spoilt: byte 28 is its kind and
  // byte 31 its type. The first must still count as whole, which gives 28, and reading at 28 must
  // leave the position there.
  for (const auto& c : spoilt) {
    SCOPED_TRACE(c.what);
    ByteArray two = bytes;
    two.insert(two.end(), bytes.begin(), bytes.end());
    c.spoil(two);
    EXPECT_EQ(StrokeCodec::wholeLength(two), c.whole);
    std::size_t second = 28;
    EXPECT_EQ(StrokeCodec::read(two, second).has_value(), c.whole == 56);
    EXPECT_EQ(second, c.whole == 56 ? 56u : 28u);
  }
  // A position already beyond the end is answered like a cut record, without moving it.
  std::size_t past = 100;
  EXPECT_EQ(StrokeCodec::read(bytes, past), std::nullopt);
  EXPECT_EQ(past, 100u);
}

// A field is the value times its factor, cut toward zero and held within 16 bits: 12.37 * 10 =
// 123.7 gives 123, and 327.68 * 100 = 32768 gives 32767. Not-a-number gives 0, and the infinities
// give the two ends.
TEST(StrokeRecords, ValuesAreCutTowardZeroAndKeptWithinTheirField) {
  const struct {
    double value, factor;
    std::int16_t field;
  } cases[] = {
      {12.37, 10, 123},   {-0.05, 10, 0},     {-12.37, 10, -123},      {3276.7, 10, 32767},
      {4000, 10, 32767},  {-4000, 10, -32768}, {327.68, 100, 32767},   {nan, 100, 0},
      {inf, 10, 32767},   {-inf, 10, -32768},  {6.283185307179586, 1000, 6283},
  };
  for (const auto& c : cases) EXPECT_EQ(StrokeCodec::field(c.value, c.factor), c.field) << c.value;
  EXPECT_EQ(StrokeCodec::time(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(StrokeCodec::time(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
}

TEST_F(DrawingPaper, RecordsEachBrushTypeInItsOwnSizeAndDrawsWhatItRecorded) {
  const auto on = paper->content();
  // The fixture's brush has slot 0, so these must be made in the order 1, 2, 3; a brush can't be
  // made beyond the next free slot.
  paper->createEraseBrush(circle(4), 1, 3);
  paper->createCopyPixelsBrush(filled(4, 4, 0xFFFFFFFF), 2, 3);
  paper->createTransformationBrush({filled(4, 2, 0xFFFFFFFF)}, 3, 3);
  const struct {
    int index;
    StrokeBrushType type;
    std::size_t point, segment;
  } cases[] = {
      {0, StrokeBrushType::Other, 16, 20},
      {1, StrokeBrushType::Erase, 16, 20},
      {2, StrokeBrushType::CopyPixels, 22, 26},
      {3, StrokeBrushType::Transformation, 24, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    paper->setBrushIndex(c.index);
    EXPECT_EQ(paper->isEraseState(), c.type == StrokeBrushType::Erase);
    // The bytes pile up from case to case, so a stroke is measured by how much it adds: 16 + 20 =
    // 36 for the noting brush, 24 + 28 = 52 for the transformation brush.
    const std::size_t before = paper->bytes().size();
    stroke(20);
    EXPECT_EQ(paper->bytes().size() - before, c.point + c.segment);
    const auto records = recordsOf(paper->bytes());
    const StrokeRecord& segment = records.back();
    EXPECT_EQ(segment.brushType, c.type);
    EXPECT_EQ(segment.brush, c.index);
    EXPECT_EQ(segment.size(), c.segment);
    EXPECT_EQ(records[records.size() - 2].size(), c.point);
  }

  // A point at (12.37, -0.05) is recorded as 123 and 0 and drawn at 12.3 and 0.
  paper->setBrushIndex(0);
  // The first case above also drew with this brush, and its notes would spoil the exact list
  // below.
  noting->notes.clear();
  ASSERT_TRUE(paper->startDraw(12.37, -0.05));
  paper->drawLine(5000, -5000, 12.37, -0.05);
  paper->endDraw();
  const auto records = recordsOf(paper->bytes());
  const StrokeRecord& point = records[records.size() - 2];
  EXPECT_EQ(point.x, 123);
  EXPECT_EQ(point.y, 0);
  EXPECT_EQ(records.back().x, 32767) << "a place beyond the field is kept at its end";
  EXPECT_EQ(records.back().y, -32768);
  // The brush is given the recorded numbers divided by ten, not the caller's: 5000 is held as
  // 32767 and drawn at 3276.7. As -0.05 passes through an integer its sign is lost, so the note
  // reads 0 and not -0.
  EXPECT_THAT(noting->notes, ElementsAre("point 12.3,0", "line 12.3,0 to 3276.7,-3276.8"));
}

TEST_F(DrawingPaper, TheLiveStampUsesTheRecordedSettingsAndKeepsTheHostsOwn) {
  const auto copy = paper->createCopyPixelsBrush(filled(4, 4, 0xFFFFFFFF), 1, 3);
  // Beyond their fields, and not whole hundredths.
  noting->m_density = 400;
  noting->m_scale = 0.333;
  ASSERT_TRUE(paper->startDraw(10, 10));
  // Density 400 * 100 = 40000 is held at 32767 and comes back as 327.67; scale 33.3 is cut to 33
  // and comes back as 0.33. The last two are alpha and colour.
  EXPECT_EQ(noting->drewWith, (NotingBrush::Settings{327.67, 0.33, 1, 0}));
  EXPECT_EQ(noting->m_density, 400) << "the host's settings stay";
  EXPECT_EQ(noting->m_scale, 0.333);
  paper->endDraw();
  const StrokeRecord point = recordsOf(paper->bytes()).back();
  EXPECT_EQ(point.density, 32767);
  EXPECT_EQ(point.scale, 33);

  paper->setBrushIndex(1);
  // Colour is kept in all 32 bits, top byte included. Alpha goes in hundredths, so 2.5 becomes
  // 250, and scale -400 becomes -40000, which is held at -32768. The brush's own values must read
  // back unchanged afterwards.
  copy->setColor(0x12345678);
  copy->setAlpha(2.5);
  copy->setScale(-400);
  stroke(30);
  const StrokeRecord segment = recordsOf(paper->bytes()).back();
  EXPECT_EQ(segment.color, 0x12345678u);
  EXPECT_EQ(segment.alpha, 250);
  EXPECT_EQ(segment.scale, -32768);
  EXPECT_EQ(copy->scale(), -400);
  EXPECT_EQ(copy->alpha(), 2.5);
}

TEST_F(DrawingPaper, RecordTimesRiseWithinAFrameAndAcrossFrames) {
  paper->update(100.9);
  EXPECT_EQ(paper->currTime(), 100) << "whole milliseconds";
  ASSERT_TRUE(paper->startDraw(1, 1));
  paper->drawLine(2, 2, 1, 1);
  paper->drawLine(3, 3, 2, 2);
  paper->endDraw();
  paper->update(16.9);
  // The fraction is dropped at each step, 100 + 16, and not carried over: the sum 117.8 would have
  // given 117.
  EXPECT_EQ(paper->currTime(), 116);
  stroke(4);
  std::vector<std::int32_t> times;
  for (const StrokeRecord& record : recordsOf(paper->bytes())) times.push_back(record.time);
  // A record's time is one above the later of the clock and the last record's time. At clock 100
  // the three records get 101 to 103; at 116 the next two get 117 and 118.
  EXPECT_THAT(times, ElementsAre(101, 102, 103, 117, 118));

  // Forty records in one frame, and the next frame only 16 ms later.
  paper->reset();
  paper->update(0);
  ASSERT_TRUE(paper->startDraw(1, 1));
  // One point and 39 segments make forty records, timed 1 to 40 while the clock stands at 0. After
  // the step to 16 the clock alone would give 17, which is earlier than 40, so the count goes on
  // at 41.
  for (int i = 1; i < 40; ++i) paper->drawLine(i + 1, 1, i, 1);
  paper->endDraw();
  paper->update(16);
  stroke(50);
  times.clear();
  for (const StrokeRecord& record : recordsOf(paper->bytes())) times.push_back(record.time);
  ASSERT_EQ(times.size(), 42u);
  EXPECT_EQ(times[0], 1);
  EXPECT_EQ(times[39], 40);
  EXPECT_EQ(times[40], 41) << "never before the last record's";
  EXPECT_EQ(times[41], 42);
}

TEST_F(DrawingPaper, TheClockStepsBeforeLowerPrioritiesAndStopsWhereItStands) {
  auto& frames = classic::ui::Framework::current().frames();
  std::vector<std::pair<int, int>> seen;  // the clock seen just after and just before the paper's step
  const auto watcher = make<NotingBrush>(paper->content());
  // A lower priority runs later in the frame, so this one sees the time after the paper's step and
  // the next one the time before it. The -1 marks the side that was not looked at.
  frames.add({watcher, [&](double) { seen.push_back({paper->currTime(), -1}); }}, CommonPaper::clockPriority - 1);
  frames.add({watcher, [&](double) { seen.push_back({-1, paper->currTime()}); }}, CommonPaper::clockPriority + 1);
  // Counted with both watchers in place, so that any difference later is the paper's own step.
  const int steps = frames.size();
  paper->setStarted(true);
  paper->setStarted(true);
  // Starting twice must add one step, otherwise the clock would run at double speed.
  EXPECT_EQ(frames.size(), steps + 1);
  EXPECT_TRUE(paper->isStarted());
  driver.advanceFrames(3);
  EXPECT_EQ(paper->currTime(), 99) << "33 ms a frame";
  ASSERT_EQ(seen.size(), 6u);
  // Each frame leaves two entries, so 4 and 5 belong to the third: 66 before the step and 99 after
  // it.
  EXPECT_EQ(seen[4], (std::pair{-1, 66})) << "the higher priority first";
  EXPECT_EQ(seen[5], (std::pair{99, -1}));

  paper->setStarted(false);
  driver.advanceFrames(2);
  EXPECT_EQ(paper->currTime(), 99);
  // Stopped, the running number keeps on.
  stroke(1);
  stroke(2);
  // Two strokes make four records, 100 to 103, although the clock stays at 99.
  EXPECT_EQ(recordsOf(paper->bytes()).back().time, 103);
  paper->setStarted(true);
  driver.advanceFrames();
  // 99 + 33: the record numbers that ran ahead to 103 do not push the clock on.
  EXPECT_EQ(paper->currTime(), 132) << "resumes from where it stood";
  paper->dispose();
  EXPECT_FALSE(paper->isStarted());
  // Disposing takes the paper's step out of the frame list, leaving the two watchers and whatever
  // was there before.
  EXPECT_EQ(frames.size(), steps);
  paper->reset();
  EXPECT_EQ(paper->currTime(), 0);
}

TEST_F(DrawingPaper, UndoAndRedoStepThroughTheHeldStrokes) {
  const struct {
    const char* steps;  // s: a stroke, u: undo, r: redo
    std::vector<double> held, shown;
    // The index is that of the last stroke shown, -1 when none is. In "sssuus" the strokes 10, 20
    // and 30 are undone down to index 0, and the new stroke at 40 then drops 20 and 30, so 10 and
    // 40 are held and the index is 1.
    int count, index;
  } cases[] = {
      {"sssuus", {10, 40}, {10, 40}, 2, 1},
      {"sssuuus", {40}, {40}, 1, 0},
      {"su", {10}, {}, 1, -1},
      {"sssuur", {10, 20, 30}, {10, 20}, 3, 1},
      {"ssuurr", {10, 20}, {10, 20}, 2, 1},
      {"u", {}, {}, 0, -1},
      {"ssuusu", {30}, {}, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    paper->reset();
    // Never stepped back by an undo, so each stroke of a case has its own x and can be told from
    // one it replaced.
    double next = 10;
    std::vector<double> drawn;
    for (const char* step = c.steps; *step; ++step) {
      noting->notes.clear();
      // Green paint shows whether a replay took place: a replay clears it to transparent, while an
      // undo or redo with nothing to do leaves it. The noting brush paints nothing itself, so the
      // pixel depends on the clearing alone.
      paper->content()->fillRect({0, 0, 200, 100}, 0xFF00FF00);
      if (*step == 's') {
        stroke(next);
        next += 10;
        drawn = {};
      } else {
        const int before = paper->commandIndex();
        *step == 'u' ? paper->undo() : paper->redo();
        drawn = drawnStrokes(noting->notes);
        EXPECT_EQ(paper->content()->pixels().at(5, 5),
                  paper->commandIndex() == before ? Rgba::of(0x00FF00) : Rgba{})
            << "replayed on a clear surface, or left alone";
      }
    }
    EXPECT_EQ(strokesOf(paper->bytes()), c.held);
    EXPECT_EQ(paper->commandLength(), c.count);
    EXPECT_EQ(paper->commandIndex(), c.index);
    // After a closing stroke there is no replay to compare, so the shown list is checked only when
    // the last step was an undo or redo.
    if (c.steps[std::strlen(c.steps) - 1] != 's') {
      EXPECT_EQ(drawn, c.shown) << "what the last replay drew";
    }
    // Also true for an empty paper, where the index is -1 and the count 0.
    if (c.index == c.count - 1) {
      noting->notes.clear();
      paper->redo();
      EXPECT_THAT(noting->notes, IsEmpty()) << "nothing to redo";
      EXPECT_EQ(paper->commandIndex(), c.index);
    }
  }
}

TEST_F(DrawingPaper, StrokesNeedABrushAndNoStrokeInProgressAndResetDropsTheOneUnderWay) {
  EXPECT_TRUE(paper->startDraw(10, 10));
  EXPECT_FALSE(paper->startDraw(20, 20)) << "a stroke is in progress";
  EXPECT_TRUE(paper->isDrawing());
  paper->endDraw();
  // The refused start at 20 must leave neither a record nor a note, and must not end the stroke at
  // 10.
  EXPECT_EQ(strokesOf(paper->bytes()), (std::vector<double>{10}));
  EXPECT_THAT(noting->notes, ElementsAre("point 10,10"));
  EXPECT_FALSE(paper->isDrawing());

  // Reset while drawing: what follows of that stroke records nothing.
  paper->update(50);
  ASSERT_TRUE(paper->startDraw(30, 30));
  paper->drawLine(31, 31, 30, 30);
  paper->reset();
  EXPECT_FALSE(paper->isDrawing());
  EXPECT_EQ(paper->currTime(), 0);
  paper->drawLine(32, 32, 31, 31);
  paper->endDraw();
  EXPECT_THAT(paper->bytes(), IsEmpty());
  EXPECT_EQ(paper->commandLength(), 0);
  EXPECT_EQ(paper->commandIndex(), -1);
  stroke(40);
  EXPECT_EQ(strokesOf(paper->bytes()), (std::vector<double>{40}));
  EXPECT_EQ(paper->commandIndex(), 0);

  // No brush selected: nothing is recorded or drawn.
  const auto bare = make<TestPaper>(200, 100);
  // Filling a slot does not select it; the current brush stays null until setBrushIndex is called.
  const auto unselected = bare->addNotingBrush();
  EXPECT_EQ(bare->currBrush(), nullptr);
  EXPECT_FALSE(bare->startDraw(10, 10));
  bare->drawLine(20, 20, 10, 10);
  bare->endDraw();
  EXPECT_THAT(bare->bytes(), IsEmpty());
  EXPECT_EQ(bare->commandLength(), 0);
  EXPECT_THAT(unselected->notes, IsEmpty());
}

TEST(DrawingPaperBrushes, FillTheirSlotsFromZeroAndSelectOnlyAnExistingOne) {
  Driver driver;
  const auto paper = make<CommonPaper>(200, 100);
  const auto dot = filled(4, 4, 0xFFFFFFFF);
  // On an empty paper only slot 0 can be filled: 1 would leave a gap. Later, with two brushes
  // held, 3 is refused for the same reason.
  EXPECT_THROW(paper->createCopyPixelsBrush(dot, 1, 3), std::out_of_range);
  EXPECT_THROW(paper->createCopyPixelsBrush(dot, -1, 3), std::out_of_range);
  const auto first = paper->createCopyPixelsBrush(dot, 0, 3);
  const auto erase = paper->createEraseBrush(circle(3), 1, 3);
  EXPECT_THROW(paper->createTransformationBrush({dot}, 3, 3), std::out_of_range);
  // A refused brush takes up no slot.
  EXPECT_EQ(paper->brushes()->size(), 2u);
  // 2 is the first index past the end, the nearest wrong value.
  for (const int index : {2, -1, 9}) {
    try {
      paper->setBrushIndex(index);
      ADD_FAILURE() << index << " selected";
    } catch (const classic::ui::Error& error) {
      EXPECT_STREQ(error.what(), "set brushIndex: an inexistent brush...!!");
    }
  }
  paper->setBrushIndex(1);
  EXPECT_EQ(paper->currBrush(), erase);
  EXPECT_TRUE(paper->isEraseState());
  paper->setBrushIndex(0);
  EXPECT_EQ(paper->currBrush(), first);
  EXPECT_FALSE(paper->isEraseState());
  EXPECT_EQ(paper->brushIndex(), 0);

  // A brush made in the current slot becomes the current brush, so that records name the brush that drew.
  const auto replacing = paper->createEraseBrush(circle(2), 0, 5);
  EXPECT_EQ(paper->currBrush(), replacing);
  EXPECT_TRUE(paper->isEraseState());
  // The brush took the place of the old one in slot 0 and was not added behind it.
  EXPECT_EQ(paper->brushes()->size(), 2u);
  ASSERT_TRUE(paper->startDraw(20, 20));
  paper->endDraw();
  EXPECT_EQ(recordsOf(paper->bytes()).back().brushType, StrokeBrushType::Erase);

  // Each brush is made with the surface and ratios of the paper.
  const auto fitted = make<CommonPaper>(1024, 508, 0.5, nullptr, 850);
  // The cast gives access to the fields compared below. This paper's two ratios differ, about 0.83
  // and 0.415, so passing one for the other would show.
  const auto brush = std::dynamic_pointer_cast<BrushBase>(fitted->createCopyPixelsBrush(dot, 0, 3));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->m_content, fitted->content());
  EXPECT_EQ(brush->m_fitRatio, fitted->fitRatio());
  EXPECT_EQ(brush->m_contentRatio, fitted->contentRatio());
}

TEST_F(DrawingPaper, ReplacedBytesAreHeldUpToTheFirstFaultWithAStrokeAtEachPoint) {
  for (const double x : {10, 20, 30}) stroke(x);
  const ByteArray whole = paper->bytes();  // three strokes of 16 + 20 bytes
  ASSERT_EQ(whole.size(), 108u);
  // The strokes begin at bytes 0, 36 and 72, each a 16-byte point followed by a 20-byte segment.
  // An unreadable record ends what is held: a cut at 105 falls in the segment that begins at 88,
  // so 88 bytes stay. A readable record that names a missing brush or the wrong type is held, but
  // replay stops there. Byte 38 is the low half of the second point's brush index. Type 1 at byte
  // 75 has records of the same length as type 0, so what follows still reads.
  const struct {
    const char* what;
    std::function<void(ByteArray&)> spoil;
    std::size_t kept;
    std::vector<double> strokes, shown;
  } cases[] = {
      {"whole", [](ByteArray&) {}, 108, {10, 20, 30}, {10, 20, 30}},
      {"cut inside the last segment", [](ByteArray& b) { b.resize(105); }, 88, {10, 20, 30}, {10, 20, 30}},
      {"an unknown kind", [](ByteArray& b) { b[36] = 7; }, 36, {10}, {10}},
      {"an unknown type", [](ByteArray& b) { b[75] = 9; }, 72, {10, 20}, {10, 20}},
      {"a brush index without a brush", [](ByteArray& b) { b[38] = 5; }, 108, {10, 20, 30}, {10}},
      {"a type that is not the brush's", [](ByteArray& b) { b[75] = 1; }, 108, {10, 20, 30}, {10, 20}},
      {"empty", [](ByteArray& b) { b.clear(); }, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteArray bytes = whole;
    c.spoil(bytes);
    noting->notes.clear();
    paper->setBytes(bytes);
    EXPECT_EQ(paper->bytes().size(), c.kept);
    EXPECT_EQ(paper->commandLength(), static_cast<int>(c.strokes.size()));
    EXPECT_EQ(paper->commandIndex(), paper->commandLength() - 1) << "all shown";
    EXPECT_EQ(drawnStrokes(noting->notes), c.shown) << "replay stops at a record without its brush";
  }
  // Undo and redo keep to the strokes.
  paper->setBytes(whole);
  noting->notes.clear();
  paper->undo();
  EXPECT_EQ(drawnStrokes(noting->notes), (std::vector<double>{10, 20}));
  paper->undo();
  stroke(40);
  EXPECT_EQ(strokesOf(paper->bytes()), (std::vector<double>{10, 40}));
  // The clock stands at 0 here, so the six records of the whole run are timed 1 to 6. Two strokes
  // have since been dropped, yet the new ones must still come after 6.
  EXPECT_GT(recordsOf(paper->bytes()).back().time, recordsOf(whole).back().time)
      << "after every time held";
  // Bytes that begin with a segment hold it as a stroke of its own until the first point.
  paper->setBytes(ByteArray(whole.begin() + 16, whole.end()));
  EXPECT_EQ(paper->commandLength(), 3);
}

TEST(DrawingPaperLog, TellsTheFitTheBrushesAndEachEndInADebuggingRuntime) {
  for (const bool debugging : {true, false}) {
    SCOPED_TRACE(debugging);
    Driver driver({.debugRuntime = debugging});
    classic::ui::Framework::current().start(driver.nativeStage(),
                                            {.debugger = Application::current().isDebugger()});
    // The capture has to exist before the paper, whose constructor writes the first of the
    // expected lines.
    const LogCapture log;
    const auto paper = make<CommonPaper>(1024, 508, 0.5, nullptr, 850);
    paper->createCopyPixelsBrush(filled(4, 4, 0xFFFFFFFF), 0, 3);
    paper->createTransformationBrush({filled(4, 4, 0xFFFFFFFF)}, 1, 3);
    paper->createEraseBrush(circle(3), 2, 3);
    paper->setBrushIndex(0);
    ASSERT_TRUE(paper->startDraw(10, 10));
    paper->endDraw();
    // The height is logged before it is cut to whole pixels: 421.68 here, against a surface 421
    // high.
    const std::string lines[] = {"width: 850...height: 421.68...contentRatio: 0.415039...fitRatio: 0.830078...",
                                 "Add copy-pixels brush [ 0 ]...", "Add transformation brush [ 1 ]...",
                                 "end draw..."};
    for (const std::string& line : lines) {
      // Without debugging the same calls must write none of these lines.
      EXPECT_EQ(log.text().find(line) != std::string::npos, debugging) << line;
    }
    // Making the erase brush in slot 2 writes no such line in either runtime.
    EXPECT_THAT(log.text(), Not(HasSubstr("brush [ 2 ]")));
  }
}

}  // namespace
}  // namespace app
