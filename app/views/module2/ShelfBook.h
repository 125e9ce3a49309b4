#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// One book on a library shelf: its picture and its entry of the scene's name table.
class ShelfBook : public Sprite {
 public:
  ShelfBook(Ref<Image> picture, std::string bookname, bool mirrored)
      : bookname(std::move(bookname)), mirrored(mirrored), picture(addChild(std::move(picture))) {}

  const std::string bookname;
  // Its bubble opens to the left.
  const bool mirrored;
  // None when the store lacks it.
  const Ref<Image> picture;
};

}  // namespace app
