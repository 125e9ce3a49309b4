#pragma once

#include <array>
#include <vector>

#include "app/views/global/books/components/PageLabels.h"
#include "app/views/global/books/userCenter/AchieveIcon.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/display/Quad.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The user centre's achievements, earned or not, nine cards a page and eighteen a spread, turned by swipes.
// A tapped card is enlarged over a dark cover, and an earned one can then be shared. A touch on the cover
// left or right of the card's band closes it. The screen also tells whether the final achievement has
// become due, which the user centre grants after the next turn on this tab.
class AchievementScreen : public BaseScreen {
 public:
  static constexpr int PER_SPREAD = 18, PER_PAGE = 9;
  // In the screen's points: a touch on the cover ending between these leaves the card open.
  static constexpr double bandLeft = 340, bandRight = 685;
  static constexpr double moveTime = 0.3, smallScale = 0.3, raised = 30;
  static constexpr const char* shareMessage =
      "我在 #Quorendal# 中获得了一个成就。你也想和小狮子一起在Telvasse的各个角落里转转么？还能学到许多知识哟~ "
      "@Ombrelis";

  // Every other achievement is earned and the final one is not; worked out whenever the screen is built.
  static inline PerRun<bool> showAchieveAction;

  int crtPage() const { return crtPage_; }
  int spreads() const;
  const std::vector<AchieveIcon::Record>& entries() const { return entries_; }
  const std::array<Ref<AchieveIcon>, PER_SPREAD>& cards() const { return cards_; }
  const PageLabels& labels() const { return labels_; }
  // None before the first tap on a card.
  const Ref<AchieveIcon>& largeCard() const { return large_; }
  const Ref<Quad>& cover() const { return cover_; }
  // From a tap on a card until the card has shrunk back.
  bool cardShown() const { return popUp_ && popUp_->visible(); }
  bool moving() const { return moving_; }

  void pageUp() override;
  void pageDown() override;

 protected:
  void initPages() override;
  void initialize() override;
  void onDispose() override;

 private:
  void showSpread();
  void answer(const char* event);
  void onTriggered(Event& event);
  void open(int card);
  void opened();
  void onCoverTouch(TouchEvent& event);
  void close();
  void closed();
  // The middle of a grid card, in the pop-up's points.
  Point placeOf(int card) const;

  std::vector<AchieveIcon::Record> entries_;
  int crtPage_ = 0;
  std::array<Ref<AchieveIcon>, PER_SPREAD> cards_;
  PageLabels labels_;
  Ref<Sprite> popUp_;
  Ref<Quad> cover_;
  Ref<AchieveIcon> large_;
  bool moving_ = false;
  bool sharing_ = false;
  int tapped_ = 0;
};

}  // namespace app
