#include "app/views/module1/Scene14.h"

#include <array>
#include <numbers>

#include "app/sound/SoundAssets.h"
#include "app/views/components/OperaBody.h"
#include "app/views/components/Prompt.h"
#include "engine/anim/Tween.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double walkSeconds = 3;
// Index 8 is a gap without a bubble: walkBack() sets it during the walk, and the next sayNext()
// steps on to 9.
constexpr int lastLine = 9;

Point offset(Point place) { return {place.x + Scene14::lineOffset.x, place.y + Scene14::lineOffset.y}; }

}  // namespace

const std::string& Scene14::line(int index) {
  static const std::array<std::string, 10> lines{
      "",
      "皇、皇额娘吉祥！儿臣……儿臣给皇额娘请安。",
      "皇帝来啦。身子可好？这几日都读了哪些书呀？",
      "儿臣一切都好。至于读书嘛……这个……那个……",
      "咦？皇帝今儿的声音怎么怪怪的？",
      "前几日着了点风寒，嗓子还没好利索呢。",
      "皇帝国事繁忙，也要当心自己的身子才是。",
      "谢皇额娘关心，儿臣告退！",
      "",
      "呼……好险好险，差点就露馅儿了！",
  };
  // at() throws for an index outside 0 to 9; a negative one becomes a huge size and throws too.
  return lines.at(static_cast<std::size_t>(index));
}

Scene14::Scene14(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 3;
  addBG("bg14");
  if (bg) bg->addEventListener(TouchEvent::TOUCH, {this, &Scene14::onBackgroundTouch});

  king_ = addChild(OperaBody::swaying(getImage("kingbody"), getImage("kinghead"), {36, 114}));
  king_->setName("king");
  king_->setPosition(pos1.x, pos1.y);

  addEventListener(Event::ENTER_FRAME, {this, &Scene14::sway});
  delayedCall(1, {this, &Scene14::walkIn});
}

void Scene14::sway() {
  if (king_) king_->shake();
}

void Scene14::walkIn() {
  if (!king_) return;
  king_->startShakeHead(pi / 20, walkSeconds);
  king_->startShakeBody(pi / 30, walkSeconds);
  tween(king_, walkSeconds).position(pos2.x, pos2.y).onComplete({this, &Scene14::sayNext});
}

void Scene14::sayNext() {
  const Point place = talkIndex_ % 2 == 0 ? pos2 : pos3;
  if (talkIndex_ == LINES) return walkBack();
  if (talkIndex_ >= lastLine) return;
  ++talkIndex_;
  if (talkIndex_ == lastLine) {
    // No callback here, so the chain ends with this bubble.
    p_ = Prompt::showTXT(offset(pos1).x, offset(pos1).y, line(lastLine), 20);
    return;
  }
  if (talkIndex_ == 2) SoundAssets::playSFX("taihou");
  p_ = Prompt::showTXT(offset(place).x, offset(place).y, line(talkIndex_), 20, {this, &Scene14::sayNext});
  if (talkIndex_ == 3) sceneOver();
}

void Scene14::walkBack() {
  if (!king_) return;
  SoundAssets::playSFX("taihou");
  // Moved past LINES before the walk, or the sayNext() at its end would send him walking back
  // again.
  talkIndex_ = LINES + 1;
  king_->startShakeHead(pi / 20, walkSeconds);
  king_->startShakeBody(pi / 30, walkSeconds);
  tween(king_, walkSeconds).position(pos1.x, pos1.y).onComplete({this, &Scene14::sayNext});
}

void Scene14::onBackgroundTouch(TouchEvent& event) {
  if (!event.getTouch(bg.get(), TouchPhase::Ended)) return;
  // Let go at once: a second tap while it shrinks must not hide it, and move the dialogue, twice.
  if (const auto shown = std::exchange(p_, {}).lock()) shown->playHide();
}

void Scene14::onDispose() {
  removeEventListener(Event::ENTER_FRAME, {this, &Scene14::sway});
  if (const Ref<OperaBody> gone = std::exchange(king_, nullptr)) gone->removeFromParent(true);
  DurvanScene::onDispose();
}

}  // namespace app
