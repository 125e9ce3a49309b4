#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/classic/NativeStage.h"
#include "engine/core/Clock.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Counters.h"
#include "engine/platform/MirrorMarks.h"
#include "engine/platform/Options.h"

namespace engine {

class Analytics;
class AppDirectory;
class SoundBackend;

// What tests and benchmarks put in the place of the usual parts.
struct RuntimeOverrides {
  Ref<const AppDirectory> directory;
  Ref<SoundBackend> sound;
  Ref<Analytics> analytics;
  std::optional<int> workerCount;
  std::optional<bool> stepped;   // usually: headless with a number of frames
  std::optional<bool> lockstep;  // whether each frame waits for the work due; usually: when stepped
};

// One run of the engine: it owns every service and both display trees and drives them frame by frame.
// Ending it disposes nothing, so no view acts (or saves) on its way out.
class Runtime : public Service<Runtime> {
 public:
  // Throws std::runtime_error when the screen cannot be opened.
  explicit Runtime(Options options, RuntimeOverrides overrides = {});
  ~Runtime();

  // The GPU tree's stage. Its viewport starts as the whole screen and is then the app's to keep fitted.
  Stage& stage() { return *stage_; }
  classic::NativeStage& nativeStage() { return *nativeStage_; }
  Input& input() { return input_; }
  // Drawn over both trees.
  const MirrorMarks& mirrorMarks() const { return *mirrorMarks_; }
  const nlohmann::json& settings() const;

  Counters counters() const;
  // Cheaper, for every frame.
  FrameWork lastFrame() const;

  // Runs frames until the app exits or the options' number of frames is reached.
  void run(const std::function<void()>& afterFirstFrame = {});
  // Draws the trees as they are now.
  Pixels screenshot();
  // For tests of what frames keep: the frame last drawn, as it stands, and the trees as a drawing of the
  // whole frame gives them now, which it must equal while nothing has changed. Empty without a renderer.
  Pixels lastFrameDrawn();
  Pixels wholeFrame();
  // Frames drawn and presented by the loop. A frame in which nothing has changed is not.
  std::int64_t framesDrawn() const { return framesDrawn_; }

 private:
  struct Services;

  void readInput();
  void startFrameCounts();
  void fitToScreen();
  void render();

  const Options options_;
  std::unique_ptr<Services> services_;
  Input input_;
  Ref<Stage> stage_;
  Ref<classic::NativeStage> nativeStage_;
  Ref<MirrorMarks> mirrorMarks_;
  FrameWork frameStart_;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
