/*
 * Drives a BookFrame through page turns with screens whose answers are scripted, so that the path
 * from a swipe or tab tap back to idle can be timed. A FakeScreen answers at once, after a delay,
 * after an asset load, with a refusal or not at all, and TestFrame holds one tab for each of these
 * and records spreads and turns. FrameGame starts a game, opens a handbook and lays the test frame
 * over it in the same layer. The tests send touches, advance the game's clock and compare state,
 * overlay, spreads and flip sounds.
 */
#include <map>

#include "app/controllers/Zhuge.h"
#include "app/views/components/SoftPaperAnimation.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/BookFrame.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// How a fake screen answers each request.
enum class Answer { atOnce, later, afterLoad, fails, never };
// Keeps the order of the enum, because a tab's index is got by casting an Answer to int: `never`
// is 4 and so must be the fifth tab.
constexpr std::array answers{Answer::atOnce, Answer::later, Answer::afterLoad, Answer::fails, Answer::never};

// A paged screen of three spreads that answers as it is told; the first view of one that fails comes at once.
class FakeScreen : public BaseScreen {
 public:
  Answer answer = Answer::atOnce;
  // Set at once by initView, but by a page request only when its answer is sent, so it still holds
  // the old spread while the frame waits.
  int spread = 0;
  // Requests are noted before they are judged, so a refused one is in the list too.
  std::vector<std::string> asked;

  void initView(int page) override {
    asked.push_back("initView " + std::to_string(page));
    spread = page;
    // The -1 sends the event without a page and leaves `spread` as set above. `reply` sends
    // nothing for `fails`, so that case is passed on as atOnce.
    reply(BookEvent::InitViewPlayed, -1, answer == Answer::fails ? Answer::atOnce : answer);
  }
  void pageUp() override { request("pageUp", spread - 1); }
  void pageDown() override { request("pageDown", spread + 1); }
  void updateByPage(int page) override { request("updateByPage", page); }

 protected:
  void initialize() override {
    BaseScreen::initialize();
    // Comes after the base class has set itself up, since a listener may call initView from within
    // this event.
    dispatchEventWith(BookEvent::Initialized);
  }

 private:
  void request(const char* what, int page) {
    asked.push_back(what);
    // Spreads run from 0 to 2, and asking for the one already shown is refused as well. From
    // spread 0 pageUp asks for -1 and fails; from 2 pageDown asks for 3 and fails. The refusal is
    // sent before the request returns.
    if (answer == Answer::fails || page < 0 || page > 2 || page == spread) {
      return dispatchEventWith(BookEvent::ViewUpdateFail);
    }
    reply(BookEvent::ViewUpdated, page, answer);
  }

  void reply(const char* type, int page, Answer how) {
    // Captures by value, as it may run long after `reply` has returned. The Action is tied to this
    // screen, and the test that closes the book while waiting relies on that tie to silence the
    // answer.
    const Action send{this, [this, type, page] {
                        // The new spread is stored before the event goes out, so a listener that
                        // looks at the screen already sees it.
                        if (page >= 0) spread = page;
                        dispatchEventWith(type, false, page >= 0 ? std::any(page) : std::any());
                      }};
    switch (how) {
      case Answer::atOnce: return send();
      case Answer::later: delayedCall(0.1, send); return;
      case Answer::afterLoad:
        store_ = make<AssetStore>();
        store_->enqueue("json/catalogue.json");
        store_->loadQueue({this, [send](double ratio) {
                             // The callback reports progress, so only the call with the full ratio
                             // may send the answer.
                             if (ratio >= 1) send();
                           }});
        return;
      case Answer::fails:
      case Answer::never: return;
    }
  }

  // Held as a member so that the store outlives the call that started the load.
  Ref<AssetStore> store_;
};

// A frame over one tab per way of answering, named after it, on the handbook's pictures.
class TestFrame : public BookFrame {
 public:
  // Keyed by tab id and used both ways: firstSpread reads where a tab starts, spreadShown writes
  // what the frame reports.
  std::map<std::string, int> spreads;
  int turns = 0;

