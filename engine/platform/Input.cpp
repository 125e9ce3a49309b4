/*
 * Translates SDL events into the queue of touches that a frame takes, and into calls on
 * Application, Accelerometer and Screen. Mouse, fingers and the simulated mirror all go through
 * `addTouch`, which keeps in `held_` what is down and drops moves and ends of what is not. Ids
 * keep the sources apart: 0 is the mouse, 1 its mirror, 2 and up are fingers. SDL events must come
 * in through `handle`, which sets the time that `addTouch` gives to touches without one.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include "engine/platform/Accelerometer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr int mouseId = 0, mirrorId = 1;

std::optional<Key> keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}

void sendText(const char* type, const char* text) {
  TextEvent event(type, text);
  Application::current().dispatchEvent(event);
}

}  // namespace

void Input::handle(const SDL_Event& event) {
  eventTime_ = deviceTime_ ? std::optional<std::int64_t>(event.common.timestamp) : std::nullopt;
  handleEvent(event);
  // Cleared after the event, so that touches added from elsewhere do not inherit its time.
  eventTime_.reset();
}

void Input::handleEvent(const SDL_Event& event) {
  Application& application = Application::current();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports a finger as a mouse, and on some systems the mouse as a finger.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        handleMouse(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                    event.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        handleMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_FINGERDOWN: return handleFinger(event, TouchPhase::Began);
    case SDL_FINGERMOTION: return handleFinger(event, TouchPhase::Moved);
    case SDL_FINGERUP: return handleFinger(event, TouchPhase::Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return handleKey(event);
    case SDL_TEXTINPUT: return sendText(TextEvent::TEXT_INPUT, event.text.text);
    case SDL_TEXTEDITING: return sendText(TextEvent::TEXT_EDITING, event.edit.text);
    case SDL_TEXTEDITING_EXT:
      sendText(TextEvent::TEXT_EDITING, event.editExt.text);
      // The receiver of this event owns its text; `sendText` has copied it into a string and
      // finished dispatching by now.
      SDL_free(event.editExt.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Screen::current().invalidate();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) application.setActive(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        application.setActive(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: return application.setActive(false);
    case SDL_APP_DIDENTERFOREGROUND: return application.setActive(true);
    // Here the textures themselves are lost, while SDL_RENDER_TARGETS_RESET loses only what was
    // drawn into targets. Either way the screen must be drawn again.
    case SDL_RENDER_DEVICE_RESET:
      if (Renderer* renderer = Screen::current().renderer()) renderer->forgetUploads();
      Screen::current().invalidate();
      break;
    case SDL_RENDER_TARGETS_RESET:
      if (Renderer* renderer = Screen::current().renderer()) renderer->forgetTargets();
      Screen::current().invalidate();
      break;
    case SDL_QUIT: return application.exit();
  }
}

void Input::addTouch(const TouchInput& given) {
  TouchInput input = given;
  if (!input.time) input.time = eventTime_;
  auto known = held_.find(input.id);
  if (input.phase == TouchPhase::Began) {
    // Its end got lost, as when the window was switched with the button down.
    if (known != held_.end()) addTouch({input.id, TouchPhase::Ended, known->second.position, input.time});
    // Whether a touch counts is settled as it begins and holds until it ends. Without multitouch,
    // if fingers 2 and 3 land in that order, 3 is tracked but not queued, even after 2 lifts; a
    // finger 4 that lands while 3 is still down is not queued either.
    known = held_.emplace(input.id, Held{input.position, multitouch_ || held_.empty()}).first;
  } else if (known == held_.end()) {
    return logWarning(LogCategory::Input, "touch ", input.id, " is unknown and is ignored");
  } else if (input.phase != TouchPhase::Ended && known->second.position == input.position) {
    return;
  }
  known->second.position = input.position;
  if (known->second.counts) queue_.push_back(input);
  if (input.phase == TouchPhase::Ended) held_.erase(known);
}

void Input::handleMouse(TouchPhase phase, int x, int y) {
  // Mouse events come in window units: at a density of 2, (100, 50) becomes (200, 100).
  pointer_ = Point{static_cast<double>(x), static_cast<double>(y)} * Screen::current().pixelDensity();
  if (phase != TouchPhase::Began && !held_.contains(mouseId)) {
    // A point and its mirror about the screen's centre share only the centre, which is where a square or
    // piece to be turned seldom is: the player moves the centre onto it.
    if (simulateMultitouch_ && control_ && shift_) centre_ = pointer_;
    return;
  }
  addTouch({mouseId, phase, *pointer_});
  updateMirror();
}

Point Input::mirrorCentre() const {
  if (centre_) return *centre_;
  const Size size = Screen::current().size();
  return {size.width / 2.0, size.height / 2.0};
}

Input::Mirror Input::mirror() const {
  const Point centre = mirrorCentre();
  const Point mouse = pointer_.value_or(centre);
  // Twice the centre less the mouse: about (512, 384), a mouse at (600, 300) has its mirror at
  // (424, 468).
  return {simulateMultitouch_ && control_, centre, mouse, centre * 2 - mouse};
}

// Brings the mirror touch into line with the mouse and Ctrl, so it is called after a change to
// either. The touch begins once both are down, follows the mouse, and ends at its own last
// position when one is let go. As it begins with the mouse already held, it reaches the queue only
// with multitouch on.
void Input::updateMirror() {
  const auto mouse = held_.find(mouseId), mirror = held_.find(mirrorId);
  if (simulateMultitouch_ && control_ && mouse != held_.end()) {
    addTouch({mirrorId, mirror == held_.end() ? TouchPhase::Began : TouchPhase::Moved,
              mirrorCentre() * 2 - mouse->second.position});
  } else if (mirror != held_.end()) {
    addTouch({mirrorId, TouchPhase::Ended, mirror->second.position});
  }
}

void Input::handleFinger(const SDL_Event& event, TouchPhase phase) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // A touchpad's fingers are not on the screen.
  const SDL_TouchDeviceType device =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetTouchDeviceType(finger.touchId) : SDL_TOUCH_DEVICE_INVALID;
  if (finger.touchId == SDL_MOUSE_TOUCHID || device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
      device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
    return;
  }
  // Each contact gets a small id in place of SDL's pair of 64-bit ones. The entry goes when the
  // finger lifts, so the same finger landing again gets a new id and is not taken for the old
  // touch.
  const auto [entry, isNew] = fingers_.try_emplace({finger.touchId, finger.fingerId}, nextFingerId_);
  if (isNew) ++nextFingerId_;
  // SDL gives a finger's place as a fraction of the window: 0.5 across a width of 1024 is 512.
  const Size size = Screen::current().size();
  addTouch({entry->second,
            phase,
            {finger.x * static_cast<double>(size.width), finger.y * static_cast<double>(size.height)}});
  if (phase == TouchPhase::Ended) fingers_.erase(entry);
}

void Input::handleKey(const SDL_Event& event) {
  const bool down = event.type == SDL_KEYDOWN;
  const SDL_Keycode code = event.key.keysym.sym;
  if (code == SDLK_LSHIFT || code == SDLK_RSHIFT) shift_ = down;
  if (code == SDLK_LCTRL || code == SDLK_RCTRL) {
    control_ = down;
    // The mirror's end uses its last held position, so forgetting the centre first does not move
    // it.
    if (!down) centre_.reset();
    updateMirror();
  }
  // Puts the centre under a resting mouse as soon as both keys are down, without waiting for a
  // motion.
  if (simulateMultitouch_ && control_ && shift_ && pointer_ && !held_.contains(mouseId)) centre_ = pointer_;
  const auto key = keyOf(code);
  if (!key) return;
  Accelerometer::current().setKeyHeld(*key, down);
  // A back key that is held is one press, not the two that exit.
  if (down && !(event.key.repeat && key == Key::Back)) Application::current().pressKey(*key);
}

}  // namespace engine
