#pragma once

#include "engine/display/Canvas.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/platform/Application.h"

namespace engine {

// Editable text of several lines. A tap gives it the keyboard and the input method, a touch elsewhere takes
// them away. Every edit sends "change".
class TextInput : public Sprite {
 public:
  // `maxChars` counts UTF-16 units; 0 is no limit. The text starts at the top, whatever the format says.
  TextInput(double width, double height, TextFormat format, int maxChars = 0);

  // Without what the input method is still composing.
  std::string text() const;
  // Cut to the limit.
  void setText(std::string_view text);
  // What is on screen: the text with the composition at the caret.
  const std::string& shownText() const { return field_->text(); }

  bool hasFocus() const { return focused_; }
  void setFocus(bool focused);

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
  void replace(std::size_t from, std::size_t to, std::u32string_view inserted);
  void refresh();
  Point pointOf(std::size_t index) const;
  std::size_t indexAt(Point point) const;

  const Rect box_;
  const int maxChars_;
  std::u32string text_, composition_;
  std::size_t caretIndex_ = 0;
  bool focused_ = false;
  Ref<Sprite> page_;
  Ref<TextField> field_;
  Ref<Quad> caret_;
  Ref<Canvas> underline_;
};

}  // namespace engine
