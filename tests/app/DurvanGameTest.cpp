/*
 * Runs DurvanGame inside a started Game, through a small subclass with a close button and a scored
 * one that also shows results. The tests act from outside: adding a game to the display list opens
 * it and removing it closes it, and these steps can send events, hide or show the bars, change the
 * music or empty an asset store. Effects are read back from places the games share, such as the MC
 * layers, the saved user data, the sound and analytics logs and the share outbox. Time passes when
 * a test advances the game, so waits for animations are explicit.
 */
#include <cstdlib>
#include <sstream>

#include "app/controllers/Zhuge.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/components/share/ShareView.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A game as the small ones are made: paper and a close button.
class PuzzleGame : public DurvanGame {
 public:
  using DurvanGame::DurvanGame;
  void init() override {
    DurvanGame::init();
    addBG();
    addClose();
  }
  using DurvanGame::lastBGMVol;
};

// A scored game, with its own music.
class ScoreGame : public DurvanGame {
 public:
  // Set in the constructor, so it already holds when init() runs. A ScoreGame switches the music
  // to "gameBGM" when shown, whereas a PuzzleGame leaves the music alone.
  explicit ScoreGame(Ref<AssetStore> am = nullptr) : DurvanGame(std::move(am)) { bigGame = true; }
  void init() override {
    DurvanGame::init();
    addBG();
    addClose();
  }
  // The result of a won hard level, as the scored games show it.
  void showResult(int stars) {
    // Has to come before addStars(), which adds nothing and stores nothing until the game is won.
    setIsWin(true);
    addStars(stars, *this);
    // The score is ten points a star, so three stars are shared as "30".
    ShareView::instance().show("分享", getShareContent("百步穿杨", std::to_string(stars * 10)), shareImg());
  }
};

// Listens, on a scene in a module, for what the games send up.
struct Hosts {
  explicit Hosts(Game& game, Notes& notes) {
    module = game.host();
    scene = module->addChild(make<Container>());
    for (const char* type : {"pauseTimer", "resumeTimer"}) {
      scene->addEventListener(type, notes.note(std::string("scene ") + type));
    }
    for (const char* type : {"hideNext", "showNext"}) {
      module->addEventListener(type, notes.note(std::string("module ") + type));
    }
  }
  Ref<Container> module, scene;
};

// The deployment's settings, in place before the run starts.
struct Saves : TempFolder {
  Saves() {
    // The imageHost is the front part of the picture address that the sharing test expects.
    write("settings.json", R"({"share": {"appKey": "b3f18a06e4d2", "imageHost": "https://pics.example/"}})");
  }
};

struct Games : ::testing::Test {
  Games() { game.start(); }

  // Refs compare by identity, so a skin equals this one when both hold the very same texture
  // object from the shared store.
  Ref<Texture> shared(const char* name) { return (*MC::assetManager)->getTexture(name); }

  // The volume of the music that sounds, as last set.
  double musicVolume(const std::string& id) {
    const auto& played = game.sounds().played();
    // Searched from the newest entry back, since a track started more than once has older entries
    // that no longer sound.
    for (auto entry = played.rbegin(); entry != played.rend(); ++entry) {
      if (entry->name == id && entry->sounding) return entry->volume;
    }
    // ADD_FAILURE records the failure and goes on, which a function with a return value needs: the
    // ASSERT macros return without one. The -1 below matches no volume a test expects.
    ADD_FAILURE() << id << " does not sound";
    return -1;
  }

  // Reads what was saved, not what sounds. The two differ while the music is ducked.
  double storedMusicVolume() { return game.saved("userdata0", "BGMVOL").get<double>(); }

  std::vector<std::vector<std::string>> analytics(const std::string& category) {
    std::vector<std::vector<std::string>> found;
    for (const auto& call : game.analytics().calls) {
      // The calls wanted here have three parts, with the category second and a JSON text third;
      // calls of another shape are passed over.
      if (call.size() == 3 && call[1] == category) found.push_back(call);
    }
    return found;
  }

