/*
 * Sets the finished flag through SOService as soon as the scene is constructed, then waits on a
 * placeholder page for a tap on its button.
 */
#pragma once

#include "app/standins/Placeholder.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/base/Container.h"

namespace app {

// Stand-in: marks the player as finished and closes.
class EndScene : public Container {
 public:
  explicit EndScene(Action cb) {
    setName("endscene");
    SOService::instance().setSO(SOKey::finished, true);
    addPlaceholder(*this, "一天结束啦", {this, [=, this] {
                                           SoundAssets::stopBGM(true);
                                           // Runs while the scene is still in place; the removal
                                           // comes last.
                                           cb();
                                           removeFromParent(true);
                                         }});
  }
};

}  // namespace app
