#pragma once

#include "app/EmbedAssets.h"
#include "engine/anim/Tween.h"
#include "engine/classic/TimelineClip.h"

namespace app {

// Stand-in: the logo on its background for 3.2 s, without dots or fades.
class VX_Logo : public classic::Sprite {
 public:
  explicit VX_Logo(Action callback) {
    setName("logo");
    addChild(imageOf(EmbedAssets::get("logoBG")));
    const auto clip = addChild(make<classic::TimelineClip>("LogoVX"));
    clip->setPosition(512, 384);
    clip->setScale(0.6);
    delayedCall(3.2, std::move(callback));
  }
};

}  // namespace app
