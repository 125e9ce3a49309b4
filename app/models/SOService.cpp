/*
 * Keeps player slots in one shared store and each player's progress in a store of their own, named
 * by slot number. `init` opens the shared store first because `getLastUser` reads it to choose
 * which player store to open. Slot edits go through `editUser`, which rewrites the whole list,
 * while hints and modules go through `getSO` and `setSO` to whichever player store is open.
 */
#include "app/models/SOService.h"

#include <cstdio>

#include "app/utils/Singleton.h"
#include "engine/core/LocalTime.h"
#include "engine/store/Stores.h"

namespace app {
namespace {

bool isSlot(int index) { return index >= 0 && index < SOService::slotCount; }

Ref<KeyValueStore> openPlayerStore(const std::string& index) {
  return Stores::current().open("userdata" + index);
}

bool holds(const Json& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

Json toJson(const std::optional<UserVO>& user) {
  if (!user) return nullptr;
  return {{"username", user->username}, {"birthday", user->birthday}, {"avatarIndex", user->avatarIndex}};
}

std::optional<UserVO> toUser(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  // The avatar index is brought into 0 to 3, so a stored 7 becomes 3.
  return UserVO{asText(fieldOf(record, "username")), asText(fieldOf(record, "birthday")),
                std::clamp(asInt(fieldOf(record, "avatarIndex")), 0, 3)};
}

}  // namespace

SOService& SOService::instance() { return Singleton::getInstance<SOService>(); }

void SOService::init() {
  initUsers();
  initSO(std::to_string(getLastUser()));
}

void SOService::initUsers() { userInfo_ = Stores::current().open("userInfo"); }

void SOService::initSO(const std::string& index) {
  // A store that does not open leaves the earlier one in `player_`.
  if (auto store = openPlayerStore(index)) player_ = std::move(store);
}

int SOService::getLastUser() const {
  const int slot = asInt(getUserSO(SOKey::lastUser));
  // A stored number outside 0 to 2 falls back to slot 0.
  return isSlot(slot) ? slot : 0;
}

std::optional<UserVO> SOService::getUserInfo(int index) {
  UserList users = getUserInfoList().value_or(UserList{});
  if (!users[0]) {
    users[0] = UserVO{"我是小皇帝", dateToString(today()), 0};
    // `change` is false so that making the default player does not move "lastUser". The local list
    // already holds the record for the return below.
    editUser(0, users[0], false);
  }
  return isSlot(index) ? users[index] : std::nullopt;
}

std::optional<SOService::UserList> SOService::getUserInfoList() const {
  const Json stored = getUserSO(SOKey::users);
  if (!stored.is_array()) return std::nullopt;
  UserList users;
  // A shorter stored list leaves the remaining slots empty, and entries beyond the third are
  // ignored.
  for (std::size_t i = 0; i < std::min(users.size(), stored.size()); ++i) users[i] = toUser(stored[i]);
  return users;
}

void SOService::editUser(int index, const std::optional<UserVO>& value, bool change) {
  if (!isSlot(index)) return;
  UserList users = getUserInfoList().value_or(UserList{});
  users[index] = value;
  Json list = Json::array();
  for (const auto& user : users) list.push_back(toJson(user));
  setUserSO(SOKey::users, std::move(list));
  // Emptying a slot never makes it current, whatever `change` says.
  if (value && change) setUserSO(SOKey::lastUser, index);
}

// Slot 0 always holds a player, and the store that is open is never wiped under its player, even when
// "lastUser" has moved on before the restart that would open the next one.
bool SOService::deleteUser(int index) {
  if (!isSlot(index) || index == 0 || index == getLastUser()) return false;
  const auto store = openPlayerStore(std::to_string(index));
  if (!store || store == player_) return false;
  editUser(index, std::nullopt, false);
  store->clear();
  return true;
}

void SOService::changeUser(int index) {
  if (!isSlot(index) || index == getLastUser()) return;
  setUserSO(SOKey::lastUser, index);
  init();
}

bool SOService::checkHintCount(const std::string& key) {
  const int count = asInt(getSO(key));
  // Counts 0 to 3 pass and are stored as 1 to 4; the fifth call finds 4 and writes nothing.
  if (count >= 4) return false;
  setSO(key, count + 1);
  return true;
}

Json SOService::completedModules() const {
  Json list = getSO(SOKey::completedModules);
  // The -1 stands before module 0, so module 0 is open to a new player.
  return list.is_array() ? list : Json::array({-1});
}

bool SOService::isModuleCompleted(int index) {
  const Json list = completedModules();
  if (getSO(SOKey::completedModules).is_null()) setSO(SOKey::completedModules, list);
  // With [-1, 0] stored, modules 0 and 1 are open and 2 is not, since 1 is absent.
  return holds(list, index - 1);
}

void SOService::completeModule(int value) {
  Json list = completedModules();
  if (!holds(list, value)) list.push_back(value);
  setSO(SOKey::completedModules, std::move(list));
}

void SOService::clear() {
  userInfo_->clear();
  player_->clear();
}

std::string SOService::dateToString(std::chrono::year_month_day date) {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::chrono::year_month_day SOService::StringToDate(const std::string& text) {
  // Fields that do not parse stay 0, and month 0 or day 0 makes the date not `ok()`.
  int year = 0, month = 0, day = 0;
  std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day);
  return std::chrono::year(year) / month / day;
}

}  // namespace app
