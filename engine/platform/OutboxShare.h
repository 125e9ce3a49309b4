#pragma once

#include <filesystem>
#include <set>

#include "engine/core/FrameSubscription.h"
#include "engine/core/Json.h"
#include "engine/platform/SocialShare.h"

namespace engine {

// Sharing on a desktop: each request becomes one JSON line of a file. It keeps no key or secret.
class OutboxShare : public SocialShare {
 public:
  // A platform whose entry in the settings says "enable": false refuses shares.
  OutboxShare(std::filesystem::path outbox, const Json& settings);

  void open(const std::string&) override { opened_ = true; }
  void share(int platformId, const ShareRecord& record) override;

 private:
  bool append(int platformId, const ShareRecord& record);
  void report();

  std::filesystem::path outbox_;
  std::set<std::string> disabled_;
  std::vector<std::pair<const char*, int>> outcomes_;
  bool opened_ = false;
  FrameSubscription reports_{Phase::Input, {this, &OutboxShare::report}};
};

}  // namespace engine