  TestFrame() : BookFrame("测试标签") {
    setName("testframe");
    std::vector<Tab> tabs;
    for (const Answer how : answers) {
      tabs.push_back({nameOf(how),
                      [how]() -> Ref<BaseScreen> {
                        // Made when the factory is called, not in the loop, hence `how` is
                        // captured by value. The answer is set before the frame gets hold of the
                        // screen.
                        const auto screen = make<FakeScreen>();
                        screen->answer = how;
                        return screen;
                      },
                      "handbook_up", "handbook_down",
                      {BookEvent::Initialized, BookEvent::InitViewPlayed, BookEvent::ViewUpdated,
                       BookEvent::ViewUpdateFail}});
    }
    addTabs(std::move(tabs), 300, 4);
    addCloseButton();
    addPageArea(27, 89);
  }

  static std::string nameOf(Answer how) {
    constexpr std::array names{"atOnce", "later", "afterLoad", "fails", "never"};
    return names[static_cast<std::size_t>(how)];
  }

  // The spread is stored first, because showing the tab makes the frame ask firstSpread for it.
  void show(Answer how, int spread = 0) {
    spreads[nameOf(how)] = spread;
    showTab(static_cast<int>(how), true);
  }
  Ref<FakeScreen> screen() const { return std::dynamic_pointer_cast<FakeScreen>(activeScreen()); }

 protected:
  int firstSpread(const std::string& id) const override {
    const auto found = spreads.find(id);
    return found == spreads.end() ? 0 : found->second;
  }
  void spreadShown(const std::string& id, int spread) override { spreads[id] = spread; }
  void turned() override { ++turns; }
};

// The test frame over an open handbook, whose pictures it takes.
struct FrameGame {
  // The flag is set before the game exists, and the handbook is opened before the frame is made,
  // which uses its pictures. Spread 1 is the middle one, so by default a turn is possible both
  // ways.
  explicit FrameGame(Answer how = Answer::atOnce, int spread = 1) {
    Zhuge::supportedForTests = true;
    game.emplace(Json::object_t{{"lastScene", "51"}});
    game->start();
    game->openBook(1, 0);
    frame = game->find<Sprite>("bookLayer")->addChild(make<TestFrame>());
    frame->show(how, spread);
    game->advanceFrames(1);
  }

  int flips() {
    return static_cast<int>(std::ranges::count(game->sounds().played(), std::string("centerflip"),
                                               [](const auto& played) { return played.name; }));
  }
  std::vector<std::string> tabEvents() {
    std::vector<std::string> events;
    for (const auto& call : game->analytics().calls) {
      if (call.size() == 3 && call[0] == "onEvent" && call[1] == "click") events.push_back(call[2]);
    }
    return events;
  }
  // Passes through the midpoint: a dx of -200 touches x 500, 400 and 300.
  void swipe(double dx, double dy = 0) {
    game->drag({{500, 400}, {500 + dx / 2, 400 + dy / 2}, {500 + dx, 400 + dy}});
  }
  void tapTab(int index) {
    const Point at = centreOf(*frame->tabBar()->getChildAt(index));
    game->tap(at.x, at.y);
  }

  // Optional so that the constructor body can set the flag first. Declared before `frame`, it is
  // destroyed after that reference has been let go.
  std::optional<Game> game;
  Ref<TestFrame> frame;
};

using State = BookFrame::State;

