#pragma once

#include <array>
#include <map>
#include <string>

#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/Json.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToggleButton.h"

namespace app {

class CurrentUserView;
class ModuleList;
class UserWindow;
class W_Alert;
class W_ChooseUser;
class W_DeleteUser;
class W_EditUser;

// The user centre's first tab: the current player's card, what the player has earned so far, the music and
// effects switches, the change-player button and the sundial below. The counts and switches are read when the
// tab is shown. Its first view is drawn at once; it says so 0.1 s later.
//
// It hosts the player windows: the chooser, the switch alert, the editor and the delete confirmation, each
// made at its first need and kept, off the screen between showings, until the tab goes. A window slides in
// from the right edge and out by it, over the dimmed book; going from one window to the next lets the first
// slide out before the next slides in. A new slide of a window replaces its running one, whose end step
// (leaving the pop-up layer, the next window) is lost with it. A window that goes with the tab mid-slide ends
// no slide.
class UserInfoScreen : public BaseScreen {
 public:
  enum Count { ACHIEVEMENTS = 0, CARDS = 1, BIRDS = 2 };
  // The volume that unmuting gives, music and effects alike.
  static constexpr double unmuted = 0.6;
  static constexpr double slideSeconds = 0.3;

  // Earned and total of each count, as the screen shows them.
  struct Tally {
    int earned = 0, total = 0;
    bool operator==(const Tally&) const = default;
  };
  // Of the current player; the cards are those that `collection` (the cards' table) lists, none without one.
  static std::array<Tally, 3> tallies(const Json* collection);

  // The player chooser, read afresh; during the first-run guide also the step over its first edit button,
  // which opens the current player's editor.
  void show_w_chooseUser();

  // Modal over the book, in from the right edge to the middle.
  void showWinHandler(const Ref<UserWindow>& window);
  // Out by the right edge and off the pop-up layer, still made; then `onCompleted`.
  void hideWinHandler(const Ref<UserWindow>& window, Action onCompleted = {});
  // From the first step of its slide in until the last step of its slide out.
  bool windowUp(const Ref<UserWindow>& window) const;
  // A slide of it is running.
  bool sliding(const Ref<UserWindow>& window) const { return window && slides_.contains(window.get()); }

  // None until first needed.
  const Ref<W_ChooseUser>& chooser() const { return chooser_; }
  const Ref<W_Alert>& alert() const { return alert_; }
  const Ref<W_EditUser>& editor() const { return editor_; }
  const Ref<W_DeleteUser>& deleteConfirmation() const { return delete_; }
  int nextUser() const { return nextUser_; }
  int deleteIndex() const { return deleteIndex_; }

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

  // Window A slides out, and then B in.
  void goFromTo(const Ref<UserWindow>& from, const Ref<UserWindow>& to);
  void hideWindow(UserWindow& window);
  void onEdit(int slot);
  void onChangeCtrUser(int slot);
  void onAlertOk();
  void onDeleteAsked(int slot);
  void onDeleteOk();
  void onEditedCurrent();
  void onChanged();

  std::array<Ref<TextField>, 3> counts_;
  Ref<CurrentUserView> card_;
  Ref<Button> changeUser_;
  Ref<ModuleList> moduleList_;
  Ref<ToggleButton> music_, sound_;

  Ref<W_ChooseUser> chooser_;
  Ref<W_Alert> alert_;
  Ref<W_EditUser> editor_;
  Ref<W_DeleteUser> delete_;
  int nextUser_ = 0, deleteIndex_ = 0;
  std::map<const UserWindow*, Tween> slides_;
};

}  // namespace app
