/*
 * Works the widgets as a user would: a driver sends touches, keys and text to its stage, and the
 * tests read back positions, text, events or pixels. The driver is built first and the widgets are
 * added to its stage before input is sent. Time is advanced where a widget goes on moving by
 * itself, as a scroller does after a release. The last test draws a whole scene and checks single
 * pixels.
 */
#include "engine/anim/Tweener.h"
#include "engine/classic/TimelineClip.h"
#include "engine/ui/PopUpManager.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleButton.h"
#include "tests/Support.h"

namespace engine {
namespace {

TEST(PopUps, TheOverlayTakesTouchesUntilItsPopUpIsGone) {
  Driver driver({.size = {2048, 1536}});
  PopUpManager& popUps = PopUpManager::current();
  const auto root = driver.stage().addChild(make<Sprite>());
  root->setScale(2);
  popUps.setRoot(root.get());
  popUps.setOverlayFactory([] { return make<Quad>(1024, 768); });
  int sceneTouches = 0;
  addQuad(*root, "scene", {0, 0, 1024, 768})->addEventListener(TouchEvent::TOUCH, counting(sceneTouches));

  // However the card leaves, even without asking the manager, its overlay has to go too, so that
  // the scene quad is root's only child again.
  const std::function<void(const Ref<Quad>&)> waysOut[] = {
      [&](const auto& card) { popUps.removePopUp(card, true); },
      [](const auto& card) { card->removeFromParent(true); },
      [](const auto& card) { card->dispose(), card->removeFromParent(); }};
  for (const auto& close : waysOut) {
    sceneTouches = 0;
    const auto card = make<Quad>(200, 100);
    popUps.addPopUp(card);
    // In units of the doubled root the stage is 1024 x 768, so the centred card is at (1024 - 200)
    // / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(card->position(), (Point{412, 334}));
    driver.tap(10, 10);
    EXPECT_EQ(sceneTouches, 0);
    close(card);
    driver.advanceFrames();
    EXPECT_TRUE(card->disposed());
    EXPECT_EQ(root->numChildren(), 1);
    driver.tap("scene");
  }

  const auto plain = make<Quad>(10, 10);
  // With both flags off the card is neither centred nor given an overlay: the two children are the
  // scene and the card.
  popUps.addPopUp(plain, false, false);
  EXPECT_EQ(plain->position(), Point{});
  EXPECT_EQ(root->numChildren(), 2);
}

struct Scrolling : ::testing::Test {
  Scrolling() {
    scroller->setElasticity(0.22);
    scroller->addItem(content);
  }
  double position() const { return scroller->verticalScrollPosition(); }

