/*
 * Plays the reward pop-ups (collection card, star burst, intro card and flying bird) inside a
 * simulated game and checks what a player would see, hear and trigger. The RewardPopUps fixture
 * starts the game and supplies the host container, a log of notes and the saved data. The tests
 * then advance time by frames or seconds, tap at design points, and compare positions, notes,
 * saved keys and analytics calls. Timing checks usually come in pairs, one just before a step is
 * due and one just after, so changing a duration in a pop-up means changing both. Time runs at 30
 * frames a second, so 6 frames are 0.2 s.
 */
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/controllers/Zhuge.h"
#include "app/models/SOService.h"
#include "app/views/components/CollectionCard.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/ItemIntro.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

using ::testing::AllOf;
using ::testing::DoubleNear;
using ::testing::Gt;
using ::testing::Lt;

// What the pop-ups report reaches the driver only from a runtime counted as supported.
struct Reporting {
  // The flag is static, so it stays set for whatever runs later in the same process.
  Reporting() { Zhuge::supportedForTests = true; }
};

// Reporting is a base rather than a statement in the constructor because bases are built before
// members: the flag is already set when the game member is constructed.
struct RewardPopUps : ::testing::Test, Reporting {
  RewardPopUps() {
    game.start();
    host = game.host();
  }

  Ref<ElasticButton> closeButton() {
    const auto& shared = *MC::assetManager;
    return make<ElasticButton>(imageOf(shared->getTexture("button_close")),
                               imageOf(shared->getTexture("button_close_down")));
  }

  // As the scene base lets its bird fly, with the two pictures that the module loads for it.
  Ref<DurvanBird> releaseBird(int number, double height) {
    const auto store = make<AssetStore>();
    store->enqueue("assets/global/handbook/bird_collection_" + std::to_string(number) + ".png");
    store->enqueue("assets/global/handbook/mainUI/background_2.png");
    // The load is finished by advancing a frame, so the textures must not be asked for before the
    // advanceFrames call below.
    store->loadQueue({});
    game.advanceFrames(1);
    const auto& shared = *MC::assetManager;
    const auto bird = make<DurvanBird>();
    bird->img = imageOf(
        AssetStore::getTexture({shared.get(), store.get()}, "bird_collection_" + std::to_string(number)));
    bird->bg = imageOf(AssetStore::getTexture({shared.get(), store.get()}, "background_2"));
    bird->bg->setScale(2);
    bird->bird = make<MovieClip>(shared->getTextures("bird"), 18);
    bird->close = closeButton();
    bird->crtIndex = number;
    // Fixes the flight height by inverting 100 + 500 * r: a height of 350 queues 0.5 and a height
    // of 100 queues 0. The number has to be queued before fly() so that the flight picks it up.
    Random::current().queue({(height - 100) / 500});
    bird->fly();
    host->addChild(bird);
    return bird;
  }

  // Looks through the direct children only and returns null when there is no bubble, which the
  // tests use to check that a bird stays silent.
  static Ref<Prompt> bubbleOf(const DurvanBird& bird) {
    for (const auto& child : bird.children()) {
      if (auto bubble = std::dynamic_pointer_cast<Prompt>(child)) return bubble;
    }
    return nullptr;
  }

  // Measures in the coordinates of main, so the result can be passed straight to game.tap or
  // game.press even when the object sits in a moved or scaled parent.
  Point centreOf(const DisplayObject& object) { return object.getBounds(MC::instance().main.get()).center(); }

  // Declaration order matters: the game is built first and destroyed last, so it outlives the host
  // reference and the notes. Members are initialised before the constructor body, so game.start()
  // runs once all of them exist.
  Game game{{{"lastScene", "11"}}};
  Ref<Container> host;
  Notes notes;
  SOService& so = SOService::instance();
};

// As the scene base shows a card: centred on a holder at the centre of the screen.
Ref<CollectionCard> addCard(Sprite& holder, const std::string& id, Action callback) {
  auto card = holder.addChild(make<CollectionCard>(std::move(callback)));
  const auto picture = card->addChild(imageOf((*MC::assetManager)->getTexture("collection_card_" + id)));
  // With the pivot in the middle of the picture, a card at (0, 0) is centred on its holder, and it
  // grows and shrinks around that point.
  picture->setPivot(picture->width() / 2, picture->height() / 2);
  return card;
}

