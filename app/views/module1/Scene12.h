#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/views/components/base/DurvanScene.h"
#include "app/views/module1/Cloth2.h"
#include "app/views/module1/ClothCircle.h"
#include "app/views/module1/ClothPuzzle.h"
#include "engine/core/FrameSubscription.h"
#include "engine/display/MovieClip.h"

namespace engine {
class TextField;
class TouchEvent;
}  // namespace engine

namespace app {

class Prompt;

// The dressing scene: the robe colour puzzle in the box beside the emperor, then five robes on a carousel
// around him. The lion names one robe; the player spins the carousel until it stands at the front.
class Scene12 : public DurvanScene {
 public:
  static constexpr int robeCount = 5;
  // A robe's name is also its picture's name and the suffix of its texts; its hat is at the same place.
  static constexpr std::array<const char*, robeCount> robes{"朝服", "行服", "雨服", "龙袍", "常服"};
  static constexpr std::array<const char*, robeCount> hats{"朝帽", "行帽", "雨帽", "龙帽", "常帽"};
  static constexpr std::array<const char*, 3> faces{"KingHappy", "kingLook", "KingNaughty"};
  static constexpr Point commentAt{632, 200};
  static constexpr double faceSeconds = 8;

  explicit Scene12(Ref<AssetStore> am = nullptr);

  // The robes' indexes in the carousel's order: shuffled, then turned round if `taskType` came first, so that
  // the robe to find never comes out of the box at the front. Drawn from the app's random numbers.
  static std::array<int, robeCount> robeOrder(int taskType);

  // A face by its index into `faces`; once the carousel is out, another follows 8 s later.
  void playKing(int expressionIndex);

  // The robe the lion asks for, an index into `robes`.
  int taskType() const { return taskType_; }
  // In the carousel's order.
  const std::vector<Ref<Cloth2>>& items() const { return items_; }
  const Ref<ClothCircle>& circle() const { return circle_; }
  // While it is open.
  const Ref<ClothPuzzle>& puzzle() const { return puzzle_; }
  bool quizSolved() const { return quizSolved_; }
  bool opened() const { return opened_; }
  // Drags turn the carousel.
  bool spinning() const { return listening_; }
  // The face on show and whether another is due.
  const std::string& face() const { return face_; }
  bool faceChangePending() const { return faceChange_.active(); }
  const Weak<Prompt>& comment() const { return comment_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  std::string text(const std::string& key) const;
  void setOpened(bool value);
  void onKingTouch(TouchEvent& event);
  void onBoxTouch(TouchEvent& event);
  void showArrow();
  void onArrowFrame();
  void removeArrow();
  void openPuzzle();
  void onAllMatched();
  void startCarousel();
  void initMission();
  void onDrag(TouchEvent& event);
  void checkIndex(const std::string& robe);
  void explain(const std::string& robe, Action completion);
  void win();
  void removeFace();

  int taskType_ = 0;
  std::vector<Ref<Cloth2>> items_;
  Ref<ClothCircle> circle_;
  Ref<Sprite> bgHolder_, back_, emperor_, front_, box_, arrowHolder_, hintBar_;
  Ref<Image> background_, king_, lid_, arrow_;
  Ref<TextField> hintText_;
  Ref<ClothPuzzle> puzzle_;
  Ref<MovieClip> faceClip_;
  std::string face_;
  Tween faceChange_, arrowDue_;
  Weak<Prompt> comment_;
  Weak<Prompt> completing_;  // the comment, up or going, that runs the rewards and the end when it has gone
  bool quizSolved_ = false, opened_ = false, listening_ = false;

  FrameSubscription arrowFrame_{Phase::EnterFrame, {this, &Scene12::onArrowFrame}};
  double arrowDirection_ = 1;

  // The drag: the touch the scene saw begin, where it began, and radians per move report.
  std::optional<int> dragTouch_;
  Point dragStart_;
  bool dragging_ = false;
  double speed_ = 0;
};

}  // namespace app