  Driver driver;
  // Declared after driver because members are initialised in that order and this one needs its
  // stage. Content 1344 high in a view of 768 leaves 576 to scroll.
  Ref<ScrollContainer> scroller = driver.stage().addChild(make<ScrollContainer>(1024, 768));
  Ref<Quad> content = make<Quad>(1024, 1344);
};

TEST_F(Scrolling, LaysItemsOutAndKeepsThePositionInRange) {
  const auto list = make<ScrollContainer>(100, 50, VerticalLayout{10, HAlign::Center});
  const auto header = make<Quad>(80, 30), rows = make<Quad>(40, 60);
  list->addItem(rows);
  list->addItemAt(header, 0);
  // The header was added last but at index 0, so the rows start at 30 + 10 = 40, centred at (100 -
  // 40) / 2 = 30. The total height of 100 in a view of 50 limits the position to 50.
  EXPECT_EQ(rows->position(), (Point{30, 40}));
  list->setVerticalScrollPosition(900);
  EXPECT_EQ(list->verticalScrollPosition(), 50);
  EXPECT_EQ(rows->getBounds(list.get()).y, -10);
  list->removeItem(rows);
  EXPECT_EQ(list->maxVerticalScrollPosition(), 0);
}

TEST_F(Scrolling, APullPastAnEndIsElasticAndSpringsBackWhileTweensArePaused) {
  for (const auto& [end, pull] : {std::pair{0.0, 300.0}, {576.0, -300.0}}) {
    scroller->setVerticalScrollPosition(end);
    driver.press({500, 400});
    // The first 10 pixels only turn the touch into a drag, so the move goes that much further. Of
    // the other 300, 0.22 counts: 66 past the end, at -66 or 642.
    driver.move({500, 400 + pull + std::copysign(10, pull)});
    EXPECT_DOUBLE_EQ(position(), end - pull * 0.22);
    driver.release({500, 400 + pull});
    // The pause comes after the release, when the way back is already due. If it could hold that
    // movement, the content would stay out of range.
    Tweener::current().pauseAll();
    driver.advanceSeconds(1);
    EXPECT_EQ(position(), end);
  }
}

TEST_F(Scrolling, AFlickGlidesOnAndAHeldDragDoesNot) {
  driver.press({500, 700});
  driver.move({500, 590});
  // Resting before the release uses up the speed. The drag of 110 pixels less the first 10 leaves
  // exactly 100.
  driver.advanceSeconds(0.5);
  driver.release({500, 590});
  driver.advanceSeconds(1);
  EXPECT_EQ(position(), 100);
  // The drag itself adds 90 - 10 = 80 and reaches 180, so whatever lies beyond 250 comes from the
  // glide.
  driver.drag({{500, 700}, {500, 670}, {500, 640}, {500, 610}});
  driver.advanceSeconds(3);
  EXPECT_GT(position(), 250);
  EXPECT_LE(position(), 576);
}

TEST_F(Scrolling, ScrollToIsATweenThatPausesAndYieldsToADrag) {
  scroller->setVerticalScrollPosition(576);
  scroller->scrollToPosition(0, 5);
  driver.advanceSeconds(2.5);
  Tweener::current().pauseAll();
  driver.advanceSeconds(5);
  // At half the time an ease-out by squares has a quarter of the way left, 576 * 0.25 = 144, and
  // the 5 s under pause add nothing.
  EXPECT_EQ(position(), 144);
  Tweener::current().resumeAll();
  // A touch that does not move leaves the scroll running, whereas the drag further down ends it
  // for good.
  driver.tap(500, 400);
  driver.advanceSeconds(2.5);
  EXPECT_EQ(position(), 0);

  scroller->scrollToPosition(576, 5);
  driver.press({500, 400});
  driver.move({500, 300});
  const double held = position();
  driver.advanceSeconds(2);
  EXPECT_EQ(position(), held);
}

TEST_F(Scrolling, AnAncestorHearsEveryTouchAndTellsTapsByItsOwnRule) {
  Notes notes;
  Point start;
  driver.stage().addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
                                    const Touch& touch = *event.getTouch(content.get());
                                    if (touch.phase == TouchPhase::Began) start = touch.global;
                                    if (touch.phase != TouchPhase::Ended) return;
                                    notes.push_back(distance(start, touch.global) < 10 ? "tap" : "drag");
                                  }));
  // Nine pixels stay below both thresholds, so the list keeps still and the listener sees a tap.
  // In the longer drag the listener must still get the end of the touch although the container is
  // scrolling.
  driver.drag({{500, 400}, {500, 391}});
  EXPECT_EQ(position(), 0);
  driver.drag({{500, 400}, {500, 300}});
  EXPECT_GT(position(), 0);
  EXPECT_THAT(notes, ElementsAre("tap", "drag"));
}

TEST(Buttons, TriggerOnlyWhenReleasedInside) {
  Driver driver;
  Notes notes;
  const auto on = make<Quad>(50, 50);
  const auto toggle = driver.stage().addChild(make<ToggleButton>(make<Quad>(50, 50), on));
  toggle->addEventListener(Event::TRIGGERED, notes.note("triggered"));
  toggle->addEventListener(Event::CHANGE, notes.note("change"));
  // Released at x = 80, outside the button's 50, this does nothing. The next drag moves as well
  // but ends inside, and that counts.
  driver.drag({{10, 10}, {80, 10}});
  EXPECT_FALSE(toggle->isSelected() || on->visible());
  driver.drag({{10, 10}, {40, 40}});
  EXPECT_TRUE(toggle->isSelected() && on->visible());
  driver.tap(10, 10);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_THAT(notes, ElementsAre("change", "triggered", "change", "triggered"));
}

struct Typing : ::testing::Test {
  Typing() { input->setName("input"); }

  Driver driver;
  Ref<TextInput> input =
      driver.stage().addChild(make<TextInput>(300, 100, TextFormat{.size = 20, .hAlign = HAlign::Left}, 6));
};

