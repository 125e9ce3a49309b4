#pragma once

#include <optional>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {
class MovieClip;
class TextField;
}  // namespace engine

namespace app {

// One dish on the silver-pin table. Its position is the centre of its picture. On the hard level the game
// gives it a countdown picture, a fly and the score cut, and the dish spoils once its countdown has run out.
class Dish : public Sprite {
 public:
  // Frames on the table before the dish spoils.
  static constexpr int spoilFrames = 360;

  // The picture, its pivot at its centre.
  void addContent(Ref<Image> img);

  const Point& pt() const { return pt_; }
  // The slot centre; the dish moves there at once.
  void setPt(Point value);

  // Back to `pt` in 0.3 s, both speeds 0.
  void tweenMove(Action callback = {});

  // Shows the countdown, when there is a countdown picture, and arms it.
  void addCount();
  // One frame of spoiling, once armed and until spoiled.
  void countDown();

  bool isBad() const { return isBad_; }
  // The first time to true: the fly, the "-100" bubble and the score cut.
  void setBad(bool value);

  int timeCount() const { return timeCount_; }
  const Ref<TextField>& countText() const { return countText_; }

  int index = 0;
  bool isPoison = false;
  // Once the pin has been over the dish's slot; never cleared.
  bool tested = false;
  bool isFlying = false;
  // The last drag movement, then the flight per frame.
  double speedX = 0, speedY = 0;

  // Hard level only.
  Ref<Image> countBG;
  Ref<MovieClip> fly;
  Action scoreCut;

  // The finger that holds the dish, if one does.
  std::optional<int> heldBy;

 protected:
  void onDispose() override;

 private:
  Point pt_;
  bool isBad_ = false;
  bool counting_ = false;
  int timeCount_ = spoilFrames;
  Ref<TextField> countText_;
  bool flyShown_ = false;
};

}  // namespace app
