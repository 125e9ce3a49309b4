/*
 * Runs the memorial task as a chain of callbacks: the lion's line ends, hand and stack slide in, a
 * tap opens a board, and closing the board decides what follows. boardCount_ tells the first
 * closing, which leads to a card and the question, from the second, which leads to the rewards and
 * the end. paper_ sits on the stage root and not in this scene, so it has to be taken away
 * explicitly, on the normal path as well as on disposal. waiting_ holds the one memorial that
 * listens for a tap.
 */
#include "app/views/module4/Scene42.h"

#include <cmath>

#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/durvan_paper.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

// Uniform over what is left, and taken out of it.
int drawFrom(std::vector<int>& left) {
  // A random value of 0.6 with four entries left gives floor(2.4) = 2, the third entry. The list
  // must not be empty, since the index is used unchecked.
  const auto at = static_cast<std::size_t>(std::floor(Random::current().next() * static_cast<double>(left.size())));
  const int drawn = left[at];
  left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  return drawn;
}

}  // namespace

const char* const Scene42::taskLine = "皇上，今天呈上来的奏折不多，看来天下太平，一切安好！快来批阅奏折吧。";
const char* const Scene42::thanksLine = "皇上辛苦啦，两份奏折都批完了！晚膳已经备好，咱们用膳去吧。";
const char* const Scene42::harderLine = "皇上，批阅奏折可要再勤快些才好呀！好啦，先去用晚膳吧。";

Scene42::Scene42(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 11;
  addBG("bg52");
  // Under the stack, which comes later.
  if ((hand_ = addChild(getImage("memorial-hand")))) {
    hand_->setName("hand");
    hand_->setTouchable(false);
    // Right edges line up: 419 + 241 less the hand's width, so a hand 200 wide stands at x 460.
    // handY reads the height from hand_, which the condition above has already set.
    hand_->setPosition(stackAt.x + memorialSize.width - hand_->width(), handY(false));
  }
  LionMC::instance().say(taskLine, 0, 0, 0, {this, &Scene42::enterStack}, fontSize, true);
}

double Scene42::handY(bool inView) const {
  // For a hand 300 high this gives 267 + 435 - 150 = 552 in view and 1024 + 435 - 150 = 1309
  // below.
  const double half = hand_ ? std::floor(hand_->height() / 2) : 0;
  return (inView ? stackAt.y : stackFrom) + memorialSize.height - half;
}

void Scene42::enterStack() {
  if (stack_) return;
  // Both draws share one list, so the two boards can't get the same memorial: after a 2, the
  // second draw picks from 0, 1 and 3.
  std::vector<int> left{0, 1, 2, 3};
  bottomIndex_ = drawFrom(left);
  topIndex_ = drawFrom(left);

  stack_ = addChild(make<Sprite>());
  stack_->setName("stack");
  if ((bottom_ = stack_->addChild(getImage("memorial1")))) bottom_->setName("bottomMemorial");
  for (int k = 1; k <= blanks; ++k) {
    if (const auto blank = stack_->addChild(getImage("memorialBlank"))) {
      blank->setName("blank");
      // Each layer sits 5 further up and left: the eighth blank at -40, the top memorial at -45.
      blank->setPosition(-gap * k, -gap * k);
      blanks_.push_back(blank);
    }
  }
  if ((top_ = stack_->addChild(getImage("memorial1")))) {
    top_->setName("topMemorial");
    top_->setPosition(-gap * (blanks + 1), -gap * (blanks + 1));
  }
  stack_->setPosition(stackAt.x, stackFrom);

  // Hand and stack both travel 757 points in the same time, so the hand seems to carry the stack.
  tween(hand_, slideSeconds).y(handY(true));
  tween(stack_, slideSeconds).y(stackAt.y).onComplete({this, &Scene42::onStackIn});
  setBirdIndex(BIRD);
}

void Scene42::onStackIn() {
  tween(hand_, slideSeconds).y(handY(false));
  // Listening starts after the slide, so a tap on the moving stack opens nothing.
  listen(top_);
}

void Scene42::listen(const Ref<Image>& memorial) {
  waiting_ = memorial;
  if (waiting_) waiting_->addEventListener(TouchEvent::TOUCH, {this, &Scene42::onMemorialTouch});
}

// Wherever the finger lifts: the touch keeps the memorial it began on.
void Scene42::onMemorialTouch(TouchEvent& event) {
  if (!waiting_ || paper_ || !event.getTouch(waiting_.get(), TouchPhase::Ended)) return;
  // The listener goes before waiting_ is cleared, because the pointer is needed to remove it. One
  // tap thus opens one board.
  waiting_->removeEventListener(TouchEvent::TOUCH, {this, &Scene42::onMemorialTouch});
  waiting_ = nullptr;
  openBoard();
}

