#include "app/views/components/DateChangeDevice.h"
#include "app/views/components/LoopNumList.h"
#include "tests/app/Books.h"
#include "tests/app/Game.h"

namespace app {
namespace {

using namespace std::chrono;

// The number in a wheel's middle row, as the player reads it.
std::string shown(const LoopNumList& wheel) {
  for (const auto& label : wheel.labels()) {
    if (label->y() == LoopWheel::rowHeight) return label->text();
  }
  return "";
}

// A finger down on the wheel's window, `by` points up or down, held there `hold` seconds, lifted; then the
// wheel left to come to rest.
void dragWheel(Game& game, const LoopNumList& wheel, double by, double hold) {
  const Point at = centreOf(wheel);
  game.press(at);
  game.move({at.x, at.y + by});
  game.advanceSeconds(hold);
  game.release({at.x, at.y + by});
  game.advanceSeconds(2);
}

// A picker over the open user centre, whose book holds its pictures.
struct Picker : ::testing::Test {
  Picker() : game(Json::object_t{{"lastScene", "41"}}) {
    game.start();
    frame = game.openBook(0, 0);
    picker = frame->addChild(make<DateChangeDevice>(1960, 2016));
    picker->setPosition(300, 300);
    picker->setCrtDate(2016y / December / 31);
    for (int wheel = 0; wheel < 3; ++wheel)
      picker->wheel(wheel)->addEventListener(Event::CHANGE, unowned([this, wheel](Event& event) {
                                               told.emplace_back(wheel, *event.data<int>());
                                             }));
    game.advanceFrames(1);
  }

  std::vector<std::string> texts() {
    std::vector<std::string> all;
    for (int wheel = 0; wheel < 3; ++wheel) all.push_back(shown(*picker->wheel(wheel)));
    return all;
  }

  Game game;
  Ref<Container> frame;
  Ref<DateChangeDevice> picker;
  std::vector<std::pair<int, int>> told;
};

TEST_F(Picker, ShowsTheDateSetInTheMiddleRowsAndReadsItBack) {
  EXPECT_THAT(texts(), ElementsAre("2016", "12", "31"));
  EXPECT_EQ(picker->getCrtDate(), 2016y / December / 31);
  picker->setCrtDate(1960y / January / 1);
  EXPECT_THAT(texts(), ElementsAre("1960", "01", "01"));
  try {
    picker->setCrtDate(2017y / January / 1);
    ADD_FAILURE() << "a day beyond the range taken";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "范围超出");
  }
  EXPECT_THAT(texts(), ElementsAre("1960", "01", "01"));
  EXPECT_EQ(picker->getCrtDate(), 1960y / January / 1);
}

// A row up from December, held before the lift so that it does not fling: January of the same year. A tap
// turns nothing.
TEST_F(Picker, AWheelDraggedAndHeldTurnsByThatRowAndATapByNone) {
  told.clear();
  dragWheel(game, *picker->wheel(1), -30, 1);
  EXPECT_THAT(texts(), ElementsAre("2016", "01", "31"));
  EXPECT_EQ(picker->getCrtDate(), 2016y / January / 31);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 1}}));

  told.clear();
  dragWheel(game, *picker->wheel(1), 30, 1);
  dragWheel(game, *picker->wheel(1), -30, 1);
  dragWheel(game, *picker->wheel(1), 0, 0);
  game.tap(centreOf(*picker->wheel(2)).x, centreOf(*picker->wheel(2)).y);
  game.advanceSeconds(1);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 12}, {1, 1}}));
  EXPECT_EQ(picker->getCrtDate(), 2016y / January / 31);
}

// Let go while moving, the wheel runs on, slows and stops on a row; the day follows the month it lands on.
TEST_F(Picker, AWheelLetGoWhileMovingFlingsAndComesToRestOnARow) {
  picker->setCrtDate(2016y / March / 31);
  told.clear();
  const auto& month = picker->wheel(1);
  dragWheel(game, *month, 40, 0);
  ASSERT_FALSE(month->wheel().flinging());
  const int landed = month->getCrtNum();
  EXPECT_NE(landed, 3) << "no fling";
  EXPECT_EQ(shown(*month), LoopNumList::text(landed));
  EXPECT_EQ(picker->getCrtDate().month(), std::chrono::month(static_cast<unsigned>(landed)));
  const int last = DateWheels::daysIn(2016, landed);
  EXPECT_EQ(picker->wheel(2)->max(), last);
  EXPECT_EQ(static_cast<unsigned>(picker->getCrtDate().day()), last == 31 ? 31u : 1u);
  for (const auto& label : month->labels()) EXPECT_EQ(static_cast<int>(label->y()) % LoopWheel::rowHeight, 0);
}

}  // namespace
}  // namespace app
