#pragma once

#include <vector>

#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class durvan_paper;

// The memorials. After the lion's task a hand brings in a stack; the player taps the top memorial and
// writes on it on the drawing board, gets a card, and is asked whether to review another. Yes opens the
// bottom memorial on a second board, which earns another card and an achievement; no sends it away.
class Scene42 : public DurvanScene {
 public:
  static constexpr Point stackAt{419, 267};
  static constexpr double stackFrom = 1024;
  static constexpr Size memorialSize{241, 435};
  // Between two layers of the stack, up and to the left.
  static constexpr double gap = 5;
  static constexpr int blanks = 8;
  static constexpr double slideSeconds = 0.5;
  // After the first card: the topmost blank goes, then one more each effect delay, then the question.
  static constexpr double firstBlankAt = 0.8, effectDelay = 0.4, questionAt = 4.6;
  static constexpr Point continueAt{341, 453}, yesAt{440, 636}, noAt{576, 636};
  static constexpr int BIRD = 10;
  static constexpr const char* FIRST_CARD = "8";
  static constexpr const char* SECOND_CARD = "13";
  static constexpr int ACHIEVEMENT = 23;
  static constexpr int fontSize = 20;

  static const char* const taskLine;
  static const char* const thanksLine;
  static const char* const harderLine;

  explicit Scene42(Ref<AssetStore> am = nullptr);

  // The memorials of the two boards, drawn when the stack comes in; -1 before.
  int topIndex() const { return topIndex_; }
  int bottomIndex() const { return bottomIndex_; }
  int boardCount() const { return boardCount_; }
  const Ref<Sprite>& stack() const { return stack_; }
  const Ref<Image>& hand() const { return hand_; }
  const Ref<Image>& topMemorial() const { return top_; }
  const Ref<Image>& bottomMemorial() const { return bottom_; }
  std::size_t blanksLeft() const { return blanks_.size(); }
  // The memorial that a touch would open now, if any.
  const Ref<Image>& waiting() const { return waiting_; }
  // The current board's entry object, from its opening to its removal.
  const Ref<durvan_paper>& paper() const { return paper_; }
  const Ref<Sprite>& continueWindow() const { return window_; }

  // The hand's y, with its middle on the bottom memorial's lower edge, in view and below the screen.
  double handY(bool inView) const;

 protected:
  void onDispose() override;

 private:
  void enterStack();
  void onStackIn();
  void listen(const Ref<Image>& memorial);
  void onMemorialTouch(TouchEvent& event);
  void openBoard();
  void onBoardClosed();
  void clearStack();
  void vanishBlank();
  void showQuestion();
  void answer(bool yes);
  void removePaper();
  // The hand takes the bottom memorial away below the screen, then `next` runs.
  void bottomLeave(Action next);
  void afterSecondBoard();

  int topIndex_ = -1, bottomIndex_ = -1, boardCount_ = 0;
  Ref<Image> hand_, top_, bottom_, waiting_;
  Ref<Sprite> stack_, window_;
  std::vector<Ref<Image>> blanks_;  // bottom to top
  Ref<durvan_paper> paper_;
};

}  // namespace app
