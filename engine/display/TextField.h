#pragma once

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"
#include "engine/text/Font.h"

namespace engine {

// UTF-8 text in a box. It is laid out and drawn anew only when its text, format or box changes.
class TextField : public DisplayObject {
 public:
  TextField(double width, double height, std::string text = {}, TextFormat format = {});

  const std::string& text() const { return text_; }
  void setText(std::string text) { change(text_, std::move(text)); }
  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat format) { change(format_, std::move(format)); }

  // These resize the box and leave the letters as they are.
  void setWidth(double width) override { change(boxWidth_, width); }
  void setHeight(double height) override { change(boxHeight_, height); }

  const TextLayout& layout() const;

  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  std::optional<Rect> localRect() const override { return Rect{0, 0, boxWidth_, boxHeight_}; }
  // Letters that do not fit stand out of the box.
  std::optional<Rect> paintedRect() const override;
  void onDispose() override;

 private:
  // Of the laid-out letters, with room for overhanging and bold strokes.
  Rect paintedArea() const { return layout().bounds.grown(format_.size / 6); }

  template <class T>
  void change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    layout_.reset();
    texture_.reset();
    changed();
  }

  double boxWidth_, boxHeight_;
  std::string text_;
  TextFormat format_;
  mutable std::optional<TextLayout> layout_;
  mutable Ref<Texture> texture_;
  mutable double textureScale_ = 1;
};

}  // namespace engine
