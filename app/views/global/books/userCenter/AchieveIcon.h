#pragma once

#include <optional>
#include <string>

#include "app/controllers/DC.h"
#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/Control.h"

namespace engine {
class TouchEvent;
}

namespace app {

// An achievement's card: small in the grid of the achievements screen, large when enlarged, where it also
// tells how the achievement is earned. It takes the size of its card picture, and sends "triggered" for a
// touch that ends within 20 points of where it began. Without a record it is hidden.
class AchieveIcon : public Control {
 public:
  enum Form { SMALL = 0, LARGE = 1 };
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr double tapRange = 20;

  // What a card shows: the title, and the entry it comes from.
  struct Record {
    std::string title;
    DC::AchievementData entry;
    bool operator==(const Record&) const = default;
  };

  explicit AchieveIcon(int form = SMALL);

  const std::optional<Record>& data() const { return data_; }
  // The same record again changes nothing.
  void setData(std::optional<Record> record);
  bool achieved() const { return data_ && data_->entry.earned != 0; }

  int form() const { return form_; }
  const Ref<Image>& picture() const { return picture_; }
  const Ref<TextField>& titleText() const { return title_; }
  // None on a small card.
  const Ref<TextField>& howToText() const { return howTo_; }

 private:
  void redraw();
  void onTouch(TouchEvent& event);

  const int form_;
  std::optional<Record> data_;
  Ref<Image> picture_;
  Ref<TextField> title_, howTo_;
  // The finger that went down on the card, and where, in the parent's points.
  std::optional<int> finger_;
  Point began_;
};

}  // namespace app
