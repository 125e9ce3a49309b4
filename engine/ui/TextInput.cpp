/*
 * Holds the text as code points with a caret index into it, and beside it the composition of the
 * input method, which is shown at the caret but is not part of the text. Edits from keys, the
 * input method and code all go through `replace`, which applies the limits, and then `refresh`,
 * which lays out the shown text, underlines the composition, places the caret and scrolls.
 * Keyboard and text events come from the application, so each handler first checks the focus.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/PerRun.h"
#include "engine/display/Stage.h"
#include "engine/text/Fonts.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

constexpr double caretWidth = 1.5;
// The last input to take the focus. It is not reset when the focus is lost; taking the focus from
// an input without it does nothing.
PerRun<Weak<TextInput>> focusHolder;

}  // namespace

TextInput::TextInput(double width, double height, TextFormat format, int maxChars, Lines lines)
    : box_{0, 0, width, height}, maxChars_(maxChars), lines_(lines), page_(addChild(make<Sprite>())) {
  format.vAlign = lines == Lines::One ? VAlign::Center : VAlign::Top;
  // A single line must not wrap, as `refresh` widens the field to the line and scrolls it instead.
  if (lines == Lines::One) format.wordWrap = false;
  field_ = page_->addChild(make<TextField>(width - caretWidth, height, "", format));
  underline_ = page_->addChild(make<Canvas>());
  caret_ = page_->addChild(make<Quad>(caretWidth, field_->layout().lineHeight, format.color));
  caret_->setVisible(false);
  page_->setTouchable(false);
  setClipRect(box_);
  addEventListener(TouchEvent::TOUCH, {this, &TextInput::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &TextInput::blink});
  addEventListener(Event::REMOVED_FROM_STAGE, {this, [this] { setFocus(false); }});
  auto& application = Application::current();
  application.addEventListener(KeyEvent::KEY_DOWN, {this, &TextInput::onKeyDown});
  application.addEventListener(TextEvent::TEXT_INPUT, {this, &TextInput::onTextInput});
  application.addEventListener(TextEvent::TEXT_EDITING, {this, &TextInput::onTextEditing});
}

std::string TextInput::text() const { return encodeUtf8(text_); }

void TextInput::setText(std::string_view text) {
  composition_.clear();
  replace(0, text_.size(), decodeUtf8(text));
}

void TextInput::setFocus(bool focused) {
  if (!focused) return loseFocus(true);
  if (focused_ || !editable_ || !stage()) return;
  if (const auto other = focusHolder->lock()) other->setFocus(false);
  // What the other one's "focusOut" did may have changed anything.
  if (focused_ || !editable_ || !stage() || disposed()) return;
  focused_ = true;
  composition_.clear();
  focusHolder = this;
  stage()->addEventListener(TouchEvent::TOUCH, {this, &TextInput::onStageTouch});
  refresh();
}

void TextInput::loseFocus(bool tell) {
  if (!focused_) return;
  // Cleared before `refresh`, which would otherwise start the text input again that is being
  // stopped here.
  focused_ = false;
  composition_.clear();
  Application::current().stopTextInput();
  refresh();
  if (tell) dispatchEventWith(FOCUS_OUT);
}

void TextInput::clearFocus() {
  if (const auto holder = focusHolder->lock()) holder->setFocus(false);
}

void TextInput::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) setFocus(false);
}

void TextInput::onDispose() {
  // Loses the focus without "focusOut", so no handler is called with an input that is half
  // disposed.
  loseFocus(false);
  Sprite::onDispose();
}

void TextInput::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this, TouchPhase::Ended);
  if (!touch || !editable_) return;
  // While composing, the caret stays: the touched index would count the composition's letters, but
  // the caret index counts only those of the text.
  if (composition_.empty()) caretIndex_ = indexAt(touch->getLocation(*page_));
  setFocus(true);
  // Needed for a tap on an input that already has the focus, where `setFocus` returns early and
  // the caret would stay put.
  refresh();
}

void TextInput::onStageTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(stage(), TouchPhase::Began);
  if (touch && !touch->isTouching(this)) setFocus(false);
}

void TextInput::onKeyDown(KeyEvent& event) {
  if (!focused_ || !composition_.empty()) return;  // while composing, the keys are the input method's
  // Both stop at the ends of the text, so Backspace at the start and Delete at the end replace an
  // empty range and send nothing.
  const std::size_t before = caretIndex_ - (caretIndex_ > 0), after = std::min(caretIndex_ + 1, text_.size());
  const double lineHeight = field_->layout().lineHeight, pitch = lineHeight + field_->format().leading;
  // The middle of the caret's line, so that one pitch up or down lands in the middle of the
  // neighbouring line.
  const Point caret = pointOf(caretIndex_) + Point{0, lineHeight / 2};
  switch (event.key) {
    case Key::Backspace: return replace(before, caretIndex_, {});
    case Key::Delete: return replace(caretIndex_, after, {});
    case Key::Enter: return lines_ == Lines::One ? setFocus(false) : replace(caretIndex_, caretIndex_, U"\n");
    case Key::Left: caretIndex_ = before; break;
    case Key::Right: caretIndex_ = after; break;
    case Key::Up: caretIndex_ = indexAt(caret - Point{0, pitch}); break;
    case Key::Down: caretIndex_ = indexAt(caret + Point{0, pitch}); break;
    case Key::Back: return;
  }
  refresh();
}

void TextInput::onTextInput(TextEvent& event) {
  if (!focused_) return;
  composition_.clear();
  replace(caretIndex_, caretIndex_, decodeUtf8(event.text));
}

void TextInput::onTextEditing(TextEvent& event) {
  if (!focused_) return;
  composition_ = decodeUtf8(event.text);
  refresh();
}

// Needs from <= to <= the text's size. Leaves the caret behind what was inserted, and sends
// "change" last, and only when the text differs.
void TextInput::replace(std::size_t from, std::size_t to, std::u32string_view given) {
  std::u32string inserted(given);
  if (lines_ == Lines::One) std::erase_if(inserted, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  const std::u32string old = text_;
  text_.erase(from, to - from);
  if (maxChars_ > 0) {
    // Takes whole code points while they fit: with a limit of 5 and "abc" present, an emoji of two
    // units brings the room from 2 to 0, and a letter after it is dropped.
    int room = maxChars_ - utf16Length(text_);
    std::size_t fitting = 0;
    while (fitting < inserted.size() &&
           (room -= utf16Length(std::u32string_view(inserted).substr(fitting, 1))) >= 0)
      ++fitting;
    inserted.resize(fitting);
  }
  text_.insert(from, inserted);
  caretIndex_ = from + inserted.size();
  refresh();
  if (text_ != old) dispatchEventWith(Event::CHANGE);
}

// Shown for the first 600 ms of each second.
void TextInput::blink() { caret_->setVisible(focused_ && FrameLoop::current().milliseconds() % 1000 < 600); }

void TextInput::refresh() {
  field_->setText(encodeUtf8(std::u32string(text_).insert(caretIndex_, composition_)));
  const double room = box_.width - caretWidth;
  if (lines_ == Lines::One) {
    // A line longer than the box is laid out whole and scrolled below.
    field_->setWidth(room);
    if (const double line = field_->layout().bounds.width; line > room) field_->setWidth(line);
  }
  const TextFormat& format = field_->format();
  const double lineHeight = field_->layout().lineHeight;

  underline_->clear();
  const std::size_t end = caretIndex_ + composition_.size();
  for (std::size_t i = caretIndex_; i < end; ++i) {
    const Point left = pointOf(i), right = pointOf(i + 1);
    // Where the next position is on another line, the underline runs to the edge of the box.
    const double width = right.y == left.y ? right.x - left.x : box_.width - left.x;
    underline_->fillRect({left.x, left.y + lineHeight, width, 1}, format.color);
  }

  const Point caret = pointOf(end);
  caret_->setPosition(std::min(caret.x, field_->width()), caret.y);
  // Scroll just enough to keep the caret in the box: its line, or on one line the caret itself.
  if (lines_ == Lines::One) {
    // With a room of 100, a caret at 130 and the page at 0, x becomes -30. The second bound brings
    // a caret left of the box back to its edge.
    const double x = std::max(std::min(page_->x(), room - caret.x), -caret.x);
    // After deletions the page moves right again, so no gap stays behind the end of the line.
    page_->setX(std::min(0.0, std::max(x, room - field_->width())));
  } else {
    page_->setY(
        std::min(0.0, std::max(std::min(page_->y(), box_.height - caret.y - lineHeight - 1), -caret.y)));
  }
  if (focused_ && stage()) {
    const Rect& viewport = stage()->viewport();
    const Rect area = caret_->getBounds(nullptr);
    // Sent at each refresh so that the input method follows the caret; the viewport's origin is
    // added to the caret's area.
    Application::current().startTextInput(
        {area.x + viewport.x, area.y + viewport.y, area.width, area.height});
  }
}

// The index counts letters of the shown text, composition included. An index at which a line
// begins belongs to that line, not to the end of the one before, as the search runs from the last
// line up.
Point TextInput::pointOf(std::size_t index) const {
  const TextLayout& layout = field_->layout();
  if (layout.lines.empty()) {
    // Where the format would put the first letter.
    const Rect area = field_->bounds();
    const TextFormat& format = field_->format();
    // The alignment's number halves into a share of the free space: 0 gives the near edge, 1 the
    // middle, 2 the far edge.
    return {area.width * static_cast<int>(format.hAlign) / 2,
            (area.height - layout.lineHeight) * static_cast<int>(format.vAlign) / 2};
  }
  auto line = layout.lines.rbegin();
  while (line->begin > index) ++line;
  Point point = line->origin;
  Font* font = Fonts::current().find(layout.format.font);
  for (std::size_t i = line->begin; i < index; ++i) point.x += font->advance(layout.text[i], layout.format);
  return point;
}

// The inverse of `pointOf`: a point above all lines counts as on the first, one below them as on
// the last.
std::size_t TextInput::indexAt(Point point) const {
  const TextLayout& layout = field_->layout();
  if (layout.lines.empty()) return text_.size();
  auto line = layout.lines.rbegin();
  while (line + 1 != layout.lines.rend() && point.y < line->origin.y - layout.format.leading / 2) ++line;
  // A letter is passed once the point is beyond its middle: for one from 10 to 20, x = 14 gives
  // the index before it and 16 the one after.
  std::size_t index = line->begin;
  while (index < line->end && point.x > (pointOf(index).x + pointOf(index + 1).x) / 2) ++index;
  return index;
}

}  // namespace engine
