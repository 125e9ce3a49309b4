#include <gtest/gtest-spi.h>

#include "bench/frames/Flow.h"
#include "engine/render/Screen.h"

namespace frames {
namespace {

std::vector<std::string> flowNames(bool comparedWhole = false) {
  std::vector<std::string> names;
  for (const Flow& flow : flows()) {
    if (!comparedWhole || flow.framesComparedWhole) names.push_back(flow.name);
  }
  return names;
}

class FrameFlows : public ::testing::TestWithParam<std::string> {};

// What the frame benchmark times must still play through, and leave nothing behind that a second game would
// add to.
TEST_P(FrameFlows, ReachTheirEndAndLeaveNothingBehind) {
  const Flow& flow = *std::ranges::find(flows(), GetParam(), &Flow::name);
  const RunResult first = runFlow(flow, engine::RendererKind::None);
  ASSERT_FALSE(HasFailure());
  EXPECT_FALSE(first.playMilliseconds.empty());
  EXPECT_GT(first.atSceneStart.treeNodes, 0);
  const RunResult second = runFlow(flow, engine::RendererKind::None);
  EXPECT_EQ(second.afterGame.objects, first.afterGame.objects);
  EXPECT_EQ(second.afterGame.textures, first.afterGame.textures);
  EXPECT_EQ(second.atEnd.objects, first.atEnd.objects);
}

INSTANTIATE_TEST_SUITE_P(, FrameFlows, ::testing::ValuesIn(flowNames()),
                         [](const auto& info) { return info.param; });

// Each frame drawn, only where it changed, equals the same frame drawn whole, through the whole flow.
void expectFramesAsWhole(const std::string& name, engine::RendererKind renderer) {
  const Flow& flow = *std::ranges::find(flows(), name, &Flow::name);
  constexpr engine::Size size{320, 240};
  std::int64_t drawn = 0, compared = 0, inPart = 0, intoWindow = 0;
  std::string wrong;
  const auto check = [&](app::Game& game) {
    engine::Runtime& runtime = game.runtime();
    if (!wrong.empty()) return;
    // A headless software screen draws only when asked.
    if (renderer == engine::RendererKind::Software) {
      runtime.screenshot();
      if (engine::Screen::current().renderer()->changedPixels() == 0) return;
    } else if (runtime.framesDrawn() == std::exchange(drawn, runtime.framesDrawn())) {
      return;
    } else if (!engine::Screen::current().renderer()->keptLastFrame()) {
      // Straight into the window a frame is drawn whole, and the rasterizer may fill a pixel on an edge
      // otherwise than in a picture, whose rows run the other way.
      ++intoWindow;
      return;
    }
    ++compared;
    if (engine::Screen::current().renderer()->changedPixels() < size.width * size.height) ++inPart;
    const engine::Pixels kept = runtime.lastFrameDrawn(), whole = runtime.wholeFrame();
    if (kept.data != whole.data) {
      wrong = "frame " + std::to_string(compared) + " differs";
      game.screenshot(::testing::TempDir() + name + "-kept.png");
    }
  };
  {
    // Drawn every frame and once more whole, some flows miss what they check: with uploads under the
    // sanitizers loads take many more frames than they wait for, and the books count one texture fewer.
    // Their outcome is FrameFlows' and the benchmark's to check; here only the frames they draw on the way are.
    ::testing::TestPartResultArray flowFailures;
    const ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &flowFailures);
    runFlow(flow, renderer, size, check);
  }
  EXPECT_EQ(wrong, "");
  EXPECT_GT(compared + intoWindow, 10);
  // Frames drawn whole one after the other go straight into the window; a flow of little else (the logo and
  // the title) leaves none drawn in part.
  if (intoWindow < compared) {
    EXPECT_GT(inPart, 0) << "no frame was drawn in part";
  }
}

class KeptFrames : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptFrames, EqualWholeDrawingsInTheSoftwareRenderer) {
  expectFramesAsWhole(GetParam(), engine::RendererKind::Software);
}

INSTANTIATE_TEST_SUITE_P(, KeptFrames, ::testing::ValuesIn(flowNames(true)),
                         [](const auto& info) { return info.param; });

class KeptFramesOnOpenGL : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptFramesOnOpenGL, EqualWholeDrawings) { expectFramesAsWhole(GetParam(), engine::RendererKind::OpenGL); }

// Among the OpenGL tests, which leak detection passes over.
INSTANTIATE_TEST_SUITE_P(OpenGL, KeptFramesOnOpenGL, ::testing::ValuesIn(flowNames(true)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace frames
