/*
 * Passes start-up and events on to the platform's analytics if the runtime is supported, which the
 * constructor decides once for the life of the instance.
 */
#include "app/controllers/Zhuge.h"

#include "app/utils/Singleton.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"

namespace app {

Zhuge& Zhuge::instance() { return Singleton::getInstance<Zhuge>(); }

bool Zhuge::isSupported() {
  // The name may stand anywhere in the text but its case counts: "Android Linux" matches,
  // "android" does not.
  const std::string manufacturer = Application::current().manufacturer();
  return *supportedForTests || manufacturer.find("iOS") != std::string::npos ||
         manufacturer.find("Android") != std::string::npos;
}

Zhuge::Zhuge() : context_(isSupported()) {}

void Zhuge::init(const std::string& appKey, const std::string& channelId, const std::string& version,
                 bool debug) {
  if (context_) Analytics::current().startAnaly(appKey, channelId, version, debug);
}

void Zhuge::onEvent(const std::string& eventId, const std::optional<Json>& parameters) {
  if (context_) Analytics::current().onEvent(eventId, parametersText(parameters));
}

std::string Zhuge::parametersText(const std::optional<Json>& parameters) {
  // Only absent parameters give the empty text; an empty Json is still written out as JSON.
  return parameters ? toJsonText(*parameters) : std::string();
}

}  // namespace app
