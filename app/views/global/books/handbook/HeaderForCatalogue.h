#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"

namespace app {

// The head of one chapter of the catalogue: a button as wide as the header, the chapter's title on it and, at
// its right end, a marker that shows whether the chapter is the one chosen. A tap sends "triggered".
class HeaderForCatalogue : public Sprite {
 public:
  static constexpr const char* defaultLabel = "晨起";

  HeaderForCatalogue();

  void setLabel(const std::string& label);
  // "small_title_down" on the chosen chapter, "small_title_up" on the others.
  void setSelected(bool selected);

  bool selected() const { return selected_; }
  const Ref<Button>& button() const { return button_; }
  const Ref<TextField>& title() const { return title_; }
  const Ref<Image>& marker() const { return marker_; }

 protected:
  void onDispose() override;

 private:
  Ref<Button> button_;
  Ref<TextField> title_;
  Ref<Image> marker_;
  bool selected_ = false;
};

}  // namespace app
