#pragma once

#include <string>
#include <vector>

#include "app/views/module5/scene52/OperaGame.h"
#include "tests/app/Game.h"

namespace app {

// The player's hands on the mask game.
class Masker {
 public:
  Masker(Game& game, OperaGame& opera) : game(game), opera(opera) {}

  // Chooses the level and starts; waits until play runs, behind curtains or not.
  void start(int level) {
    // The curtains open on the start page 0.5 s after the game is built, in 1 s.
    game.advanceSeconds(1.6);
    // A close pressed before (an elastic button clicks late) may have taken the game away meanwhile.
    if (!opera.stage()) return;
    // A start pressed before may have begun play meanwhile, on its level.
    if (opera.startPage() && game.find("operagame/startPage/start")) {
      if (level != opera.gamelevel()) {
        game.tap(std::string("operagame/startPage/") + OperaGame::operaArr[level]);
      }
      ASSERT_EQ(opera.gamelevel(), level);
      game.click("operagame/startPage/start");
    }
    ASSERT_TRUE(game.advanceUntil([&] { return opera.frameStepRunning(); }, 10)) << "play does not start";
  }

  // The tray's mask of the puppet's type.
  Ref<OperaMask> maskFor(const OperaBody& body) const { return opera.maskArr.at(std::stoi(body.type) - 1); }

  // Carries the mask from its slot to the point in a few steps and lets it go there.
  void carry(const OperaMask& mask, Point to, int finger = 0) {
    const Point from{mask.x(), mask.y()};
    game.press(from, finger);
    for (int step = 1; step <= 4; ++step) game.move(from + (to - from) * (step / 4.0), finger);
    game.release(to, finger);
  }

  // A point on the puppet's head, where its mask goes.
  static Point head(const OperaBody& body) { return {body.x(), body.y() - 40}; }

  // Masks the puppet at the point with its mask.
  void dress(int point) {
    const auto body = opera.bodyArr.at(point);
    if (!body) return;
    if (const auto mask = maskFor(*body)) carry(*mask, head(*body));
  }

  // Until the game is over: each puppet that is ready gets its mask, except every `missEvery`th (none when 0),
  // which is left to its countdown.
  void play(int missEvery) {
    std::vector<Weak<OperaBody>> seen;
    int arrived = 0;
    std::vector<Weak<OperaBody>> missed;
    const auto in = [](const std::vector<Weak<OperaBody>>& list, const Ref<OperaBody>& body) {
      return std::ranges::any_of(list, [&](const Weak<OperaBody>& item) { return item.lock() == body; });
    };
    for (int frames = 0; !opera.gameOver; ++frames) {
      ASSERT_LT(frames, 40 * 30) << "the game does not end";
      bool dressed = false;
      for (const auto& body : opera.bodyArr) {
        if (!body || !body->ready || body->isMatched || in(missed, body)) continue;
        if (!in(seen, body)) {
          seen.emplace_back(body);
          if (missEvery > 0 && ++arrived % missEvery == 0) {
            missed.emplace_back(body);
            continue;
          }
        }
        const auto mask = maskFor(*body);
        // A mask still sliding into its slot is taken where it is.
        if (!mask) continue;
        carry(*mask, head(*body));
        dressed = true;
        break;
      }
      if (!dressed) game.advanceFrames(1);
    }
  }

  // Until the result is in place and its restart armed.
  void finish() {
    const auto armed = [&] {
      const auto restart = game.find<ElasticButton>("operagame/result/restart");
      return restart && restart->enable();
    };
    ASSERT_TRUE(game.advanceUntil(armed, 20)) << "no result";
  }

  Game& game;
  OperaGame& opera;
};

// The mask game at `level`, every puppet masked but every `missEvery`th (none when 0), to its result.
// Carries on from wherever the game stands: a start page is left at that level, a play under way is played on.
inline void playOperaGame(Game& game, OperaGame& opera, int level, int missEvery = 0) {
  Masker masker(game, opera);
  if (opera.startPage()) {
    masker.start(level);
  } else if (opera.playPage() && !opera.gameOver) {
    ASSERT_TRUE(game.advanceUntil([&] { return opera.frameStepRunning(); }, 10)) << "play does not start";
  }
  if (::testing::Test::HasFatalFailure() || !opera.stage()) return;
  masker.play(missEvery);
  if (::testing::Test::HasFatalFailure()) return;
  masker.finish();
}

}  // namespace app
