/*
 * Fills a view with a background sheet, a caption and a button, added in that order so that the
 * later ones lie on top.
 */
#include "app/standins/Placeholder.h"

#include "app/EmbedAssets.h"
#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Button.h"

namespace app {

void addPlaceholder(Sprite& view, const std::string& caption, Action onContinue) {
  view.addChild(imageOf(EmbedAssets::get("gameBG")));
  view.addChild(make<TextField>(1024, 100, caption + "（制作中）",
                                TextFormat{.font = FontVo::DURVAN_FONT, .size = 36, .color = 0x561A1A}));
  const auto button =
      view.addChild(make<Button>(imageOf(AssetStore::getTexture({MC::assetManager->get()}, "nextButton"))));
  button->setName("continue");
  button->setPosition(858, 635);
  // Bound to the view, so an action passed without an owner, as Menu does, gets one here.
  button->addEventListener(Event::TRIGGERED, {&view, std::move(onContinue)});
}

}  // namespace app