TEST_F(Typing, ACompositionIsShownButCountsOnlyOnceCommittedAndUpToTheLimit) {
  // Dropped, since the field has not been tapped yet.
  driver.type("无");
  driver.tap("input");
  driver.type("你好");
  driver.compose("xiao shi zi men");
  // While a composition is open the key does not reach the committed text, which keeps both
  // characters.
  driver.pressKey(Key::Backspace);
  EXPECT_EQ(input->text(), "你好");
  EXPECT_EQ(input->shownText(), "你好xiao shi zi men");
  // Committing replaces the composition. The emoji takes two UTF-16 units and only one of the six
  // is left, so the text is cut there, and the character behind it is lost too although it would
  // fit.
  driver.type("小狮子😀们");
  EXPECT_EQ(input->shownText(), "你好小狮子") << "half an emoji must not get in";
  driver.type("呀呀");
  EXPECT_EQ(input->text(), "你好小狮子呀");
  input->setText("一二三四五六七");
  EXPECT_EQ(input->text(), "一二三四五六");
}

TEST_F(Typing, EditsHappenAtTheCaretAndATouchElsewhereEndsThem) {
  input->setText("一二三");
  // At size 20 a tap at x = 22 puts the caret behind the first character. Enter breaks the line
  // there, Delete takes the second character, Up leads to the very start, where Backspace has
  // nothing to remove, and Right steps behind the first character again.
  driver.tap(22, 10);
  driver.pressKey(Key::Enter);
  driver.pressKey(Key::Delete);
  driver.pressKey(Key::Up);
  driver.pressKey(Key::Backspace);
  driver.pressKey(Key::Right);
  driver.type("a");
  EXPECT_EQ(input->text(), "一a\n三");
  driver.compose("ni");
  // Touching elsewhere discards the open composition and ends the input, so the b goes nowhere.
  driver.tap(900, 700);
  driver.type("b");
  EXPECT_EQ(input->shownText(), "一a\n三");
}

TEST_F(Typing, TextLongerThanOneOfSdlsEventsArrivesWhole) {
  const auto longer = driver.stage().addChild(make<TextInput>(600, 100, TextFormat{.size = 20}, 100));
  longer->setName("longer");
  // Moves it below the fixture's own field, which takes up the top 100 pixels.
  longer->setY(200);
  driver.tap("longer");
  // 17 characters of 3 bytes make 51 bytes, more than the 32 that the text of one SDL event holds.
  const std::string line = "小狮子们早上好，皇帝今天要起床了呀";
  driver.compose(line + "ba");
  EXPECT_EQ(longer->shownText(), line + "ba");
  driver.type(line);
  EXPECT_EQ(longer->text(), line);
  EXPECT_EQ(longer->shownText(), line);
}

// Also leaves the frame in the build folder, to be looked at.
TEST(BothTrees, AClipAndATextInputAreDrawnOverALetterboxedScene) {
  Driver driver({.size = {1280, 800}});
  // The scene of 1024 x 768 scaled by 800 / 768 is 1066.67 wide, which leaves a bar of 106.67 on
  // either side.
  driver.stage().setViewport({320.0 / 3, 0, 3200.0 / 3, 800});
  const auto root = driver.stage().addChild(make<Sprite>());
  root->setScale(800.0 / 768);
  // Taps are given in scene units from here on, so (400, 200) falls inside the text field.
  driver.setTouchSpace(root.get());
  // Starts at -200, well under the left bar. Pixel 106 is black only because the viewport clips
  // the quad, and 107 is the first to show it.
  addQuad(*root, "", {-200, 0, 1500, 768}, 0xC0D8C0);
  addQuad(*root, "", {326, 120, 389, 211});
  const auto input = root->addChild(
      make<TextInput>(369, 191, TextFormat{.size = 18, .hAlign = HAlign::Left, .leading = 11}, 120));
  input->setPosition(336, 130);
  driver.nativeStage().addChild(make<classic::TimelineClip>("LionHappy"))->setPosition(20, 300);
  driver.tap(400, 200);
  driver.type("今天我跟着小狮子游了皇宫，看了大戏，还抓到三只小鸟！我最喜欢");
  driver.compose("she jian");

  driver.screenshot(BUILD_DIR "/both-trees.png");
  const Pixels frame = driver.screenshot();
  EXPECT_EQ(frame.at(106, 10), Rgba::of(0x000000));
  EXPECT_EQ(frame.at(107, 10), Rgba::of(0xC0D8C0));
  EXPECT_EQ(frame.at(100, 470), Rgba::of(0xF6C445)) << "the lion's face, over the bar";
  int inked = 0;
  // Row 146 crosses the first line of text, as the field begins at 130 * 800 / 768 = 135. Dark
  // pixels there are glyphs.
  for (int x = 460; x < 830; ++x) inked += frame.at(x, 146).r < 128;
  EXPECT_GT(inked, 50);
}

}  // namespace
}  // namespace engine
