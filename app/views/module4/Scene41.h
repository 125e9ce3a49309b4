#pragma once

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The morning court at the gate. The lion explains it in a short dialogue under an invisible veil and sets
// the task; the hint claw then grants a card and an achievement and lets an official walk in before the
// emperor, which ends the task. The emperor repeats his question when tapped, the official his tip.
class Scene41 : public DurvanScene {
 public:
  static constexpr Rect kingArea{486, 329, 78, 86};
  static constexpr Point crawAt{900, 590};
  // Just beyond the right edge, and where he stops.
  static constexpr Point chancellorAt{1024, 378};
  static constexpr double chancellorStop = 762;
  static constexpr Point lionAt{50, 520};
  // The question during the dialogue, and again when the emperor is tapped.
  static constexpr Point kingLineAt{537, 335}, kingTapAt{490, 335};
  static constexpr int BIRD = 9;
  static constexpr const char* CARD = "9";
  static constexpr int ACHIEVEMENT = 21;

  // The lion's fact, the emperor's question, the lion's answer and its task.
  static const char* const lines[4];
  static const char* const hintArr;

  explicit Scene41(Ref<AssetStore> am = nullptr);

  // From the end of the dialogue on.
  bool ready() const { return ready_; }
  const Ref<Image>& chancellor() const { return chancellor_; }
  // The bubble of the last emperor tap, while it is up.
  Ref<Prompt> chatP() const { return chatP_.lock(); }
  // Where the tip shows: beside the official, whose right edge it leans on.
  static Point tipAt() { return {chancellorStop + 50, chancellorAt.y}; }

 protected:
  void init() override;

 private:
  void lionChat1();
  void kingChat1();
  void lionChat2();
  void lionChat3();
  void chatOver();
  void getReady();
  void onBGTouch(TouchEvent& event);
  void onCrowTouch(TouchEvent& event);
  void showChancellor();
  void playEnter();
  void onEntered();
  void showTip(bool first);
  void onChancellorTouch(TouchEvent& event);

  Ref<Image> chancellor_;
  Weak<Prompt> chatP_;
  bool ready_ = false, clawTapped_ = false;
};

}  // namespace app
