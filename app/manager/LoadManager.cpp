/*
 * Reads files on the worker pool and hands the results to callbacks on the main thread. `load`
 * answers text and objects straight from the cache when it can; other loads go through `start`,
 * which queues `Load::fetch` and lists the entry in `loads_`. Each frame `update` reports
 * progress, then passes loads that are done and past their latency to `finish`, which delivers
 * them or turns to `fail`. Callbacks may cancel, start or dispose in the middle of this, so
 * `update` walks copies of `loads_` and checks each entry again.
 */
#include "app/manager/LoadManager.h"

#include <atomic>

#include "app/manager/FileManager.h"
#include "app/utils/Log.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/WorkerPool.h"

namespace app {
namespace {

// A query only defeats caches on the way; it names no other file.
std::string withoutQuery(const std::string& address) { return address.substr(0, address.find('?')); }

std::optional<Bytes> readAddress(const std::string& url, const AppDirectory& directory,
                                 const ByteProgress& progress, std::string& failure) {
  std::string address = withoutQuery(url);
  if (address.starts_with("file://")) address.erase(0, 7);
  std::optional<Bytes> bytes;
  if (address.starts_with('/')) {
    bytes = engine::readFile(address, progress);
  } else if (address.find("://") == address.npos) {
    bytes = directory.read(address, progress);
  } else {
    failure = "cannot load " + url + ": only files can be loaded";
    return std::nullopt;
  }
  if (!bytes) failure = "cannot read " + url;
  return bytes;
}

}  // namespace

// One load from request to delivery. The worker's closure shares ownership, so the entry outlives
// a cancel or the manager until the fetch has ended.
struct LoadManager::Load {
  std::string url, address, savePath;  // the address may have a query that defeats caches
  bool isPicture = false;
  std::vector<Complete> onComplete;
  Progress progress;
  IOHandler ioHandler;
  Json params;

  Duration readyAt{}, latency{};
  std::optional<Bytes> cached;  // a picture's bytes from the cache
  // Looked at once, before the fetch begins; a read already under way runs to its end and its
  // result is ignored.
  std::atomic<bool> cancelled = false;

  // The worker's until `done`.
  std::atomic<std::size_t> loaded = 0, total = 0;
  // Set when cached bytes were found. The worker clears it if they cannot be decoded, and `finish`
  // then writes the fresh bytes over them.
  bool fromCache = false;
  Bytes bytes;
  Pixels pixels;
  std::string failure;
  bool done = false;

  // The main thread's.
  std::size_t reported = 0;
  bool started = false;

  // Where a URL load would have got to by now: on a slow source the bytes arrive over its latency.
  std::size_t shownBytes(Duration now) const {
    const std::size_t read = loaded;
    if (latency <= Duration::zero() || now >= readyAt) return read;
    // With a latency of 2 s, 0.5 s after the start 1.5 s remain, so the part is 0.25: of 1000
    // bytes at most 250 are shown, even if all have been read.
    const double part = toSeconds(latency - (readyAt - now)) / toSeconds(latency);
    return std::min(read, static_cast<std::size_t>(static_cast<double>(total) * part));
  }

  // Runs on the worker and leaves either a `failure` or the result. A cached picture is tried
  // first, and the address is read only if it does not decode.
  void fetch(const AppDirectory& directory) {
    if (cancelled) return;
    if (cached) {
      if (auto decoded = decodeImage(*cached, savePath); decoded && !decoded->empty()) {
        pixels = std::move(*decoded);
        return;
      }
      fromCache = false;  // a damaged cache counts as none
    }
    auto read = readAddress(
        address, directory,
        [this](std::size_t now, std::size_t all) {
          total = all;
          loaded = now;
        },
        failure);
    if (!read) return;
    // Sets the final counts even if the read reported no progress.
    total = read->size();
    loaded = read->size();
    if (isPicture) {
      auto decoded = decodeImage(*read, url);
      // Decoding here keeps that work off the main thread, and a picture that fails never reaches
      // the cache, because `finish` saves only after checking `failure`.
      if (!decoded || decoded->empty()) {
        failure = "cannot decode " + url;
        return;
      }
      pixels = std::move(*decoded);
    }
    bytes = std::move(*read);
  }

  void deliver(const LoadData& data) const {
    for (const Complete& callback : onComplete) deliverTo(callback, data);
  }

