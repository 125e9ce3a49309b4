#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/views/components/base/Container.h"
#include "engine/anim/Tween.h"
#include "engine/core/Geometry.h"
#include "engine/display/Image.h"

namespace engine {
class AssetStore;
class TextField;
class Timer;
class TouchEvent;
}  // namespace engine

namespace app {

class DurvanBird;

// One screen of a story module, built with the store of its folder. It saves the resume code and offers the
// services every scene shares; the subclass writes the story as a chain of callbacks and ends it with
// `sceneOver`.
class DurvanScene : public Container {
 public:
  static constexpr const char* SCENE_OVER = "sceneover";
  static constexpr const char* PAUSE_TIMER = "pauseTimer";
  static constexpr const char* RESUME_TIMER = "resumeTimer";
  // Birds 0 to 12; the achievement of catching them all.
  static constexpr int BIRDS = 13, ALL_BIRDS_ACHIEVEMENT = 30;

  explicit DurvanScene(Ref<AssetStore> am = nullptr);

  int birdIndex() const { return _birdIndex; }
  // Its bird will still come in this visit, or flies now, or its card is up.
  bool birdComing() const;
  virtual void setBirdIndex(int value);

  std::string sceneName() const;
  Ref<Image> getImage(const std::string& name) const;

  virtual void sceneOver();
  // Each is granted once per player; one earned before only calls back.
  virtual void showAchievement(int _achieveIndex, Action _callback = {});
  virtual void showCard(const std::string& _cardName, Action callback = {});

  // The scene's handbook knowledge entry plus one.
  int crtKnowledgeIndex = -1;

 protected:
  // The bird timer ran out.
  virtual void onComplete();
  virtual void addBG(const std::string& src);
  virtual void addCraw(Point pt, Listener clickFunc = {}, Sprite* pr = nullptr, int index = 0);
  void onStage() override;
  void init() override;
  void onDispose() override;

  // The runtime's clock in milliseconds.
  static std::int64_t getTimer();

  Ref<AssetStore> assetManager;
  double birdDelay = 1000;
  bool pause = true;
  std::int64_t initTime = -1, disposeTime = -1;
  Ref<Image> bg;

 private:
  void onBirdCardClosed();
  static bool allBirdsCaught();
  void onPauseTimer();
  void onResumeTimer(Event& event);
  bool birdHeld(const EventDispatcher* resumer) const;
  void slideBanner();
  void onBannerDown();
  void onFirstAchieveTouch(TouchEvent& event);
  void slideBack();
  void onBannerUp();
  void removeFirstAchieveHint();

  int _birdIndex = -1;
  Ref<Timer> birdTimer_, spentTimer_;  // the spent one is let go with the scene, not inside its own event
  Ref<Image> birdImg_, birdBg_;

  Ref<Sprite> banner_;
  Ref<TextField> bannerText_;
  Tween bannerMotion_, bannerRest_;
  bool bannerOut_ = false, bannerLeaving_ = false;
  // From the player's first grant until its hint has been closed, whatever grants come meanwhile.
  bool firstAchieveDue_ = false;
  int cardsShowing_ = 0;  // card reveals that have not yet let the bird go on
  std::vector<Action> bannerCallbacks_;  // in grant order, run when the banner has left
  Ref<DisplayObject> firstAchieveCover_, firstAchieveHint_;
  std::vector<Weak<Sprite>> cardPopUps_;
  // Its card is a pop-up, outside the scene.
  Weak<DurvanBird> bird_;
};

}  // namespace app
