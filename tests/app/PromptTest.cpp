/*
 * Drives speech bubbles in a running Game by simulated time and taps, and checks their size,
 * place, lifetime and callbacks. The tests put bubbles up through showTXT or showIMG, step the
 * clock through growing, waiting and hiding, and read the outcome from the bubble's children, with
 * the background first and the text last. Callbacks leave names in notes, so a name that never
 * turns up proves that a refused or discarded bubble stayed silent. The last test plays real
 * scenes at two screen sizes and looks for bubbles anywhere below the main container.
 */
#include "app/views/components/Prompt.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TextField.h"
#include "engine/text/Unicode.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// Both characters take one UTF-16 unit, so the result has exactly count units though it holds
// three times as many UTF-8 bytes. The comma falls on each seventh place: 9 gives six characters,
// a comma and two more.
std::string characters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i % 7 == 6 ? "，" : "字";
  return text;
}

// The bubble pictures are loaded once the title has gone; a quiet scene lets the bubbles alone.
struct Bubbles : ::testing::Test {
  Bubbles() {
    game.start();
    game.toQuietScene();
  }

  Ref<Image> background(const Prompt& bubble) {
    return std::dynamic_pointer_cast<Image>(bubble.getChildAt(0));
  }
  Ref<Texture> shared(const std::string& name) { return MC::assetManager->get()->getTexture(name); }
  Ref<TextField> text(const Prompt& bubble) {
    return std::dynamic_pointer_cast<TextField>(bubble.getChildAt(bubble.numChildren() - 1));
  }
  // The bubble's text lies inside its box.
  void expectTextFits(const Prompt& bubble) {
    const auto field = text(bubble);
    ASSERT_TRUE(field);
    const Rect box{0, 0, field->width(), field->height()};
    const Rect& laidOut = field->layout().bounds;
    EXPECT_GE(laidOut.x, box.x);
    EXPECT_GE(laidOut.y, box.y);
    EXPECT_LE(laidOut.right(), box.right());
    EXPECT_LE(laidOut.bottom(), box.bottom());
  }

  // A returning player: a new one's guide holds every touch until its steps come.
  Game game{{{"lastScene", "41"}}};
  Notes notes;
};

