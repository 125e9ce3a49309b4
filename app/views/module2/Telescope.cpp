/*
 * Turns drags on a tube and a ring into zoom, pan and focus of a far view seen through an
 * eyepiece. The constructor stacks the layers and requests the first picture; its arrival requests
 * the second, and that one's arrival leads to showView, which lifts the cover and lets touches in.
 * The tube and ring handlers then share extension_ and ringAngle_, from which updateBlur derives
 * the sharpness. Full extension with almost no blur locks the ring, and only then can a tap reach
 * findLion. A failed load ends in onLoadError with the cover still up.
 */
#include "app/views/module2/Telescope.h"

#include <cmath>

#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanModule.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double spinnerStep = 0.1;
constexpr Point spinnerAt{512, 386}, kingAt{742, 439}, eyeAt{806, 559}, armAt{747, 569};
constexpr Point hintHandAt{708, 484}, hintRingAt{563, 56};
constexpr double tubeGearing = 3;  // the finger moves three times as far as the inner section
constexpr double coverAlpha = 0.6;
constexpr const char* hintKey = "teleHintCheck";
constexpr const char* scaleSound = "telescale";
constexpr const char* ringSound = "ringrolling";
constexpr const char* lockSound = "ringblock";

void centre(Image& image) { image.setPivot(image.width() / 2, image.height() / 2); }

}  // namespace

Telescope::Telescope(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("tele-bg"));
  view_ = addChild(make<ViewHolder>());
  view_->setName("view");

  const auto mask = addChild(getImage("tele-mask"));
  // Without the mask picture the size falls back to 440 by 440, which puts centerPT at (319, 274).
  const Size maskSize = mask ? Size{static_cast<int>(mask->width()), static_cast<int>(mask->height())}
                             : Size{static_cast<int>(VIEW_PORT), static_cast<int>(VIEW_PORT)};
  if (mask) mask->setPosition(MASK_AT.x, MASK_AT.y);
  centerPT = {MASK_AT.x + maskSize.width / 2.0, MASK_AT.y + maskSize.height / 2.0};

  ringIn_ = addChild(getImage("tele-ring-in"));
  ringOut_ = addChild(getImage("tele-ring-out"));
  for (const auto& ring : {ringIn_, ringOut_}) {
    if (!ring) continue;
    centre(*ring);
    ring->setPosition(centerPT.x, centerPT.y);
  }
  if (ringOut_) {
    ringOut_->setName("ringOut");
    ringOut_->setTouchable(false);
    ringOut_->addEventListener(TouchEvent::TOUCH, {this, &Telescope::onRingTouch});
  }

  holder_ = addChild(make<Sprite>());
  holder_->setName("tube");
  holder_->setPosition(HOLDER_AT.x, HOLDER_AT.y);
  // This is -72 degrees. The tube's own y axis runs along its length, so the sections slide by y
  // alone.
  holder_->setRotation(HOLDER_ROTATION);
  holder_->setTouchable(false);
  holder_->addEventListener(TouchEvent::TOUCH, {this, &Telescope::onTubeTouch});
  for (const char* name : {"tele1", "tele2", "tele3"}) {
    const auto section = holder_->addChild(getImage(name));
    if (!section) continue;
    section->setPivotX(section->width() / 2);
    if (name == std::string_view("tele2")) tele2_ = section;
    if (name == std::string_view("tele3")) tele3_ = section;
  }

  if (const auto king = addChild(getImage("tele-king"))) {
    king->setPosition(kingAt.x, kingAt.y);
    king->setTouchable(false);
  }
  eye_ = addChild(
      make<MovieClip>(assetManager ? assetManager->getTextures("eye") : std::vector<Ref<Texture>>{}, 30));
  eye_->setName("eye");
  eye_->setPosition(eyeAt.x, eyeAt.y);
  eye_->play();
  if (const auto arm = addChild(getImage("tele-arm"))) {
    arm->setPosition(armAt.x, armAt.y);
    arm->setTouchable(false);
  }
  addClose();

  // The close button stays above the cover, so that a picture that never comes leaves a way out.
  addMask(coverAlpha);
  if (closeBtn) setChildIndex(closeBtn, numChildren() - 1);
  // Drawn over the close button, so it must be untouchable to let taps through.
  spinner_ = addChild(imageOf(DurvanModule::loading()));
  if (spinner_) {
    spinner_->setName("spinner");
    centre(*spinner_);
    spinner_->setPosition(spinnerAt.x, spinnerAt.y);
    spinner_->setTouchable(false);
    addEventListener(Event::ENTER_FRAME, {this, &Telescope::turnSpinner});
  }

  // The second only after the first, so that they arrive in order.
  LoadManager::instance().load(VIEW, {this, &Telescope::onView}, "", nullptr, {}, false, "BITMAP",
                               {this, &Telescope::onLoadError});
}

