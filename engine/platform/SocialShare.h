#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Service.h"

namespace engine {

struct ShareRecord {
  std::string title, text, imageUrl, url;
  int type = 2;  // a web page
};

// The social-sharing extension. Each share ends, in a later frame, with one of the three events, whose
// data is the platform id.
class SocialShare : public EventDispatcher, public Service<SocialShare> {
 public:
  static constexpr const char* SHARE_COMPLETE = "complete";
  static constexpr const char* SHARE_ERROR = "error";
  static constexpr const char* SHARE_CANCEL = "cancel";

  // The app key is a setting ("share" / "appKey").
  virtual void open(const std::string& appKey) = 0;
  virtual void share(int platformId, const ShareRecord& record) = 0;
};

}  // namespace engine
