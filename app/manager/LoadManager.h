#pragma once

#include <variant>

#include "app/utils/Overloads.h"
#include "app/utils/Singleton.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Files.h"
#include "engine/core/FrameSubscription.h"
#include "engine/core/Json.h"
#include "engine/display/Image.h"

namespace app {

// What a load gives: the bytes or text as loaded, an object read back from the cache, or a picture.
using LoadData = std::variant<Bytes, Json, Ref<Image>>;

// Loads files by address, in the background, with a callback for each load, progress reports and an optional
// cache in the storage folder. Addresses that are not absolute are files of the application directory.
class LoadManager : public EventDispatcher {
 public:
  // Sent after every failed load, with the failure's text.
  static constexpr const char* IO_ERROR = "ioError";

  // A ratio, or the bytes loaded and in all.
  using Progress = Overloads<Callback<double>, Callback<std::size_t, std::size_t>>;
  // Of all loads in flight: a ratio, the bytes loaded and in all, or those and the number of loads started.
  using AllProgress = Overloads<Callback<double>, Callback<std::size_t, std::size_t>,
                                Callback<std::size_t, std::size_t, int>>;
  // The data, or the data and the load's extra parameters.
  using Complete = Overloads<Callback<const LoadData&>, Callback<const LoadData&, const Json&>>;
  // The failure, or the failure and the load's extra parameters.
  using IOHandler = Overloads<Callback<const std::string&>, Callback<const std::string&, const Json&>>;

  static LoadManager& instance();

  // Each completion gets a picture of its own, with its own copy of the pixels.
  void loadImage(const std::string& url, Callback<Ref<Image>> onComplete, const std::string& savePath = "",
                 Progress loadingCallback = {});
  void loadText(const std::string& url, Callback<const std::string&> onComplete,
                const std::string& savePath = "", IOHandler errorHandler = {});
  // With `forceReload` the cache is passed over.
  void loadText(const std::string& url, Callback<const std::string&> onComplete, const std::string& savePath,
                bool forceReload);
  // `format` is "BITMAP" (pictures), "text" or "binary".
  void load(const std::string& url, Complete onComplete, const std::string& savePath = "",
            Json params = nullptr, Progress loadingCallback = {}, bool forceReload = false,
            const std::string& format = "binary", IOHandler ioHandler = {}, bool isString = false,
            bool uncompress = false);
  // Drops the load in flight for that address; none of its callbacks follows.
  void cancelLoad(const std::string& url);

  // Adds a callback for failed loads that have no handler of their own; each is called once.
  void setErrorHandler(Action handler);
  // The last one added.
  Action errorHandler() const { return lastErrorHandler_; }

  AllProgress allLoadingHandler;

 protected:
  void onDispose() override;

 private:
  struct Load;

  LoadManager() = default;
  friend class Singleton;
  template <class T, class... Args>
  friend Ref<T> engine::make(Args&&...);

  bool deliverFromCache(Load& load, bool forceReload);
  void start(const Ref<Load>& load, const std::string& address);
  void update();
  void finish(const Ref<Load>& load);
  void fail(const Load& load);
  void drop(const Ref<Load>& load);

  std::vector<Ref<Load>> loads_;  // in flight, oldest first
  std::map<std::string, std::weak_ptr<Load>, std::less<>> byUrl_;
  CallbackList<> errorHandlers_;
  Action lastErrorHandler_;
  FrameSubscription updates_{Phase::Completions, {this, &LoadManager::update}};
};

}  // namespace app
