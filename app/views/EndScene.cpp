/*
 * Shows two pages in one scene: first a message box with a live character count, then the tallies
 * of achievements, cards and birds. The constructor builds the message page and starts the music;
 * onSend is the one way from there to the second page, and it adds the close button. Closing stops
 * the music, calls the callback and removes the scene.
 */
#include "app/views/EndScene.h"

#include "app/EmbedAssets.h"
#include "app/controllers/DC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/text/Unicode.h"
#include "engine/ui/TextInput.h"

namespace app {
namespace {

constexpr int cardCount = 19, birdCount = 13;
constexpr const char* resultsBackground = "gameBG";  // `addBG`'s

std::string counterText(int typed) {
  return std::to_string(typed) + "/" + std::to_string(EndScene::maxChars);
}

}  // namespace

Ref<classic::Preparation> EndScene::prepare() {
  return make<classic::Preparation>(
      classic::Prepared{.clips = {}, .pictures = {"messageBG", resultsBackground}, .sounds = {}});
}

EndScene::EndScene(Action cb) {
  setName("endscene");
  // Recorded as soon as the scene is made, so a player who leaves without sending a message still
  // counts as finished.
  SOService::instance().setSO(SOKey::finished, true);
  callback_ = std::move(cb);
  resultsBackground_ = EmbedAssets::get(resultsBackground);

  holder_ = addChild(make<Sprite>());
  holder_->setName("message");
  holder_->addChild(imageOf(EmbedAssets::messageBG()));
  const TextFormat counterFormat{.font = FontVo::DURVAN_FONT, .size = 22};
  counter_ = holder_->addChild(make<TextField>(86, 29, counterText(0), counterFormat));
  counter_->setName("counter");
  counter_->setPosition(625, 323);
  counter_->setTouchable(false);
  const TextFormat inputFormat{
      .font = FontVo::DURVAN_FONT, .size = 18, .hAlign = HAlign::Left, .leading = 11, .wordWrap = true};
  input_ = holder_->addChild(make<TextInput>(369, 191, inputFormat, maxChars));
  input_->setName("input");
  input_->setPosition(336, 130);
  send_ = holder_->addChild(make<ElasticButton>(getImage("send"), getImage("send-shadow"), ElasticButton::Plain{110, 44, "发送"}));
  send_->setName("send");
  send_->setPosition(508, 350);
  send_->addEventListener(ElasticButton::CLICK, {this, &EndScene::onSend});

  addEventListener(Event::ENTER_FRAME, {this, &EndScene::onFrame});
  SoundAssets::playBGM("gameBGM");
}

// Polled on each frame rather than on input events. It uses both fields unchecked, so it must not
// run once onSend has cleared them.
void EndScene::onFrame() { counter_->setText(counterText(utf16Length(input_->text()))); }

void EndScene::onSend() {
  // Must come first: the frame handler uses the counter and the input, which are set to null
  // below.
  removeEventListeners(Event::ENTER_FRAME);
  // The message goes to the analytics alone, never to the log.
  UserBehaviorAnalysis::trackEvent("collect", "message", input_->text());
  // Only now, since the text of the input was read just above. The holder is disposed with its
  // children, so the references to them are dropped too.
  removeChild(std::exchange(holder_, nullptr), true);
  counter_ = nullptr;
  input_ = nullptr;
  send_ = nullptr;

  // Added before the panel and the tallies, which therefore lie above it.
  addBG();
  if (const auto panel = addChild(getImage("endpanel"))) {
    panel->setName("endpanel");
    panel->setPosition(226, 46);
  }
  int achievements = 0, total = 0;
  for (const auto& achievement : DC::instance().getAchievementData()) {
    // An earned achievement adds 1, another 0, while the total counts both; 3 earned of 10 shows
    // as 3 / 10.
    achievements += achievement.earned;
    ++total;
  }
  addCount(415, "成就", achievements, total);
  int cards = 0;
  // Card ids run from 0 to 18 and are asked for as text.
  for (int id = 0; id < cardCount; ++id) cards += DC::instance().testCollectionIsOpend(std::to_string(id));
  addCount(485, "卡片", cards, cardCount);
  int birds = 0;
  for (int bird = 0; bird < birdCount; ++bird)
    birds += asBool(SOService::instance().getSO(SOKey::birdCatched(bird)));
  addCount(555, "小鸟", birds, birdCount);
  addClose(950, 700);
  setIsWin(true);
}

void EndScene::addCount(double y, const std::string& label, int count, int total) {
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 32, .bold = true};
  const auto text = addChild(make<TextField>(
      242, 60, label + "：  " + std::to_string(count) + " / " + std::to_string(total), format));
  text->setName(label);
  text->setPosition(403, y);
}

void EndScene::onCloseClick(Event& /*event*/) {
  SoundAssets::stopBGM(true);
  // Taken out of the member before the call, so that a second close cannot run it again.
  if (const Action cb = std::exchange(callback_, {})) cb();
  removeFromParent(true);
}

}  // namespace app
