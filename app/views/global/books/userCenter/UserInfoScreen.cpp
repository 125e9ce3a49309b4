#include "app/views/global/books/userCenter/UserInfoScreen.h"

#include <cmath>

#include "app/Const.h"
#include "app/controllers/DC.h"
#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/global/books/userCenter/win/W_EditUser.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/CurrentUserView.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/handbook/HandbookScreens.h"
#include "app/views/global/books/userCenter/win/W_Alert.h"
#include "app/views/global/books/userCenter/win/W_ChooseUser.h"
#include "app/views/global/books/userCenter/win/W_DeleteUser.h"
#include "app/views/global/other/ModuleList.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/PopUpManager.h"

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
  if (disposed()) return;
  if (!chooser_) {
    chooser_ = make<W_ChooseUser>();
    chooser_->closeWinHandler = {this, &UserInfoScreen::hideWindow};
    chooser_->editHandler = {this, &UserInfoScreen::onEdit};
    chooser_->changeCtrUserHandler = {this, &UserInfoScreen::onChangeCtrUser};
  }
  // Read each time it is shown, so that a row shows an edit of the current player at once.
  chooser_->invalidate();
  showWinHandler(chooser_);
  if (!MC::needGuide) return;
  // Owned by the main view: whatever became of the tab, the player is not left under an untouchable root.
  MC& mc = MC::instance();
  const Weak<UserInfoScreen> screen = this;
  mc.addGuide(8, {mc.main, [screen] {
                    MC::instance().main->setTouchable(true);
                    if (const auto shown = screen.lock(); shown && shown->chooser_)
                      shown->chooser_->editHandler(SOService::instance().getLastUser());
                  }});
}

bool UserInfoScreen::windowUp(const Ref<UserWindow>& window) const {
  return window && PopUpManager::current().isPopUp(window.get());
}

void UserInfoScreen::showWinHandler(const Ref<UserWindow>& window) {
  if (!window || disposed()) return;
  if (!windowUp(window)) addPopUp(window, true, false);
  window->validate();
  window->setPosition(Const::WIDTH, std::floor((Const::HEIGHT - window->height()) / 2));
  const Weak<UserWindow> sliding = window;
  slides_[window.get()] = tween(window, slideSeconds)
                              .x(std::floor((Const::WIDTH - window->width()) / 2))
                              .ease(ease::cubicIn)
                              .onComplete({this, [this, sliding] {
                                const auto arrived = sliding.lock();
                                if (!arrived) return;
                                slides_.erase(arrived.get());
                                if (editor_ && arrived == editor_ && MC::needGuide) editor_->showGuide();
                              }});
}

void UserInfoScreen::hideWinHandler(const Ref<UserWindow>& window, Action onCompleted) {
  if (!window || disposed()) return;
  // Nothing to slide: what was to follow follows at once.
  if (!windowUp(window)) return onCompleted();
  const Weak<UserWindow> sliding = window;
  slides_[window.get()] = tween(window, slideSeconds)
                              .x(Const::WIDTH)
                              .ease(ease::cubicOut)
                              .onComplete({this, [this, sliding, onCompleted] {
                                const auto gone = sliding.lock();
                                if (!gone) return;
                                removePopUp(gone, false);
                                slides_.erase(gone.get());
                                onCompleted();
                              }});
}

void UserInfoScreen::hideWindow(UserWindow& window) { hideWinHandler(refTo(&window)); }

void UserInfoScreen::goFromTo(const Ref<UserWindow>& from, const Ref<UserWindow>& to) {
  const Weak<UserWindow> next = to;
  hideWinHandler(from, {this, [this, next] {
                   if (const auto window = next.lock()) showWinHandler(window);
                 }});
}

// The only way into an empty slot, and into the editor of any slot.
void UserInfoScreen::onEdit(int slot) {
  if (!editor_) {
    editor_ = make<W_EditUser>(slot);
    editor_->closeWinHandler = {this, &UserInfoScreen::hideWindow};
    editor_->deleteHandler = {this, &UserInfoScreen::onDeleteAsked};
    editor_->addEventListener(W_EditUser::EDIT_USER, {this, &UserInfoScreen::onEditedCurrent});
    editor_->addEventListener(W_EditUser::CHANGE, {this, &UserInfoScreen::onChanged});
  } else {
    editor_->resetData(slot);
  }
  goFromTo(chooser_, editor_);
}

// An empty row and the current player's do nothing.
void UserInfoScreen::onChangeCtrUser(int slot) {
  SOService& so = SOService::instance();
  const auto users = so.getUserInfoList();
  if (slot < 0 || slot >= SOService::slotCount || slot == so.getLastUser() || !users ||
      !(*users)[static_cast<std::size_t>(slot)])
    return;
  nextUser_ = slot;
  if (!alert_) {
    alert_ = make<W_Alert>();
    alert_->ok_handler = {this, &UserInfoScreen::onAlertOk};
    alert_->cancle_handler = {this, [this] { hideWinHandler(alert_); }};
  }
  goFromTo(chooser_, alert_);
}

// The restart closes the book, with this tab and its windows.
void UserInfoScreen::onAlertOk() {
  const auto self = refTo(this);
  SOService::instance().changeUser(nextUser_);
  MC::instance().restart();
}

void UserInfoScreen::onDeleteAsked(int slot) {
  deleteIndex_ = slot;
  if (!delete_) {
    delete_ = make<W_DeleteUser>();
    delete_->closeWinHandler = {this, &UserInfoScreen::hideWindow};
    delete_->deleteHandler = {this, &UserInfoScreen::onDeleteOk};
  }
  goFromTo(editor_, delete_);
}

void UserInfoScreen::onDeleteOk() {
  SOService::instance().deleteUser(deleteIndex_);
  if (chooser_) chooser_->invalidate();
}

void UserInfoScreen::onEditedCurrent() { card_->resetData(); }

void UserInfoScreen::onChanged() {
  const auto self = refTo(this);
  MC::instance().restart();
}

// A window's slide ends on nothing that has gone; the base takes the windows and their overlays off the
// pop-up layer.
void UserInfoScreen::onDispose() {
  Tweener::current().killTweensOf(this);
  Tweener::current().killDelayedCallsOf(this);
  for (auto& [window, slide] : std::exchange(slides_, {})) slide.kill();
  if (moduleList_) moduleList_->dispose();
  for (const Ref<UserWindow>& window :
       {Ref<UserWindow>(chooser_), Ref<UserWindow>(alert_), Ref<UserWindow>(editor_), Ref<UserWindow>(delete_)}) {
    if (!window) continue;
    if (windowUp(window)) {
      removePopUp(window, true);
    } else {
      window->dispose();
    }
  }
  chooser_ = nullptr;
  alert_ = nullptr;
  editor_ = nullptr;
  delete_ = nullptr;
  if (changeUser_) changeUser_->dispose();
  if (card_) card_->dispose();
  BaseScreen::onDispose();
}

}  // namespace app
