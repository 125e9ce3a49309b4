// Strokes of the drawing board as a finger makes them, 120 moves a second (four a frame), on a 2048x1536
// screen with the offscreen OpenGL renderer: the ink brush's blurred dabs into a shown 1024x508 bitmap, and
// the recording engine's copied and turned stamps into a shown 850x421 one. Prints the frames' work and
// checks that each frame shows the stamps of its own moves.
#include "bench/Bench.h"
#include "engine/classic/Classic.h"
#include "engine/classic/NativeStage.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

using namespace engine;
using namespace engine::classic;

namespace {

constexpr double ratio = 2;           // screen pixels per design point at 2048x1536
constexpr double fit = 850.0 / 1024;  // recording surface pixels per design point

// A soft round dab, darkest in the middle.
Ref<Texture> dab(int side, std::uint32_t color) {
  Pixels pixels(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double r = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) / (side / 2.0);
      pixels.at(x, y) = Rgba::of(color, std::clamp(1.2 - r * 1.2, 0.0, 1.0));
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

// The ink-brush paper: a blurred cursor dab and a stamp layer, drawn into the surface at every move.
struct InkPaper {
  InkPaper(Sprite& board, const Ref<Texture>& dabPicture) : picture(dabPicture) {
    // The cursor dab shows under the ink.
    board.addChild(holder);
    holder->setPosition(0, 151 * ratio);
    holder->setScale(ratio);
    const auto shown = board.addChild(make<Bitmap>(surface));
    shown->setPosition(0, 151 * ratio);
    shown->setScale(ratio);
    cursor = holder->addChild(brush());
    cursor->setScale(0.8);
    cursor->setVisible(false);
    stamps = holder->addChild(make<Sprite>());
  }

  Ref<Sprite> brush() const {
    auto dabSprite = make<Sprite>();
    const auto image = dabSprite->addChild(make<Bitmap>(picture));
    image->setPosition(-picture->width() / 2, -picture->height() / 2);
    dabSprite->setAlpha(0.3);
    dabSprite->setFilter(blur);
    return dabSprite;
  }

  void begin(Point at) {
    previous = at;
    previousScale = 1;
    cursor->setPosition(at.x, at.y);
    cursor->setVisible(true);
  }

  // Gives the stamps drawn.
  int step(Point at) {
    const double dx = at.x - previous.x, dy = at.y - previous.y, d = std::hypot(dx, dy);
    const double target = std::clamp(0.8 - 0.02 * d, 0.08, 1.0), scale = (previousScale + target) / 2;
    cursor->setPosition(at.x, at.y);
    cursor->setScale(scale);
    const int n = static_cast<int>(d);
    const double fall = n > 0 ? (previousScale - scale) / n : 0;
    for (int k = 1; k < n; ++k) {
      const auto stamp = stamps->addChild(brush());
      stamp->setPosition(previous.x + dx * k / n, previous.y + dy * k / n);
      stamp->setScale(previousScale - (k - 1) * fall);
    }
    previousScale = scale;
    previous = at;
    surface->draw(*holder);
    stamps->removeChildren(true);
    return std::max(n - 1, 0) + 1;
  }

  Ref<BitmapData> surface = make<BitmapData>(1024, 508);
  Ref<Texture> picture;
  Ref<BlurFilter> blur = std::make_shared<BlurFilter>(2, 2, 1);
  Ref<Sprite> holder = make<Sprite>(), cursor, stamps;
  Point previous;
  double previousScale = 1;
};

// The recording paper with its copy-pixels and transformation brushes, in design points.
struct RecordingPaper {
  explicit RecordingPaper(Sprite& board) {
    const auto shown = board.addChild(make<Bitmap>(surface));
    shown->setPosition(0, 127 * ratio + 35 * ratio);
    shown->setScale(ratio / fit);
    shown->setAlpha(0.5);
    // The copy-pixels brush's prepared stamp: its source at scale 0.1, coloured once.
    const auto source = make<BitmapData>(40, 40);
    source->draw(*make<Bitmap>(dab(40, 0xFFFFFF)));
    const double k = 0.1 * fit;
    prepared = make<BitmapData>(static_cast<int>(40 * k), static_cast<int>(40 * k));
    prepared->draw(*source, {k, 0, 0, k, 0, 0},
                   {.redMultiplier = 0xC2 / 255.0,
                    .greenMultiplier = 0x21 / 255.0,
                    .blueMultiplier = 0x21 / 255.0,
                    .alphaMultiplier = 0.33},
                   BitmapBlend::Normal, true);
    light->draw(*make<Bitmap>(dab(64, 0xFFFFFF)));
  }

  // A row of stamps from one point to the next, as a brush steps along a line; gives the stamps drawn.
  template <class Stamp>
  static int along(Point from, Point to, double spacing, Stamp&& stamp) {
    const double dx = (to.x - from.x) * fit, dy = (to.y - from.y) * fit;
    const int n = static_cast<int>(std::ceil(std::hypot(dx, dy) / spacing));
    for (int i = 1; i <= n; ++i) stamp(from.x * fit + dx * i / n, from.y * fit + dy * i / n);
    return n;
  }

  int copyPixels(Point from, Point to) {
    return along(from, to, 10 * fit * 0.1, [&](double x, double y) {
      surface->copyPixels(
          *prepared, {0, 0, static_cast<double>(prepared->width()), static_cast<double>(prepared->height())},
          {x - prepared->width() * 0.5, y - prepared->height() * 0.5}, true);
    });
  }

  int turned(Point from, Point to) {
    const double k = 0.16 * fit;
    const ColorTransform color{.redMultiplier = 0xC2 / 255.0,
                               .greenMultiplier = 0x21 / 255.0,
                               .blueMultiplier = 0x21 / 255.0,
                               .alphaMultiplier = 0.33};
    return along(from, to, 8 * fit * 0.16, [&](double x, double y) {
      const double c = std::cos(angle) * k, s = std::sin(angle) * k;
      const double half = light->width() / 2.0;
      surface->draw(*light, {c, s, -s, c, x - (c * half - s * half), y - (s * half + c * half)}, color,
                    BitmapBlend::Normal, true);
      angle += 0.767944870877505;
    });
  }

  Ref<BitmapData> surface = make<BitmapData>(850, 421);
  Ref<BitmapData> prepared, light = make<BitmapData>(64, 64);
  double angle = 0;
};

double percentile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

}  // namespace

int main() {
  Options options;
  options.screen = {.size = Size{2048, 1536}, .headless = true, .renderer = RendererKind::OpenGL};
  options.seed = 1;
  RuntimeOverrides overrides;
  overrides.stepped = true;
  Runtime runtime(options, overrides);
  bench::printCores();
  NativeStage& stage = runtime.nativeStage();
  stage.setQuality(StageQuality::Low);
  const auto board = stage.addChild(make<Sprite>());
  InkPaper ink(*board, dab(40, 0x101010));
  RecordingPaper recording(*board);

  Random& random = Random::current();
  FrameLoop& loop = FrameLoop::current();
  const auto randomPoint = [&] { return Point{40 + random.next() * 944, 20 + random.next() * 400}; };
  Point finger = randomPoint();
  double heading = random.next() * 2 * pi;
  std::int64_t stamps = 0, moves = 0, late = 0;
  std::vector<double> inkTimes, copied, turned;
  double inkMs = 0, copiedMs = 0, turnedMs = 0;
  const auto drawMoves = [&] {
    // A new stroke about every second.
    if (loop.frameCount() % 30 == 1) {
      finger = randomPoint();
      ink.begin(finger);
    }
    for (int move = 0; move < 4; ++move) {
      const double length = 1 + random.next() * 39;
      heading += (random.next() - 0.5) * 1.2;
      Point next = finger + Point{std::cos(heading), std::sin(heading)} * length;
      if (next.x < 0 || next.x > 1024 || next.y < 0 || next.y > 508) {
        heading += pi;
        next = finger + Point{std::cos(heading), std::sin(heading)} * length;
      }
      inkMs += bench::milliseconds([&] { stamps += ink.step(next); });
      copiedMs += bench::milliseconds([&] { stamps += recording.copyPixels(finger, next); });
      turnedMs += bench::milliseconds([&] { stamps += recording.turned(finger, next); });
      finger = next;
      ++moves;
    }
  };
  loop.on(Phase::EnterFrame).add(unowned(drawMoves));

  for (int frame = 0; frame < 30; ++frame) loop.step(loop.framePeriod());  // shaders, pictures, caches
  std::vector<double> work;
  stamps = moves = 0;
  inkMs = copiedMs = turnedMs = 0;
  const RowUpdates rowsBefore = textureRowUpdates();
  const std::int64_t uploadsBefore = textureUploads();
  for (int frame = 0; frame < 300; ++frame) {
    loop.step(loop.framePeriod());
    work.push_back(std::chrono::duration<double, std::milli>(loop.lastFrameWork()).count());
    inkTimes.push_back(std::exchange(inkMs, 0));
    copied.push_back(std::exchange(copiedMs, 0));
    turned.push_back(std::exchange(turnedMs, 0));
    // Drawn in this frame, each surface's changes have gone to the renderer by its end.
    for (const auto& surface : {ink.surface, recording.surface}) {
      if (surface->texture()->source().takeChangedRows()) ++late;
    }
  }
  const RowUpdates rows = textureRowUpdates();
  std::printf("10 s of strokes, %lld moves, %lld stamps (%.1f a move)\n", static_cast<long long>(moves),
              static_cast<long long>(stamps), static_cast<double>(stamps) / static_cast<double>(moves));
  std::printf("frame work: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(work, 0.5),
              percentile(work, 0.99), percentile(work, 1));
  std::printf(
      "of which drawing, p50 and p99: ink %.2f and %.2f ms, copied stamps %.2f and %.2f ms, turned "
      "stamps %.2f and %.2f ms\n",
      percentile(inkTimes, 0.5), percentile(inkTimes, 0.99), percentile(copied, 0.5),
      percentile(copied, 0.99), percentile(turned, 0.5), percentile(turned, 0.99));
  std::printf(
      "uploads: %lld row updates (%.0f rows each), %lld whole textures; frames whose stamps were not "
      "shown in them: %lld\n",
      static_cast<long long>(rows.updates - rowsBefore.updates),
      static_cast<double>(rows.rows - rowsBefore.rows) /
          static_cast<double>(rows.updates - rowsBefore.updates),
      static_cast<long long>(textureUploads() - uploadsBefore), static_cast<long long>(late));
  std::printf("blurred dabs prepared: %lld\n", static_cast<long long>(ink.blur->picturesMade()));
  return percentile(work, 0.99) <= 8 && late == 0 ? 0 : 1;
}
