#pragma once

#include "engine/core/FrameSubscription.h"
#include "engine/core/Service.h"
#include "engine/display/Sprite.h"

namespace engine {

// Shows pop-ups on top of a root; a modal one gets an overlay beneath it that takes the touches that miss it.
class PopUpManager : public Object, public Service<PopUpManager> {
 public:
  using OverlayFactory = std::function<Ref<DisplayObject>()>;

  void setRoot(Sprite* root) { root_ = root; }
  // Without one the overlay is invisible and covers the stage.
  void setOverlayFactory(OverlayFactory factory) { overlayFactory_ = std::move(factory); }

  // A centred pop-up has its bounds centred on the stage.
  void addPopUp(Ref<DisplayObject> popUp, bool modal = true, bool centered = true);
  // The overlay also goes when the pop-up leaves the stage in any other way.
  void removePopUp(Ref<DisplayObject> popUp, bool dispose = false);
  bool isPopUp(const DisplayObject* object) const;

 private:
  struct Entry {
    Ref<DisplayObject> popUp, overlay;
  };

  void onRemoved(Event& event) { close(event.target()); }
  void close(const EventDispatcher* popUp);
  void closeAbandoned();

  Weak<Sprite> root_;
  OverlayFactory overlayFactory_;
  std::vector<Entry> entries_;
  FrameSubscription abandoned_{Phase::Completions, {this, &PopUpManager::closeAbandoned}};
};

}  // namespace engine
