/*
 * Checks which sounds start, loop and stop, and how loudly, by reading the plays that the
 * recording backend keeps. The volume tests run a whole Game, because the levels are read from the
 * player's store and written back to it; the others need only a Driver and the initialised sound
 * lists. What links the calls is the id of the current music, which decides whether a request for
 * music starts anything.
 */
#include "app/controllers/SoundManager.h"
#include "app/sound/SoundAssets.h"
#include "tests/app/Game.h"

namespace app {
namespace {

using Played = engine::testing::RecordingBackend::Played;

// What was played under that id, oldest first.
std::vector<Played> playsOf(Driver& driver, const std::string& id) {
  // A recorded play goes on changing while its sound lives, in its volume and its `sounding` flag.
  // The result holds copies, so tests call this again after each step.
  std::vector<Played> found;
  for (const Played& played : driver.sounds().played()) {
    if (played.name == id) found.push_back(played);
  }
  return found;
}

struct Sounds : ::testing::Test {
  // The `driver` member is built before this body runs, so init() already finds a Driver in place.
  Sounds() { SoundAssets::init(); }
  Driver driver;
};

TEST(SoundVolumes, AreReadFromThePlayersStoreAndWrittenBackThroughTheirSetters) {
  Game game({{"lastScene", "61"}, {"BGMVOL", 0.3}, {"SFXVOL", 0.5}});
  game.start();
  EXPECT_EQ(SoundAssets::bgmVol(), 0.3);
  EXPECT_EQ(SoundAssets::sfxVol(), 0.5);
  EXPECT_EQ(playsOf(game, "main").back().volume, 0.3);
  EXPECT_EQ(playsOf(game, "dang").back().volume, 1);  // on the title, before the volumes

  SoundAssets::setBgmVol(0);
  EXPECT_EQ(game.saved("userdata0", "BGMVOL"), 0);
  // At volume 0 the music keeps running, which is why raising the volume below changes the one
  // existing play and adds no second.
  EXPECT_THAT(game.sounds().sounding(), ElementsAre("main"));  // silently
  SoundAssets::setBgmVol(0.6);
  EXPECT_EQ(game.saved("userdata0", "BGMVOL"), 0.6);
  ASSERT_EQ(playsOf(game, "main").size(), 1u);
  EXPECT_EQ(playsOf(game, "main").back().volume, 0.6);
  SoundAssets::setPlayingBGMVolume(0.12);  // ducking under a jingle stores nothing
  EXPECT_EQ(playsOf(game, "main").back().volume, 0.12);
  EXPECT_EQ(game.saved("userdata0", "BGMVOL"), 0.6);
  EXPECT_EQ(SoundAssets::bgmVol(), 0.6);

  SoundAssets::playSFX("gameWin");
  SoundAssets::setSfxVol(0.2);
  EXPECT_EQ(game.saved("userdata0", "SFXVOL"), 0.2);
  SoundAssets::playSFX("popup");
  // An effect takes the volume in force when it starts: gameWin began at 0.5 and keeps it after
  // the change to 0.2, while popup starts at 0.2. An explicit volume, as for getcard, wins over
  // both.
  EXPECT_EQ(playsOf(game, "gameWin").back().volume, 0.5);
  EXPECT_EQ(playsOf(game, "popup").back().volume, 0.2);
  SoundAssets::playSFX("getcard", false, 0.9);
  EXPECT_EQ(playsOf(game, "getcard").back().volume, 0.9);
}

TEST(SoundVolumes, ADamagedStoresVolumesAreClampedWhenRead) {
  Game game({{"lastScene", "61"}, {"BGMVOL", 5}, {"SFXVOL", -0.5}});
  game.start();
  EXPECT_EQ(SoundAssets::bgmVol(), 1);
  EXPECT_EQ(SoundAssets::sfxVol(), 0);
  EXPECT_EQ(playsOf(game, "main").back().volume, 1);
  // The clamped music level also reaches the store, where 1 replaces the 5.
  EXPECT_EQ(game.saved("userdata0", "BGMVOL"), 1);
}

TEST(SoundVolumes, ANewPlayersDefaultsAreStoredAtTheFirstStart) {
  Game game;
  // Null here shows that the 0.6 and 1 found later were written by the run and not seeded by the
  // test.
  EXPECT_TRUE(game.saved("userdata0", "BGMVOL").is_null());
  game.start();
  game.playGuide();
  EXPECT_EQ(game.saved("userdata0", "BGMVOL"), 0.6);
  EXPECT_EQ(game.saved("userdata0", "SFXVOL"), 1);
}

TEST_F(Sounds, ANewMusicCutsTheOldOneAndTheCurrentOneIsNotRestarted) {
  SoundAssets::playBGM("main");
  SoundAssets::playBGM("main");
  EXPECT_EQ(playsOf(driver, "main").size(), 1u);
  EXPECT_EQ(playsOf(driver, "main")[0].loops, 999);
  SoundAssets::playBGM("mapbgm");
  EXPECT_EQ(*SoundAssets::crtBGM, "mapbgm");
  EXPECT_THAT(driver.sounds().sounding(), ElementsAre("mapbgm"));
  EXPECT_EQ(playsOf(driver, "mapbgm")[0].volume, 0.6);

  // Stopping also clears the current id; otherwise the later request for mapbgm would pass for a
  // repeat of the current music and start nothing.
  SoundAssets::stopBGM(true);
  EXPECT_EQ(*SoundAssets::crtBGM, "");
  EXPECT_THAT(driver.sounds().sounding(), IsEmpty());
  driver.advanceSeconds(2);
  SoundAssets::playBGM("mapbgm");  // from its beginning again
  ASSERT_EQ(playsOf(driver, "mapbgm").size(), 2u);
  EXPECT_EQ(playsOf(driver, "mapbgm")[1].start, Duration{});
  EXPECT_TRUE(playsOf(driver, "mapbgm")[1].sounding);
}

TEST_F(Sounds, AnEffectDoesNotOverlapItselfUnlessForcedToStartAgain) {
  SoundAssets::playSFX("gameWin");
  SoundAssets::playSFX("gameWin");
  EXPECT_EQ(playsOf(driver, "gameWin").size(), 1u);
  EXPECT_EQ(playsOf(driver, "gameWin")[0].loops, 0);
  driver.advanceSeconds(0.5);
  SoundAssets::playSFX("gameWin", true);
  // The forced start cuts the first play 0.5 s into its 1.5 s and records a second one.
  ASSERT_EQ(playsOf(driver, "gameWin").size(), 2u);
  EXPECT_FALSE(playsOf(driver, "gameWin")[0].sounding);
  driver.advanceSeconds(1.6);  // 1.5 s long: done, and may play again
  EXPECT_FALSE(SoundManager::instance().isPlaying("gameWin"));
  SoundAssets::playSFX("gameWin");
  SoundAssets::stopSFX("gameWin");
  // The three plays are the first, the forced one and the one after the natural end; stopping a
  // sound silences it but keeps its record.
  EXPECT_EQ(playsOf(driver, "gameWin").size(), 3u);
  EXPECT_THAT(driver.sounds().sounding(), IsEmpty());
}

TEST_F(Sounds, AnIdNeverRegisteredPlaysNothingWithALogLine) {
  const LogCapture log;
  SoundAssets::playSFX("clockroll");  // module 1's, not registered
  EXPECT_FALSE(SoundManager::instance().play("nosuch"));
  SoundAssets::playBGM("s11bgm");
  // The id becomes current even though nothing sounds, so the volume change that follows meets a
  // current music with no play behind it.
  EXPECT_EQ(*SoundAssets::crtBGM, "s11bgm");
  SoundAssets::setBgmVol(0.4);
  EXPECT_THAT(driver.sounds().played(), IsEmpty());
  EXPECT_THAT(log.text(), HasSubstr("no sound \"clockroll\" is registered"));
  EXPECT_THAT(log.text(), HasSubstr("no sound \"s11bgm\" is registered"));
  // No expectation follows, as these two calls only have to return without failing.
  SoundAssets::addModuleSnd("module9");  // no such list
  SoundAssets::removeModuleSnd("module9");
}

TEST_F(Sounds, ModuleListsComeAndGoAndSharedIdsComeBackWithTheNextList) {
  EXPECT_EQ(SoundAssets::lists().size(), 8u);
  std::set<std::string> ids;
  // The set merges ids that several lists share, so 64 counts distinct ids over the 8 lists.
  // Adding a list or a new id means changing these numbers.
  for (const auto& [name, list] : SoundAssets::lists()) ids.insert(list.begin(), list.end());
  EXPECT_EQ(ids.size(), 64u);

  SoundAssets::addModuleSnd("module5");
  SoundAssets::playBGM("gamebg52");
  SoundAssets::playSFX("cough");
  EXPECT_THAT(driver.sounds().sounding(), ElementsAre("gamebg52", "cough"));
  // Removing a list silences its music and effects and unregisters their ids, so a direct play
  // then fails.
  SoundAssets::removeModuleSnd("module5");
  EXPECT_THAT(driver.sounds().sounding(), IsEmpty());
  EXPECT_FALSE(SoundManager::instance().play("gamebg52"));
  // This list holds gamebg52 as well, so adding it registers the id again.
  SoundAssets::addModuleSnd("gamescene");
  // The second argument is a start offset in milliseconds, 1500 giving 1.5 s, and the third is the
  // volume. The loop count of 999 applies although the call names none.
  EXPECT_TRUE(SoundManager::instance().play("gamebg52", 1500, 0.5));
  EXPECT_EQ(playsOf(driver, "gamebg52").back().start, fromSeconds(1.5));
  EXPECT_EQ(playsOf(driver, "gamebg52").back().loops, 999);
  EXPECT_EQ(playsOf(driver, "gamebg52").back().volume, 0.5);
  SoundManager::instance().stopAll();
  EXPECT_THAT(driver.sounds().sounding(), IsEmpty());
}

TEST_F(Sounds, MusicStoppedWithItsModuleListIsCurrentNoMoreAndPlaysAgainWhenAsked) {
  SoundAssets::addModuleSnd("module1");
  SoundAssets::playBGM("s11bgm");
  // Removal must clear the current id along with the sound, or the same music asked for after the
  // list returns would be taken as already playing.
  SoundAssets::removeModuleSnd("module1");
  EXPECT_EQ(*SoundAssets::crtBGM, "");
  SoundAssets::addModuleSnd("module1");
  SoundAssets::playBGM("s11bgm");
  EXPECT_THAT(driver.sounds().sounding(), ElementsAre("s11bgm"));
  EXPECT_EQ(playsOf(driver, "s11bgm").size(), 2u);
}

}  // namespace
}  // namespace app
