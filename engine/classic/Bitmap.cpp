/*
 * Ties a picture to the bitmap it shows, as one of its viewers.
 */
#include "engine/classic/Bitmap.h"

namespace engine::classic {

void Bitmap::setBitmapData(Ref<BitmapData> data) {
  data_ = std::move(data);
  if (data_) data_->addViewer(this);
  setTexture(data_ ? data_->texture() : nullptr);
}

}  // namespace engine::classic
