#pragma once

#include <string>

namespace app {

// What the game centre shows of one scored game.
struct GameDataVO {
  std::string name;
  int iconIndex = 0;  // its place in the game centre, and the number of its picture
  int numStars = 0;
  bool isOpend = false;  // built at least once, in the story or the game centre
  // Best records as decimal text, "0" for none. The menu game's are times in ticks of 1/30 s.
  std::string resultEasy = "0", resultHard = "0";

  bool operator==(const GameDataVO&) const = default;
};

}  // namespace app