TEST_F(RewardPopUps, ACardGrowsInSparklesAndFliesToTheCornerByItself) {
  const auto holder = host->addChild(make<Sprite>());
  holder->setPosition(512, 384);
  const auto card = addCard(*holder, "3", notes.note("callback"));
  card->show(true);
  EXPECT_EQ(card->scaleX(), 0.1);
  // Child 0 is the picture that addCard put in, so the sparkle clip added by show(true) is child
  // 1.
  const auto sparkle = std::dynamic_pointer_cast<MovieClip>(card->getChildAt(1));
  ASSERT_TRUE(sparkle);
  EXPECT_TRUE(sparkle->isPlaying() && sparkle->loop());
  EXPECT_EQ(sparkle->fps(), 24);
  EXPECT_THAT(sparkle->getBounds(card.get()).center(), NearPoint(Point{0, 0}));

  // The growth lasts 0.5 s, so 0.2 s is t = 0.4 and the ease-out gives 1 - 0.6 * 0.6 = 0.64. The 9
  // frames after that complete the 15 frames of the tween.
  game.advanceFrames(6);  // 0.2 s: a quadratic ease-out is 64% of the way
  EXPECT_THAT(card->scaleX(), DoubleNear(0.1 + 0.9 * 0.64, 0.01));
  game.advanceFrames(9);
  EXPECT_EQ(card->scaleY(), 1);
  // This stops 2.45 s after show(), just before the card leaves at about 2.5 s.
  game.advanceSeconds(1.95);
  EXPECT_EQ(card->position(), (Point{0, 0}));
  game.advanceSeconds(0.3);  // half way out, a quadratic ease-in has gone less than half of the way
  // At t = 0.5 the ease-in has covered 0.25 of the way, about -117 of -470. The bounds of 10% and
  // 40% leave room for a frame of drift but would reject a linear flight, which would be at 50%.
  EXPECT_THAT(card->x(), AllOf(Lt(-470 * 0.1), Gt(-470 * 0.4)));
  EXPECT_THAT(notes, IsEmpty());
  game.advanceSeconds(0.25);
  EXPECT_EQ(card->position(), (Point{-470, -320}));
  EXPECT_EQ(card->scaleX(), 0.1);
  EXPECT_EQ(card->alpha(), 0.3);
  EXPECT_THAT(notes, ElementsAre("callback"));

  // Disposing of the holder has to reach the sparkle inside the card, and the long wait after it
  // shows that the callback is not run a second time.
  holder->removeFromParent(true);
  EXPECT_FALSE(sparkle->isPlaying() || sparkle->parent());
  game.advanceSeconds(5);
  EXPECT_THAT(notes, ElementsAre("callback"));
}

TEST_F(RewardPopUps, ACardShownToStayWaitsForItsHide) {
  const auto card = addCard(*host, "0", notes.note("callback"));
  card->show(false);
  game.advanceSeconds(10);
  EXPECT_EQ(card->scaleX(), 1);
  EXPECT_THAT(notes, IsEmpty());
  card->hide();
  card->hide();  // the second flight takes the first one's place
  // The flight lasts 0.5 s, so 0.45 s is just short of its end and 0.55 s just past it. A single
  // note after two hides proves that the replaced flight does not call back as well.
  game.advanceSeconds(0.45);
  EXPECT_THAT(notes, IsEmpty());
  game.advanceSeconds(0.1);
  EXPECT_THAT(notes, ElementsAre("callback"));
}

TEST_F(RewardPopUps, AStarBurstRisesFromADesignPointOnTopOfMainAndGoes) {
  // A shelf that has moved, named as the parent.
  const auto shelf = host->addChild(make<Sprite>());
  shelf->setPosition(300, 200);
  const auto stars = make<DurvanStars>(400, 500, shelf.get(), notes.note("callback"));
  const auto& main = MC::instance().main;
  EXPECT_EQ(main->children().back(), stars);
  EXPECT_FALSE(stars->touchable());
  EXPECT_EQ(game.sounds().played().back().name, "starsound");
  const auto clip = std::dynamic_pointer_cast<MovieClip>(stars->getChildAt(0));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->fps(), 20);
  const Rect burst = clip->getBounds(main.get());
  // The bottom centre of the clip lands on (400, 500) in main. If the shelf's offset were added,
  // it would be at (700, 700).
  EXPECT_THAT(Point(burst.center().x, burst.y + burst.height), NearPoint(Point{400, 500}));

  // Ten frames at 20 a second.
  game.advanceSeconds(0.45);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_TRUE(clip->isPlaying());
  game.advanceSeconds(0.1);
  EXPECT_THAT(notes, ElementsAre("callback"));
  EXPECT_TRUE(stars->disposed() && clip->disposed());
  EXPECT_FALSE(stars->parent() || clip->parent());
}

