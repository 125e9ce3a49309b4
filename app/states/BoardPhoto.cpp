/*
 * Takes, saves and reports on photos in three steps that share no state. The board's pages chain
 * them: they keep the picture from of, pass it to save and, on an answer of false, call
 * showNotSaved with the place for the notice.
 */
#include "app/states/BoardPhoto.h"

#include <cmath>

#include "app/models/FontVo.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/platform/PhotoAlbum.h"

namespace app {

Ref<classic::BitmapData> BoardPhoto::of(const classic::ui::Container& page, Size atLeast) {
  const Rect content = page.getBounds(&page);
  // Rounded up to keep a partly covered last pixel: with at least 1030, a right edge of 1040.2
  // gives 1041 and one of 900 gives 1030.
  const int width = static_cast<int>(std::ceil(std::max<double>(content.right(), atLeast.width)));
  const int height = static_cast<int>(std::ceil(std::max<double>(content.bottom(), atLeast.height)));
  auto photo = make<classic::BitmapData>(std::max(width, 1), std::max(height, 1), 0);
  photo->draw(page);
  return photo;
}

void BoardPhoto::save(const classic::BitmapData& photo, Callback<bool> done) {
  auto& album = PhotoAlbum::current();
  if (!album.canAddPictures()) return done(false);
  album.addPicture(photo.pixels(), std::move(done));
}

Ref<classic::Sprite> BoardPhoto::showNotSaved(classic::ui::Container& on, Point centre) {
  constexpr Size box{360, 72};
  const auto notice = make<classic::Sprite>();
  notice->setName("photoNotice");
  notice->setTouchable(false);
  const auto back = notice->addChild(make<Quad>(box.width, box.height, 0x2B1A12));
  back->setAlpha(0.8);
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 30, .color = 0xFFF3D6};
  notice->addChild(make<classic::TextField>(box.width, box.height, notSaved, format));
  // The place is the box's top-left corner: a centre of (512, 284) puts it at (332, 248).
  on.add(notice, classic::ui::Place::gap(centre.x - box.width / 2.0, centre.y - box.height / 2.0));
  // The timer holds the notice weakly, so it does not keep one alive that was taken away earlier.
  delayedCall(noticeSeconds, {notice.get(), [shown = Weak<classic::Sprite>(notice)] {
                if (const auto still = shown.lock()) still->removeFromParent(true);
              }});
  return notice;
}

}  // namespace app
