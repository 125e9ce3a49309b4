// A book's page turn at 2048x1536: a spread of two pictures and ten texts drawn into two render targets,
// then turned by three warped quads over 20 frames, as the books do it; and a frame that draws the spread
// into a target against one that captures it into a new texture.
#include <cmath>

#include "bench/Bench.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr double bookWidth = 968, bookHeight = 664, spine = bookWidth / 2;
constexpr int turns = 50, framesPerTurn = 20;

// An opaque picture with detail enough that smoothing has work to do.
Ref<Texture> picture(int width, int height, int seed) {
  Pixels pixels(width, height);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      pixels.at(x, y) = {static_cast<std::uint8_t>(200 + (x * seed + y) % 40),
                         static_cast<std::uint8_t>(180 + (x ^ y) % 50),
                         static_cast<std::uint8_t>(140 + y % 60), 255};
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

// What a book screen shows: its background over the whole view, a picture, and five texts on each page.
struct Spread {
  Spread() {
    background = view->addChild(make<Image>(nullptr));
    illustration = view->addChild(make<Image>(nullptr));
    illustration->setPosition(spine + 40, 300);
    for (int i = 0; i < 10; ++i) {
      texts[i] = view->addChild(make<TextField>(400, 60, "", TextFormat{.size = 26, .color = 0x402010}));
      texts[i]->setPosition(i / 5 * spine + 40, 40 + i % 5 * (i < 5 ? 120 : 50));
    }
  }
  void show(int number) {
    background->setTexture(backgrounds[number % 2]);
    illustration->setTexture(illustrations[number % 2]);
    for (int i = 0; i < 10; ++i) {
      texts[i]->setText("第" + std::to_string(number * 2 + i / 5 + 1) + "页：乾隆皇帝在御花园里赏花，第" +
                        std::to_string(i % 5 + 1) + "行。");
    }
  }

  Ref<Sprite> view = make<Sprite>();
  Ref<Texture> backgrounds[2] = {picture(968, 664, 3), picture(968, 664, 5)};
  Ref<Texture> illustrations[2] = {picture(400, 300, 7), picture(400, 300, 11)};
  Ref<Image> background, illustration;
  Ref<TextField> texts[10];
};

// Lays a forward turn out at `p`: the right page lifts at its bottom-right corner and folds over the spine.
// Q0 and Q1 show the old right page, Q2 the new left page on the flap's back.
void layOut(double p, Image& q0, Image& q1, Image& q2) {
  const double r = bookWidth * p / 2, angle = -pi * p;
  const Point e{bookWidth - r, bookHeight}, d = e + Point{std::cos(angle), std::sin(angle)} * r;
  const double yF = bookHeight - r * std::tan(pi / 2 * p), vF = yF / bookHeight, uE = (e.x - spine) / spine;
  const auto set = [](Image& quad, const std::array<Point, 4>& at, const std::array<Point, 4>& uv) {
    for (int i = 0; i < 4; ++i) {
      quad.setVertexPosition(i, at[i] - Point{spine, 0});
      quad.setTexCoords(i, uv[i]);
    }
  };
  if (yF >= 0) {
    const Point f{bookWidth, yF};
    set(q0, {{{spine, 0}, {bookWidth, 0}, {spine, yF}, {bookWidth, yF}}},
        {{{0, 0}, {1, 0}, {0, vF}, {1, vF}}});
    set(q1, {{{spine, yF}, {bookWidth, yF}, {spine, bookHeight}, e}}, {{{0, vF}, {1, vF}, {0, 1}, {uE, 1}}});
    set(q2, {{f, f, d, e}}, {{{0, vF}, {0, vF}, {0, 1}, {1 - uE, 1}}});
    q1.setVisible(true);
    return;
  }
  const double k = -yF;
  const Point t{bookWidth - r * k / (k + bookHeight), 0};
  const Point d2 = t + Point{std::cos(angle), std::sin(angle)} * (bookWidth - t.x);
  const double uT = (t.x - spine) / spine;
  set(q0, {{{spine, 0}, t, {spine, bookHeight}, e}}, {{{0, 0}, {uT, 0}, {0, 1}, {uE, 1}}});
  set(q2, {{d2, t, d, e}}, {{{0, 0}, {1 - uT, 0}, {0, 1}, {1 - uE, 1}}});
  q1.setVisible(false);
}

struct Figures {
  std::vector<double> all, draws;
  void print(const char* what) const {
    auto sorted = all;
    std::ranges::sort(sorted);
    const auto at = [&](double share) {
      return sorted[static_cast<std::size_t>(share * (sorted.size() - 1))];
    };
    std::printf(
        "%s: %zu frames, p50 %.2f ms, p99 %.2f ms, max %.2f ms; draw frames: median %.2f ms, max %.2f ms\n",
        what, sorted.size(), at(0.5), at(0.99), sorted.back(), bench::median(draws),
        *std::ranges::max_element(draws));
  }
};

}  // namespace