// The study scene's water pot: card 4 with its hot area.
struct IntroCase {
  // Given in the card's own coordinates, so a tap in design points needs the card's position of
  // (107, 56) added. Without a value no tap opens the card.
  std::optional<Rect> hotArea;
  std::vector<Point> taps;  // in design points
  // The events expected after the taps. An empty list also sends the test down the branch that
  // closes the card with its button.
  std::vector<std::string> events;
};

struct Views : UserBehaviorAnalysis::Tracker {
  void trackPageview(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

// The extension calls after start-up, with the stay time's milliseconds left out.
std::vector<std::string> reports(Game& game) {
  std::vector<std::string> seen;
  for (const auto& call : game.analytics().calls) {
    if (call[0] != "onEvent") continue;
    // A report that does not parse becomes an empty object, so it still shows up in the list under
    // its event name instead of vanishing.
    Json parameters = parseJson(call[2], "report").value_or(Json{});
    if (call[1] == "stayTime") parameters.erase("value");
    seen.push_back(call[1] + " " + toJsonText(parameters));
  }
  return seen;
}

TEST_F(RewardPopUps, AnIntroCardOpensOnlyFromItsHotAreaAndClosesFromItsButton) {
  const Rect pot{82, 452, 260, 90};
  // The hot area spans x from 82 up to but not including 342, and y from 452 up to but not
  // including 542. The first row taps far outside, on the excluded right edge (342) and one point
  // left of the area (81). The next two rows tap its first corner and its last point inside, (341,
  // 541).
  const IntroCase cases[] = {
      {pot, {{107 + 50, 56 + 50}, {107 + 82 + 260, 56 + 452}, {107 + 81, 56 + 500}}, {}},
      {pot, {{107 + 82, 56 + 452}}, {"ItemIntroOpen"}},
      {pot, {{107 + 341, 56 + 541}}, {"ItemIntroOpen"}},
      {std::nullopt, {{107 + 82, 56 + 452}, {512, 384}}, {}},
  };
  const auto views = std::make_shared<Views>();
  UserBehaviorAnalysis::tracker = views;
  for (const IntroCase& test : cases) {
    game.analytics().calls.clear();
    views->names.clear();
    const auto& main = MC::instance().main;
    const int before = main->numChildren();
    const auto intro = make<ItemIntro>(4, test.hotArea);
    EXPECT_EQ(main->numChildren(), before + 2);  // with the overlay
    ASSERT_EQ(intro->parent(), main.get());
    EXPECT_TRUE(PopUpManager::current().isPopUp(intro.get()));
    EXPECT_EQ(intro->position(), (Point{107, 56}));
    EXPECT_THAT(views->names, ElementsAre("ItemIntro4"));
    intro->addIntro(make<Quad>(ItemIntro::W, ItemIntro::H, 0xF3E7C9), make<Quad>(600, 400, 0x9C2B22),
                    closeButton());
    for (const char* type : {ItemIntro::OPEN, ItemIntro::CLOSE}) {
      // The type is captured by value because the loop variable changes, while the card and the
      // notes are captured by reference and must outlive the listener. The listener removes and
      // disposes of the card itself, which the checks at the end of the loop rely on.
      intro->addEventListener(type, unowned([&, type] {
                                notes.push_back(type);
                                PopUpManager::current().removePopUp(intro, true);
                              }));
    }
    // A touch that got through the pop-up to the host would leave a note here, so the empty notes
    // below also show that none did.
    host->addEventListener(TouchEvent::TOUCH, notes.note("host"));
    for (const Point& at : test.taps) game.tap(at.x, at.y);
    if (test.events.empty()) {
      // Two seconds is longer than the 1 s shrink, so an opening started by mistake would have
      // reported itself by now.
      game.advanceSeconds(2);
      EXPECT_TRUE(intro->touchable());
      EXPECT_THAT(notes.take(), IsEmpty());
      // Closing it: the button's spring-back, then the 1 s shrink.
      const Point button = intro->getChildAt(2)->getBounds(main.get()).center();
      EXPECT_THAT(button, NearPoint(Point{107 + 800, 56 + 30}));
      game.tap(button.x, button.y);
      // The button clicks 0.8 s after the press and the shrink takes 1 s more, so the event is due
      // at about 1.8 s. The checks fall at 0.9 s (already untouchable), 1.7 s (no event yet) and
      // 1.9 s (event sent).
      game.advanceSeconds(0.9);
      EXPECT_FALSE(intro->touchable());
      game.advanceSeconds(0.8);
      EXPECT_THAT(notes.take(), IsEmpty());
      game.advanceSeconds(0.2);
      EXPECT_THAT(notes.take(), ElementsAre("ItemIntroClose"));
      EXPECT_THAT(reports(game), ElementsAre(R"(stayTime {"type":"ItemIntro4"})"));
    } else {
      // The card stops taking touches as soon as the opening starts, well before its event is
      // sent, so a second tap cannot start another way out.
      EXPECT_FALSE(intro->touchable());
      game.advanceSeconds(0.85);  // the release came a frame after the press
      EXPECT_THAT(notes, IsEmpty());
      game.advanceSeconds(0.15);
      EXPECT_THAT(notes.take(), ElementsAreArray(test.events));
      EXPECT_EQ(intro->position(), (Point{502, 374}));
      EXPECT_EQ(intro->scaleX(), 0.07);
      EXPECT_THAT(reports(game), ElementsAre(R"(stayTime {"type":"ItemIntro4"})",
                                             R"(click {"action":"ItemIntro.OPEN","label":"","value":0})"));
      // Pressed in the first frame after it opened.
      EXPECT_EQ(parseJson(game.analytics().calls.front()[2], "")->at("value"), 33);
    }
    EXPECT_TRUE(intro->disposed());
    // The overlay has to go together with the card, or main would keep one child more after each
    // case.
    EXPECT_EQ(main->numChildren(), before);
    game.advanceSeconds(5);
    EXPECT_THAT(notes.take(), IsEmpty());
    // The host is shared by all the cases, so a listener left on it would add a second note per
    // touch in the next one.
    host->removeEventListeners(TouchEvent::TOUCH);
  }
}

TEST_F(RewardPopUps, AnIntroCardTakesTheFirstWayOutAHotAreaTapDuringTheClosesWaitOpensIt) {
  const auto intro = make<ItemIntro>(4, Rect{82, 452, 260, 90});
  intro->addIntro(make<Quad>(ItemIntro::W, ItemIntro::H, 0xF3E7C9), nullptr, closeButton());
  for (const char* type : {ItemIntro::OPEN, ItemIntro::CLOSE})
    intro->addEventListener(type, notes.note(type));
  game.advanceFrames();
  game.analytics().calls.clear();
  game.tap(107 + 800, 56 + 30);  // the close, which clicks 0.8 s after its press
  game.advanceSeconds(0.3);
  // This is (200, 500) on the card, inside the hot area. The pending click of the close button
  // falls 0.5 s later, in the middle of the opening shrink, and must add neither an event nor a
  // second stay time.
  game.tap(107 + 200, 56 + 500);
  game.advanceSeconds(2);
  EXPECT_THAT(notes.take(), ElementsAre("ItemIntroOpen"));
  EXPECT_THAT(reports(game), ElementsAre(R"(stayTime {"type":"ItemIntro4"})",
                                         R"(click {"action":"ItemIntro.OPEN","label":"","value":0})"));
  PopUpManager::current().removePopUp(intro, true);
}

TEST_F(RewardPopUps, TheFirstFlightEverCallsOutAndABirdNotCaughtLeavesNoKey) {
  host->addEventListener(TouchEvent::TOUCH, notes.note("host"));
  const auto bird = releaseBird(3, 350);
  const auto& clip = bird->bird;
  EXPECT_EQ(game.saved("userdata0", "firstBird"), true);
  EXPECT_TRUE(clip->isPlaying() && clip->loop());
  EXPECT_EQ(clip->fps(), 18);
  const auto bubble = bubbleOf(*bird);
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->id, "抓我、抓我1054430");

  // 10 points a frame to the left, 50 up and down in 24 frames.
  const std::pair<int, Point> path[] = {{6, {964, 350}}, {6, {904, 300}}, {12, {784, 400}}, {16, {624, 325}}};
  for (const auto& [frames, at] : path) {
    game.advanceFrames(frames);
    EXPECT_THAT(clip->position(), NearPoint(at));
    EXPECT_THAT(bubble->position(), NearPoint(at + Point{30, 30}));
  }
  // The bubble is part of the bird, but does not catch it.
  game.tap(centreOf(*bubble).x, centreOf(*bubble).y);
  EXPECT_THAT(notes.take(), IsEmpty());
  EXPECT_EQ(bird->parent(), host.get());

  // The path took 40 frames and the tap 2 more, for press and release. At frame 122 x is 1024 -
  // 1220 = -196 and the bird is still there; the next 10 points take it past its limit.
  game.advanceFrames(122 - 42);
  EXPECT_EQ(clip->x(), -196);
  EXPECT_FALSE(bird->disposed());
  game.advanceFrames(1);
  EXPECT_TRUE(bird->disposed());
  EXPECT_FALSE(bird->parent());
  EXPECT_TRUE(game.saved("userdata0", "birdCatched3").is_null());

  // The next visit's bird says nothing.
  const auto again = releaseBird(3, 100);
  EXPECT_FALSE(bubbleOf(*again));
  // The swing starts at its lowest point, so a height of 100 puts the bird at y = 150.
  EXPECT_EQ(again->bird->position(), (Point{1024, 150}));
}

TEST_F(RewardPopUps, ACaughtBirdShowsItsCardOverEverythingWithTheAppPaused) {
  // Marks the first flight as already seen, so the bird flies without its bubble.
  so.setSO(SOKey::firstBird, true);
  addQuad(*host, "below", {0, 0, 1024, 768});
  host->addEventListener(TouchEvent::TOUCH, notes.note("host"));
  int calls = 0;
  // This call stands in for the rest of the app. About 0.4 s of its delay passes before the catch,
  // and the remainder may only run once the card is closed.
  delayedCall(1, counting(calls));
  const auto bird = releaseBird(5, 400);
  EXPECT_FALSE(bubbleOf(*bird));
  game.advanceFrames(10);
  const Point caught = centreOf(*bird->bird);
  // The press alone catches the bird: the move to main and both saved keys are checked before the
  // release.
  game.press(caught);
  EXPECT_EQ(bird->parent(), MC::instance().main.get());
  EXPECT_TRUE(PopUpManager::current().isPopUp(bird.get()));
  EXPECT_EQ(game.saved("userdata0", "birdCatched5"), true);
  EXPECT_EQ(game.saved("userdata0", "isFirstBird"), true);
  game.release(caught);
  EXPECT_THAT(notes.take(), IsEmpty());

  game.advanceSeconds(1);
  const auto& clip = bird->bird;
  EXPECT_EQ(clip->position(), (Point{470, 28}));
  EXPECT_FALSE(clip->isPlaying());
  const auto holder = std::dynamic_pointer_cast<Sprite>(bird->getChildAt(0));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->scaleX(), 0.9);
  EXPECT_THAT(centreOf(*bird->img), NearPoint(Point{512, 430}));
  EXPECT_EQ(holder->numChildren(), 3);  // the card and the hint of the first catch
  EXPECT_EQ(bird->close->position(), (Point{950, 140}));
  EXPECT_EQ(bird->children().back(), bird->close);

