#pragma once

#include "tests/app/Game.h"

// Scripted plays of the game, one flow a file in flows/, each registering itself. bench/frames times them
// with a renderer; the tests play them without one.
namespace frames {

// What the engine holds at one moment.
struct Holding {
  std::map<std::string, std::int64_t> objects;  // by class
  std::int64_t objectCount = 0, treeNodes = 0, tweens = 0, textures = 0;
  double textureMegabytes = 0;  // pixels in memory and on the renderer
  double residentMegabytes = 0;
};

struct RunResult {
  std::vector<double> playMilliseconds, loadMilliseconds;  // frame work; a load frame delivers or uploads
  std::int64_t stillFrames = 0;                            // drew nothing; in neither list
  // Of each frame drawn, in screens: the regions drawn again, and the pixels filled in them (cleared or
  // shaded, once for each shape that fills them).
  std::vector<double> changedScreens, shadedScreens;
  // Every frame, in order, for finding what the slowest do.
  struct Frame {
    double milliseconds = 0, changed = 0, shaded = 0;  // changed and shaded in screens, 0 when it drew nothing
    bool drew = false, loads = false;
    int drawCalls = 0, hiddenShapes = 0;
  };
  std::vector<Frame> frames;
  Holding atSceneStart, atEnd, afterGame;  // at the end once its loads are done
};

class Play {
 public:
  Play(app::Game& game, RunResult& result) : game(game), result_(result) {}
  // What the engine holds now is the scene's start. Without this call the flow's first frame is.
  void sceneStarts();
  // Waits until the player is at `place` (such as "module1 2") and its lion has had its say, and takes that as
  // the scene's start. False, with the test failed, when the place never comes.
  bool startsAt(const std::string& place);
  bool sceneStarted() const { return started_; }

  app::Game& game;

 private:
  RunResult& result_;
  bool started_ = false;
};

struct Flow {
  std::string name;
  engine::Json::object_t save;  // the first player's store before the app starts, such as {{"lastScene", "11"}}
  engine::Size size{1024, 768};  // the screen it is timed on
  // Plays as a player would, to the scene's end. It waits for what it needs by condition, never by a count of
  // frames (a renderer makes loads take more of them), and fails its test when the end is not reached.
  std::function<void(Play&)> play;
  // Whether the tests draw each of its frames again whole to compare (KeptFrames); a flow made of the plays of
  // other flows leaves that to them.
  bool framesComparedWhole = true;
};

// A static of each flow's file.
struct Registration {
  explicit Registration(Flow flow);
};
const std::vector<Flow>& flows();

// One play in a fresh game on a screen of `size` (the flow's own unless given), with the seed fixed. With a
// renderer every frame is drawn and timed. `afterFrame`, if any, runs after each frame.
RunResult runFlow(const Flow& flow, engine::RendererKind renderer, std::optional<engine::Size> size = {},
                  const std::function<void(app::Game&)>& afterFrame = {});

}  // namespace frames
