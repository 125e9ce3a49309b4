#pragma once

#include <optional>
#include <vector>

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/display/MovieClip.h"

namespace engine {
class TouchEvent;
}

namespace app {

class Flower;

// The imperial garden, a panorama wider than the screen that the player drags: a slow background layer and a
// faster foreground. It scrolls by itself for a moment, then the emperor asks after the lion, whose tail
// shows behind the pavilion on the left. Tapping the tail lets the lion peep out, which ends the task and
// starts the opera music and its notes. Around that: a drifting kite that flies off for a card, flowers that
// open and close, trees that shake and release birds, and four knowledge bubbles.
class Scene44 : public DurvanScene {
 public:
  static constexpr double _W = 1664;
  static constexpr double fgMin = 1024 - _W, startX = (1024 - _W) / 2;
  static constexpr int outFrames = 60;
  static constexpr double tapDistance = 10;
  static constexpr Point kitePos{972, 70}, lineDis{1180, 326}, kiteTie{69, 56};
  static constexpr double kiteFlight = 3, kiteRest = 3, kiteRise = 200, kiteTop = -30;
  static constexpr const char* CARD = "15";
  static constexpr Rect birdArea1{285, 38, 100, 200}, birdArea2{1250, 100, 100, 250};
  static constexpr double prob = 0.8, wideTree = 400, treeSide = 800;
  static constexpr Point pt{315, 340};
  static constexpr Point kingLineAt{512, 600};
  static constexpr Point noteFrom{1100, 600}, noteTo{612, 613};
  static constexpr double noteSeconds = 4, noteFade = 0.5;
  static constexpr int FLOWERS = 15;

  struct Area {
    bool foreground;
    Rect rect;
    int bgAlign;
  };
  static constexpr Area areas[4] = {{true, {980, 559, 193, 205}, 1},
                                    {true, {321, 5, 182, 269}, 7},
                                    {false, {540, 198, 432, 184}, 1},
                                    {false, {705, 37, 146, 105}, 7}};
  static const char* const knowledge[4];
  static const char* const firstLine;
  static const char* const kingHint;

  explicit Scene44(Ref<AssetStore> am = nullptr);

  // The panorama moves by half of dx, its background by a fifth, within the foreground's range.
  void moveBG(double dx);

  const Ref<Sprite>& fg() const { return fg_; }
  const Ref<Sprite>& bg2() const { return bg2_; }
  const Ref<Image>& king() const { return king_; }
  const Ref<Image>& kite() const { return kite_; }
  const Ref<Sprite>& line() const { return line_; }
  const Ref<Sprite>& birdLayer() const { return birdLayer_; }
  const Ref<Image>& tail() const { return tail_; }
  const Ref<MovieClip>& lionMC() const { return lionMC_; }
  const std::vector<Ref<Flower>>& flowers() const { return flowers_; }
  // The trees that shake, by picture name.
  Ref<Image> tree(const std::string& name) const;
  bool outMove() const { return outMove_; }
  int count() const { return count_; }
  bool isFree() const { return isFree_; }
  Rect kiteBounds() const { return kiteBounds_; }
  Point wind() const { return {windX_, windY_}; }
  bool lionFound() const { return checkArr_; }
  Ref<Prompt> kingP() const { return kingP_.lock(); }
  Ref<Prompt> p() const { return p_.lock(); }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void buildLayers();
  void buildTrees();
  void buildFlowers();
  void onEnterFrame();
  void endOutMove();
  void kingSay(const char* text);
  void onTouch(TouchEvent& event);
  void checkArea(Point stagePoint);
  void showHint(const Area& area, int index);
  void onKingTouch(TouchEvent& event);
  void driftKite();
  void updateLine();
  void setKiteBounds();
  void onKiteTouch(TouchEvent& event);
  void stickKite();
  void resetKite();
  void onKiteHome();
  void onFlowerTouch(TouchEvent& event);
  void onTreeTouch(TouchEvent& event);
  void addBirds(const Image& tree);
  void addOneBird(const Rect& area, bool fromLeft);
  void onTailTouch(TouchEvent& event);
  void onPlayingMC();
  void checkOver();
  void startPlayNotes();
  void playNote();

  Ref<Sprite> bg2_, fg_, line_, birdLayer_;
  Ref<Image> king_, kite_, tail_;
  Ref<MovieClip> lionMC_;
  std::vector<Ref<Flower>> flowers_;
  std::vector<Ref<Image>> trees_;
  Weak<Prompt> kingP_, p_;
  std::optional<Point> dpt_;
  int dptId_ = -1;
  Tween kiteReturn_, noteCall_;
  Rect kiteBounds_;
  double windX_ = 0, windY_ = 0;
  int count_ = 0;
  bool outMove_ = true, isFree_ = false, checkArr_ = false, notesPlaying_ = false;
};

}  // namespace app