  // Its frames and the rest of the app stand still; the clip no longer catches anything.
  game.advanceSeconds(2);
  game.tap(centreOf(*clip).x, centreOf(*clip).y);
  game.tap(100, 700);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(clip->position(), (Point{470, 28}));
  EXPECT_THAT(notes.take(), IsEmpty());

  game.tap(950, 140);
  // The card goes with the button's click at 0.8 s, so 0.2 s of this second already counts towards
  // the delayed call. The 0.7 s below brings that to 0.9 s, more than the roughly 0.6 s it still
  // needed.
  game.advanceSeconds(1);
  EXPECT_TRUE(bird->disposed() && holder->disposed() && bird->close->disposed());
  EXPECT_FALSE(bird->parent() || PopUpManager::current().isPopUp(bird.get()));
  game.advanceSeconds(0.7);
  EXPECT_EQ(calls, 1);
  game.tap(100, 700);
  // One tap gives two notes, one for the press and one for the release, which shows that touches
  // reach the host again.
  EXPECT_THAT(notes.take(), ElementsAre("host", "host"));
  // The scene reports the bird when it starts to fly; its catch and card report nothing.
  EXPECT_THAT(reports(game), IsEmpty());
}

TEST_F(RewardPopUps, TheFirstCatchOfEachPlayerLeadsToTheBirdsPageWithTheTweensStillPaused) {
  const auto catchBird = [this](int number) {
    const auto bird = releaseBird(number, 300);
    game.advanceFrames(20);
    game.tap(centreOf(*bird->bird).x, centreOf(*bird->bird).y);
    game.advanceSeconds(1);
    return bird;
  };
  // The hint is the third child of the holder; with two children the catch was not the player's
  // first and the result is null.
  const auto hintOf = [](const DurvanBird& bird) {
    const auto holder = std::dynamic_pointer_cast<Sprite>(bird.getChildAt(0));
    return holder->numChildren() == 3 ? holder->getChildAt(2) : nullptr;
  };
  int calls = 0;
  delayedCall(2, counting(calls));
  const auto first = catchBird(7);
  const auto hint = hintOf(*first);
  ASSERT_TRUE(hint);
  // Measured in the picture's own coordinates, so the holder's scale of 0.9 does not enter into
  // the expected point.
  EXPECT_THAT(hint->getBounds(first->img.get()).center(), NearPoint(Point{668, 562} + Point{140, 40}));
  game.tap(centreOf(*hint).x, centreOf(*hint).y);
  EXPECT_TRUE(first->disposed());
  // The last number of the request is the number of the caught bird.
  EXPECT_EQ(BooksManager::requested(), (BooksManager::Request{1, 2, 7}));
  EXPECT_TRUE(game.waitForBook());
  // About 0.75 s of the 2 s delay passed before the catch. These 2 s would be enough to fire the
  // call if the tweens were running behind the book, and the 1.5 s after closing it cover what is
  // left.
  game.advanceSeconds(2);
  EXPECT_EQ(calls, 0);
  BooksManager::closeCtrBook();
  game.advanceSeconds(1.5);
  EXPECT_EQ(calls, 1);

  const auto later = catchBird(8);
  EXPECT_FALSE(hintOf(*later));
  game.tap(950, 140);
  game.advanceSeconds(1);
  EXPECT_TRUE(later->disposed());

  // Catches and the first-catch mark are kept per player, so the same bird 7 brings the hint again
  // and is saved under userdata1.
  so.changeUser(1);
  const auto other = catchBird(7);
  EXPECT_TRUE(hintOf(*other));
  EXPECT_EQ(game.saved("userdata1", "birdCatched7"), true);
}

