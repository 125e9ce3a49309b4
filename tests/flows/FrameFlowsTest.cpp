#include "bench/frames/Flow.h"

namespace frames {
namespace {

std::vector<std::string> flowNames() {
  std::vector<std::string> names;
  for (const Flow& flow : flows()) names.push_back(flow.name);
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

}  // namespace
}  // namespace frames
