#pragma once

#include <array>

#include "app/Prelude.h"
#include "app/states/GameTopAUIState.h"

namespace app {

// The recording board's lower screen: the board's backdrop and its row of five tool buttons, of which the
// brush (B) and the eraser (C) switch the recording paper's brush and the last (E) finishes: it takes the
// photo, closes the board and hands back to the opener. It is dimmed in each opening until the first stroke.
class GameTopUIState : public classic::ui::State {
 public:
  // Board events that the tool bar sends, as the board's own does.
  static constexpr const char* TURN_TO_NEXT_TIP = GameTopAUIState::TURN_TO_NEXT_TIP;
  static constexpr const char* TAKE_PHOTO = GameTopAUIState::TAKE_PHOTO;

  // The first button's top-left corner; each next one lies so far right of the one before, bottom edges
  // aligned.
  static constexpr Point rowAt{93, 64};
  static constexpr double gap = 42;
  // The translation's top-left corner on the board's root.
  static constexpr Point translationAt{0, 162};
  // The finish button's alpha until the first stroke of an opening.
  static constexpr double dimmedAlpha = 0.44;

  enum Button { Translate, Brush, Eraser, NextTip, Finish };

  const Ref<classic::ui::ImageButton>& button(Button which) const { return buttons_[which]; }
  bool translating() const { return translating_; }
  // None while the translation is hidden.
  const Ref<classic::ui::Picture>& translation() const { return translation_; }

 protected:
  void enter() override;
  void exit() override;

 private:
  double buttonScale() const;
  void setTranslation(bool shown);
  void selectBrush(Button which);
  void onFinish();
  void onPaperDirty();

  std::array<Ref<classic::ui::ImageButton>, 5> buttons_;
  Ref<classic::ui::Picture> translation_;
  bool translating_ = false;
};

}  // namespace app
