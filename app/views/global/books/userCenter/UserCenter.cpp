#include "app/views/global/books/userCenter/UserCenter.h"

#include "app/Const.h"
#include "app/controllers/MC.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/userCenter/AchievementScreen.h"
#include "app/views/global/books/userCenter/CollectionScreen.h"
#include "app/views/global/books/userCenter/DeveloperScreen.h"
#include "app/views/global/books/userCenter/UserInfoScreen.h"
#include "app/views/global/books/userCenter/screen/GameCenterScreen.h"

namespace app {
namespace {

template <class Screen, class... Args>
std::function<Ref<BaseScreen>()> fresh(Args... args) {
  return [=]() -> Ref<BaseScreen> { return make<Screen>(args...); };
}

}  // namespace

UserCenter::UserCenter() : BookFrame("用户标签") {
  setName("usercenter");
  addCover(*this);
  addPicture(*this, "main_background_1_top");
  if (const auto lower = addPicture(*this, "main_background_1")) lower->setY(Const::HEIGHT - lower->height());
  const std::vector<const char*> first{BookEvent::InitViewPlayed};
  const std::vector<const char*> paged{BookEvent::InitViewPlayed, BookEvent::ViewUpdated,
                                       BookEvent::ViewUpdateFail};
  addTabs({{"UserInfoScreen", fresh<UserInfoScreen>(), "userinfo_up", "userinfo_down", first},
           {"AchievementScreen", fresh<AchievementScreen>(), "achievement_up", "achievement_down", paged},
           {"CollectionScreen", fresh<CollectionScreen>(), "collection_up", "collection_down", first},
           {"GameCenterScreen", fresh<GameCenterScreen>(), "games_up", "games_down", first},
           {"developerScreen",
            fresh<DeveloperScreen>(),
            "team_up",
            "team_down",
            {BookEvent::Initialized, BookEvent::InitViewPlayed, BookEvent::ViewUpdated,
             BookEvent::ViewUpdateFail}}},
          200, 4);
  addPicture(*this, "shade", 22, 70);
  addCloseButton();
  addPageArea(28, 89);
}

void UserCenter::turnTo(int screen, int, bool closeable) {
  if (MC::needGuide) {
    MC::instance().addGuide(
        7, {this, [this] {
              if (const auto player = std::dynamic_pointer_cast<UserInfoScreen>(activeScreen()))
                player->show_w_chooseUser();
            }});
  }
  showTab(screen, closeable);
}

void UserCenter::turned() {
  if (prevIndex == ACHIEVEMENTS && *AchievementScreen::showAchieveAction)
    BooksManager::showAchieve(finalAchievement);
}

}  // namespace app