TEST(BookFrame, EachWayOfAnsweringGoesThroughTheStatesOfATurn) {
  struct Case {
    Answer how;
    // Right after the swipe, 0.3 s later, and when idle again: the spread shown and the turns played.
    State atOnce, later;
    int spread, flips;
    // Seconds from the swipe, within 0.05. The turn itself takes about 0.67, to which `later` adds
    // its 0.1 and `afterLoad` its 0.5 of latency, giving 0.77 and 1.17.
    double idleBy;
  };
  const std::vector<Case> cases{
      {Answer::atOnce, State::turning, State::turning, 2, 1, 0.67},
      {Answer::later, State::pending, State::turning, 2, 1, 0.77},
      {Answer::afterLoad, State::pending, State::pending, 2, 1, 1.17},
      {Answer::fails, State::idle, State::idle, 1, 0, 0.03},
      {Answer::never, State::pending, State::pending, 1, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TestFrame::nameOf(c.how));
    FrameGame fg(c.how);
    fg.game->files().setLatency("json/catalogue.json", 0.5);
    const auto& frame = *fg.frame;
    const auto screen = frame.screen();
    ASSERT_TRUE(screen);
    EXPECT_THAT(screen->asked, ::testing::ElementsAre("initView 1")) << "its spread, while it asks";
    EXPECT_FALSE(frame.overlay()->visible()) << "the first view shows without a turn";

    fg.swipe(-200);
    const double began = fg.game->seconds();
    std::optional<double> idleAt;
    // Notes only the first idle frame. The callback refers to locals of this loop pass, so it is
    // taken off again before they go.
    fg.game->setAfterFrame([&] {
      if (!idleAt && !frame.busy()) idleAt = fg.game->seconds() - began;
    });
    EXPECT_EQ(frame.state(), c.atOnce);
    EXPECT_EQ(frame.overlay()->visible(), c.atOnce != State::idle) << "the overlay is the busy state";
    fg.game->advanceSeconds(0.3);
    EXPECT_EQ(frame.state(), c.later);
    ASSERT_TRUE(fg.game->advanceUntil([&] { return !frame.busy(); }, 12));
    fg.game->setAfterFrame({});
    EXPECT_NEAR(idleAt.value_or(-1), c.idleBy, 0.05);
    EXPECT_FALSE(frame.overlay()->visible());
    EXPECT_EQ(fg.frame->spreads[TestFrame::nameOf(c.how)], c.spread);
    EXPECT_EQ(fg.flips(), c.flips) << "centerflip";
    EXPECT_EQ(fg.frame->turns, c.flips);
    EXPECT_FALSE(frame.pageUp) << "a swipe to the left turns forward";
  }
}

TEST(BookFrame, ATurnDrawsIntoTheSameTwoTargetsAndTakesRegionsOfThem) {
  FrameGame fg;
  const auto targets = [&] { return fg.game->runtime().counters().objects["engine::RenderTarget"]; };
  const auto made = targets();
  EXPECT_GE(made, 2);
  // Starting at spread 1, these go to 2, back to 1 and on to 0, so the screen refuses none of
  // them.
  for (const double dx : {-200.0, 200.0, 200.0}) {
    fg.swipe(dx);
    ASSERT_EQ(fg.frame->state(), State::turning);
    const auto& leaf = fg.frame->overlay()->leaf();
    ASSERT_TRUE(leaf);
    ASSERT_TRUE(fg.game->advanceUntil([&] { return !fg.frame->busy(); }, 2));
  }
  EXPECT_EQ(targets(), made);
  EXPECT_EQ(fg.flips(), 3);
  EXPECT_TRUE(fg.frame->pageUp) << "the last, to the right, turned backward";
}

