#include "app/views/global/books/components/BookFrame.h"

#include "app/controllers/MC.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/Container.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/assets/AssetStore.h"

namespace app::BookFrame {
namespace {

Ref<Image> sharedImage(const char* name) {
  return imageOf(AssetStore::getTexture({MC::assetManager->get()}, name));
}

}  // namespace

void addCover(Sprite& frame) {
  const auto cover = makeCover(0);
  cover->setName("bookCover");
  frame.addChildAt(cover, 0);
}

Ref<Image> addPicture(Sprite& frame, const std::string& name, double x, double y) {
  const auto picture = frame.addChild(BooksManager::getImage(name));
  if (!picture) return nullptr;
  picture->setPosition(x, y);
  picture->setTouchable(false);
  return picture;
}

Ref<ElasticButton> addClose(Sprite& frame) {
  const auto button =
      frame.addChild(make<ElasticButton>(sharedImage("button_close"), sharedImage("button_close_down")));
  button->setName("closeBtn");
  button->setPosition(960, 60);
  button->addEventListener(ElasticButton::CLICK, {&frame, [] { BooksManager::closeCtrBook(); }});
  return button;
}

}  // namespace app::BookFrame
