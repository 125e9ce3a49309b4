#pragma once

#include "app/Prelude.h"
#include "engine/assets/Assets.h"
#include "engine/classic/Bitmap.h"

namespace app {

// The brushes' pictures built into the program. Each call gives a new picture of it, or none when the
// program lacks it.
struct BrushAssets {
  // A soft white dot on nothing, the copy-pixels brush's source.
  static Ref<classic::Bitmap> brush1() { return picture("brush1"); }
  // A white streak on nothing, the transformation brush's source.
  static Ref<classic::Bitmap> light() { return picture("light"); }
  // An eraser, which no brush stamps.
  static Ref<classic::Bitmap> eraser() { return picture("eraser"); }

 private:
  static Ref<classic::Bitmap> picture(const std::string& name) {
    return classic::bitmapOf(Assets::current().embeddedTexture(name));
  }
};

}  // namespace app