TEST(BookFrame, OnlyAHorizontalMoveOfFiftyPointsTurns) {
  struct Case {
    double dx, dy;
    bool turns, backward;
  };
  // The limit is inclusive, and only dx counts: -60 with 250 downwards still turns, while 300
  // straight down does not.
  const std::vector<Case> cases{
      {-49, 0, false, false}, {49, 0, false, false}, {-50, 0, true, false}, {50, 0, true, true},
      {-60, 250, true, false}, {0, 300, false, false}, {20, -300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    FrameGame fg;
    fg.swipe(c.dx, c.dy);
    EXPECT_EQ(fg.frame->busy(), c.turns);
    if (c.turns) {
      EXPECT_EQ(fg.frame->pageUp, c.backward);
    }
    // The first view is one entry; a move that is too short must not even reach the screen.
    EXPECT_EQ(fg.frame->screen()->asked.size(), c.turns ? 2u : 1u);
  }
}

TEST(BookFrame, ATabTappedWhileBusyIsUndoneAndTheSelectionStays) {
  FrameGame fg(Answer::atOnce, 0);
  fg.tapTab(1);  // later: pending for 0.1 s
  ASSERT_EQ(fg.frame->state(), State::pending);
  EXPECT_FALSE(fg.frame->pageUp) << "a tab further right turns forward";
  EXPECT_EQ(fg.frame->tabBar()->selectedIndex(), 1);
  fg.tapTab(0);
  EXPECT_EQ(fg.frame->tabBar()->selectedIndex(), 1) << "while pending";
  fg.game->advanceSeconds(0.2);
  ASSERT_EQ(fg.frame->state(), State::turning);
  fg.tapTab(3);
  EXPECT_EQ(fg.frame->tabBar()->selectedIndex(), 1) << "while turning";
  EXPECT_EQ(fg.frame->prevIndex, 1);
  ASSERT_TRUE(fg.game->advanceUntil([&] { return !fg.frame->busy(); }, 2));
  EXPECT_EQ(fg.frame->screen()->screenID(), "later");
  EXPECT_EQ(fg.flips(), 1);
  EXPECT_THAT(fg.tabEvents(), ::testing::ElementsAre(R"({"action":"测试标签","label":"later","value":1})"));

  fg.tapTab(1);
  fg.game->advanceFrames(2);
  EXPECT_FALSE(fg.frame->busy()) << "the tab shown again does nothing";
  fg.tapTab(0);
  EXPECT_TRUE(fg.frame->pageUp) << "a tab further left turns backward";
  // Five taps were made, but the two undone ones and the one on the tab already shown send no
  // event.
  EXPECT_EQ(fg.tabEvents().size(), 2u);
}

// The screen that never answers and the one that went: the frame gives up after 10 s, and what the old screen
// sends later reaches nothing.
TEST(BookFrame, AScreenThatNeverAnswersIsGivenUpAndOneThatWentIsNotHeard) {
  FrameGame fg(Answer::atOnce, 0);
  fg.tapTab(static_cast<int>(Answer::never));
  const auto silent = fg.frame->screen();
  ASSERT_EQ(silent->screenID(), "never");
  // Together with the 0.4 s below this makes 10.2 s, so the two checks stand on either side of the
  // 10 s limit.
  fg.game->advanceSeconds(9.8);
  EXPECT_EQ(fg.frame->state(), State::pending);
  fg.tapTab(0);
  EXPECT_EQ(fg.frame->prevIndex, static_cast<int>(Answer::never)) << "still busy";
  fg.game->advanceSeconds(0.4);
  EXPECT_EQ(fg.frame->state(), State::idle);
  EXPECT_EQ(fg.flips(), 0);

  fg.tapTab(0);
  EXPECT_EQ(fg.frame->state(), State::turning) << "the tabs work again";
  EXPECT_TRUE(silent->disposed());
  // The test's own reference keeps the disposed screen alive, so it can still send. Were it heard,
  // the stored spread would become 2.
  silent->dispatchEventWith(BookEvent::ViewUpdated, false, 2);
  silent->dispatchEventWith(BookEvent::ViewUpdateFail);
  EXPECT_EQ(fg.frame->state(), State::turning);
  EXPECT_EQ(fg.frame->spreads["never"], 0);
  ASSERT_TRUE(fg.game->advanceUntil([&] { return !fg.frame->busy(); }, 2));
  silent->dispatchEventWith(BookEvent::InitViewPlayed);
  EXPECT_FALSE(fg.frame->busy());
  EXPECT_EQ(fg.flips(), 1);

  // A late answer once the frame has given up shows the new spread beneath, without a turn.
  fg.tapTab(static_cast<int>(Answer::never));
  fg.game->advanceSeconds(10.2);
  ASSERT_FALSE(fg.frame->busy());
  fg.frame->screen()->dispatchEventWith(BookEvent::ViewUpdated, false, 2);
  EXPECT_FALSE(fg.frame->busy());
  EXPECT_EQ(fg.frame->spreads["never"], 2);
}

// A book closed while its screen still makes the new view: neither the screen's answer nor the frame's
// waiting comes after it.
TEST(BookFrame, ABookClosedWhileItsScreenAnswersHearsNothingMore) {
  // Only these three are still pending after the swipe; the other two have answered or refused by
  // then.
  for (const Answer how : {Answer::later, Answer::afterLoad, Answer::never}) {
    SCOPED_TRACE(TestFrame::nameOf(how));
    FrameGame fg(how, 0);
    fg.game->files().setLatency("json/catalogue.json", 0.5);
    const auto screen = fg.frame->screen();
    fg.swipe(-200);
    ASSERT_EQ(fg.frame->state(), State::pending);
    fg.game->find<Sprite>("bookLayer")->removeChild(fg.frame, true);
    // Longer than each wait that could be left over: 0.1 s, 0.5 s and the frame's own 10 s.
    fg.game->advanceSeconds(11);
    EXPECT_TRUE(screen->disposed());
    // The swipe asked for spread 1, which `send` would have stored here.
    EXPECT_EQ(screen->spread, 0) << "its answer never ran";
    EXPECT_EQ(fg.flips(), 0);
  }
}

}  // namespace
}  // namespace app
