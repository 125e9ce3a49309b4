/*
 * Runs a drawing page that can photograph itself. enter stacks the pictures, the hint and the
 * paper and listens for two notices; exit takes the listeners off again. A photo starts two things
 * that may end in either order, the preview and the album's answer. A Shot held by both callbacks
 * records them, and whichever comes last decides on the failure notice. mPhotoReady turns requests
 * away until the preview is over.
 */
#include "app/states/GameSceneAUIState.h"

#include <cmath>

#include "app/Nimbral/Paper.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/states/BoardPhoto.h"
#include "app/states/GameTopAUIState.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"

namespace app {

using classic::ui::Framework;
using classic::ui::Picture;
using classic::ui::Place;
using classic::ui::SpriteElement;

void GameSceneAUIState::enter() {
  const auto& page = container();
  page->setName("GameScene");
  mIndex = Config::SCENE_INDEX;
  page->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAA)));
  page->add(make<Picture>(ImgAssets::get(ImgAssets::getBgRef(mIndex))), Place::gap(pageAt.x, pageAt.y));
  mHints.addTo(*page, mIndex);
  mPaper = make<Paper>();
  // Stretches the paper's surface to paperSize, each axis by itself; a surface 2060 wide, for
  // instance, would get 0.5. The cast keeps the fraction in the division.
  mPaper->setScaleX(static_cast<double>(paperSize.width) / Paper::surfaceWidth);
  mPaper->setScaleY(static_cast<double>(paperSize.height) / Paper::surfaceHeight);
  const auto board = page->add(make<classic::ui::Container>(), Place::gap(boardAt.x, boardAt.y));
  board->setName("boardArea");
  board->add(make<SpriteElement>(mPaper));
  auto& notifier = Framework::current().notifier();
  notifier.addEventListener(GameTopAUIState::TURN_TO_NEXT_TIP, {this, &GameSceneAUIState::onNextTip});
  notifier.addEventListener(GameTopAUIState::TAKE_PHOTO, {this, &GameSceneAUIState::onTakePhoto});
  page->setY(top);
}

void GameSceneAUIState::exit() {
  auto& notifier = Framework::current().notifier();
  // The notifier belongs to the framework, not to this state, so each listener added in enter has
  // to be taken off here.
  notifier.removeEventListener(GameTopAUIState::TURN_TO_NEXT_TIP, {this, &GameSceneAUIState::onNextTip});
  notifier.removeEventListener(GameTopAUIState::TAKE_PHOTO, {this, &GameSceneAUIState::onTakePhoto});
  if (mPaper) mPaper->kill();
  // A photo handed to the album is saved all the same; only what shows goes.
  removePreview();
  removeNotice();
}

void GameSceneAUIState::Hints::addTo(classic::ui::Container& page, int memorial) {
  tips = ImgAssets::getTipList(memorial);
  shown = -1;
  // Memorial 2 gets (82, 74); an index outside 0 to 3 gets (0, 0) instead of reading past the
  // array.
  const Point at = memorial >= 0 && memorial < 4 ? hintAt[static_cast<std::size_t>(memorial)] : Point{};
  picture = page.add(make<Picture>(), Place::gap(at.x, at.y));
  picture->setName("hint");
  picture->setTouchable(false);
}

void GameSceneAUIState::Hints::next() {
  // With two hints the calls give 0, 1, -1 for none, then 0 again; an empty list stays at none.
  ++shown;
  if (shown < static_cast<int>(tips.size())) {
    picture->setTexture(ImgAssets::get(tips[static_cast<std::size_t>(shown)]));
  } else {
    shown = -1;
    picture->setTexture(nullptr);
  }
}

void GameSceneAUIState::onNextTip() { mHints.next(); }

void GameSceneAUIState::onTakePhoto() {
  if (!mPhotoReady) return;
  // A preview or notice still on the page would be drawn into the new photo.
  removePreview();
  removeNotice();
  const auto& page = container();
  mPhoto = BoardPhoto::of(*page, photoAtLeast);
  const int width = mPhoto->width(), height = mPhoto->height();
  mPhotoReady = false;

  // One photo pixel a screen pixel, however the board is enlarged.
  const double ratio = Framework::current().fit().ratio;
  const auto shown = make<classic::Bitmap>(mPhoto);
  shown->setPivot(width / 2.0, height / 2.0);
  // At a ratio of 2 the bitmap gets 0.5. The tween below scales the sprite around it instead, so
  // the two multiply, down to 0.4 at the end.
  shown->setScale(ratio > 0 ? 1 / ratio : 1);
  mPreview = make<classic::Sprite>();
  mPreview->setName("photoPreview");
  mPreview->setTouchable(false);
  mPreview->addChild(shown);
  page->add(mPreview, Place::gap(previewAt.x, previewAt.y));

  auto shot = std::make_shared<Shot>();
  tween(mPreview, shrinkSeconds)
      .scale(previewEndScale)
      .ease(ease::cubicOut)
      .onComplete({this, [this, preview = Weak<classic::Sprite>(mPreview), shot] {
                     const auto still = preview.lock();
                     // Only the preview still shown goes on to fade; one removed or replaced
                     // meanwhile stops here.
                     if (!still || still != mPreview) return;
                     tween(still, fadeSeconds).alpha(0).onComplete({this, [this, shot] { endPreview(shot); }});
                   }});

  // An album that takes no pictures answers inside this call, while previewOver is still false, so
  // the notice waits for endPreview.
  BoardPhoto::save(*mPhoto, {this, [this, shot](bool saved) { onSaved(shot, saved); }});
}

void GameSceneAUIState::endPreview(const std::shared_ptr<Shot>& shot) {
  removePreview();
  mPhotoReady = true;
  shot->previewOver = true;
  tellIfUnsaved(*shot);
}

void GameSceneAUIState::onSaved(const std::shared_ptr<Shot>& shot, bool saved) {
  shot->saved = saved;
  tellIfUnsaved(*shot);
}

// Once the preview is over, and the album has said no.
void GameSceneAUIState::tellIfUnsaved(const Shot& shot) {
  // saved has three states: no answer yet and true both differ from false, so both return here.
  if (!shot.previewOver || shot.saved != false) return;
  removeNotice();
  mNotice = BoardPhoto::showNotSaved(*container(), previewAt);
}

void GameSceneAUIState::removeNotice() {
  if (const auto gone = std::exchange(mNotice, nullptr)) gone->removeFromParent(true);
}

void GameSceneAUIState::removePreview() {
  if (const auto gone = std::exchange(mPreview, nullptr)) {
    // Stopped before the removal, so no shrink or fade runs on for a preview that has gone.
    Tweener::current().killTweensOf(gone.get());
    gone->removeFromParent(true);
  }
}

}  // namespace app