  // Members are built in this order and destroyed in reverse: the settings must be written before
  // the game is built with this folder, and the folder must outlast the game.
  const Saves saves;
  // The member is there for its side effect: the static flag is set before the game below is
  // built.
  bool supported = (Zhuge::supportedForTests = true);
  // A stored volume of 0.6 is loud enough to be ducked; at 0.5 nothing would happen.
  Game game{{{"lastScene", "11"}, {"BGMVOL", 0.6}}, {.dataDir = saves.path()}};
  Notes notes;
  MC& mc = MC::instance();
};

TEST_F(Games, InASceneTheOpeningAndClosingEventsReachTheSceneAndTheModule) {
  const Hosts hosts(game, notes);
  const auto puzzle = make<PuzzleGame>();
  int overs = 0;
  std::int64_t removedAt = 0;
  // As a scene closes the game it hosts.
  puzzle->addEventListener(DurvanGame::GAME_OVER,
                           {hosts.scene, [&, scene = hosts.scene.get()](Event& event) {
                              ++overs;
                              // Taken before the removal, in the same frame, so that it matches
                              // the moment at which the game ends its stay.
                              removedAt = FrameLoop::current().milliseconds();
                              scene->removeChild(refTo(static_cast<DisplayObject*>(event.target())));
                            }});
  // No frame passes between this reading and addChild(), so the stay time can be compared exactly
  // further down.
  const std::int64_t addedAt = FrameLoop::current().milliseconds();
  hosts.scene->addChild(puzzle);
  // take() also empties the list, so the second check sees just the closing events.
  EXPECT_THAT(notes.take(), ElementsAre("scene pauseTimer", "module hideNext"));
  EXPECT_FALSE(mc.topBarLayer->visible());
  EXPECT_FALSE(mc.mcLayer->visible());

  game.advanceSeconds(2);
  game.tap(950, 60);
  // Closing is not immediate: GAME_OVER comes some time after the tap, and the listener above then
  // removes the game.
  game.advanceSeconds(1.5);
  EXPECT_EQ(overs, 1);
  EXPECT_FALSE(puzzle->parent());
  EXPECT_TRUE(puzzle->disposed());
  EXPECT_THAT(notes.take(), ElementsAre("scene resumeTimer", "module showNext"));
  EXPECT_TRUE(mc.topBarLayer->visible());
  EXPECT_TRUE(mc.mcLayer->visible());

  const auto clicks = analytics("click");
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(Json::parse(clicks.back()[2]), (Json{{"action", "close"}, {"label", ""}, {"value", 0}}));
  const auto stays = analytics("stayTime");
  ASSERT_EQ(stays.size(), 1u);
  const Json stay = Json::parse(stays[0][2]);
  EXPECT_EQ(stay["type"], "puzzlegame");
  EXPECT_EQ(stay["value"], removedAt - addedAt);
  EXPECT_GT(removedAt - addedAt, 2000);
}

TEST_F(Games, AsAModalPopUpNobodyHearsThem) {
  const Hosts hosts(game, notes);
  const auto puzzle = make<PuzzleGame>();
  // The game goes to the pop-up manager and not under the scene, so what it sends up passes
  // neither the scene nor the module.
  PopUpManager::current().addPopUp(puzzle);
  EXPECT_TRUE(puzzle->stage());
  game.advanceSeconds(1);
  PopUpManager::current().removePopUp(puzzle);
  EXPECT_TRUE(puzzle->disposed());
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_TRUE(mc.topBarLayer->visible());
}

TEST_F(Games, FromTheGameCentreTheBarsStayAndTheStoreIsPurged) {
  const auto store = make<AssetStore>();
  store->enqueue("assets/common/acheivebar.png");
  store->loadQueue({});
  // The queue is loaded over a frame; before that the store may not have the texture yet.
  game.advanceFrames(1);
  ASSERT_TRUE(store->hasTexture("acheivebar"));
  mc.topBarLayer->setVisible(false);  // the user centre hides it
  const auto puzzle = make<PuzzleGame>(store);
  // Must be set before the game is shown. It decides that the bars are left alone and that the
  // store is purged on removal.
  puzzle->fromCenter = true;
  game.host()->addChild(puzzle);
  // Shown again while the game is open. Closing must leave it so, and not go back to the hidden
  // state found at the opening.
  mc.topBarLayer->setVisible(true);
  game.host()->removeChild(puzzle);
  EXPECT_FALSE(store->hasTexture("acheivebar"));
  EXPECT_TRUE(mc.topBarLayer->visible());
  EXPECT_TRUE(mc.mcLayer->visible());

  // A scene's store is the scene's: released, not purged.
  const auto sceneStore = make<AssetStore>();
  sceneStore->enqueue("assets/common/acheivebar.png");
  sceneStore->loadQueue({});
  game.advanceFrames(1);
  const auto other = make<PuzzleGame>(sceneStore);
  game.host()->addChild(other);
  game.host()->removeChild(other);
  EXPECT_TRUE(sceneStore->hasTexture("acheivebar"));
  // The game lets go of its own reference while the store keeps its textures for the scene.
  EXPECT_FALSE(other->assetManager);
}

TEST_F(Games, EachGameIsMarkedOpenedWhenBuilt) {
  const SOService& so = SOService::instance();
  // A key that was never saved reads as a null Json. The key is the class name in lower case, and
  // building the game is enough to set it.
  EXPECT_EQ(so.getSO("puzzlegame"), Json());
  const auto built = make<PuzzleGame>();  // never shown
  const auto scored = make<ScoreGame>();
  EXPECT_EQ(game.saved("userdata0", "puzzlegame"), true);
  EXPECT_EQ(game.saved("userdata0", "scoregame"), true);
  EXPECT_EQ(scored->gameName(), "scoregame");
  EXPECT_EQ(scored->gameResult(), "scoregamegameresult");
}

TEST_F(Games, WinningTurnsTheCloseIntoTheNextButtonOnce) {
  const auto puzzle = game.host()->addChild(make<PuzzleGame>());
  // Looks the shadow up on each call, because changing the skin replaces the image that was there.
  const auto skin = [&] { return std::dynamic_pointer_cast<Image>(puzzle->closeBtn->shadow)->texture(); };
  EXPECT_EQ(skin(), shared("button_close_down"));
  puzzle->setIsWin(true);
  EXPECT_EQ(skin(), shared("button_next_down"));
  // Puts the close skin back by hand; otherwise a second change to the next skin would go unseen.
  puzzle->closeBtn->changeSkin(make<Image>(shared("button_close")), make<Image>(shared("button_close_down")));
  puzzle->setIsWin(true);  // the same value: no new skin
  EXPECT_EQ(skin(), shared("button_close_down"));
  puzzle->setIsWin(false);
  EXPECT_EQ(skin(), shared("button_close_down"));
  EXPECT_FALSE(puzzle->isWin());

  // The next button still closes.
  int overs = 0;
  puzzle->addEventListener(DurvanGame::GAME_OVER, counting(overs));
  game.tap(950, 60);
  game.advanceSeconds(1.5);
  EXPECT_EQ(overs, 1);
}

TEST_F(Games, TheBestStarsAreKept) {
  // Spells the stars in child order, R for a red one and g for any other, so one of three reads
  // "Rgg".
  const auto stars = [](const Sprite& on) {
    std::string shown;
    for (const auto& child : on.children()) {
      if (child->name().starts_with("star-")) shown += child->name() == "star-red" ? 'R' : 'g';
    }
    return shown;
  };
  const auto first = game.host()->addChild(make<ScoreGame>());
  first->addStars(3, *first);  // not won yet
  EXPECT_EQ(stars(*first), "");
  first->setIsWin(true);
  // Zero stars on a won game are no result: no grey stars appear and no best is stored.
  first->addStars(0, *first);
  EXPECT_EQ(stars(*first), "");
  EXPECT_EQ(game.saved("userdata0", "scoregameNumStars"), Json());

  first->addStars(3, *first);
  EXPECT_EQ(stars(*first), "RRR");
  EXPECT_EQ(game.saved("userdata0", "scoregameNumStars"), 3);
  game.host()->removeChild(first);

  const auto second = game.host()->addChild(make<ScoreGame>());
  second->setIsWin(true);
  // One star still adds three children, two of them grey, and the lower result does not replace
  // the stored 3.
  second->addStars(1, *second, 234);
  EXPECT_EQ(stars(*second), "Rgg");
  EXPECT_EQ(game.saved("userdata0", "scoregameNumStars"), 3);

  // They pop in one after another, from the left.
  std::vector<Ref<DisplayObject>> shown;
  for (const auto& child : second->children()) {
    if (child->name().starts_with("star-")) shown.push_back(child);
  }
  ASSERT_EQ(shown.size(), 3u);
  // Stars stand 76 apart from x = 450, and the 234 passed in moves them down: the third is at 450
  // + 152 = 602 and 234 + 36 = 270.
  EXPECT_THAT(Point(shown[2]->x(), shown[2]->y()), NearPoint(Point{450 + 76 * 2, 234 + 36}));
  // Long enough for the first star to appear but not the second. The 1.2 seconds after it bring
  // the rest to full size.
  game.advanceSeconds(0.35);
  EXPECT_TRUE(shown[0]->visible());
  EXPECT_FALSE(shown[1]->visible());
  game.advanceSeconds(1.2);
  for (const auto& star : shown) {
    EXPECT_TRUE(star->visible());
    EXPECT_NEAR(star->scaleX(), 1, 1e-9);
  }
}

TEST_F(Games, TheGameClock) {
  const auto puzzle = make<PuzzleGame>();
  // Thirty ticks make a second, and the fields are minutes, seconds and left-over ticks: 30 * 65 +
  // 7 is 65 seconds and 7 ticks, so "01:05:07". From one hour on, minutes and seconds stay at
  // 59:59 while the ticks field keeps running, so exactly an hour reads "59:59:00", less than the
  // tick before it.
  const std::pair<int, const char*> table[] = {{0, "00:00:00"},
                                               {29, "00:00:29"},
                                               {30, "00:01:00"},
                                               {1800, "01:00:00"},
                                               {30 * 65 + 7, "01:05:07"},
                                               {30 * 3600 - 1, "59:59:29"},
                                               {30 * 3600, "59:59:00"},
                                               {30 * 3600 + 7, "59:59:07"},
                                               {30 * 3600 * 5 + 29, "59:59:29"}};
  for (const auto& [ticks, text] : table) EXPECT_EQ(puzzle->getStringFormTime(ticks), text) << ticks;
}

TEST_F(Games, TheJingleDucksTheMusicWithoutTouchingTheStoredVolume) {
  // Started before the game is shown, as this is the track that must come back when it closes.
  SoundAssets::playBGM("main");
  const auto scored = game.host()->addChild(make<ScoreGame>());
  EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.6);