  void deliverTo(const Complete& callback, const LoadData& data) const {
    if (const auto* withParams = callback.as<Callback<const LoadData&, const Json&>>()) {
      (*withParams)(data, params);
    } else if (const auto* plain = callback.as<Callback<const LoadData&>>()) {
      (*plain)(data);
    }
  }
};

LoadManager& LoadManager::instance() { return Singleton::getInstance<LoadManager>(); }

void LoadManager::loadImage(const std::string& url, Callback<Ref<Image>> onComplete,
                            const std::string& savePath, Progress loadingCallback) {
  load(url, unowned([onComplete](const LoadData& data) {
         if (const auto* image = std::get_if<Ref<Image>>(&data)) onComplete(*image);
       }),
       savePath, nullptr, std::move(loadingCallback), false, "BITMAP");
}

void LoadManager::loadText(const std::string& url, Callback<const std::string&> onComplete,
                           const std::string& savePath, IOHandler errorHandler) {
  // The `true` for `isString` makes a cached copy arrive as `Bytes` too; otherwise it would be
  // parsed into a `Json` and this callback would skip it.
  load(url, unowned([onComplete](const LoadData& data) {
         if (const auto* text = std::get_if<Bytes>(&data)) onComplete(*text);
       }),
       savePath, nullptr, {}, false, "text", std::move(errorHandler), true);
}

void LoadManager::loadText(const std::string& url, Callback<const std::string&> onComplete,
                           const std::string& savePath, bool forceReload) {
  load(url, unowned([onComplete](const LoadData& data) {
         if (const auto* text = std::get_if<Bytes>(&data)) onComplete(*text);
       }),
       savePath, nullptr, {}, forceReload, "text", {}, true);
}

void LoadManager::load(const std::string& url, Complete onComplete, const std::string& savePath, Json params,
                       Progress loadingCallback, bool forceReload, const std::string& format,
                       IOHandler ioHandler, bool isString, bool uncompress) {
  if (disposed()) return;
  auto entry = std::make_shared<Load>();
  entry->url = url;
  entry->savePath = savePath;
  entry->isPicture = format == "BITMAP";
  entry->onComplete.push_back(std::move(onComplete));
  entry->progress = std::move(loadingCallback);
  entry->ioHandler = std::move(ioHandler);
  entry->params = std::move(params);

  // A cached picture is read here but decoded on the worker, so it still completes in a later
  // frame. Text and objects are delivered before `load` returns, without progress. `uncompress`
  // and parsing apply to the cached file only: a load from the address delivers its raw bytes. A
  // missing or unreadable cache falls through to a normal load.
  if (!savePath.empty() && !forceReload) {
    if (entry->isPicture) {
      entry->cached = FileManager::readFileByteArray(savePath);
      entry->fromCache = entry->cached.has_value();
    } else if (const auto content = FileManager::readFile(savePath, false, isString, uncompress)) {
      entry->deliver(isString && content->is_string() ? LoadData(content->get<std::string>())
                                                      : LoadData(*content));
      return;
    }
  }
  // The random query goes into the address only; `url` stays the key for `cancelLoad`, and
  // `readAddress` strips the query again.
  start(entry, forceReload ? url + "?" + std::to_string(Random::current().next()) : url);
}

void LoadManager::start(const Ref<Load>& load, const std::string& address) {
  const Ref<const AppDirectory>& directory = Assets::current().directory();
  load->address = address;
  if (!load->fromCache) load->latency = directory->latency(withoutQuery(address));
  load->readyAt = FrameLoop::current().now() + load->latency;
  loads_.push_back(load);
  // Names the newest load of an address; an older one stays in `loads_` and still finishes.
  byUrl_[load->url] = load;
  // The closure holds its own reference to the directory, so replacing the current one does not
  // affect a running fetch.
  WorkerPool::current().run([load, directory] { load->fetch(*directory); },
                            unowned([load] { load->done = true; }));
  updates_.start();
}

void LoadManager::cancelLoad(const std::string& url) {
  const auto found = byUrl_.find(url);
  if (found == byUrl_.end()) return;
  const auto load = found->second.lock();
  byUrl_.erase(found);
  if (load) drop(load);
}

void LoadManager::drop(const Ref<Load>& load) {
  load->cancelled = true;
  std::erase(loads_, load);
  const auto found = byUrl_.find(load->url);
  // A newer load may have taken over this address; its entry has to stay.
  if (found != byUrl_.end() && found->second.lock() == load) byUrl_.erase(found);
}

void LoadManager::setErrorHandler(Action handler) {
  // Copied before the move below, which would leave nothing to remember.
  lastErrorHandler_ = handler;
  errorHandlers_.add(std::move(handler));
}

void LoadManager::update() {
  // Keeps the manager alive if a callback releases the last other reference to it.
  const auto self = refTo(this);
  const Duration now = FrameLoop::current().now();
  const auto inFlight = [this](const Ref<Load>& load) {
    return std::ranges::find(loads_, load) != loads_.end();
  };

  // Progress first, so that the overall sum still counts the loads that end in this frame.
  bool reported = false;
  for (const auto& load : std::vector(loads_)) {
    const std::size_t total = load->total, shown = load->shownBytes(now);
    // Skips loads dropped by an earlier callback, those of unknown size, which also avoids
    // dividing by zero, and those with nothing new to report.
    if (!inFlight(load) || total == 0 || load->reported == total || shown == load->reported) continue;
    load->reported = shown;
    load->started = reported = true;
    if (const auto* bytes = load->progress.as<Callback<std::size_t, std::size_t>>()) {
      (*bytes)(shown, total);
    } else if (const auto* ratio = load->progress.as<Callback<double>>()) {
      (*ratio)(static_cast<double>(shown) / static_cast<double>(total));
    }
  }
  // Sums the loads that have reported: 50 of 100 and 300 of 300 give 350 of 400, with 2 started. A
  // finished load leaves the sum in the next frame, so the ratio can fall.
  if (reported && allLoadingHandler) {
    std::size_t loaded = 0, total = 0;
    int started = 0;
    for (const auto& load : loads_) {
      if (!load->started) continue;
      loaded += load->reported;
      total += load->total;
      ++started;
    }
    if (const auto* withCount = allLoadingHandler.as<Callback<std::size_t, std::size_t, int>>()) {
      (*withCount)(loaded, total, started);
    } else if (const auto* bytes = allLoadingHandler.as<Callback<std::size_t, std::size_t>>()) {
      (*bytes)(loaded, total);
    } else if (const auto* ratio = allLoadingHandler.as<Callback<double>>(); ratio && total > 0) {
      (*ratio)(static_cast<double>(loaded) / static_cast<double>(total));
    }
  }

  // A fresh copy, since progress callbacks may have changed the list. Loads started by a
  // completion wait for a later frame.
  for (const auto& load : std::vector(loads_)) {
    if (disposed()) return;
    if (inFlight(load) && load->done && load->readyAt <= now) finish(load);
  }
  if (loads_.empty()) updates_.stop();
}

void LoadManager::finish(const Ref<Load>& load) {
  // Dropped before any callback runs, so a callback can request the same address again as a new
  // load.
  drop(load);
  if (!load->failure.empty()) return fail(*load);

  // Completion is reported as 1 of 1, not in real sizes. For a picture decoded from the cache this
  // is the only report, as its total stays 0.
  if (const auto* bytes = load->progress.as<Callback<std::size_t, std::size_t>>()) {
    (*bytes)(1, 1);
  } else if (const auto* ratio = load->progress.as<Callback<double>>()) {
    (*ratio)(1);
  }
  // Saves the file's bytes as read, not the decoded pixels, and before delivery, so callbacks can
  // already find the cached file.
  if (!load->savePath.empty() && !load->fromCache) FileManager::saveFile(load->savePath, load->bytes);
  if (!load->isPicture) return load->deliver(load->bytes);
  // Each caller may change or dispose its picture without touching another's.
  for (const Complete& callback : load->onComplete) {
    load->deliverTo(callback, make<Image>(Texture::fromPixels(load->pixels)));
  }
}

void LoadManager::fail(const Load& load) {
  Log::error("Load IO Error: " + load.failure);
  if (const auto* withParams = load.ioHandler.as<Callback<const std::string&, const Json&>>()) {
    (*withParams)(load.failure, load.params);
  } else if (const auto* plain = load.ioHandler.as<Callback<const std::string&>>()) {
    (*plain)(load.failure);
  } else {
    lastErrorHandler_ = nullptr;
    // The list is emptied before its handlers run, so one that adds itself again is kept for the
    // next failure. A load with its own handler leaves the list untouched.
    std::exchange(errorHandlers_, {})();
  }
  dispatchEventWith(IO_ERROR, false, load.failure);
}

void LoadManager::onDispose() {
  // Fetches still queued return at once, and the emptied list makes an `update` in progress skip
  // its remaining loads.
  for (const auto& load : std::exchange(loads_, {})) load->cancelled = true;
  byUrl_.clear();
  EventDispatcher::onDispose();
}

}  // namespace app
