#pragma once

#include <array>
#include <optional>
#include <set>

#include "app/views/components/base/DurvanModule.h"
#include "engine/core/Json.h"

namespace engine {
class Canvas;
class MovieClip;
class ScrollContainer;
class TouchEvent;
}  // namespace engine

namespace app {

class ElasticButton;
class Prompt;

// The scrolling map of the residence between two modules. Bound for a module, the lion names the next place
// and tapping that place opens the module; from the handbook it is a free browse with a close button; during
// the first-run guide it only carries the lion's two guide lines. Everything it shows comes from
// "json/map.json".
class Map : public DurvanModule {
 public:
  static constexpr double mapHeight = 1344;
  // Where the sun stands for each time of day, right to left; the last lies beyond the left edge.
  static constexpr std::array<Point, 6> sunSlots{
      {{949, 39}, {863, 22}, {713, 7}, {554, 0}, {217, 10}, {-200, 50}}};
  static int slotOf(int moduleIndex);

  // A place of the data file.
  struct Hotspot {
    std::string id, tip;
    Rect rect;
    Point point;         // centre of the rect plus its offset
    int gotoIndex = -1;  // module index, -1 for none
    int type = 0;        // category 1 to 6, 0 for none
  };
  // What the map reads from its table; entries of the wrong form are left out.
  struct Data {
    std::vector<Hotspot> hotspots;
    std::array<std::optional<Point>, 6> points;
    std::array<std::string, 6> tasks;
    std::array<std::optional<Rect>, 6> rects;
    std::array<std::vector<Point>, 6> icons;  // by category, 1 to 6 at 0 to 5
    std::optional<Point> garden;
  };
  static Data read(const Json& table);

  // The map built last, also after it has been cleared: ask `shown` whether one is on screen.
  static inline PerRun<Ref<Map>> map;
  static inline PerRun<Weak<Sprite>> parent;
  // 0 until the first guide map has shown its step; `Main` sets it back for each new player's guide.
  static inline PerRun<int> guideStep;

  // The map on screen, if any.
  static Ref<Map> shown();
  // Loads the map's folder and table; with a callback, covers the screen with paper or by dimming it until
  // they are in, then calls it. `fromCenter` opens the next map as a browse.
  static void loadMapAssets(Action callback = {}, bool needBG = false, bool fromCenter = false);
  static void show(int from = -1, int to = -1, bool fromCenter = false, bool buttonShow = false);

  Map(int from, int to);
  // Status 1 and 2 also close the books; they and the resume code are seen to on every call.
  void clear(int status = 0);

  const int from;
  int to;

  const Data& data() const { return data_; }
  bool browsing() const { return browse_; }
  bool changing() const { return changing_; }
  const Ref<ScrollContainer>& scroller() const { return scroller_; }
  const Ref<Sprite>& content() const { return content_; }
  const Ref<Image>& king() const { return king_; }
  const Ref<MovieClip>& sun() const { return sun_; }
  const Ref<Image>& sky() const { return sky_; }
  const Ref<Canvas>& taskFrame() const { return taskFrame_; }
  const Ref<ElasticButton>& closeButton() const { return closeButton_; }
  const std::set<std::string>& showingTips() const { return tips_; }

 protected:
  void init() override {}
  void onDispose() override;

 private:
  void setUpTask();
  void setUpBrowse();
  void setUpGuide();
  void onTaskLine();
  void onGuideLine();
  void onGuideStep();
  void startBlink();
  void addCloseButton(bool visible);
  void onClose();
  void placeKing(std::optional<Point> at);
  void placeSun(int slot);
  void moveSun(int slot);
  Ref<Image> addSky(int slot, int index);
  void onFrame();
  void onTouch(TouchEvent& event);
  void onTap(Point inContent, Point inMain);
  void onTarget(const Hotspot& place, Point inContent, Point inMain);
  Ref<Prompt> showTip(const std::string& text, Point at, Action closed);
  void onTipClosed(const std::string& text);
  void onTargetTipClosed();

  Data data_;
  Ref<AssetStore> store_;  // the one this map was built with
  bool browse_ = false, buttonShow_ = false, firstGuide_ = false;
  bool changing_ = false, cleared_ = false, touching_ = false, taskTimed_ = false;
  Ref<ScrollContainer> scroller_;
  Ref<Sprite> content_, iconHolder_;
  Ref<Image> top_, bottom_, king_, sky_, incomingSky_;
  Ref<MovieClip> sun_;
  Ref<Canvas> taskFrame_, tapFrame_;
  Ref<ElasticButton> closeButton_;
  Weak<Prompt> tip_, targetTip_;
  std::set<std::string> tips_;
  std::optional<Point> touchStart_;
  int touchId_ = -1;
  Tween blink_, sunMove_;
};

}  // namespace app