  scored->lowerBGM();
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.12);
  // A second call must not lower the lowered level again: a fifth of 0.6 is 0.12, and a fifth of
  // that would be 0.024.
  scored->lowerBGM();  // already lowered
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.12);
  // Killed here, the player would find the own level stored.
  EXPECT_DOUBLE_EQ(storedMusicVolume(), 0.6);
  EXPECT_DOUBLE_EQ(SoundAssets::bgmVol(), 0.6);

  // Music started during the duck is ducked too.
  SoundAssets::playBGM("mapbgm");
  EXPECT_DOUBLE_EQ(musicVolume("mapbgm"), 0.12);
  // Back to the game's own track while still ducked, so that resumeBGM() is checked on it.
  SoundAssets::playBGM("gameBGM");
  scored->resumeBGM();
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.6);
  EXPECT_DOUBLE_EQ(storedMusicVolume(), 0.6);
  scored->resumeBGM();  // nothing to restore
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.6);

  // Closed during the jingle: restored at once, and the music before the game plays again.
  scored->lowerBGM();
  // No resumeBGM() comes first: removing the game has to end the duck by itself, or "main" would
  // play at 0.12.
  game.host()->removeChild(scored);
  EXPECT_EQ(*SoundAssets::crtBGM, "main");
  EXPECT_DOUBLE_EQ(musicVolume("main"), 0.6);
  EXPECT_DOUBLE_EQ(storedMusicVolume(), 0.6);
}

