#pragma once

#include <array>

#include "app/Prelude.h"
#include "engine/classic/ui/Framework.h"

namespace app {

// The board's lower screen: its backdrop, the row of five tool buttons (translation, brush, clear, next hint,
// camera) and the close button, which ends the board and hands back to the opener. It reaches the page and
// the paper only through the board events on the framework's notifier.
class GameTopAUIState : public classic::ui::State {
 public:
  // Board events that the tool bar sends on the framework's notifier.
  static constexpr const char* PAPER_CLEAR = "paperClear";
  // Carries a bool: whether the translation is now shown.
  static constexpr const char* TURN_TO_TRANSLATE = "turnToTranslate";
  static constexpr const char* TURN_TO_NEXT_TIP = "turnToNextTip";
  static constexpr const char* TAKE_PHOTO = "takePhoto";

  // The first button's top-left corner; each next one overlaps the one before by so many points, bottom
  // edges aligned.
  static constexpr Point rowAt{0, 8};
  static constexpr std::array<double, 4> overlaps{20, 16, 3, 11};
  // Where the close button's centre lies.
  static constexpr Point closeAt{1024 - 60, 60};
  // The translation's top-left corner on the board's root.
  static constexpr Point translationAt{0, 202};
  // The camera's alpha from a clear until the paper is touched again.
  static constexpr double dimmedAlpha = 0.44;

  enum Button { Translate, Brush, Clear, NextTip, Camera };
  // Their names, and their faces' and icons' pictures, in row order.
  static constexpr std::array<const char*, 5> buttonNames{"btnA", "btnB", "btnC", "btnD", "btnE"};

  // What the board's tool bars share. The five faces, registered as button pictures under their own names
  // once for the run.
  static void registerFaces();
  // A tool button: its face with its icon on it, named as in `buttonNames`.
  static Ref<classic::ui::ImageButton> makeButton(Button which);
  // The button shows its face while a finger holds it, on it.
  static void showFaceWhileHeld(classic::ui::State& owner, const Ref<classic::ui::ImageButton>& button);
  // The translation of the memorial shown, put on the board's root at that place, above both screens.
  static Ref<classic::ui::Picture> showTranslation(Point at);

  const Ref<classic::ui::ImageButton>& button(Button which) const { return buttons_[which]; }
  bool translating() const { return translating_; }
  // None while the translation is hidden.
  const Ref<classic::ui::Picture>& translation() const { return translation_; }

 protected:
  void enter() override;
  void exit() override;

 private:
  void setTranslation(bool shown);
  void onTranslateClick();
  void onClearClick();
  void onNextTipClick();
  void onCameraClick();
  void onPaperDirty();
  void close();

  std::array<Ref<classic::ui::ImageButton>, 5> buttons_;
  Ref<classic::ui::Picture> translation_;
  bool translating_ = false;
};

}  // namespace app
