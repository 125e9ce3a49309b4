#pragma once

#include <string>
#include <vector>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/core/Json.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// A garden flower: its closed and its open picture at its origin, one of them showing. Opening plays a
// click and wobbles the bloom.
class Flower : public Sprite {
 public:
  // The closed picture; the open one is `closed` followed by "-1".
  Flower(Ref<Texture> closed, Ref<Texture> open);

  bool isOpen() const { return isOpen_; }
  void setOpen(bool value);

  const Ref<Image>& openPicture() const { return open_; }

 private:
  Ref<Image> closed_, open_;
  Tween wobble_;
  bool isOpen_ = false;
};

// Where a flower stands: its key and the top-left corner of its pictures.
struct FlowerPlace {
  std::string name;
  Point at;
  bool operator==(const FlowerPlace&) const = default;
};

// The places of "flowers1" to "flowers<count>" in a positions table. A missing table, key, or a value that
// is not an array of two numbers costs that flower alone, with a log line.
std::vector<FlowerPlace> flowerPlaces(const Json* table, int count);

}  // namespace app