int main() {
  Options options;
  options.screen.size = Size{2048, 1536};
  options.screen.renderer = RendererKind::OpenGL;
  options.seed = 1;
  Runtime runtime(options);
  bench::printCores();
  FrameLoop& loop = FrameLoop::current();
  const auto frame = [&](auto&& work) {
    return bench::milliseconds([&] {
      work();
      loop.step(loop.framePeriod());
    });
  };

  // The design space fitted to the screen, and the book's page area in it.
  const double scale = 2;
  const auto root = runtime.stage().addChild(make<Sprite>());
  root->setScale(scale);
  root->addChild(make<Image>(Texture::fromPixels(Pixels(1024, 768, Rgba::of(0x5A3A20)))));
  const auto book = root->addChild(make<Sprite>());
  book->setPosition(27, 89);
  Spread spread;
  book->addChild(spread.view);
  const Ref<RenderTarget> shown = make<RenderTarget>(Size{968, 664}, scale);
  const Ref<RenderTarget> next = make<RenderTarget>(Size{968, 664}, scale);
  const auto half = [](const RenderTarget& target, double x) {
    return target.texture()->subTexture({"", {x, 0, spine, bookHeight}, {}, false, {}});
  };
  const Ref<Texture> shownL = half(*shown, 0), shownR = half(*shown, spine), nextL = half(*next, 0),
                     nextR = half(*next, spine);

  // The overlay: the resting halves and the leaf's three quads.
  const auto overlay = book->addChild(make<Sprite>());
  overlay->setVisible(false);
  overlay->setTouchable(false);
  const auto restingL = overlay->addChild(make<Image>(shownL)),
             restingR = overlay->addChild(make<Image>(nextR));
  restingR->setX(spine);
  const auto leaf = overlay->addChild(make<Sprite>());
  leaf->setX(spine);
  const auto q0 = leaf->addChild(make<Image>(shownR)), q1 = leaf->addChild(make<Image>(shownR)),
             q2 = leaf->addChild(make<Image>(nextL));

  spread.show(0);
  for (int i = 0; i < 10; ++i) loop.step(loop.framePeriod());
  // What any frame of the open book costs, for a machine whose load may vary.
  std::vector<double> still;
  for (int i = 0; i < 100; ++i) still.push_back(frame([] { Screen::current().invalidate(); }));
  std::printf("the book standing still, drawn anew: median %.2f ms a frame\n", bench::median(still));

  Figures turning;
  const double cpuBefore = bench::cpuMilliseconds();
  for (int turn = 0; turn < turns; ++turn) {
    // The still of the view shown goes over it, while the view changes beneath.
    turning.draws.push_back(frame([&] {
      shown->draw(*spread.view);
      overlay->setVisible(true);
      restingR->setTexture(shownR);
      spread.show(turn + 1);
    }));
    turning.all.push_back(turning.draws.back());
    // The new view is complete: its still, and the turn starts.
    turning.draws.push_back(frame([&] {
      next->draw(*spread.view);
      restingR->setTexture(nextR);
      layOut(0, *q0, *q1, *q2);
    }));
    turning.all.push_back(turning.draws.back());
    for (int step = 1; step <= framesPerTurn; ++step) {
      turning.all.push_back(frame([&] {
        layOut(std::min(1.0, step * 0.05), *q0, *q1, *q2);
        if (step == framesPerTurn) overlay->setVisible(false);
      }));
    }
  }
  const double cpuPerFrame = (bench::cpuMilliseconds() - cpuBefore) / static_cast<double>(turning.all.size());
  turning.print("50 turns of 20 frames");
  std::printf("processor time, all threads: %.2f ms a frame\n", cpuPerFrame);
  std::printf("the stills cover what lies under them: %s\n",
              shown->texture()->source().opaque() ? "yes" : "no");

  // The same draw frames, each capturing the view into a new texture at a pixel a point instead.
  Figures capturing;
  for (int turn = 0; turn < turns; ++turn) {
    capturing.draws.push_back(frame([&] {
      restingL->setTexture(renderTexture(*spread.view, {968, 664}));
      overlay->setVisible(true);
      spread.show(turn);
    }));
    capturing.all.push_back(capturing.draws.back());
    capturing.all.push_back(frame([&] { overlay->setVisible(false); }));
  }
  capturing.print("the same draws by renderTexture");
  // Where a draw frame's time goes.
  Renderer& renderer = *Screen::current().renderer();
  std::vector<double> drawing, texts;
  for (int i = 0; i < 20; ++i) {
    drawing.push_back(bench::milliseconds([&] {
      shown->draw(*spread.view);
      renderer.finish();
    }));
    spread.show(i);
    texts.push_back(bench::milliseconds([&] {
                      next->draw(*spread.view);
                      renderer.finish();
                    }) -
                    drawing.back());
  }
  std::printf("a still drawn into a target: %.2f ms, with its texts made anew: %.2f ms more (medians)\n",
              bench::median(drawing), bench::median(texts));
  std::printf("draw frame: render target %.2f ms, renderTexture %.2f ms (median)\n",
              bench::median(turning.draws), bench::median(capturing.draws));
}
