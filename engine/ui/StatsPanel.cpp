/*
 * Counts its own frame events and, once at least a second has passed, writes the rate and the
 * renderer's draw-call count into its text, then starts a new span.
 */
#include "engine/ui/StatsPanel.h"

#include "engine/display/Quad.h"
#include "engine/render/Screen.h"

namespace engine {

StatsPanel::StatsPanel() {
  setName("stats");
  setTouchable(false);
  addChild(make<Quad>(130, 20, 0x000000));
  text_ = addChild(make<TextField>(130, 20, "", TextFormat{.size = 13, .color = 0xFFFFFF}));
  addEventListener(Event::ENTER_FRAME, {this, &StatsPanel::onEnterFrame});
}

void StatsPanel::onEnterFrame() {
  ++frames_;
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - since_).count();
  if (seconds < 1) return;
  const Renderer* renderer = Screen::current().renderer();
  // Dividing by the measured span allows for overshoot: 61 frames in 1.02 s show 60.
  text_->setText("FPS " + std::to_string(std::lround(frames_ / seconds)) + "  DRAW " +
                 std::to_string(renderer ? renderer->drawCalls() : 0));
  frames_ = 0;
  since_ = now;
}

}  // namespace engine
