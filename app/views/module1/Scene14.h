#pragma once

#include "app/views/components/base/DurvanScene.h"
#include "engine/display/TouchEvent.h"

namespace app {

class OperaBody;
class Prompt;

// The morning greeting: the dressed emperor walks in, exchanges seven lines with the empress dowager, walks
// back to the door and says a last line to himself. The task is over from his third line on.
class Scene14 : public DurvanScene {
 public:
  static constexpr Point pos1{747, 275}, pos2{527, 492}, pos3{372, 445};
  static constexpr int LINES = 7;
  // Moves a line off its speaker's place.
  static constexpr Point lineOffset{10, -20};

  explicit Scene14(Ref<AssetStore> am = nullptr);

  int talkIndex() const { return talkIndex_; }
  const Ref<OperaBody>& king() const { return king_; }
  // The bubble shown last, while it is up.
  Weak<Prompt> bubble() const { return p_; }
  // Line 1 to 7 of the exchange, then 9 for the last one.
  static const std::string& line(int index);

 protected:
  void onDispose() override;

 private:
  void walkIn();
  void sayNext();
  void walkBack();
  void onBackgroundTouch(TouchEvent& event);
  void sway();

  Ref<OperaBody> king_;
  Weak<Prompt> p_;
  int talkIndex_ = 0;
};

}  // namespace app
