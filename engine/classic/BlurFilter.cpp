#include "engine/classic/BlurFilter.h"

namespace engine::classic {
namespace {

// Pixels each side that a box of that width reaches from its centre.
int reachOf(double width) { return width > 1 ? static_cast<int>(std::ceil(width / 2 - 0.5)) : 0; }

// The share of a box of that width, centred on a pixel, that falls on each pixel from -reach to reach; in
// 1/65536.
std::vector<int> weightsOf(double width) {
  const int reach = reachOf(width);
  std::vector<int> weights;
  for (int k = -reach; k <= reach; ++k) {
    const double overlap = std::min(k + 0.5, width / 2) - std::max(k - 0.5, -width / 2);
    weights.push_back(static_cast<int>(std::lround(std::max(overlap, 0.0) / std::max(width, 1.0) * 65536)));
  }
  return weights;
}

// One pass along rows (`stride` 1) or columns (`stride` the width); `count` pixels in a line.
void pass(std::vector<Rgba>& pixels, std::vector<Rgba>& line, int lines, int count, int lineStep, int stride,
          const std::vector<int>& weights) {
  const int reach = static_cast<int>(weights.size() / 2);
  line.resize(count);
  for (int l = 0; l < lines; ++l) {
    Rgba* first = pixels.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < count; ++i) line[i] = first[static_cast<std::ptrdiff_t>(i) * stride];
    for (int i = 0; i < count; ++i) {
      int r = 32768, g = 32768, b = 32768, a = 32768;
      for (int k = std::max(-reach, -i); k <= reach && i + k < count; ++k) {
        const Rgba& from = line[i + k];
        const int weight = weights[k + reach];
        r += from.r * weight, g += from.g * weight, b += from.b * weight, a += from.a * weight;
      }
      const auto byte = [](int value) { return static_cast<std::uint8_t>(std::min(255, value >> 16)); };
      first[static_cast<std::ptrdiff_t>(i) * stride] = {byte(r), byte(g), byte(b), byte(a)};
    }
  }
}

}  // namespace

BlurFilter::BlurFilter(double blurX, double blurY, int quality)
    : blurX_(std::max(blurX, 0.0)),
      blurY_(std::max(blurY, 0.0)),
      quality_(std::clamp(quality, 1, 3)),
      cache_(128, std::max(reachOf(blurX_), reachOf(blurY_)) * quality_,
             [this](Pixels& pixels) { blur(pixels); }) {}

void BlurFilter::draw(const DisplayObject& object, Painter& painter, const Matrix& matrix,
                      double alpha) const {
  cache_.draw(object, painter, matrix, alpha);
}

// Colours are multiplied by alpha here, so that transparent pixels add no colour.
void BlurFilter::blur(Pixels& pixels) const {
  const std::vector<int> across = weightsOf(blurX_), down = weightsOf(blurY_);
  std::vector<Rgba> line;
  for (int i = 0; i < quality_; ++i) {
    if (across.size() > 1) pass(pixels.data, line, pixels.height, pixels.width, pixels.width, 1, across);
    if (down.size() > 1) pass(pixels.data, line, pixels.width, pixels.height, 1, pixels.width, down);
  }
}

}  // namespace engine::classic
