#pragma once

#include <string>
#include <vector>

#include "app/Prelude.h"
#include "app/models/GameDataVO.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

namespace app {

// The game centre's window of one game's best results, the easy and the hard level, with its best stars, a
// start button and a close button. It is made once and shows another game's record with `resetData`.
class W_Game : public Control {
 public:
  static constexpr const char* EASY = "简单模式： ";
  static constexpr const char* HARD = "困难模式： ";
  // The menu-name game, whose records are times.
  static constexpr int TIMED_GAME = 1;

  explicit W_Game(GameDataVO data);

  // Another record; the same one again changes nothing.
  void resetData(const GameDataVO& data);
  const GameDataVO& data() const { return data_; }

  // How a record shows: as it comes, but the timed game's ticks as a time; "0" stays "0".
  static std::string resultText(int iconIndex, const std::string& record);

  // Set by the screen: the start button's, with the game's index, and the close button's.
  Callback<int> startGameHandler;
  Callback<W_Game&> closeWinHandler;

  const Ref<TextField>& title() const { return title_; }
  const Ref<TextField>& easy() const { return easy_; }
  const Ref<TextField>& hard() const { return hard_; }
  const Ref<Image>& card() const { return card_; }
  const std::vector<Ref<Image>>& stars() const { return stars_; }
  const Ref<Button>& startButton() const { return start_; }
  const Ref<Button>& closeButton() const { return close_; }

 protected:
  void initialize() override;

 private:
  // What differs from game to game.
  void showData();
  void onStart();
  void onClose();

  GameDataVO data_;
  Ref<Image> card_;
  Ref<TextField> title_, easy_, hard_;
  std::vector<Ref<Image>> stars_;
  Ref<Button> start_, close_;
};

}  // namespace app
