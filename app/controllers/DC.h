#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/models/GameDataVO.h"
#include "app/utils/Singleton.h"

namespace app {

// What the current player has earned, read afresh from the player's store on every call, so that a change of
// player shows at once. It writes only the completed modules.
class DC : public Singleton {
 public:
  struct AchievementData {
    std::string title, howTo;
    int earned = 0;  // 1 or 0

    bool operator==(const AchievementData&) const = default;
  };

  // The scored games in game-centre order. Their names prefix their keys.
  static constexpr std::array<const char*, 4> gameNames{"archergame", "menugame", "dishgame", "operagame"};
  static constexpr std::array<const char*, 4> gameTitles{"百步穿杨", "吉祥菜名", "银牌试毒", "粉墨登场"};
  // As the game centre counts them; each game has an easy level 0 and a hard level 1.
  static constexpr std::array<int, 4> gameLevels{1, 1, 1, 1};

  static DC& instance() { return getInstance<DC>(); }

  // Records the module that the main controller is in, the one just finished.
  void completeModule();
  bool testCollectionIsOpend(const std::string& id) const;
  // One entry for each achievement there is, in the table's order, without its number.
  std::vector<AchievementData> getAchievementData() const;
  std::vector<GameDataVO> getGameDatas() const;
};

}  // namespace app
