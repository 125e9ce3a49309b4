#pragma once

#include <optional>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// One character tile of the plaque, centred on its cell.
class Block : public Sprite {
 public:
  // The cell size: cells are this far apart.
  static constexpr double GAP = 158;

  Block(std::string text, Ref<Image> picture, int size);

  unsigned index() const { return index_.value_or(0); }
  // The first write places the tile, a later different one glides it there.
  void setIndex(unsigned index);

  // The tile's character, which also names its picture.
  const std::string text;
  const int size;
  // Set by the win test: the tile shows the character wanted on its cell.
  bool matched = false;

 private:
  std::optional<unsigned> index_;
};

}  // namespace app
