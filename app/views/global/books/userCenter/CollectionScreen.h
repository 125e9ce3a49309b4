#pragma once

#include <array>
#include <vector>

#include "app/models/CollectionVO.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "app/views/global/books/userCenter/CollectionShow.h"
#include "engine/core/Json.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The user centre's collection cards on one spread, collected or not, in rows of three a page. A tapped card
// is enlarged over a dark cover: a collected one with its picture and name, turning over to its text, and
// offered for sharing; one not yet collected with how to earn it. A touch on the cover left or right of the
// card's band closes it.
class CollectionScreen : public BaseScreen {
 public:
  static constexpr int SHOWN = 18;
  // The cards in the order they are shown; card 4 is never granted and never shown.
  static constexpr std::array<int, SHOWN> displayOrder{0, 1, 2, 16, 17, 18, 3, 12, 5, 6, 7, 9, 8, 13, 10, 11, 14, 15};
  static constexpr double gridScale = 0.8;
  // In the screen's points: a touch on the cover ending between these leaves the card open.
  static constexpr double bandLeft = 340, bandRight = 685;
  static constexpr double moveTime = 0.3, smallScale = 0.3, raised = 38;
  static constexpr const char* shareMessage =
      "我在 #Quorendal# 中获得了一个卡片。你也想和小狮子一起在Telvasse的各个角落里转转么？还能学到许多知识哟~ "
      "@Ombrelis";

  // Card `id` of the table "collection" (an object whose "source" lists the cards), collected as the
  // player's store says. A card the table lacks, or holds in a form other than an object, has no texts and
  // counts as not collected; a text of another type reads as empty.
  static CollectionVO recordOf(const Json& collection, int id);

  const std::vector<CollectionVO>& records() const { return records_; }
  const std::array<Ref<Image>, SHOWN>& pictures() const { return pictures_; }
  // None before the first tap on a card.
  const Ref<CollectionShow>& card() const { return show_; }
  const Ref<Quad>& cover() const { return cover_; }
  bool cardShown() const { return popUp_ && popUp_->visible(); }
  bool moving() const { return moving_; }

 protected:
  void initPages() override;
  void initialize() override;
  void onDispose() override;

 private:
  void onTouch(TouchEvent& event);
  void open(int card);
  void opened();
  void onCoverTouch(TouchEvent& event);
  void close();
  void closed();
  // The middle of the top edge of a grid picture, in the pop-up's points.
  Point placeOf(int card) const;

  std::vector<CollectionVO> records_;
  std::array<Ref<Image>, SHOWN> pictures_;
  Ref<Sprite> popUp_;
  Ref<Quad> cover_;
  Ref<CollectionShow> show_;
  bool moving_ = false;
  bool sharing_ = false;
  int tapped_ = 0;
};

}  // namespace app
