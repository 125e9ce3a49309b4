/*
 * Builds the services and the display trees, hooks them into the frame loop's phases and runs it.
 * In a frame, readInput takes the events, fits the viewports and hands the touches to the trees;
 * both trees then broadcast their enter-frame, and render draws them if something has changed. The
 * options and overrides decide between a run in real time and a stepped one, and between a screen
 * and a headless run.
 */
#include "engine/runtime/Runtime.h"

#include <SDL.h>
#include <malloc.h>

#include "engine/anim/Tweener.h"
#include "engine/assets/Assets.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Accelerometer.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/OutboxShare.h"
#include "engine/platform/PhotoAlbum.h"
#include "engine/platform/Settings.h"
#include "engine/sound/MixerBackend.h"
#include "engine/sound/MixerLibrary.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/store/Stores.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Control.h"
#include "engine/ui/PopUpManager.h"

namespace engine {
namespace {

std::unique_ptr<Clock> makeClock(bool stepped) {
  if (stepped) return std::make_unique<SteppedClock>();
  return std::make_unique<WallClock>();
}

// Headless with a number of frames is stepped unless the override says otherwise; headless without
// one runs on the wall clock.
bool isStepped(const Options& options, const RuntimeOverrides& overrides) {
  return overrides.stepped.value_or(options.screen.headless && options.frames);
}

Ref<SoundBackend> makeSoundBackend(bool headless) {
  if (headless) return std::make_shared<SilentBackend>();
  return std::make_shared<MixerBackend>();
}

}  // namespace

// A part given in the overrides is used in place of the usual one. Headless with 10 frames and no
// overrides gives a stepped clock, workers in lockstep and a silent backend.
struct Runtime::Services {
  Services(const Options& options, const RuntimeOverrides& given, bool stepped)
      : loop(makeClock(stepped)),
        random(options.seed ? *options.seed : std::random_device()()),
        assets(given.directory ? given.directory : std::make_shared<AppDirectory>(options.assetsDir),
               options.firstPictures),
        screen(options.screen),
        fonts(assets.embeddedFont()),
        workers(given.workerCount.value_or(WorkerPool::usableCpus()), given.lockstep.value_or(stepped)),
        sound(given.sound ? given.sound : makeSoundBackend(options.screen.headless)),
        stores(options.dataDir),
        settings(readSettings(options.assetsDir, options.dataDir)),
        application(options.debugRuntime),
        accelerometer(!options.screen.headless),
        analytics(given.analytics ? given.analytics : std::make_shared<Analytics>()),
        share(options.dataDir / "share-outbox.jsonl", settings),
        album(options.albumDir.empty() ? options.dataDir / "album" : options.albumDir) {}

