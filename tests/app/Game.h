#pragma once

#include <map>

#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/models/StateManager.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/BookFrame.h"
#include "app/views/global/books/components/PictureScreen.h"
#include "app/views/global/map/Map.h"
#include "app/views/global/other/ModuleList.h"
#include "app/views/module1/Scene12.h"
#include "app/views/module1/Scene13.h"
#include "app/views/module1/Scene14.h"
#include "app/views/module3/Scene31.h"
#include "app/views/module3/Scene32.h"
#include "app/views/module3/Scene33.h"
#include "app/views/module3/Scene34.h"
#include "app/views/module5/Scene51.h"
#include "app/views/module5/Scene52.h"
#include "engine/store/Stores.h"
#include "tests/Support.h"

namespace app {

// The whole app under the test driver. Touches are in design points, and a missing picture fails the test.
class Game : public Driver {
 public:
  // `save` is put into the first player's store before the app starts.
  explicit Game(const Json::object_t& save = {}, engine::testing::DriverOptions options = {})
      : Driver(std::move(options)) {
    for (const auto& [key, value] : save) Stores::current().open("userdata0")->set(key, value);
    failOnMissingPictures();
    root = Tolvanar::launch().get();
    setTouchSpace(root);
  }

  // Through the logo, the title and whatever loads after it; a cut-scene that plays then is skipped as soon
  // as its skip button shows.
  void start() {
    advanceSeconds(8.2);
    skipInterlude();
  }

  // Waits for the playing cut-scene's skip button and taps it; nothing when no cut-scene plays.
  void skipInterlude() {
    if (!find("interlude")) return;
    ASSERT_TRUE(advanceUntil([&] { return find("interlude/skip") && find("interlude/skip")->visible(); }, 9))
        << "the cut-scene offers no skip";
    tap("interlude/skip");
    advanceFrames(2);
  }

  // On a map bound for a module: waits for the lion's task and the scroll to the top, taps the place the
  // task names, as a player does, and waits until its tip has closed and the module has opened.
  void playMap() {
    const auto map = find<Map>("map");
    ASSERT_TRUE(map) << "no map";
    ASSERT_TRUE(advanceUntil([&] { return map->touchable() && !LionMC::instance().p().lock(); }, 20))
        << "the map takes no taps";
    advanceSeconds(5.5);
    const auto& rect = map->data().rects.at(map->to);
    ASSERT_TRUE(rect) << "the map has no place for module " << map->to;
    const Point at = MC::instance().main->globalToLocal(map->content()->localToGlobal(rect->center()));
    tap(at.x, at.y);
    EXPECT_TRUE(map->changing()) << "the tap missed the target";
    const auto opened = [&] { return !map->DisplayObject::parent() && MC::instance().currentModule; };
    ASSERT_TRUE(advanceUntil(opened, 20)) << "the target's tip led nowhere";
    advanceFrames(2);
  }

  // Taps the module's Next button, on its loading page or after a scene, and waits for its late click and
  // for what it loads, until the button has gone.
  void next() {
    const auto module = MC::instance().currentModule;
    ASSERT_TRUE(module) << "no module";
    const auto button = find(module->name() + "/next");
    ASSERT_TRUE(button) << "no Next button";
    tap(module->name() + "/next");
    EXPECT_TRUE(advanceUntil([&] { return !button->parent(); }, 10)) << "Next led nowhere";
    advanceFrames(1);
  }

  // Takes the player to a module's loading page, where nothing moves until its Next is tapped: the quiet
  // place for what is tested above the scenes.
  void toLoadingPage(int module = 4) {
    MC::instance().gotoModule(module, -1);
    const std::string next =
        "module" + std::to_string(MC::modules.at(static_cast<std::size_t>(module)).digit) + "/next";
    ASSERT_TRUE(advanceUntil([&] { return find(next) != nullptr; }, 10)) << "no loading page";
  }

  // A bare scene over a module's loading page: bubbles that name no parent go into it, and its paper takes
  // the touches of the content layer.
  Ref<DurvanScene> toQuietScene(int module = 4) {
    toLoadingPage(module);
    const auto scene = host()->addChild(make<DurvanScene>());
    scene->setName("quietScene");
    scene->addChild(make<Image>(DurvanModule::gameBG()));
    advanceFrames(1);
    return scene;
  }

  // Taps an elastic button and waits for its click, which comes once it has sprung back.
  void click(std::string_view path) {
    tap(path);
    advanceSeconds(0.55);
  }

  // Plays the scene on screen to its end through its play helper.
  void finishScene() {
    const auto module = MC::instance().currentModule;
    ASSERT_TRUE(module && module->crtScene) << "no scene";
    const auto play = scenePlays().find(module->crtScene->name());
    ASSERT_NE(play, scenePlays().end()) << module->crtScene->name() << " has no play helper";
    play->second(*this);
  }

