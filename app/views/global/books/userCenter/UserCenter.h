#pragma once

#include "app/views/global/books/components/BookFrame.h"

namespace app {

// Book 0: the player, achievements, collection cards, the game centre and the credits, in five tabs. Only the
// achievements and the credits turn their pages by swipes; a turn ending on the achievements grants the final
// achievement when it is due. It plays step 7 of the first-run guide.
class UserCenter : public BookFrame {
 public:
  enum TabIndex { USER_INFO = 0, ACHIEVEMENTS = 1, COLLECTION = 2, GAME_CENTER = 3, DEVELOPERS = 4 };
  static constexpr int finalAchievement = 33;

  UserCenter();

  // Shows tab `screen`, without a turn; the user centre has no spreads to start at.
  void turnTo(int screen, int page = 0, bool closeable = true);

 protected:
  bool swipesOn(int tab) const override { return tab == ACHIEVEMENTS || tab == DEVELOPERS; }
  void turned() override;
};

}  // namespace app
