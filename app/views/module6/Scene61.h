#pragma once

#include <array>
#include <optional>

#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class DurvanGame;

// The picture gallery: a panorama of three paintings, each hiding a picture game. The first closing of each
// game, won or not, sends an arrow into the emperor's quiver; with three arrows in, the scene is over.
class Scene61 : public DurvanScene {
 public:
  static constexpr int PAINTINGS = 3;
  // In the panorama.
  static constexpr Size areaSize{312, 434};
  static constexpr std::array<Point, PAINTINGS> areaArr{{{145, 97}, {707, 97}, {1217, 97}}};
  static constexpr std::array<Point, PAINTINGS> crawArr{{{432, 507}, {979, 507}, {1488, 507}}};
  static constexpr std::array<const char*, PAINTINGS> cardArr{"17", "18", "16"};
  // From the emperor's top-left corner.
  static constexpr Point bagAt{130, 287};
  static constexpr std::array<Point, PAINTINGS> arrowPosArr{{{1, 194}, {2, 147}, {42, 143}}};
  static constexpr Point bubbleAt{580, 540};
  // Where every arrow passes on its way from its painting to its slot.
  static constexpr Point arrowWayPoint{0, 150};
  // A touch that ends nearer than this to its start is a tap.
  static constexpr double TAP_DISTANCE = 10;
  static const char* const kingLine;
  static const char* const taskLine;

  explicit Scene61(Ref<AssetStore> am);

  const Ref<Sprite>& panorama() const { return bbg_; }
  const Ref<Image>& king() const { return king_; }
  const Ref<Sprite>& quiver() const { return bagSP_; }
  // The open game of each painting, or null.
  const Ref<DurvanGame>& game(int painting) const { return games_.at(static_cast<std::size_t>(painting)); }
  // Whether the arrow of that painting has been given in this visit.
  bool arrowGiven(int painting) const { return checkArr_.at(static_cast<std::size_t>(painting)); }
  // The panorama takes touches.
  bool ready() const { return ready_; }
  // The centre of a painting's area on the screen, as the panorama stands now.
  Point areaCentre(int painting) const;
  // Painting 0, 1 or 2 whose area holds a point of the panorama, or -1.
  static int paintingAt(Point inPanorama);

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onKingSaid();
  void onTaskSaid();
  void onKingTouch(TouchEvent& event);
  void onPanoramaTouch(TouchEvent& event);
  void openGame(int painting);
  void onShowCollection(Event& event);
  void onGameOver(Event& event);
  void flyArrow(int painting);
  void onArrowIn();
  int indexOf(const EventDispatcher* game) const;

  Ref<Sprite> bbg_;
  Ref<Image> king_;
  Ref<Sprite> bagSP_;
  std::array<Ref<DurvanGame>, PAINTINGS> games_;
  std::array<bool, PAINTINGS> checkArr_{};
  std::optional<Point> dpt_;
  bool ready_ = false;
};

}  // namespace app
