#pragma once

#include <array>

#include "app/Prelude.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The handbook's table of contents, so far one row: knowledge spread 2, where the first-run guide leads.
// A tapped row sends "change" with its `Choice`; the close button hides the catalogue without a choice.
class Catalogue : public Sprite {
 public:
  // The tab (0 knowledge, 1 relics, 2 birds) and the spread on it.
  using Choice = std::array<int, 2>;
  static constexpr double WIDTH = 560, HEIGHT = 600;

  Catalogue();

  // Opens chapter `index`; in the first-run guide the row is then marked for the player to tap.
  void updateView(int index);
  // The chapter opened last, -1 before the first.
  int chapter() const { return chapter_; }

 private:
  void onRowTouch(TouchEvent& event);
  void choose(Choice choice);

  Ref<Sprite> row_;
  int chapter_ = -1;
};

}  // namespace app
