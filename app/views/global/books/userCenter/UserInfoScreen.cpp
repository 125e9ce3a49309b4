#include "app/views/global/books/userCenter/UserInfoScreen.h"

#include "app/controllers/DC.h"
#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/CurrentUserView.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/handbook/HandbookScreens.h"
#include "app/views/global/map/Map.h"
#include "app/views/global/other/ModuleList.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
constexpr const char* labels[] = {"成就", "卡片", "小鸟"};

Ref<Image> place(Sprite& screen, const std::string& name, double x, double y) {
  const auto picture = screen.addChild(BooksManager::getImage(name));
  if (picture) {
    picture->setPosition(x, y);
    picture->setTouchable(false);
  }
  return picture;
}

// A table without its list lists none.
int cardCount(const Json* table) {
  if (!table || !table->is_object()) return 0;
  const Json& source = fieldOf(*table, "source");
  return source.is_array() ? static_cast<int>(source.size()) : 0;
}

}  // namespace

std::array<UserInfoScreen::Tally, 3> UserInfoScreen::tallies(const Json* collection) {
  std::array<Tally, 3> result;
  for (const auto& entry : DC::instance().getAchievementData()) {
    ++result[ACHIEVEMENTS].total;
    result[ACHIEVEMENTS].earned += entry.earned == 1;
  }
  result[CARDS].total = cardCount(collection);
  for (int id = 0; id < result[CARDS].total; ++id)
    result[CARDS].earned += DC::instance().testCollectionIsOpend(std::to_string(id));
  result[BIRDS].total = BirdsScreen::MAX_NUM;
  for (int bird = 0; bird < BirdsScreen::MAX_NUM; ++bird)
    result[BIRDS].earned += asBool(SOService::instance().getSO(SOKey::birdCatched(bird)));
  return result;
}

void UserInfoScreen::initPages() {
  if (const auto page = place(*this, "background_2", 0, 0)) page->setScale(2);
  place(*this, "line_long", 60, 197);
  place(*this, "line_long", 519, 197);
}

void UserInfoScreen::initialize() {
  BaseScreen::initialize();
  const auto store = BooksManager::getAssetsManager();
  const auto table = store ? store->getObject("collection") : nullptr;
  const auto counted = tallies(table.get());
  for (std::size_t i = 0; i < counted.size(); ++i) {
    const double y = 60 + 40 * static_cast<double>(i);
    if (const auto under = place(*this, "tf_bg", 519, y)) under->setAlpha(0.4);
    const std::string text = std::string(labels[i]) + "： " + std::to_string(counted[i].earned) + " / " +
                             std::to_string(counted[i].total);
    counts_[i] = addChild(make<TextField>(
        200, 40, text,
        TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = ink, .hAlign = HAlign::Left}));
    counts_[i]->setName("count" + std::to_string(i));
    counts_[i]->setPosition(540, y);
    counts_[i]->setTouchable(false);
  }

  SOService& so = SOService::instance();
  card_ = addChild(make<CurrentUserView>(so.getUserInfo(so.getLastUser())));
  card_->setPosition(55, 42);

  // Under the first-run guide's step over it. A touch that began on it opens the chooser wherever it ends.
  changeUser_ = addChild(make<Button>(BooksManager::getImage("button_changeUser_up"),
                                      BooksManager::getImage("button_changeUser_down")));
  changeUser_->setName("changeUser");
  changeUser_->setPosition(366, 118);
  changeUser_->setRelease(Button::Release::Anywhere);
  changeUser_->addEventListener(Event::TRIGGERED, {this, &UserInfoScreen::show_w_chooseUser});

  moduleList_ = addChild(make<ModuleList>(true));
  moduleList_->setPosition(0, 200);

  music_ = addToggle("  音乐", 0, 80, SoundAssets::bgmVol() == 0);
  music_->setName("musicToggle");
  music_->addEventListener(Event::TRIGGERED, {this, &UserInfoScreen::onMusicToggle});
  sound_ = addToggle("  音效", 1, 130, SoundAssets::sfxVol() == 0);
  sound_->setName("soundToggle");
  sound_->addEventListener(Event::TRIGGERED, {this, &UserInfoScreen::onSoundToggle});

  delayedCall(0.1, {this, [this] { dispatchEventWith(BookEvent::InitViewPlayed); }});
}

Ref<ToggleButton> UserInfoScreen::addToggle(const std::string& label, int icon, double y, bool muted) {
  const std::string name = "button_sound_" + std::to_string(icon);
  const auto toggle = addChild(
      make<ToggleButton>(BooksManager::getImage(name + "_up"), BooksManager::getImage(name + "_down"), label,
                         TextFormat{.font = FontVo::DURVAN_FONT, .size = 24, .color = ink}));
  toggle->setPosition(800, y);
  toggle->setSelected(muted);
  return toggle;
}

// Selected is muted.
void UserInfoScreen::onMusicToggle() { SoundAssets::setBgmVol(music_->isSelected() ? 0 : unmuted); }

void UserInfoScreen::onSoundToggle() { SoundAssets::setSfxVol(sound_->isSelected() ? 0 : unmuted); }

void UserInfoScreen::show_w_chooseUser() {
  if (!MC::needGuide) return;
  // Owned by the main view, not the screen: a step performed after the book has gone still leads on.
  MC& mc = MC::instance();
  mc.addGuide(8, {mc.main, [] {
                    MC& mc = MC::instance();
                    mc.addGuide(5, {mc.main, [] {
                                      BooksManager::closeCtrBook();
                                      Map::loadMapAssets([] { Map::show(); }, true);
                                    }});
                  }});
}

void UserInfoScreen::onDispose() {
  Tweener::current().killTweensOf(this);
  Tweener::current().killDelayedCallsOf(this);
  if (moduleList_) moduleList_->dispose();
  if (changeUser_) changeUser_->dispose();
  if (card_) card_->dispose();
  BaseScreen::onDispose();
}

}  // namespace app
