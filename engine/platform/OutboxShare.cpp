/*
 * Appends each accepted share to the outbox file as a line of JSON and reports the outcome later.
 * `share` notes success or failure in `outcomes_`, and `report`, subscribed to the Input phase,
 * sends the events, so `share` itself calls no listener.
 */
#include "engine/platform/OutboxShare.h"

#include <fstream>

namespace engine {

OutboxShare::OutboxShare(std::filesystem::path outbox, const Json& settings) : outbox_(std::move(outbox)) {
  for (const auto& [id, platform] : fieldOf(fieldOf(settings, "share"), "platforms").items()) {
    // Enabled unless told otherwise. Ids are JSON keys, hence text: platform 7 is looked up as
    // "7".
    if (!asBool(fieldOf(platform, "enable"), true)) disabled_.insert(id);
  }
  reports_.start();
}

void OutboxShare::share(int platformId, const ShareRecord& record) {
  // Tested in order, so `append` writes only once the first two checks pass.
  const char* problem = !opened_                                         ? "the extension has not been opened"
                        : disabled_.contains(std::to_string(platformId)) ? "it is not enabled"
                        : !append(platformId, record)                    ? "the outbox cannot be written"
                                                                         : nullptr;
  if (problem) logWarning(LogCategory::Platform, "cannot share to platform ", platformId, ": ", problem);
  outcomes_.emplace_back(problem ? SHARE_ERROR : SHARE_COMPLETE, platformId);
}

bool OutboxShare::append(int platformId, const ShareRecord& record) {
  std::error_code ignored;  // the write reports it
  std::filesystem::create_directories(outbox_.parent_path(), ignored);
  std::ofstream file(outbox_, std::ios::app);
  // The flush at the end makes a failed write show in `good()`.
  file << toJsonText({{"platform", platformId},
                      {"title", record.title},
                      {"text", record.text},
                      {"imageUrl", record.imageUrl},
                      {"url", record.url},
                      {"type", record.type}})
       << std::endl;
  return file.good();
}

void OutboxShare::report() {
  // Emptied first, because a listener may share again and add to `outcomes_` during the loop.
  for (const auto& [type, platformId] : std::exchange(outcomes_, {}))
    dispatchEventWith(type, false, platformId);
}

}  // namespace engine
