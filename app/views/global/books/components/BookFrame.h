#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

class ElasticButton;

// What both book frames are made of.
namespace BookFrame {

// An invisible cover of the whole screen under everything else of the frame: what the book covers, a map
// beneath it for one, takes no touch.
void addCover(Sprite& frame);
// The open book's picture at (x, y), taking no touches; none when the book's folder lacks it.
Ref<Image> addPicture(Sprite& frame, const std::string& name, double x = 0, double y = 0);
// The shared close pictures, centred at (960, 60); a click closes the books.
Ref<ElasticButton> addClose(Sprite& frame);

}  // namespace BookFrame

}  // namespace app
