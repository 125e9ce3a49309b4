/*
 * Checks the curtain command and the slot through which a game hands it to its host. The first
 * test builds commands with and without callbacks, calls them, and disposes of the owner to see
 * them go quiet. The second does the same for the handler slot, first empty and then set.
 */
#include "app/events/OperaSwitchEvent.h"
#include "engine/display/Sprite.h"
#include "tests/Support.h"

namespace app {
namespace {

TEST(OperaSwitchEvent, ACommandCarriesItsActionAndCallbacksThatGoWithTheirOwner) {
  Driver driver;
  // The literals pin the text itself, so renaming a constant's value fails here even if its users
  // still agree.
  EXPECT_STREQ(OperaSwitchEvent::EVENT_ID, "OperaSwitchEvent");
  EXPECT_STREQ(OperaSwitchEvent::OPEN, "curtain-open");
  EXPECT_STREQ(OperaSwitchEvent::CLOSE, "curtain-close");
  EXPECT_STREQ(OperaSwitchEvent::OPEN_CLOSE, "curtain-open-close");
  EXPECT_STREQ(OperaSwitchEvent::CLOSE_OPEN, "curtain-close-open");

  // Without callbacks a command only moves the curtains: calling them does nothing.
  const OperaSwitchEvent bare(OperaSwitchEvent::OPEN);
  EXPECT_EQ(bare.action, "curtain-open");
  EXPECT_EQ(bare.delay, 1.5);
  EXPECT_FALSE(bare.openCallback || bare.closeCallback);
  bare.openCallback();
  bare.closeCallback();

  const auto game = make<Sprite>();
  int opened = 0, closed = 0;
  const OperaSwitchEvent both(OperaSwitchEvent::CLOSE_OPEN, {game, [&] { ++opened; }},
                              {game, [&] { ++closed; }}, 2);
  EXPECT_EQ(both.delay, 2);
  both.openCallback();
  both.closeCallback();
  EXPECT_EQ(std::pair(opened, closed), std::pair(1, 1));
  // The command outlives the owner here, so later calls must find the callbacks empty and leave
  // both counts at 1.
  game->dispose();
  EXPECT_FALSE(both.openCallback || both.closeCallback) << "a game that has gone";
  both.openCallback();
  both.closeCallback();
  EXPECT_EQ(std::pair(opened, closed), std::pair(1, 1));
}

TEST(OperaSwitchEvent, AGameHandsItsCommandToWhatItsHostSetAndToNothingBefore) {
  Driver driver;
  OnOperaSwitch onOperaSwitch;
  EXPECT_FALSE(onOperaSwitch);
  // Nothing is set yet, so this call has to return without effect.
  onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE), false);

  const auto host = make<Sprite>();
  // Records the action and the flag of each command, so the order and the pairing are both
  // checked.
  std::vector<std::pair<std::string, bool>> heard;
  onOperaSwitch = {host, [&](const OperaSwitchEvent& command, bool parade) {
                     heard.emplace_back(command.action, parade);
                   }};
  onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN), true);
  onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::OPEN_CLOSE), false);
  EXPECT_THAT(heard, ElementsAre(std::pair{std::string("curtain-close-open"), true},
                                 std::pair{std::string("curtain-open-close"), false}));
}

}  // namespace
}  // namespace app
