/*
 * Draws an object by recording what it hands a painter, looking that recording up among kept
 * pictures, and rasterizing a new picture only when none matches. The recorder is shared by draw
 * and make: draw fills it, and make reads the same batches straight after. Position and alpha stay
 * out of the recording and are applied when the finished picture is drawn, so moving or fading an
 * object needs no new picture.
 */
#include "engine/classic/PictureCache.h"

#include <bit>
#include <cstring>

#include "engine/display/Quad.h"
#include "engine/display/Rasterizer.h"

namespace engine::classic {
namespace {

constexpr double farthest = 1 << 24;

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace

// Keeps what the object hands its painter, and what tells one drawing from another.
struct PictureCache::Recorder : Painter::Sink {
  void begin() {
    used = 0;
    signature.clear();
  }

  void submit(const Batch& batch) override {
    // Batches from earlier drawings are filled again to reuse their memory; only the first `used`
    // belong to the present one.
    if (used == batches.size()) batches.emplace_back();
    Batch& kept = batches[used++];
    kept.source = batch.source;
    kept.blend = batch.blend;
    kept.smooth = batch.smooth;
    kept.opaque = batch.opaque;
    kept.clip = batch.clip;
    kept.vertices.assign(batch.vertices.begin(), batch.vertices.end());
    kept.indices.assign(batch.indices.begin(), batch.indices.end());
    const std::uint64_t version = batch.source ? batch.source->version() : 0;
    signature.insert(signature.end(),
                     {static_cast<std::uint32_t>(version), static_cast<std::uint32_t>(version >> 32),
                      batch.smooth ? 1u : 0u, static_cast<std::uint32_t>(batch.blend),
                      static_cast<std::uint32_t>(batch.vertices.size())});
    for (const Vertex& v : batch.vertices) {
      signature.insert(signature.end(), {bitsOf(v.x), bitsOf(v.y), std::bit_cast<std::uint32_t>(v.color),
                                         bitsOf(v.u), bitsOf(v.v)});
    }
    signature.insert(signature.end(), batch.indices.begin(), batch.indices.end());
  }

  // Only narrows the search: a match must also have an equal signature, so two drawings with one
  // hash do not share a picture.
  std::size_t hash() const {
    std::uint64_t hash = 1469598103934665603u;
    for (const std::uint32_t word : signature) hash = (hash ^ word) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }

  Painter painter{*this};
  std::vector<Batch> batches;
  std::size_t used = 0;
  std::vector<std::uint32_t> signature;
};

PictureCache::PictureCache(std::size_t capacity, int margin, Finish finish)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      margin_(margin),
      finish_(std::move(finish)),
      recorder_(std::make_unique<Recorder>()) {}

PictureCache::~PictureCache() = default;

void PictureCache::draw(const DisplayObject& object, Painter& painter, const Matrix& matrix, double alpha) {
  // Steps of half a pixel across the object, so that the sizes an object is drawn at make few pictures.
  const Rect local = object.getBounds(&object);
  // An object 100 by 40 has steps of 0.005, so a scale of 1.003 becomes 1.005, and 1.002 becomes
  // 1. The floor of 1 keeps an empty object from dividing by zero.
  const double step = 0.5 / std::max({local.width, local.height, 1.0});
  const auto rounded = [&](double value) { return std::round(value / step) * step; };
  const Matrix shape{rounded(matrix.a), rounded(matrix.b), rounded(matrix.c), rounded(matrix.d), 0, 0};
  const Point origin{std::round(matrix.tx), std::round(matrix.ty)};
  // Written as a negation so that a NaN position is turned away too.
  if (!(std::abs(origin.x) < farthest && std::abs(origin.y) < farthest)) return;

  Recorder& recorder = *recorder_;
  recorder.begin();
  // Wide enough that the target's edges cut nothing: the picture must be whole, as it may be shown
  // elsewhere later.
  recorder.painter.setClip({-farthest, -farthest, 2 * farthest, 2 * farthest});
  recorder.painter.setSmoothing(painter.smoothing());
  object.draw(recorder.painter, shape, 1);
  recorder.painter.flush();
  if (recorder.used == 0) return;

  const std::size_t hash = recorder.hash();
  auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
    return entry.hash == hash && entry.signature == recorder.signature;
  });
  if (found != entries_.end()) {
    // Moves the entry to the front without copying it. Both branches leave the wanted entry there,
    // which the next line relies on.
    entries_.splice(entries_.begin(), entries_, found);
  } else {
    make();
  }
  const Entry& entry = entries_.front();
  // A drawing that covers no area is kept as an entry without a picture, so it is not worked out
  // again.
  if (!entry.picture) return;
  const Rect at{origin.x + entry.offset.x, origin.y + entry.offset.y, entry.picture->width(),
                entry.picture->height()};
  painter.drawQuad(*entry.picture, false, cornersOf(at), cornersOf({0, 0, 1, 1}), {},
                   Rgba::of(0xFFFFFF, alpha));
}

const PictureCache::Entry& PictureCache::make() {
  Recorder& recorder = *recorder_;
  Extent extent;
  for (std::size_t i = 0; i < recorder.used; ++i) {
    for (const Vertex& v : recorder.batches[i].vertices) extent.add(Point{v.x, v.y});
  }
  const Rect reach = extent.rect();
  // Rounded outwards: a reach from -0.5 to 10.2 with a margin of 2 gives left -3 and width 16.
  // Past the largest side, the right and bottom are cut, as the corner stays.
  const int left = static_cast<int>(std::floor(reach.x)) - margin_;
  const int top = static_cast<int>(std::floor(reach.y)) - margin_;
  const int width = std::min(static_cast<int>(std::ceil(reach.right())) + margin_ - left, Pixels::maxSide);
  const int height = std::min(static_cast<int>(std::ceil(reach.bottom())) + margin_ - top, Pixels::maxSide);

  Entry entry;
  entry.hash = recorder.hash();
  entry.signature = recorder.signature;
  entry.offset = {static_cast<double>(left), static_cast<double>(top)};
  if (width > 0 && height > 0) {
    Pixels pixels(width, height);
    const Rect whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    for (std::size_t i = 0; i < recorder.used; ++i) {
      Batch& batch = recorder.batches[i];
      for (Vertex& v : batch.vertices) {
        // Changes the recorded vertices in place, which is possible because the signature is
        // already copied and the next drawing records afresh.
        v.x -= static_cast<float>(left);
        v.y -= static_cast<float>(top);
      }
      rasterize(pixels, batch, whole);
    }
    // Must come before the division, since it works on colours multiplied by alpha.
    if (finish_) finish_(pixels);
    pixels.divideByAlpha();
    entry.picture = Texture::fromPixels(std::move(pixels));
    ++made_;
  }
  entries_.push_front(std::move(entry));
  // Drops the entry unused for longest. The capacity is at least 1, so the new one at the front
  // stays.
  if (entries_.size() > capacity_) entries_.pop_back();
  return entries_.front();
}

}  // namespace engine::classic