// Set REWARD_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("REWARD_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

TEST_F(RewardPopUps, TheCardsAsThePlayerSeesThem) {
  // A pixel counts as dimmed only if all three channels are below 160, so one bright channel is
  // enough to count as lit.
  const auto isDimmed = [](const Rgba& pixel) { return pixel.r < 160 && pixel.g < 160 && pixel.b < 160; };
  so.setSO(SOKey::firstBird, true);
  const auto bird = releaseBird(4, 300);
  game.advanceFrames(30);
  game.tap(centreOf(*bird->bird).x, centreOf(*bird->bird).y);
  game.advanceSeconds(1.2);
  Pixels shot = game.screenshot();
  keep(game, "bird-card.png");
  EXPECT_TRUE(isDimmed(shot.at(5, 760)));
  EXPECT_FALSE(isDimmed(shot.at(512, 430)));  // the card
  EXPECT_FALSE(isDimmed(shot.at(500, 70)));   // the bird above it
  game.tap(950, 140);
  game.advanceSeconds(1);

  // As the scene base reveals a card.
  const auto holder = make<Sprite>();
  holder->setPosition(512, 384);
  PopUpManager::current().addPopUp(holder, true, false);
  const auto card = addCard(*holder, "7", {});
  card->show(false);
  game.advanceSeconds(0.6);
  shot = game.screenshot();
  keep(game, "collection-card.png");
  // The card covers x from 342 to 682, so x = 200 lies beside it on the overlay while (512, 384)
  // is its centre.
  EXPECT_TRUE(isDimmed(shot.at(200, 384)));
  EXPECT_FALSE(isDimmed(shot.at(512, 384)));
  EXPECT_THAT(card->getBounds(MC::instance().main.get()), NearRect(Rect{512 - 170, 384 - 220, 340, 440}));
}

}  // namespace
}  // namespace app
