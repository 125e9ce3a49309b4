#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"
#include "engine/classic/ui/Elements.h"

namespace app {

// The drawing board's photos, as both its pages take them: the page drawn into a picture, the picture handed
// to the device's album, and a notice on the board when the album did not take it.
struct BoardPhoto {
  // How long the notice of a photo that was not saved stays.
  static constexpr double noticeSeconds = 2;
  static constexpr const char* notSaved = "照片没有保存";

  // Everything on the page from its corner at a pixel a design point, and at least `atLeast` of it.
  static Ref<classic::BitmapData> of(const classic::ui::Container& page, Size atLeast = {});
  // Hands a copy of the photo to the album, which writes it whole or not at all, even once the page has gone.
  // `done`, if it still has its owner, hears whether it was saved: in a later frame, or at once (false) when
  // the album can take no pictures.
  static void save(const classic::BitmapData& photo, Callback<bool> done);
  // The notice, its centre at `centre` of `on`, above all else there; it goes by itself after
  // `noticeSeconds`, unless taken away before.
  static Ref<classic::Sprite> showNotSaved(classic::ui::Container& on, Point centre);
};

}  // namespace app
