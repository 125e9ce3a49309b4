/*
 * Keeps each shown pop-up paired with its overlay. addPopUp adds the overlay to the root before
 * the pop-up, so it lies beneath; close drops the entry and the overlay, whether called by
 * removePopUp, the removal event or the check for abandoned pop-ups, which runs only while there
 * are entries.
 */
#include "engine/ui/PopUpManager.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

namespace engine {

void PopUpManager::addPopUp(Ref<DisplayObject> popUp, bool modal, bool centered) {
  const auto root = root_.lock();
  const Stage* stage = root ? root->stage() : nullptr;
  if (!stage) return logWarning(LogCategory::Display, "a pop-up needs a root that is on the stage");
  if (!popUp || isPopUp(popUp.get())) return;
  // The stage's area in the root's coordinates, since the overlay and pop-up are placed there.
  const Rect screen =
      stage->transformTo(root.get()).apply(Rect{0, 0, stage->stageWidth(), stage->stageHeight()});

  // Taken from its old parent before the listener is added, so that this removal does not close
  // the new entry.
  popUp->removeFromParent();
  Ref<DisplayObject> overlay;
  if (modal && overlayFactory_) {
    overlay = overlayFactory_();
  } else if (modal) {
    overlay = make<Quad>(screen.width, screen.height);
    overlay->setPosition(screen.x, screen.y);
    overlay->setAlpha(0);
  }
  entries_.push_back({popUp, root->addChild(overlay)});
  popUp->addEventListener(Event::REMOVED_FROM_STAGE, {this, &PopUpManager::onRemoved});
  abandoned_.start();
  root->addChild(popUp);
  if (centered) {
    // Shifts by the distance between the centres: from position 0, a bounds centre at 50 and a
    // screen centre at 200 give 150.
    const Point position = popUp->position() + screen.center() - popUp->bounds().center();
    popUp->setPosition(std::round(position.x), std::round(position.y));
  }
}

void PopUpManager::removePopUp(Ref<DisplayObject> popUp, bool dispose) {
  if (!isPopUp(popUp.get())) return;
  // Closed first, so the removal event that follows finds no entry.
  close(popUp.get());
  popUp->removeFromParent(dispose);
}

bool PopUpManager::isPopUp(const DisplayObject* object) const {
  return std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.popUp.get() == object; });
}

void PopUpManager::close(const EventDispatcher* popUp) {
  const auto found =
      std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.popUp.get() == popUp; });
  if (found == entries_.end()) return;
  const Entry entry = std::move(*found);
  entries_.erase(found);
  if (entries_.empty()) abandoned_.stop();
  if (entry.overlay) entry.overlay->removeFromParent(true);
}

// A pop-up that is disposed before it leaves, or as it does, has no listeners left to tell us.
void PopUpManager::closeAbandoned() {
  // Iterates over a copy, because close erases from entries_.
  for (const Entry& entry : std::vector(entries_)) {
    if (!entry.popUp->stage()) close(entry.popUp.get());
  }
}

}  // namespace engine