// Does not check spinner_, so this listener has to go whenever spinner_ is cleared, as showView
// and onLoadError both do.
void Telescope::turnSpinner() { spinner_->setRotation(spinner_->rotation() + spinnerStep); }

namespace {

// A picture with a size, or none.
Ref<Image> pictureOf(const LoadData& data) {
  // A variant holding anything but an image gives null here and so counts as no picture.
  const auto* image = std::get_if<Ref<Image>>(&data);
  return image && *image && (*image)->width() > 0 && (*image)->height() > 0 ? *image : nullptr;
}

}  // namespace

// The texture is kept in a member because onDispose frees it. An unusable picture ends the
// sequence here, before the second load is requested.
void Telescope::onView(const LoadData& data) {
  const auto picture = pictureOf(data);
  if (!picture) return onLoadError("no picture in " + std::string(VIEW));
  viewTexture_ = picture->texture();
  view_->setImg1(picture);
  LoadManager::instance().load(BLURRED_VIEW, {this, &Telescope::onBlurredView}, "", nullptr, {}, false,
                               "BITMAP", {this, &Telescope::onLoadError});
}

void Telescope::onBlurredView(const LoadData& data) {
  const auto picture = pictureOf(data);
  if (!picture) return onLoadError("no picture in " + std::string(BLURRED_VIEW));
  blurredTexture_ = picture->texture();
  view_->setImg2(picture);
  showView();
}

// Also called directly by onView and onBlurredView when the data holds no usable picture. ready_
// stays false, and the tube and ring stay untouchable.
void Telescope::onLoadError(const std::string& /*failure*/) {
  // The loader has logged it. The cover stays; only the close button takes taps.
  failed_ = true;
  removeEventListener(Event::ENTER_FRAME, {this, &Telescope::turnSpinner});
  removeChild(std::exchange(spinner_, nullptr), true);
}

void Telescope::showView() {
  removeMask();
  removeEventListener(Event::ENTER_FRAME, {this, &Telescope::turnSpinner});
  removeChild(std::exchange(spinner_, nullptr), true);

  view_->viewPortWidth = VIEW_PORT;
  view_->viewPortHeight = VIEW_PORT;
  // With position and pivot at the same point the view scales about the eyepiece's centre. Panning
  // shifts only the pivot, so later zooming stays centred on the part then in the middle.
  view_->setPosition(centerPT.x, centerPT.y);
  view_->setPivot(centerPT.x, centerPT.y);
  view_->setScale(0.1);
  view_->initLion(getImage("lionsit"), getImage("lionstand"), getImage("lionsit2"), getImage("lionstand2"));
  holder_->setTouchable(true);
  if (ringOut_) ringOut_->setTouchable(true);
  ready_ = true;
  if (SOService::instance().checkHintCount(hintKey)) {
    addEventListener(Event::ENTER_FRAME, {this, &Telescope::onHintFrame});
  }
}

void Telescope::onTubeTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(holder_.get());
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
    case TouchPhase::Ended: SoundAssets::stopSFX(scaleSound); break;
    // Measured in the tube's own axes, where outward is negative y: a drag of -30 lengthens the
    // tube by 10.
    case TouchPhase::Moved: moveTube(-touch->getMovement(*holder_).y / tubeGearing); break;
    case TouchPhase::Stationary: break;
  }
}

void Telescope::moveTube(double delta) {
  double position = extension_ + delta;
  if (position < 0 || position > maxY) {
    // Clamping gives exactly maxY, so the equality tests here and in turnRing can hold and the
    // scale reaches the full 1 that findLion requires.
    position = std::clamp(position, 0.0, maxY);
    SoundAssets::stopSFX(scaleSound);
  } else {
    SoundAssets::playSFX(scaleSound);
  }
  extension_ = position;
  if (tele3_) tele3_->setY(-position);
  // At an extension of 100 the inner section sits at -100 and the middle one stops at -84.
  if (tele2_) tele2_->setY(-std::min(position, MIDDLE_TRAVEL));
  view_->setScale(position / maxY);
  isZoomed_ = true;
  if (position == maxY) handMoved_ = true;
  // Whichever of tube and ring moves second brings the win; turnRing holds the matching test.
  if (isRingMoved_) setIsWin(true);
  updateBlur();
}

void Telescope::onRingTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(ringOut_.get());
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      touchStart_ = touch->global;
      SoundAssets::stopSFX(ringSound);
      // The starting point settles the mode for the whole gesture, so a pan that strays past the
      // radius remains a pan.
      if (distance(touch->getLocation(*this), centerPT) < RING_RADIUS) {
        mode_ = RingMode::Pan;
      } else {
        mode_ = RingMode::Turn;
        // A new touch on the rim releases the lock. A touch inside the radius leaves it set, which
        // the tap test at the end of the gesture relies on.
        ringBlock_ = false;
      }
      break;
    case TouchPhase::Moved:
      if (mode_ == RingMode::Pan) {
        const Point movement = touch->getMovement(*this);
        // The pivot moves against the finger so that the picture goes with it, by the same
        // distance at scale 1.
        view_->setPivot(view_->pivotX() - movement.x, view_->pivotY() - movement.y);
      } else if (mode_ == RingMode::Turn && !ringBlock_) {
        turnRing(*touch);
      }
      break;
    case TouchPhase::Ended:
      // In device pixels, however large the screen.
      if (distance(touch->global, touchStart_) <= TAP_PIXELS && ringBlock_) findLion(touch->global);
      SoundAssets::stopSFX(ringSound);
      mode_ = RingMode::None;
      break;
    case TouchPhase::Stationary: break;
  }
}