TEST_F(Bubbles, SizeAndHideTimeGrowWithTheTextsLengthInUtf16Units) {
  // The lengths sit on both sides of the steps: 9 and 10, 19 and 20, 25 and 26, 40 and 41. The
  // picture changes at 20 and 41, the time at all four.
  const struct {
    int length;
    const char* background;
    double seconds;
  } cases[] = {{0, "hint-bg", 3.5},       {9, "hint-bg", 3.5},      {10, "hint-bg", 4.5},
               {19, "hint-bg", 4.5},      {20, "hint-bg-mid", 5.5}, {25, "hint-bg-mid", 5.5},
               {26, "hint-bg-mid", 6.5},  {40, "hint-bg-mid", 6.5}, {41, "hint-bg-large", 7.5},
               {45, "hint-bg-large", 7.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string line = characters(c.length);
    ASSERT_EQ(utf16Length(line), c.length);
    const Weak<Prompt> bubble = Prompt::showTXT(300, 400, line, 20, notes.note("gone"));
    // This reference keeps the object for the checks. The weak handle still turns empty at the
    // end, so its lock() reports that the bubble is gone, not that its memory is.
    const auto shown = bubble.lock();
    ASSERT_TRUE(shown);
    // The scene on screen is where bubbles go.
    EXPECT_EQ(shown->DisplayObject::parent(), Prompt::parent->lock().get());
    EXPECT_EQ(background(*shown)->texture(), shared(c.background));
    expectTextFits(*shown);
    const double bottom = shown->getBounds(shown->DisplayObject::parent()).bottom();
    game.advanceSeconds(0.5);
    EXPECT_EQ(shown->scaleX(), 1);
    EXPECT_EQ(shown->getBounds(shown->DisplayObject::parent()).bottom(), 400) << bottom;
    // Half a second has passed already, so this stops 0.05 s before the hide time: for 3.5 s the
    // clock stands at 3.45. The next step of 0.1 crosses it, and the half second after that
    // outlasts the shrinking.
    game.advanceSeconds(c.seconds - 0.5 - 0.05);
    EXPECT_EQ(shown->alpha(), 1);
    game.advanceSeconds(0.1);
    EXPECT_LT(shown->alpha(), 1);  // hiding
    EXPECT_THAT(notes, IsEmpty());
    game.advanceSeconds(0.5);
    EXPECT_FALSE(bubble.lock());
    EXPECT_THAT(notes.take(), ElementsAre("gone"));
  }
  // An emoji counts twice: 10 of them are 20 units.
  EXPECT_EQ(Prompt::backgroundName("😀😀😀😀😀😀😀😀😀😀", false, false), "hint-bg-mid");
  EXPECT_EQ(Prompt::hideTime("a", 1), 1.5);
  EXPECT_EQ(Prompt::hideTime(characters(30), 1.5), 4.5);  // int(1.5 + 1) + 2.5
  EXPECT_EQ(Prompt::backgroundName(characters(41), true, false), "hint-bg-k-large");
  EXPECT_EQ(Prompt::backgroundName(characters(41), true, true), "bg-task");
}

// The id is the text followed by the place, so a shift of half a point or another text makes a
// different bubble. A refusal gives an empty handle and drops the callback: "refused" is in none
// of the lists.
TEST_F(Bubbles, TheSameLineAtTheSamePlaceIsRefusedWhileItIsUpOrShrinking) {
  const auto first = Prompt::showTXT(100, 200, "你好", 20, notes.note("first"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "你好100200");
  game.advanceSeconds(2);
  EXPECT_FALSE(Prompt::showTXT(100, 200, "你好", 20, notes.note("refused")));
  EXPECT_TRUE(Prompt::showTXT(100.5, 200, "你好", 20, notes.note("beside")));
  EXPECT_TRUE(Prompt::showTXT(100, 200, "再见", 20, notes.note("other")));
  game.advanceSeconds(1.4);  // the first has its own timer still: 3.5 s
  EXPECT_EQ(first->alpha(), 1);
  // The clock is now at 3.6 s, past the first bubble's 3.5 but before its end near 4, so its id is
  // still taken. At 4.1 it is free again.
  game.advanceSeconds(0.2);
  EXPECT_FALSE(Prompt::showTXT(100, 200, "你好", 20, notes.note("refused")));  // shrinking
  game.advanceSeconds(0.5);
  EXPECT_THAT(notes.take(), ElementsAre("first"));
  EXPECT_TRUE(Prompt::showTXT(100, 200, "你好", 20, notes.note("again")));
  game.advanceSeconds(5);
  EXPECT_THAT(notes.take(), ElementsAre("beside", "other", "again"));
}

// Removing the parent disposes the bubble without running its callback, so "old" is never noted.
// The id is released at once: the same text at the same place is accepted straight away.
TEST_F(Bubbles, ABubbleGoneWithItsParentRefusesNothingAndItsHandleDoesNothing) {
  const auto scene = MC::instance().main->addChild(make<Container>());
  const Weak<Prompt> bubble = Prompt::showTXT(100, 200, "你好", 20, notes.note("old"), scene.get());
  const auto held = bubble.lock();
  game.advanceSeconds(1);
  scene->removeFromParent();  // a container disposes itself
  EXPECT_FALSE(bubble.lock());
  held->playHide();  // on a bubble that is gone
  if (const auto gone = bubble.lock()) gone->playHide();
  const auto next = Prompt::showTXT(100, 200, "你好", 20, notes.note("new"));
  EXPECT_TRUE(next);
  game.advanceSeconds(5);
  EXPECT_THAT(notes, ElementsAre("new"));
}

TEST_F(Bubbles, ATapClosesItAtOnceAndItsCallbackComesOnceHalfASecondLater) {
  int below = 0;
  MC::instance().main->addEventListener(TouchEvent::TOUCH, counting(below));
  const auto bubble = Prompt::showTXT(400, 400, "点我", 20, notes.note("gone"));
  const Point middle = bubble->getBounds(bubble->DisplayObject::parent()).center();
  game.advanceFrames(3);  // still growing
  game.tap(middle.x, middle.y);
  EXPECT_EQ(below, 0);
  game.advanceFrames();
  EXPECT_LT(bubble->alpha(), 1);
  // A second hide during the first must neither restart the shrinking nor add another callback,
  // which the single name in the notes shows.
  bubble->playHide();            // the owner too
  game.tap(middle.x, middle.y);  // hiding: it no longer stops touches
  EXPECT_GT(below, 0);
  game.advanceSeconds(0.4);
  EXPECT_THAT(notes, IsEmpty());
  game.advanceSeconds(0.2);
  EXPECT_THAT(notes.take(), ElementsAre("gone"));
  EXPECT_FALSE(bubble->DisplayObject::parent());
  // Long enough for the bubble's own 3.5 s timer to have run out, had the tap left it going.
  game.advanceSeconds(5);
  EXPECT_THAT(notes, IsEmpty());

  const auto silent = Prompt::showTXT(400, 400, "点我", 20, notes.note("dropped"));
  silent->callback = nullptr;
  silent->playHide();
  game.advanceSeconds(1);
  EXPECT_THAT(notes, IsEmpty());
}

TEST_F(Bubbles, PicturesAndTextsThatNameAPictureShowThePicture) {
  // A picture's id is made of img and the place, not of the picture, so another picture at the
  // same point is refused too. The anchor is the lower left corner: 44 high at y 300 puts the top
  // at 256.
  const auto picture = Prompt::showIMG(500, 300, imageOf(shared("ribbon")), notes.note("picture"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->id, "img500300");
  game.advanceSeconds(0.5);
  EXPECT_THAT(picture->getBounds(picture->DisplayObject::parent()), NearRect(Rect{500, 300 - 44, 120, 44}));
  EXPECT_FALSE(Prompt::showIMG(500, 300, imageOf(shared("craw")), notes.note("refused")));
  game.advanceSeconds(2.95);
  EXPECT_THAT(notes, IsEmpty());
  game.advanceSeconds(0.1);
  EXPECT_THAT(notes.take(), ElementsAre("picture"));

  const auto named = Prompt::showTXT(200, 300, "craw");
  ASSERT_EQ(named->numChildren(), 2);
  const auto claw = std::dynamic_pointer_cast<Image>(named->getChildAt(1));
  ASSERT_TRUE(claw);
  EXPECT_EQ(claw->texture(), shared("craw"));
  // The picture stands in for the text, centred in the 230 by 120 box: 40 square gives 95, 40.
  EXPECT_EQ(claw->position(), (Point{(230 - 40) / 2, (120 - 40) / 2}));

  const auto empty = Prompt::showTXT(200, 500, "");
  EXPECT_EQ(empty->id, "hint-bg200500");
  EXPECT_EQ(background(*empty)->texture(), shared("hint-bg"));
  EXPECT_EQ(text(*empty)->text(), "");
}

TEST_F(Bubbles, AnchorsTaskCardsAndKnowledgeTipsPlaceTheirText) {
  // The task flag wins over the knowledge flag, and the size 30 asked for is not used: the card
  // sets its text at 22.
  const auto task = Prompt::showTXT(100, 100, characters(45), 30, {}, nullptr, 1, true, 3, true);
  EXPECT_EQ(background(*task)->texture(), shared("bg-task"));
  const auto taskText = text(*task);
  EXPECT_EQ(taskText->format().size, 22);
  EXPECT_EQ(taskText->format().color, 0xFFFFFFu);
  EXPECT_EQ(taskText->position(), (Point{27, 20}));
  EXPECT_EQ(taskText->width(), 500 - 30 - 24);
  EXPECT_EQ(Prompt::hideTime(characters(45), 3), 7.5);
  expectTextFits(*task);

  game.advanceSeconds(0.5);
  const auto mirrored = Prompt::showTXT(900, 300, "右边", 20, {}, nullptr, 3);
  const auto upsideDown = Prompt::showTXT(100, 500, "上面", 20, {}, nullptr, 7);
  const auto tip = Prompt::showTXT(600, 700, characters(12), 18, {}, nullptr, 1, true);
  game.advanceSeconds(0.5);
  EXPECT_EQ(background(*mirrored)->scaleX(), -1);
  EXPECT_THAT(mirrored->getBounds(mirrored->DisplayObject::parent()),
              NearRect(Rect{900 - 230, 300 - 120, 230, 120}));
  EXPECT_EQ(background(*upsideDown)->scaleY(), -1);
  EXPECT_THAT(background(*upsideDown)->getBounds(upsideDown->DisplayObject::parent()),
              NearRect(Rect{100, 500, 230, 120}));
  EXPECT_EQ(text(*upsideDown)->position(), (Point{15, 30}));
  EXPECT_EQ(background(*tip)->texture(), shared("hint-bg-k"));
  EXPECT_EQ(text(*tip)->position(), (Point{3, 5}));
  EXPECT_EQ(text(*tip)->width(), 225);
  EXPECT_EQ(text(*tip)->height(), 100);
  EXPECT_EQ(text(*tip)->format().size, 18);
  EXPECT_EQ(text(*tip)->format().color, 0x561A1Au);
  EXPECT_TRUE(text(*tip)->format().bold);
}

TEST_F(Bubbles, OneThatWouldRunOffTheScreenOpensToTheOtherSideOrMovesOntoItAnchoredWhereItWas) {
  // Widths are held against 1024. Past the right edge, 900 + 230 is 1130, so the bubble opens
  // leftwards from 670; past the left, 100 - 230 is negative, so it opens rightwards. The card and
  // the centred bubble are pushed instead: 1024 - 500 is 524 and 1024 - 230 is 794. Above the top,
  // 50 - 120 becomes 0.
  const struct {
    const char* what;
    Point at;
    int align;
    bool task;
    Rect bounds;
    bool mirrored;
  } cases[] = {
      {"fits", {300, 400}, 1, false, {300, 280, 230, 120}, false},
      {"past the right edge", {900, 300}, 1, false, {670, 180, 230, 120}, true},
      {"past the left edge", {100, 300}, 3, false, {100, 180, 230, 120}, false},
      // Its text box reaches 10 below the card.
      {"a task card, which has no tail", {700, 400}, 1, true, {524, 230, 500, 180}, false},
      {"above the top", {500, 50}, 1, false, {500, 0, 230, 120}, false},
      {"centred, past the right edge", {1000, 300}, 2, false, {794, 180, 230, 120}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = c.task ? "任务" : "提示";
    const auto bubble = Prompt::showTXT(c.at.x, c.at.y, line, 20, {}, nullptr, c.align, false, 3, c.task);
    ASSERT_TRUE(bubble);
    game.advanceSeconds(0.6);
    EXPECT_THAT(bubble->getBounds(MC::instance().main.get()), NearRect(c.bounds));
    EXPECT_EQ(background(*bubble)->scaleX(), c.mirrored ? -1 : 1);
    // The position stays at the requested anchor though the drawn box has moved. The id depends on
    // that anchor, so asking again for the same place is refused.
    EXPECT_EQ(bubble->position(), c.at);
    EXPECT_FALSE(Prompt::showTXT(c.at.x, c.at.y, line)) << "it is still known by its anchor";
    bubble->playHide();
    game.advanceSeconds(0.6);
  }
}

// Every bubble up on the GPU root, the newest last.
std::vector<Ref<Prompt>> bubblesUp() {
  std::vector<Ref<Prompt>> found;
  // Depth first and in child order, so of two bubbles in one parent the one further up the child
  // list comes later. A bubble in the middle of hiding is still a child and still counted.
  const std::function<void(const Sprite&)> walk = [&](const Sprite& sprite) {
    for (const auto& child : sprite.children()) {
      if (auto bubble = std::dynamic_pointer_cast<Prompt>(child)) found.push_back(bubble);
      if (const auto* inner = dynamic_cast<const Sprite*>(child.get())) walk(*inner);
    }
  };
  walk(*MC::instance().main);
  return found;
}

void expectOnScreen(const Prompt& bubble) {
  const Rect r = bubble.getBounds(MC::instance().main.get());
  EXPECT_GE(r.x, -0.01) << bubble.id;
  EXPECT_GE(r.y, -0.01) << bubble.id;
  EXPECT_LE(r.right(), 1024.01) << bubble.id;
  EXPECT_LE(r.bottom(), 768.01) << bubble.id;
}

bool isTaskCard(const Prompt& bubble) {
  const auto bg = std::dynamic_pointer_cast<Image>(bubble.getChildAt(0));
  return bg && bg->texture() == MC::assetManager->get()->getTexture("bg-task");
}

// Waits for a task card to be up and grown, and looks at it.
void expectTaskCardOnScreen(Game& game) {
  Ref<Prompt> card;
  // The predicate leaves the bubble it found in card. If 40 s pass without one, the assertion
  // returns before card is dereferenced; it ends this helper, not the calling test.
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        for (const auto& bubble : bubblesUp()) {
          if (isTaskCard(*bubble)) card = bubble;
        }
        return card != nullptr;
      },
      40))
      << "no task card";
  game.advanceSeconds(0.6);
  expectOnScreen(*card);
}

TEST(BubblesOnScreen, TaskCardsAndEveryTipOfTheMapStayOnTheScreen) {
  for (const Size size : {Size{1024, 768}, Size{1280, 800}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    for (const char* code : {"11", "22"}) {
      SCOPED_TRACE(code);
      Game game({{"lastScene", code}}, {.size = size});
      game.start();
      expectTaskCardOnScreen(game);
    }

    // Bound for archery, whose place is tapped last: its tip leads on.
    Game game({{"lastScene", "61map"}}, {.size = size});
    game.start();
    expectTaskCardOnScreen(game);
    const auto map = Map::shown();
    ASSERT_TRUE(map);
    ASSERT_TRUE(game.advanceUntil([&] { return map->touchable() && !LionMC::instance().p().lock(); }, 20));
    game.advanceSeconds(5.5);
    auto places = map->data().hotspots;
    // Moves the place the map is bound for to the end and leaves the others in their order.
    std::ranges::stable_partition(places, [&](const Map::Hotspot& place) { return place.gotoIndex != map->to; });
    for (const auto& place : places) {
      SCOPED_TRACE(place.id);
      // The last tip would take the tap.
      for (const auto& tip : bubblesUp()) tip->playHide();
      game.advanceSeconds(0.6);
      const Point centre = place.rect.center();
      // Scrolls the place to mid-screen within the range the 1344 high map allows, 0 to 576. A
      // centre at 200 wants -184 and gets 0; one at 1000 wants 616 and gets 576.
      map->scroller()->setVerticalScrollPosition(std::clamp(centre.y - 384, 0.0, 1344.0 - 768));
      game.advanceFrames(1);
      // Converted after the scrolling, since the scroll moves the content and with it the place's
      // point on the screen.
      const Point at = MC::instance().main->globalToLocal(map->content()->localToGlobal(centre));
      game.tap(at.x, at.y);
      game.advanceSeconds(0.6);
      const auto shown = bubblesUp();
      ASSERT_FALSE(shown.empty()) << "no tip";
      expectOnScreen(*shown.back());
    }
  }
}

}  // namespace
}  // namespace app
