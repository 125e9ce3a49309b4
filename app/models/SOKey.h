#pragma once

#include <string>

// Every key that the app stores. Saves depend on these spellings.
namespace app::SOKey {

// In "userInfo".
inline constexpr const char* users = "users";        // three entries, a player record or empty
inline constexpr const char* lastUser = "lastUser";  // 0 to 2

// In a player's store. A key without a remark is a flag that is true or absent.

// The resume code: a module digit and a scene digit, the same followed by "map", or "end".
inline constexpr const char* lastScene = "lastScene";
inline constexpr const char* finished = "finished";
inline constexpr const char* completedModules = "completedModules";  // play-order indexes, after a -1
inline constexpr const char* BGMVOL = "BGMVOL";                      // 0 to 1; absent is 0.6
inline constexpr const char* SFXVOL = "SFXVOL";                      // 0 to 1; absent is 1

inline std::string achieve(int number) { return std::to_string(number) + "_achieve"; }
inline constexpr const char* isFirstAchieve = "isFirstAchieve";
inline std::string cardCollected(const std::string& id) { return "collection_card_" + id + "collected"; }
inline constexpr const char* firstCard = "firstCard";
inline std::string birdCatched(int number) { return "birdCatched" + std::to_string(number); }
inline constexpr const char* firstBird = "firstBird";      // a bird has flown
inline constexpr const char* isFirstBird = "isFirstBird";  // a bird has been caught

inline std::string gameOpened(const std::string& gameName) { return gameName; }
// The best stars, 1 to 3.
inline std::string numStars(const std::string& gameName) { return gameName + "NumStars"; }
// The best score or time of level 0 (easy) or 1 (hard).
inline std::string gameResult(const std::string& gameName, int level) {
  return gameName + "gameresult" + std::to_string(level);
}
// For "thermo", "tele" and "prism".
inline std::string clicked(const std::string& instrument) { return instrument + "clicked"; }

// The spreads seen: 13 and 12 entries, true or empty.
inline constexpr const char* progressHandbook = "progress_handbook";
inline constexpr const char* progressRelic = "progress_relic";

// The counters of `SOService::checkHintCount`.
inline constexpr const char* shelfHintCount = "shelfHintCount";
inline constexpr const char* clockhintCount = "clockhintCount";
inline constexpr const char* twistHintCount = "twistHintCount";
inline constexpr const char* puzzleHintCount = "puzzleHintCount";
inline constexpr const char* teleHintCheck = "teleHintCheck";
inline constexpr const char* silverCardClickHint = "silverCardClickHint";
inline constexpr const char* operaClickHint = "operaClickHint";

}  // namespace app::SOKey
