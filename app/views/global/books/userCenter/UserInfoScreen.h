#pragma once

#include <array>
#include <string>

#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/core/Json.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToggleButton.h"

namespace app {

class CurrentUserView;
class ModuleList;

// The user centre's first tab: the current player's card, what the player has earned so far, the music and
// effects switches, the change-player button and the sundial below. The counts and switches are read when the
// tab is shown. Its first view is drawn at once; it says so 0.1 s later.
class UserInfoScreen : public BaseScreen {
 public:
  enum Count { ACHIEVEMENTS = 0, CARDS = 1, BIRDS = 2 };
  // The volume that unmuting gives, music and effects alike.
  static constexpr double unmuted = 0.6;

  // Earned and total of each count, as the screen shows them.
  struct Tally {
    int earned = 0, total = 0;
    bool operator==(const Tally&) const = default;
  };
  // Of the current player; the cards are those that `collection` (the cards' table) lists, none without one.
  static std::array<Tally, 3> tallies(const Json* collection);

  // The player chooser; during the first-run guide, its step and then the close button's.
  void show_w_chooseUser();

  const Ref<CurrentUserView>& card() const { return card_; }
  const Ref<TextField>& countLine(int i) const { return counts_[static_cast<std::size_t>(i)]; }
  const Ref<Button>& changeUserButton() const { return changeUser_; }
  const Ref<ModuleList>& moduleList() const { return moduleList_; }
  const Ref<ToggleButton>& musicToggle() const { return music_; }
  const Ref<ToggleButton>& soundToggle() const { return sound_; }

 protected:
  void initPages() override;
  void initialize() override;
  void onDispose() override;

 private:
  Ref<ToggleButton> addToggle(const std::string& label, int icon, double y, bool muted);
  void onMusicToggle();
  void onSoundToggle();

  std::array<Ref<TextField>, 3> counts_;
  Ref<CurrentUserView> card_;
  Ref<Button> changeUser_;
  Ref<ModuleList> moduleList_;
  Ref<ToggleButton> music_, sound_;
};

}  // namespace app
