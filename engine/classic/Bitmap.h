#pragma once

#include "engine/classic/BitmapData.h"
#include "engine/display/Image.h"

namespace engine::classic {

// A picture of the classic tree: of a texture, or of a bitmap that is drawn into, which it shows as it
// changes.
class Bitmap : public Image {
 public:
  explicit Bitmap(Ref<Texture> texture) : Image(std::move(texture)) {}
  explicit Bitmap(std::nullptr_t) : Image(nullptr) {}
  explicit Bitmap(Ref<BitmapData> data) : Image(nullptr) { setBitmapData(std::move(data)); }

  // None for a picture of a texture.
  const Ref<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(Ref<BitmapData> data);

 private:
  friend class BitmapData;
  void pixelsChanged() { changed(); }

  Ref<BitmapData> data_;
};

// A picture of the texture, or none when there is no texture.
inline Ref<Bitmap> bitmapOf(Ref<Texture> texture) { return texture ? make<Bitmap>(std::move(texture)) : nullptr; }

}  // namespace engine::classic