  // The members are built in this order and destroyed in reverse. So `assets` comes before
  // `fonts`, which is given its embedded font, and `settings` before `share`, which is given them.
  FrameLoop loop;
  Random random;
  Assets assets;
  Screen screen;
  Fonts fonts;
  WorkerPool workers;
  SoundPlayer sound;
  Stores stores;
  Json settings;
  Application application;
  Accelerometer accelerometer;
  Ref<Analytics> analytics;
  OutboxShare share;
  PhotoAlbum album;
  Tweener tweener;
  PopUpManager popUps;
  LayoutQueue layouts;
};

// The services read options_, as `options` has been moved from by then. They are built before the
// trees and, by the order of the members, outlive them.
Runtime::Runtime(Options options, RuntimeOverrides overrides)
    : options_(std::move(options)),
      services_(std::make_unique<Services>(options_, overrides, isStepped(options_, overrides))),
      stage_(make<Stage>()),
      nativeStage_(make<classic::NativeStage>()),
      mirrorMarks_(make<MirrorMarks>()) {
  // Pixels are let go of once uploaded, mostly from the workers' arenas, which would keep the memory. Blocks
  // of their own (any of a megabyte or more) go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // A stepped run's touches keep to its own clock, whatever times the events were sent with.
  input_.setDeviceTime(!isStepped(options_, overrides));
  if (Renderer* renderer = services_->screen.renderer()) services_->assets.setUploader(renderer->uploader());
  fitToScreen();
  // fitToScreen leaves this stage alone, so it is given the whole screen once, here.
  stage_->setViewport(nativeStage_->viewport());
  FrameLoop& loop = services_->loop;
  // After the first frame, so that it comes at once.
  loop.setSpareWork([this] {
    Renderer* renderer = services_->screen.renderer();
    return renderer && renderer->prepareNext();
  });
  loop.on(Phase::Input).add(unowned([this] { readInput(); }));
  loop.on(Phase::EnterFrame).add(unowned([this] {
    nativeStage_->broadcastEnterFrame();
    stage_->broadcastEnterFrame();
  }));
  // Nobody sees a headless frame, so it is drawn only where its speed is of interest.
  if (!options_.screen.headless || options_.screen.renderer == RendererKind::OpenGL) {
    loop.on(Phase::Render).add(unowned([this] { render(); }));
  }
}

Runtime::~Runtime() {
  // The screen is destroyed before the assets, which must not be left holding an uploader from its
  // renderer.
  services_->assets.setUploader(nullptr);
  PerRunBase::resetAll();
}

const Json& Runtime::settings() const { return services_->settings; }

void Runtime::readInput() {
  // First, so that whatever the frame loads from here on is counted as its own.
  startFrameCounts();
  // SDL's events may not have been started; the input's touches are handled below all the same.
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    for (SDL_Event event; SDL_PollEvent(&event);) input_.handle(event);
  }
  // After the events, which may have resized the window, and before the touches, which then meet
  // the new viewport.
  fitToScreen();
  const auto touches = input_.takeTouches();
  // Must be the clock that the touches' times come from: SDL's ticks with device time, the loop's
  // own time in a stepped run.
  const std::int64_t now = input_.deviceTime() ? SDL_GetTicks() : services_->loop.milliseconds();
  nativeStage_->processTouches(touches, now);
  stage_->processTouches(touches, now);
  mirrorMarks_->update(input_.mirror());
}

void Runtime::fitToScreen() {
  const Size size = services_->screen.size();
  const Rect screen{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  // An empty screen leaves the viewports as they were.
  if (screen.empty()) return;
  nativeStage_->setViewport(screen);
  mirrorMarks_->setViewport(screen);
}

// The invalidation is taken first and so on every call; the trees are asked only when there was
// none.
void Runtime::render() {
  Screen& screen = services_->screen;
  // A still screen costs nothing: the last frame stays up.
  if (!screen.takeInvalidation() && !stage_->changedSinceDrawn() && !nativeStage_->changedSinceDrawn() &&
      !mirrorMarks_->changedSinceDrawn())
    return;
  Renderer& renderer = screen.requireRenderer();
  renderer.drawFrame({stage_.get(), nativeStage_.get(), mirrorMarks_.get()});
  renderer.present();
  if (options_.screen.headless) renderer.finish();
  Stage::frameDrawn();
  ++framesDrawn_;
}

// Draws outside the loop's phases, so layouts still waiting are settled first. The frame is
// neither presented nor counted in framesDrawn_.
Pixels Runtime::screenshot() {
  services_->layouts.validate();
  Renderer& renderer = services_->screen.requireRenderer();
  renderer.drawFrame({stage_.get(), nativeStage_.get(), mirrorMarks_.get()});
  return renderer.readFrame();
}

Pixels Runtime::lastFrameDrawn() {
  Renderer* renderer = services_->screen.renderer();
  return renderer ? renderer->readFrame() : Pixels();
}

Pixels Runtime::wholeFrame() {
  Renderer* renderer = services_->screen.renderer();
  return renderer ? renderer->drawWholeFrame({stage_.get(), nativeStage_.get(), mirrorMarks_.get()}) : Pixels();
}

void Runtime::run(const std::function<void()>& afterFirstFrame) {
  FrameLoop& loop = services_->loop;
  // The conditions are tested before each frame, so with 0 frames neither a frame nor
  // afterFirstFrame runs. `first` holds for one pass only.
  for (bool first = true;
       !services_->application.exiting() && (!options_.frames || loop.frameCount() < *options_.frames);
       first = false) {
    loop.runFrame();
    // Off the frame thread, and once the first frame is up, which it would hold up.
    if (first) services_->workers.run([] { mixerLibrary(); }, unowned([] {}));
    if (first && afterFirstFrame) afterFirstFrame();
  }
}

}  // namespace engine