TEST_F(Games, ASwitchDuringTheDuckIsStoredAndRestored) {
  const auto scored = game.host()->addChild(make<ScoreGame>());
  scored->lowerBGM();
  // The new level is stored in full but sounds at a fifth, 0.16. Resuming then goes to 0.8 and not
  // to the 0.6 from before the duck.
  SoundAssets::setBgmVol(0.8);  // the user centre's switch
  EXPECT_DOUBLE_EQ(storedMusicVolume(), 0.8);
  EXPECT_NEAR(musicVolume("gameBGM"), 0.16, 1e-12);
  scored->resumeBGM();
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0.8);

  // Turned down to nothing during the duck: silence stays.
  scored->lowerBGM();
  // Resuming must not bring back the 0.8 remembered when the duck began.
  SoundAssets::setBgmVol(0);
  scored->resumeBGM();
  EXPECT_DOUBLE_EQ(musicVolume("gameBGM"), 0);
  EXPECT_DOUBLE_EQ(storedMusicVolume(), 0);
}

TEST_F(Games, AtHalfVolumeNothingIsDucked) {
  SoundAssets::setBgmVol(0.5);
  const auto puzzle = game.host()->addChild(make<PuzzleGame>());
  SoundAssets::playBGM("main");
  puzzle->lowerBGM();
  EXPECT_DOUBLE_EQ(musicVolume("main"), 0.5);
  // Zero shows that no level was remembered, so there is nothing for a later resumeBGM() to
  // restore.
  EXPECT_EQ(puzzle->lastBGMVol, 0);
  // A small game keeps the music that plays.
  game.host()->removeChild(puzzle);
  EXPECT_EQ(*SoundAssets::crtBGM, "main");
}

