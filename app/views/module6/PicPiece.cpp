/*
 * Stacks a strip's three pictures and switches them by visibility alone; the halo is added last
 * and so lies above the other two.
 */
#include "app/views/module6/PicPiece.h"

namespace app {

PicPiece::PicPiece(int index, Ref<Image> plain, Ref<Image> colored, Ref<Image> halo)
    : index(index), plain_(addChild(std::move(plain))), colored_(addChild(std::move(colored))),
      halo_(addChild(std::move(halo))) {
  if (colored_) colored_->setVisible(false);
  if (halo_) {
    halo_->setVisible(false);
    halo_->setTouchable(false);
    const double width = plain_ ? plain_->width() : 0, height = plain_ ? plain_->height() : 0;
    // A halo larger than the strip gets a negative offset: 131 high on a strip of 111 gives -10.
    halo_->setPosition(std::floor((width - halo_->width()) / 2), std::floor((height - halo_->height()) / 2));
  }
}

void PicPiece::setColor() {
  checked = true;
  if (plain_) plain_->setVisible(false);
  if (colored_) colored_->setVisible(true);
  setTouchable(false);
}

void PicPiece::showHalo() {
  if (halo_) halo_->setVisible(true);
}

void PicPiece::hideHalo() {
  if (halo_) halo_->setVisible(false);
}

}  // namespace app
