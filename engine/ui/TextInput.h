#pragma once

#include "engine/display/Canvas.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/platform/Application.h"

namespace engine {

// Editable text. A tap gives it the keyboard and the input method; a touch elsewhere, a button that triggers
// or Enter on a single line takes them away, which sends "focusOut". Every edit sends "change".
class TextInput : public Sprite {
 public:
  static constexpr const char* FOCUS_OUT = "focusOut";

  enum class Lines {
    Many,  // from the top, wrapped; Enter starts a new line
    One,   // centred in the box, aligned across it as the format says; scrolls sideways when it is longer
  };

  // `maxChars` counts UTF-16 units; 0 is no limit.
  TextInput(double width, double height, TextFormat format, int maxChars = 0, Lines lines = Lines::Many);

  // Without what the input method is still composing.
  std::string text() const;
  // Cut to the limit.
  void setText(std::string_view text);
  // What is on screen: the text with the composition at the caret.
  const std::string& shownText() const { return field_->text(); }

  bool hasFocus() const { return focused_; }
  void setFocus(bool focused);
  // Takes the focus from whichever text input has it.
  static void clearFocus();

  // Not editable, it takes no focus and loses the one it has; code can still set the text.
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);

 protected:
  std::optional<Rect> localRect() const override { return box_; }
  void onDispose() override;

 private:
  void onTouch(TouchEvent& event);
  void onStageTouch(TouchEvent& event);
  void onKeyDown(KeyEvent& event);
  void onTextInput(TextEvent& event);
  void onTextEditing(TextEvent& event);
  void blink();
  void loseFocus(bool tell);
  void replace(std::size_t from, std::size_t to, std::u32string_view inserted);
  void refresh();
  Point pointOf(std::size_t index) const;
  std::size_t indexAt(Point point) const;

  const Rect box_;
  const int maxChars_;
  const Lines lines_;
  std::u32string text_, composition_;
  std::size_t caretIndex_ = 0;
  bool focused_ = false;
  bool editable_ = true;
  Ref<Sprite> page_;
  Ref<TextField> field_;
  Ref<Quad> caret_;
  Ref<Canvas> underline_;
};

}  // namespace engine