// Set GAME_SCREENSHOTS to a folder to keep the picture.
TEST_F(Games, AResultIsSharedWithItsTextAndPicture) {
  const auto scored = game.host()->addChild(make<ScoreGame>());
  scored->showResult(3);
  // Gives the stars and the share bar time to come in before the picture is taken.
  game.advanceSeconds(1.5);
  if (const char* folder = std::getenv("GAME_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / "game-result.png");
  const Pixels shot = game.screenshot();
  EXPECT_NE(shot.at(408, 679), shot.at(20, 679));  // the bar's first button over the paper

  game.tap("shareView/wxsession");
  game.advanceFrames();
  const auto outbox = readFile(saves.path() / "share-outbox.jsonl");
  ASSERT_TRUE(outbox);
  // The title and the score given to getShareContent() are filled into the sentence: three stars
  // give 30.
  const std::string text = "我在 #Quorendal#百步穿杨游戏中获得了30分。快来挑战我的成绩吧！@Ombrelis";
  // Made of the imageHost from settings.json, a fixed folder and the game's name.
  const std::string picture = "https://pics.example/n606_game/scoregame.jpg";
  EXPECT_EQ(Json::parse(*outbox), (Json{{"platform", 22},
                                        {"title", "分享"},
                                        {"text", text},
                                        {"imageUrl", picture},
                                        {"url", picture},
                                        {"type", 2}}));
  // The view is a shared instance and not a child of this game, so it is taken down by hand.
  ShareView::instance().hide();
}

}  // namespace
}  // namespace app