void Telescope::turnRing(const Touch& touch) {
  SoundAssets::playSFX(ringSound);
  isRingMoved_ = true;
  if (isZoomed_) setIsWin(true);

  const Point now = touch.getLocation(*this) - centerPT, before = touch.getPreviousLocation(*this) - centerPT;
  // Angle swept about the centre since the previous move. From 3.1 to -3.1 the raw difference is
  // -6.2, which the correction below turns into about 0.08.
  double step = std::atan2(now.y, now.x) - std::atan2(before.y, before.x);
  // A step across the seam at ±pi.
  if (step > pi / 2) {
    step -= 2 * pi;
  } else if (step < -pi / 2) {
    step += 2 * pi;
  }
  // Wraps the sum into -pi..pi: 3.1 plus 0.1 becomes about -3.08. The blur uses only the angle's
  // size, so it does not jump there.
  ringAngle_ = std::remainder(ringAngle_ + step, 2 * pi);
  ringOut_->setRotation(ringAngle_);

  updateBlur();
  // updateBlur has just set blur_, so it can be dereferenced. A sharp view at partial extension
  // does not lock.
  if (*blur_ < LOCK_BELOW && extension_ == maxY) {
    SoundAssets::playSFX(lockSound, true);
    ringBlock_ = true;
  }
  if (handMoved_) ringMoved_ = true;
}

// The view is sharp when the ring's share of a quarter turn, in either direction, equals the zoom.
// With the tube at 75 the zoom is 0.5, so pi/4 gives blur 0 and an unturned ring gives 5.
void Telescope::updateBlur() {
  const double zoom = extension_ / maxY, ring = std::abs(ringAngle_) * 2 / pi;
  blur_ = 10 * std::abs(zoom - ring);
  view_->blur(*blur_);
}

// globalToLocal undoes pan and scale, so lionRect holds wherever the view has been moved.
// lionFound_ keeps the event from being sent twice.
void Telescope::findLion(Point global) {
  if (view_->scale() < 1 || lionFound_) return;
  if (!lionRect.contains(view_->globalToLocal(global))) return;
  lionFound_ = true;
  view_->setStandUp(false);
  dispatchEventWith(LION_FOUND, true);
}

// Completion is tested before the delay, so a player who makes both moves within the first 105
// frames sees no hint.
void Telescope::onHintFrame() {
  if (handMoved_ && ringMoved_) {
    removeEventListener(Event::ENTER_FRAME, {this, &Telescope::onHintFrame});
    removeChild(std::exchange(hint_, nullptr), true);
    return;
  }
  if (hintCount_ < HINT_DELAY) {
    ++hintCount_;
    return;
  }
  if (!hint_) {
    hint_ = addChild(make<Sprite>());
    hint_->setName("hint");
    hint_->setTouchable(false);
    hint_->setAlpha(0);
    hintHand_ = hint_->addChild(getImage("hintHand"));
    if (hintHand_) hintHand_->setPosition(hintHandAt.x, hintHandAt.y);
    hintRing_ = hint_->addChild(getImage("hintRing"));
    if (hintRing_) hintRing_->setPosition(hintRingAt.x, hintRingAt.y);
  }
  // One fade takes about 20 frames; reaching either end reverses it, so the hint pulses until both
  // moves are done.
  double alpha = hint_->alpha() + (hintFadingOut_ ? -HINT_STEP : HINT_STEP);
  if (alpha >= 1 || alpha <= 0) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    hintFadingOut_ = !hintFadingOut_;
  }
  hint_->setAlpha(alpha);
  // The hand shows until the tube has once been fully out, then the ring until it is turned.
  if (hintHand_) hintHand_->setVisible(!handMoved_);
  if (hintRing_) hintRing_->setVisible(handMoved_ && !ringMoved_);
}

// The view goes first because its images draw from the textures disposed below. Either texture may
// be null if the game closes before both pictures have arrived.
void Telescope::onDispose() {
  eye_->stop();
  removeChild(eye_, true);
  removeChild(view_, true);
  // The loaded pictures' textures are the game's own.
  for (const auto& texture : {viewTexture_, blurredTexture_}) {
    if (texture) texture->dispose();
  }
  viewTexture_ = blurredTexture_ = nullptr;
  DurvanGame::onDispose();
}

}  // namespace app
