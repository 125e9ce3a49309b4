#pragma once

#include <functional>
#include <list>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

namespace engine::classic {

// Draws an object from a picture of it made in memory, at the scale and turn it is drawn with, and keeps
// the pictures of the last few different drawings for those drawn the same again. Two objects that draw
// the same pictures at the same size share one. The picture stands on whole pixels; its scale and turn are
// rounded to steps of half a pixel across the object.
class PictureCache {
 public:
  // Turns what the object drew, colours multiplied by alpha, into the picture to show; it may grow the
  // picture by the margin given on every side.
  using Finish = std::function<void(Pixels&)>;

  PictureCache(std::size_t capacity, int margin, Finish finish);
  ~PictureCache();

  void draw(const DisplayObject& object, Painter& painter, const Matrix& matrix, double alpha);

  // Pictures made so far, for tests and benchmarks.
  std::int64_t picturesMade() const { return made_; }

 private:
  struct Recorder;
  struct Entry {
    std::size_t hash = 0;
    std::vector<std::uint32_t> signature;
    Ref<Texture> picture;
    Point offset;  // of the picture's corner from the drawing's origin, in pixels
  };

  const Entry& make();

  std::size_t capacity_;
  int margin_;
  Finish finish_;
  std::unique_ptr<Recorder> recorder_;
  std::list<Entry> entries_;  // the last used first
  Pixels scratch_;
  std::int64_t made_ = 0;
};

}  // namespace engine::classic