  // How each scene is played to its end, as a player would, by scene name. The scenes' test helpers,
  // included below, add theirs.
  using ScenePlay = void (*)(Game&);
  static std::map<std::string, ScenePlay>& scenePlays() {
    static std::map<std::string, ScenePlay> plays;
    return plays;
  }

  // Plays the current module through its loading page and every scene to the hand-over.
  void playModule() {
    const auto module = MC::instance().currentModule;
    ASSERT_TRUE(module) << "no module";
    for (int steps = 0; MC::instance().currentModule == module && module->visible(); ++steps) {
      ASSERT_LT(steps, 20) << "the module does not end";
      if (module->crtScene) finishScene();
      next();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Until the lion has said its line, if one is coming, and its veil has gone.
  void waitForLion() {
    const auto veiled = [] {
      const auto& children = MC::instance().main->children();
      return LionMC::instance().p().lock() ||
             std::ranges::any_of(children, [](const auto& child) { return child->name() == "cover"; });
    };
    (void)advanceUntil(veiled, 1.5);
    (void)advanceUntil([&] { return !veiled(); });
    advanceSeconds(0.5);
  }

  // Taps a stop of the sundial once the lion has spoken, waits out the glide, and presses play.
  void playStop(int stop) {
    waitForLion();
    // The sun covers the stop it stands on; a release in place selects that stop too.
    const auto list = find<ModuleList>("moduleList");
    tap(list && list->selected() == stop ? "sun" : "stop" + std::to_string(stop));
    advanceSeconds(1.1);
    tap("play");
    advanceSeconds(1);
    advanceFrames(2);
  }

  // Each step of the first-run guide, as it comes, with its own gesture, until the guide is over. The
  // player editor that the chooser's step opens carries the guide's picture until its confirm is tapped.
  void playGuide() {
    while (MC::needGuide) {
      Ref<DurvanGuide> step;
      const auto stepUp = [&] {
        if (find("w_editUser/guidePicture")) tap("w_editUser/confirm");
        return (step = find<DurvanGuide>("guide")) != nullptr;
      };
      if (!advanceUntil(stepUp)) {
        ADD_FAILURE() << "the guide stopped with no step up";
        return;
      }
      const Point middle = step->area().center();
      if (step->action() == DurvanGuide::SwipeLeft) {
        drag({middle, {middle.x - 40, middle.y}});
      } else {
        tap(middle.x, middle.y);
      }
      advanceFrames(2);
    }
  }

  // On the ending screen: types the message, sends it and closes the results.
  void finishEnding(const std::string& message) {
    tap("endscene/message/input");
    type(message);
    tap("endscene/message/send");
    ASSERT_TRUE(advanceUntil([&] { return find("endscene/closeBtn") != nullptr; }, 5)) << "no results";
    advanceSeconds(0.6);  // the button takes no press at once
    tap("endscene/closeBtn");
    ASSERT_TRUE(advanceUntil([&] { return !find("endscene"); }, 5)) << "the ending screen stays";
  }

  // Slides the top bar's buttons in and taps one ("bookButton", "avatarButton"), as a player does.
  void tapBarButton(const char* button) {
    tap("ribbon");
    advanceSeconds(0.9);
    tap(button);
  }

  // Opens a book as its callers do, and waits until its frame is up: "usercenter" for book 0, else
  // "handbook".
  Ref<Container> openBook(int book, int tab = 1, int page = 0) {
    BooksManager::showBooks(book, tab, page);
    return waitForBook();
  }

  // Waits for the frame of the book asked for last.
  Ref<Container> waitForBook() {
    const std::string name = BooksManager::requested().book == 0 ? "usercenter" : "handbook";
    Ref<Container> frame;
    EXPECT_TRUE(advanceUntil([&] { return (frame = find<Container>(name)) != nullptr; }, 10))
        << "no " << name;
    return frame;
  }

  // Taps the open book's close button, and waits for its click and for the book to go.
  void closeBook() {
    const std::string name = find("usercenter") ? "usercenter" : "handbook";
    const auto frame = find<BookFrame>(name);
    ASSERT_TRUE(frame) << "no book is open";
    // A spread's picture on its way keeps its spinner over the book, and the book with it.
    const auto waiting = [&] {
      const auto pages = std::dynamic_pointer_cast<PictureScreen>(frame->activeScreen());
      return pages && pages->waiting();
    };
    EXPECT_TRUE(advanceUntil([&] { return !waiting(); }, PictureScreen::loadLimit + 1)) << "the spinner stays";
    tap(name + "/closeBtn");
    ASSERT_TRUE(advanceUntil([&] { return !find(name); }, 3)) << "the book stays";
    advanceFrames(1);
  }

  // From wherever the player stands, outside the first-run guide: the top bar's avatar (or the open user
  // centre's player tab), the change-player button, the row of `slot`, which must hold a player other than the
  // current one, and OK in the alert; then waits for the restart as that player, skipping the intro of a
  // player who has not seen it. Defined with the player tab's helpers, below.
  void switchPlayer(int slot);

  // Where the player is, such as "module6 0", "map 1>2" or "board" while the drawing board is up.
  std::string place() {
    for (const char* name : {"logo", "title", "interlude", "guide", "endscene", "menu"}) {
      if (find(name)) return name;
      if (name == std::string_view("guide") && MC::needGuide) return name;
    }
    if (StateManager::isOpen()) return "board";
    if (const auto map = find<Map>("map"))
      return "map " + std::to_string(map->from) + ">" + std::to_string(map->to);
    const auto module = MC::instance().currentModule;
    return module ? module->moduleName() + " " + std::to_string(module->currentIndex()) : "nowhere";
  }

  // A container on the content layer, above the module, where a scene would host what it shows.
  Ref<Container> host() {
    if (const auto found = find<Container>("host")) return found;
    const auto made = find<Sprite>("contentLayer")->addChild(make<Container>());
    made->setName("host");
    return made;
  }

  Tolvanar* root;
};

// Shared by the scenes' play helpers below.

// Where a thing is, in design points.
inline Point centreOf(const DisplayObject& object) {
  return object.getBounds(MC::instance().main.get()).center();
}

// How often a sound has been played.
inline int timesPlayed(Game& game, const std::string& sound) {
  int count = 0;
  for (const auto& entry : game.sounds().played()) count += entry.name == sound;
  return count;
}

// Taps what a first card (its ribbon) or a first achievement (its cover) waits for, if one waits.
inline void tapWaitingReward(Game& game) {
  if (game.find("cardPopUp/ribbon")) {
    game.tap("cardPopUp/ribbon");
  } else if (game.find("firstAchieveCover")) {
    game.tap(600, 720);  // anywhere; the cover takes it
  }
}

// Taps what a first card (its ribbon) or a first achievement (its cover) waits for, over that many seconds.
inline void takeRewards(Game& game, double seconds) {
  const double until = game.seconds() + seconds;
  while (game.seconds() < until) {
    if (game.find("cardPopUp/ribbon") || game.find("firstAchieveCover")) {
      tapWaitingReward(game);
    } else {
      game.advanceFrames(1);
    }
  }
}

// No reward waits for a tap or shows: no card, no first achievement's cover, no banner out (whose invisible
// cover takes every tap while it is).
inline bool rewardsAtRest(Game& game) {
  const auto banner = game.find("achieveBanner");
  return !game.find("cardPopUp") && !game.find("firstAchieveCover") && !(banner && banner->y() > -169);
}

// Until the banner, the card and their first-time hints have gone, tapping what waits for a tap. A banner may
// follow the card a moment later, so the rewards must stay at rest for a while.
inline void settleRewards(Game& game) {
  int quiet = 0;
  for (int step = 0; step < 60 && quiet < 3; ++step) {
    tapWaitingReward(game);
    game.advanceSeconds(0.5);
    quiet = rewardsAtRest(game) ? quiet + 1 : 0;
  }
  ASSERT_TRUE(rewardsAtRest(game)) << "a reward stays up";
}

// Whether a button can be pressed now: shown and touchable all the way up, on the stage, and what a finger on
// its middle reaches, not under something else.
inline bool pressable(const DisplayObject& button) {
  Stage* const stage = button.stage();
  if (!stage) return false;
  for (const DisplayObject* at = &button; at; at = at->parent()) {
    if (!at->visible() || !at->touchable()) return false;
  }
  const Point middle = MC::instance().main->localToGlobal(centreOf(button));
  for (const DisplayObject* hit = stage->hitTest(middle); hit; hit = hit->parent()) {
    if (hit == &button) return true;
  }
  return false;
}

// Until the lion has had its say and a finger on the top bar's ribbon reaches it, for up to 20 s.
inline bool waitForTopBar(Game& game) {
  game.waitForLion();
  return game.advanceUntil(
      [&] {
        const auto ribbon = game.find("ribbon");
        return ribbon && pressable(*ribbon);
      },
      20);
}

// Why a button cannot be pressed: hidden, untouchable, off the stage, or what a finger on it reaches instead.
inline std::string whatCovers(const Ref<DisplayObject>& button) {
  if (!button) return "no button";
  Stage* const stage = button->stage();
  if (!stage) return "not on the stage";
  for (const DisplayObject* at = button.get(); at; at = at->parent()) {
    if (!at->visible()) return "hidden under " + at->name();
    if (!at->touchable()) return "untouchable under " + at->name();
  }
  std::string path;
  const Point middle = MC::instance().main->localToGlobal(centreOf(*button));
  for (const DisplayObject* hit = stage->hitTest(middle); hit; hit = hit->parent()) path += hit->name() + "<";
  return "a finger on it reaches " + path;
}

// A game's close (or next) button tapped as soon as it can be, taking the rewards that come meanwhile, and
// its late click waited for, until the game has gone; a game whose host keeps it gets its taps all the same.
inline void closeGameWhenItCan(Game& game, DurvanGame& shown) {
  for (int attempt = 0; attempt < 3 && shown.stage(); ++attempt) {
    const bool can = game.advanceUntil(
        [&] {
          tapWaitingReward(game);
          return shown.closeBtn && pressable(*shown.closeBtn) && !game.find("cardPopUp");
        },
        90);
    if (!shown.stage()) return;
    ASSERT_TRUE(can) << shown.gameName() << "'s close never comes: " << whatCovers(shown.closeBtn);
    game.advanceSeconds(0.6);  // a button takes no press just after its last
    const Point at = centreOf(*shown.closeBtn);
    game.tap(at.x, at.y);
    game.advanceSeconds(1.5);
  }
}

// Waits for the scene's bird and catches it as it flies; its card is then up. A first reward that waits for a
// tap holds the bird back, and is tapped. None, with a failure, when no bird comes.
inline Ref<DurvanBird> tapBird(Game& game) {
  Ref<DurvanBird> flyer;
  const bool came = game.advanceUntil(
      [&] {
        tapWaitingReward(game);
        return (flyer = game.find<DurvanBird>("bird")) != nullptr;
      },
      15);
  EXPECT_TRUE(came) << "no bird";
  if (!came) return nullptr;
  game.advanceSeconds(0.5);
  // In design points: the bird and its card are on the GPU tree, whose viewport a wide screen moves.
  const Point at = centreOf(*flyer->bird);
  game.press(at);
  game.release(at);
  game.advanceSeconds(1.2);
  return flyer;
}

// Waits for the scene's bird, catches it as it flies and closes its card.
inline void catchBird(Game& game) {
  const Ref<DurvanBird> flyer = tapBird(game);
  ASSERT_TRUE(flyer);
  ASSERT_TRUE(flyer->close) << "no card";
  const Point close = centreOf(*flyer->close);
  game.tap(close.x, close.y);
  EXPECT_TRUE(game.advanceUntil([&] { return !flyer->parent(); }, 2)) << "the card stays";
  game.advanceSeconds(0.6);
}

// A bird that was caught and whose card is up, on the pop-up root; or none.
inline Ref<DurvanBird> caughtBird() {
  for (const auto& child : MC::instance().main->children()) {
    if (const auto bird = std::dynamic_pointer_cast<DurvanBird>(child)) return bird;
  }
  return nullptr;
}

// The scene's bird, if it is still to come in this visit: caught as it flies, or, when it is about to leave,
// let go; a card already up is closed.
inline void catchBirdIfComing(Game& game, const DurvanScene& scene) {
  if (!scene.birdComing()) return;
  const auto flyer = game.find<DurvanBird>(scene.name() + "/bird");
  if (!flyer) {
    if (const auto card = caughtBird(); card && card->close) {
      const Point close = centreOf(*card->close);
      game.tap(close.x, close.y);
      EXPECT_TRUE(game.advanceUntil([&] { return !card->parent(); }, 2)) << "the card stays";
      game.advanceSeconds(0.6);
      return;
    }
  } else if (centreOf(*flyer->bird).x < 250) {
    EXPECT_TRUE(game.advanceUntil([&] { return !flyer->parent(); }, 5)) << "the bird stays";
    return;
  }
  catchBird(game);
}

}  // namespace app

// The drawing board, which the memorial scene opens.
#include "tests/app/Board.h"

// Turning the books' pages.
#include "tests/app/Books.h"

// Every real scene's play helper, so that a flow through whole modules plays each as a player would.
#include "tests/app/Bedroom.h"
#include "tests/app/Library.h"
#include "tests/app/Scene11.h"
#include "tests/app/Scene12.h"
#include "tests/app/Scene31.h"
#include "tests/app/Scene32.h"
#include "tests/app/Scene33.h"
#include "tests/app/Scene34.h"
#include "tests/app/Scene41.h"
#include "tests/app/Scene42.h"
#include "tests/app/Scene43.h"
#include "tests/app/Scene44.h"
#include "tests/app/Scene51.h"
#include "tests/app/Scene52.h"
#include "tests/app/Scene61.h"
#include "tests/app/Scene62.h"
#include "tests/app/Study.h"

// The game centre's tiles, window and replayed games.
#include "tests/app/GameCentre.h"

// The user centre's player tab and its windows.
#include "tests/app/PlayerTab.h"
