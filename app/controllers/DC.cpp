/*
 * Builds the lists of achievements and games by reading the player's store key by key, and keeps
 * no copy of its own.
 */
#include "app/controllers/DC.h"

#include "app/controllers/MC.h"
#include "app/models/AchieveVO.h"
#include "app/models/SOService.h"

namespace app {
namespace {

bool isSet(const std::string& key) { return asBool(SOService::instance().getSO(key)); }

// A stored 0 is no record.
std::string recordOf(const std::string& gameName, int level) {
  return std::to_string(asInt(SOService::instance().getSO(SOKey::gameResult(gameName, level))));
}

}  // namespace

// Uses the main controller's current index, so it has to be called before that moves on to the
// next module.
void DC::completeModule() { SOService::instance().completeModule(MC::instance().moduleIndex()); }

bool DC::testCollectionIsOpend(const std::string& id) const { return isSet(SOKey::cardCollected(id)); }

std::vector<DC::AchievementData> DC::getAchievementData() const {
  std::vector<AchievementData> list;
  for (int n = 0; n < AchieveVO::count; ++n) {
    // Numbers without an achievement are skipped in the list, but n still forms the key, so a gap
    // does not shift the earned marks of those after it.
    if (const auto& achievement = AchieveVO::achieveList[n]) {
      list.push_back({std::string(achievement->title), std::string(achievement->howTo),
                      isSet(SOKey::achieve(n)) ? 1 : 0});
    }
  }
  return list;
}

std::vector<GameDataVO> DC::getGameDatas() const {
  std::vector<GameDataVO> list;
  for (int i = 0; i < std::ssize(gameNames); ++i) {
    const std::string name = gameNames[i];
    GameDataVO game{.name = gameTitles[i], .iconIndex = i};
    game.isOpend = isSet(SOKey::gameOpened(name));
    game.numStars = asInt(SOService::instance().getSO(SOKey::numStars(name)));
    // The records are read for opened games alone; a closed one keeps GameDataVO's defaults,
    // though its stars are filled in either way.
    if (game.isOpend) {
      game.resultEasy = recordOf(name, 0);
      game.resultHard = recordOf(name, 1);
    }
    list.push_back(std::move(game));
  }
  return list;
}

}  // namespace app