// The board lies above everything, but touches on it reach this tree too.
void Scene42::openBoard() {
  TopBar::hide();
  TailBar::hide();
  setTouchable(false);
  paper_ = make<durvan_paper>(boardCount_ == 0 ? topIndex_ : bottomIndex_, Action{this, &Scene42::onBoardClosed});
  if (const auto& root = MC::instance().stage) root->addChild(paper_);
}

void Scene42::onBoardClosed() {
  // Counted on closing, so openBoard still sees 0 for the top memorial and 1 for the bottom one.
  ++boardCount_;
  TopBar::show();
  setTouchable(true);
  if (boardCount_ == 1) {
    showCard(FIRST_CARD, {this, &Scene42::clearStack});
  } else {
    bottomLeave({this, &Scene42::afterSecondBoard});
  }
}

void Scene42::clearStack() {
  if (const auto gone = std::exchange(top_, nullptr)) gone->removeFromParent(true);
  // Blanks go at 0.8, 1.2 and so on up to 3.6 seconds; the question follows one second after the
  // last.
  for (int k = 0; k < blanks; ++k) delayedCall(firstBlankAt + effectDelay * k, {this, &Scene42::vanishBlank});
  delayedCall(questionAt, {this, &Scene42::showQuestion});
}

void Scene42::vanishBlank() {
  // A blank whose picture was not found is not in the list, so there can be more calls than
  // blanks.
  if (blanks_.empty()) return;
  blanks_.back()->removeFromParent(true);
  blanks_.pop_back();
}

void Scene42::showQuestion() {
  if (window_) return;
  addMask(0.6);
  window_ = addChild(make<Sprite>());
  window_->setName("continueWindow");
  if (const auto question = window_->addChild(getImage("continue")))
    question->setPosition(continueAt.x, continueAt.y);
  for (const bool yes : {true, false}) {
    const std::string name = yes ? "yesBtn" : "noBtn";
    const auto button = window_->addChild(make<ElasticButton>(getImage(name), getImage(name + "-down")));
    button->setName(name);
    const Point at = yes ? yesAt : noAt;
    button->setPosition(at.x, at.y);
    button->addEventListener(ElasticButton::CLICK, {this, [this, yes] { answer(yes); }});
  }
}

void Scene42::answer(bool yes) {
  if (!window_) return;
  window_->setTouchable(false);
  removeMask();
  // window_ is emptied first, so a second click ends at the guard above.
  std::exchange(window_, nullptr)->removeFromParent(true);
  // Has to come before listen: onMemorialTouch ignores taps as long as paper_ is set.
  removePaper();
  if (yes) return listen(bottom_);
  bottomLeave({this, [this] {
                 LionMC::instance().say(harderLine, 4, 0, 0, {this, [this] { sceneOver(); }}, fontSize);
               }});
}

void Scene42::removePaper() {
  if (const auto paper = std::exchange(paper_, nullptr)) paper->removeFromParent(true);
}

void Scene42::bottomLeave(Action next) {
  // The hand rises for half a second, then sinks together with the memorial for another half, so
  // `next` runs about one second after the call.
  tween(hand_, slideSeconds).y(handY(true));
  delayedCall(slideSeconds, {this, [this, next] {
                               tween(hand_, slideSeconds).y(handY(false));
                               // This y counts inside the stack, which stands at 267, so the
                               // memorial ends at 1291 on the screen.
                               tween(bottom_, slideSeconds).y(stackFrom);
                               delayedCall(slideSeconds, {this, [this, next] {
                                                            if (const auto gone = std::exchange(bottom_, nullptr))
                                                              gone->removeFromParent(true);
                                                            next();
                                                          }});
                             }});
}

void Scene42::afterSecondBoard() {
  removePaper();
  // Card, achievement and the lion's thanks each wait for the one before; sceneOver comes last.
  showCard(SECOND_CARD, {this, [this] {
                           showAchievement(ACHIEVEMENT, {this, [this] {
                                             LionMC::instance().say(thanksLine, 1, 0, 0,
                                                                    {this, [this] { sceneOver(); }}, fontSize);
                                           }});
                         }});
}

// The board is not the scene's child: taking its entry away with the board up closes it without calling back.
void Scene42::onDispose() {
  if (const auto paper = std::exchange(paper_, nullptr)) paper->removeFromParent(true);
  if (waiting_) waiting_->removeEventListener(TouchEvent::TOUCH, {this, &Scene42::onMemorialTouch});
  DurvanScene::onDispose();
}

}  // namespace app
