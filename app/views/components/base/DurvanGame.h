#pragma once

#include <cstdint>

#include "app/views/components/base/Container.h"
#include "engine/display/Image.h"

namespace engine {
class AssetStore;
}

namespace app {

class ElasticButton;

// Base of every mini-game and of the ending screen: the close button that turns into a next button once the
// game is won, the game's music and its duck under a result jingle, the best stars, the share text and
// picture, stay time, and the events that tell the host a game opened and closed.
class DurvanGame : public Container {
 public:
  // The game asks its host to close it (not bubbling).
  static constexpr const char* GAME_OVER = "gameOver";
  // A scored game asks its host for a new instance of itself.
  static constexpr const char* GAME_RESTART = "gameRestart";
  // Bubbling, to the hosting scene and module, when the game opens and when it is disposed.
  static constexpr const char* PAUSE_TIMER = "pauseTimer";
  static constexpr const char* RESUME_TIMER = "resumeTimer";
  static constexpr const char* HIDE_NEXT = "hideNext";
  static constexpr const char* SHOW_NEXT = "showNext";

  // Marks the game as opened in the player's store. `am` is the host's store, or the game centre's.
  explicit DurvanGame(Ref<AssetStore> am = nullptr);

  virtual bool isWin() const { return isWin_; }
  // Winning turns the close button into the next button.
  virtual void setIsWin(bool value);

  // The class name in lower case: it names the analytics, the share picture and the player's keys.
  virtual std::string gameName() const;
  // The scored games append the level digit for the key of their best record.
  virtual std::string gameResult() const { return gameName() + "gameresult"; }

  // The paper background, above the children added so far.
  virtual void addBG();
  virtual void addClose(double x = 950, double y = 60);
  // The next-button skin.
  virtual void end();

  virtual std::string getShareContent(const std::string& game, const std::string& score) const;
  virtual std::string shareImg() const;

  // From the shared store, else the game's own; null when neither has it.
  virtual Ref<Image> getImage(const std::string& name) const;

  // Lowers the music to a fifth under a jingle, when it is above 0.5; `resumeBGM` brings it back.
  virtual void lowerBGM();
  virtual void resumeBGM();

  // Only for a won game: keeps the best count and pops `num` red and 3 - `num` grey stars in on `pr`.
  virtual void addStars(int num, Sprite& pr, double y = 214);
  // Only for a won game: keeps `num` as the best count of stars when it is more.
  void keepBestStars(int num);

  // Ticks at 30 a second as minutes, seconds and ticks; from one hour on "59:59" and the ticks.
  virtual std::string getStringFormTime(int count) const { return formatTime(count); }
  // The same without a game, for the game centre's records.
  static std::string formatTime(int count);

  std::int64_t initTime = -1;
  std::int64_t disposeTime = -1;
  Ref<AssetStore> assetManager;
  // Set by the game centre right after it builds the game.
  bool fromCenter = false;
  // The music before a big game's own.
  std::string lastBGM;
  Ref<ElasticButton> closeBtn;
  Ref<Image> bg;

 protected:
  void onStage() override;
  void init() override;
  // Reports the close and asks the host to close the game.
  virtual void onCloseClick(Event& event);
  void onDispose() override;

  // The scored games set it in their constructor, before they are added.
  bool bigGame = false;
  // The player's music level when the duck began; 0 while the music is not ducked.
  double lastBGMVol = 0;

 private:
  bool isWin_ = false;
};

}  // namespace app
