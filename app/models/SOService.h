#pragma once

#include <array>
#include <chrono>

#include "app/Prelude.h"
#include "app/models/SOKey.h"
#include "app/models/UserVO.h"
#include "engine/store/KeyValueStore.h"

namespace app {

// Everything the app remembers between runs: the three player slots and each player's progress. Every write
// is on disk when its call returns. An absent key reads as null.
class SOService {
 public:
  static constexpr int slotCount = 3;
  using UserList = std::array<std::optional<UserVO>, slotCount>;

  static SOService& instance();

  // Opens "userInfo" and the store of the current slot.
  void init();
  void initUsers();
  void initSO(const std::string& index);

  Json getUserSO(std::string_view key) const { return userInfo_->get(key); }
  void setUserSO(const std::string& key, Json value) { userInfo_->set(key, std::move(value)); }
  int getLastUser() const;

  // Makes the default first player when slot 0 is empty.
  std::optional<UserVO> getUserInfo(int index);
  // None before any list exists.
  std::optional<UserList> getUserInfoList() const;
  // With a record and `change` the slot becomes current, but its store is opened only by the next `init`.
  void editUser(int index, const std::optional<UserVO>& value, bool change);
  // Empties the slot and wipes that player's progress, and no one else's. False, changing nothing, for slot 0
  // and the current player.
  bool deleteUser(int index);
  void changeUser(int index);

  Json getSO(std::string_view key) const { return player_->get(key); }
  void setSO(const std::string& key, Json value) { player_->set(key, std::move(value)); }

  // True for the first four calls with a key.
  bool checkHintCount(const std::string& key);
  // Whether the module is open, that is whether the one before it has been completed.
  bool isModuleCompleted(int index);
  void completeModule(int value);

  // Wipes "userInfo" and the current player's store.
  void clear();

  // "2019-01-07". A text that names no date gives one that is not `ok()`.
  static std::string dateToString(std::chrono::year_month_day date);
  static std::chrono::year_month_day StringToDate(const std::string& text);

 private:
  friend class Singleton;
  SOService() { init(); }
  Json completedModules() const;

  Ref<KeyValueStore> userInfo_, player_;
};

}  // namespace app
