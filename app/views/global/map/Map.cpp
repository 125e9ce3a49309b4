/*
 * Reads a table of places and shows them on a scrolling picture in one of three ways: bound for a
 * module, as a free browse, or as a guide. `loadMapAssets` fills a shared store, `show` leaves its
 * flags in per-run variables, and the constructor picks both up, so the load has to finish before
 * `show`. On a bound map a touch runs from `onTouch` through `onTap` to `onTarget`, and the
 * closing of the target's tip leads to `clear` and then `gotoModule`. `clear` also cuts the map
 * mark off the resume code and gives up the store.
 */
#include "app/views/global/map/Map.h"

#include <cmath>

#include "app/Const.h"
#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Canvas.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/ScrollContainer.h"

namespace app {
namespace {

// One store serves loading and display: `loadMapAssets` makes it if there is none, a map keeps its
// own hold on it in `store_`, and `clear` lets go of it.
PerRun<Ref<AssetStore>> store;
PerRun<bool> loaded, browseNext, buttonNext;
// When the map on screen was shown and when its task was spoken; none once counted.
PerRun<std::optional<std::int64_t>> shownAt, taskAt;

constexpr const char* guideLines[] = {
    "欢迎来到皇帝的一天！我们先去看看用户中心吧。",
    "接下来，我们学一学怎么使用手册。有什么不懂的，随时来问我哦！",
};

constexpr std::uint32_t frameColor = 0x00FFFF;
constexpr double tapDistance = 10;
constexpr double tipTop = 156;

std::int64_t now() { return FrameLoop::current().milliseconds(); }

std::optional<double> numberAt(const Json& list, std::size_t index) {
  if (!list.is_array() || index >= list.size() || !list[index].is_number()) return std::nullopt;
  const double value = list[index].get<double>();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// An integer in first..last, or none.
std::optional<int> indexIn(const Json& value, int first, int last) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  // The range is checked on 64 bits before narrowing, so a huge number cannot wrap into it. A
  // value written 2.0 has already been refused as a floating-point number.
  if (number < first || number > last) return std::nullopt;
  return static_cast<int>(number);
}

std::string textOf(const Json& hotspot, const char* key) {
  const auto found = hotspot.find(key);
  return found != hotspot.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Ref<Canvas> makeFrame(const Rect& rect, double lineWidth) {
  auto frame = make<Canvas>();
  frame->setTouchable(false);
  frame->strokeRoundRect(rect, 10, lineWidth, frameColor);
  return frame;
}

Ref<Image> makeSpinner() {
  auto spinner = makeLoadingSpinner();
  spinner->setName("mapLoading");
  return spinner;
}

}  // namespace

// Six modules share five times of day: index 0 gives 0, 1 and 2 both give 1, 3 gives 2, 4 gives 3,
// and 5 or more gives 4. Slot 5 is never returned, as that place lies out of sight.
int Map::slotOf(int moduleIndex) {
  if (moduleIndex <= 0) return 0;
  return moduleIndex == 1 ? 1 : std::min(moduleIndex - 1, 4);
}

// An entry without a rect of exactly four finite numbers is skipped; a bad type or goto just falls
// back to 0 or -1. If two entries name the same module, the later one replaces its point, task and
// rect, while icon points add up.
Map::Data Map::read(const Json& table) {
  Data data;
  if (!table.is_object()) return data;
  const auto list = table.find("hotspots");
  if (list == table.end() || !list->is_array()) return data;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    const Json rect = entry.value("rect", Json());
    const auto x = numberAt(rect, 0), y = numberAt(rect, 1), w = numberAt(rect, 2), h = numberAt(rect, 3);
    if (!x || !y || !w || !h || rect.size() != 4) continue;
    Hotspot place{
        .id = textOf(entry, "id"), .tip = textOf(entry, "tip"), .rect = {*x, *y, *w, *h}, .point = {}};
    place.point = place.rect.center();
    const Json offset = entry.value("offset", Json());
    if (const auto dx = numberAt(offset, 0), dy = numberAt(offset, 1); dx && dy && offset.size() == 2)
      place.point = place.point + Point{*dx, *dy};
    place.type = indexIn(entry.value("type", Json()), 1, 6).value_or(0);
    const Json target = entry.value("goto", Json());
    if (target.is_array() && !target.empty()) place.gotoIndex = indexIn(target[0], 0, 5).value_or(-1);
    // The study's point lies beside its hall, for its icon too.
    if (place.gotoIndex == 2) place.point.x += 45;
    if (place.gotoIndex >= 0) {
      data.points[place.gotoIndex] = place.point;
      data.tasks[place.gotoIndex] = textOf(entry, "task");
      data.rects[place.gotoIndex] = place.rect;
    }
    if (place.type > 0) data.icons[place.type - 1].push_back(place.point);
    if (place.id == "9") data.garden = place.point;
    data.hotspots.push_back(std::move(place));
  }
  return data;
}

Ref<Map> Map::shown() {
  const Ref<Map> last = *map;
  // The last map stays in the static after `clear`, so its existence is not enough: it must also
  // be undisposed, visible and on a parent. The qualified call is needed because Map's own static
  // `parent` hides the inherited method.
  return last && !last->disposed() && last->visible() && last->DisplayObject::parent() ? last : nullptr;
}

void Map::loadMapAssets(Action callback, bool needBG, bool fromCenter) {
  browseNext = fromCenter;
  const Ref<Container> main = MC::instance().main;
  Ref<Image> paper, spinner;
  if (callback && main) {
    if (needBG) {
      paper = main->addChild(make<Image>(gameBG()));
      paper->setName("paper");
    } else {
      main->addMask();
    }
    spinner = main->addChild(makeSpinner());
  }
  if (!*store) store = make<AssetStore>();
  (*store)->enqueue("assets/global/map");
  (*store)->enqueue("json/map.json");
  const auto done = [paper, spinner, callback, main = Weak<Container>(main)](double ratio) {
    if (ratio < 1) return;
    loaded = true;
    if (const auto root = main.lock()) {
      root->removeChild(paper, true);
      root->removeChild(spinner, true);
      // A spinner without paper means that the mask was the cover; with neither, nothing was put
      // up and no mask may be taken down.
      if (!paper && spinner) root->removeMask();
    }
    callback();
  };
  // The store belongs to the maps: a cleared map's purge cancels what it was loading.
  (*store)->loadQueue({store->get(), done});
}

void Map::show(int from, int to, bool fromCenter, bool buttonShow) {
  browseNext = fromCenter;
  buttonNext = buttonShow;
  shownAt = now();
  if (!fromCenter) SoundAssets::playBGM("mapbgm");

  SOService& so = SOService::instance();
  std::string code = asText(so.getSO(SOKey::lastScene));
  // A damaged code that names no place would only grow: it starts the day afresh.
  if (code.empty() || (!MC::placeOf(code) && code.find("end") == code.npos)) {
    code = "11map";
  } else if (!fromCenter && to >= 0 && to < std::ssize(MC::modules)) {
    // A bound map saves its destination at once, at scene 1: a module digit of 2 gives "21map",
    // and the mark stays until `clear` cuts the code to "21".
    code = std::to_string(MC::modules[to].digit) + "1map";
  } else if (code.find("map") == code.npos) {
    code += "map";
  }
  if (!fromCenter) so.setSO(SOKey::lastScene, code);

  MC& mc = MC::instance();
  mc.hideMC();
  if (fromCenter) mc.switchWOTB();
  const auto layer = parent->lock();
  if (!layer) return logWarning(LogCategory::App, "the map has no layer");
  map = make<Map>(from, to);
  layer->addChild(*map);
}

Map::Map(int from, int to)
    : DurvanModule(*store, Const::WIDTH, Const::HEIGHT), from(from), to(to), store_(*store) {
  browse_ = *browseNext;
  buttonShow_ = *buttonNext;
  // No table leaves `data_` empty: no tap finds a place, and a bound map shows its close button,
  // because the target has no rect.
  if (const auto table = store_ ? store_->getObject("map") : nullptr) data_ = read(*table);

  top_ = addChild(getImage("mapTop"));
  bottom_ = addChild(getImage("mapBotton"));
  scroller_ = addChild(make<ScrollContainer>(1324, 788, VerticalLayout{.gap = 0, .align = HAlign::Left}));
  scroller_->setElasticity(0.22);
  content_ = make<Sprite>();
  content_->setName("content");
  // The container measures its items as they come: the picture goes in first.
  if (const auto background = getImage("mapBG")) {
    background->setName("mapBG");
    content_->addChild(background);
  }
  scroller_->addItem(content_);
  king_ = content_->addChild(getImage("king"));
  if (king_) {
    king_->setName("king");
    king_->setPivot(king_->width() / 2, king_->height() / 2);
    king_->setTouchable(false);
    king_->setVisible(false);
  }
  addEventListener(Event::ENTER_FRAME, {this, &Map::onFrame});
  addEventListener(TouchEvent::TOUCH, {this, &Map::onTouch});
  onFrame();

  if (browse_) {
    setUpBrowse();
  } else if (MC::needGuide) {
    setUpGuide();
  } else {
    setUpTask();
  }
}

void Map::onFrame() {
  // The edge pieces follow the content and show when it is pulled past either end.
  const double c = globalToLocal(content_->localToGlobal({0, 0})).y;
  // Both pieces reach 10 units under the picture, so no gap opens at the seam: with the content at
  // c = 0 the top piece ends at 10 and the bottom one starts at 1334.
  if (top_) top_->setY(c - top_->height() + 10);
  if (bottom_) bottom_->setY(c + mapHeight - 10);
}

// Starts at the bottom with touch off, which lasts until `onTaskLine`. The target indexes arrays
// of six, so `to` must not exceed 5; a negative one becomes 0 and is written back, since taps, the
// close button and the final jump all work from `to`.
void Map::setUpTask() {
  setTouchable(false);
  scroller_->setVerticalScrollPosition(scroller_->maxVerticalScrollPosition());
  const int target = to < 0 ? 0 : to;
  to = target;

  if (const auto& rect = data_.rects[target]) {
    taskFrame_ = content_->addChild(makeFrame(rect->grown(3), 4));
    taskFrame_->setName("taskFrame");
    taskFrame_->setAlpha(0);
    // `blink_` holds first this delay and then the tween that `startBlink` puts there, so one kill
    // in `clear` stops whichever is pending.
    blink_ = delayedCall(13, {this, &Map::startBlink});
  }

  iconHolder_ = content_->addChild(make<Sprite>());
  iconHolder_->setName("icons");
  iconHolder_->setTouchable(false);
  // Icons are stored by category less one and read here by module index, so module 0 shows the
  // places of category 1 with "map-type1".
  for (const Point& point : data_.icons[target]) {
    const auto icon = iconHolder_->addChild(getImage("map-type" + std::to_string(target + 1)));
    if (!icon) continue;
    icon->setPivot(icon->width() / 2, icon->height() / 2);
    icon->setPosition(point.x, point.y);
  }

  // Coming from module 4, the king starts at the garden and not at the module's own point. A
  // `from` outside 0 to 5 gives no point, and he stays hidden.
  placeKing(from == 4 ? data_.garden : from >= 0 && from < 6 ? data_.points[from] : std::nullopt);

  taskAt = now();
  // Without a line there is no speech whose end could call `onTaskLine`, so it is called directly;
  // otherwise the map would stay locked.
  if (data_.tasks[target].empty()) return onTaskLine();
  LionMC::instance().say(data_.tasks[target], 3, 0, 0, {this, &Map::onTaskLine}, 20, true);
}

void Map::startBlink() {
  if (!taskFrame_) return;
  content_->addChild(taskFrame_);
  blink_ = tween(taskFrame_, 1).alpha(1).repeat(-1, true);
}

void Map::onTaskLine() {
  // Without its place on the map the player could not go on: the close button leads there instead.
  addCloseButton(buttonShow_ || !data_.rects[to]);
  TopBar::show();
  MC::instance().switchLayer(false);
  scroller_->scrollToPosition(0, 5);
  touching_ = true;
  setTouchable(true);
  placeSun(slotOf(from));
}

void Map::setUpBrowse() {
  scroller_->setVerticalScrollPosition(0);
  const int current = MC::instance().moduleIndex();
  placeKing(current >= 0 && current < 6 ? data_.points[current] : std::nullopt);
  touching_ = true;
  addCloseButton(buttonShow_);
  placeSun(slotOf(current));
}

// A guide map leaves `touching_` false and shows no king, sun or close button: the way on is the
// step given to `addGuide` once the lion has spoken.
void Map::setUpGuide() {
  setTouchable(false);
  scroller_->setVerticalScrollPosition(scroller_->maxVerticalScrollPosition());
  firstGuide_ = *guideStep == 0;
  guideStep = 1;
  scroller_->scrollToPosition(0, 5);
  delayedCall(5, {this, [this] {
                    LionMC::instance().say(guideLines[firstGuide_ ? 0 : 1], 0, 0, 0,
                                           {this, &Map::onGuideLine}, 20, true, 10);
                    delayedCall(4, {this, [] { MC::instance().stage->addClickHint(); }});
                  }});
}

void Map::onGuideLine() {
  MC::instance().stage->removeClickHint();
  TopBar::show();
  TopBar::instance().showBookAndAvatar(false);
  MC::instance().addGuide(firstGuide_ ? 6 : 1, {this, &Map::onGuideStep});
}

void Map::onGuideStep() {
  const Ref<Map> self = refTo(this);
  if (firstGuide_) {
    TopBar::instance().avatarClickedHandler();
  } else {
    TopBar::instance().bookClickedHandler();
  }
  clear();
}

void Map::addCloseButton(bool visible) {
  closeButton_ = addChild(make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook));
  closeButton_->setName("close");
  // Its pivot is its middle, for the squeeze: place it by its outline.
  const Rect outline = closeButton_->getBounds(this);
  closeButton_->setPosition(Const::WIDTH - 10 - outline.right(), 10 - outline.y);
  closeButton_->setVisible(visible);
  closeButton_->addEventListener(ElasticButton::CLICK, {this, &Map::onClose});
}

void Map::onClose() {
  if (changing_) return;
  // Closing a bound map still goes to its module, as if the place had been tapped; a browse just
  // ends.
  const bool bound = !browse_ && to >= 0;
  const int target = to;
  const Ref<Map> self = refTo(this);
  clear();
  if (bound) MC::instance().gotoModule(target);
}

void Map::placeKing(std::optional<Point> at) {
  if (!king_ || !at) return;
  king_->setPosition(at->x, at->y);
  king_->setVisible(true);
}

Ref<Image> Map::addSky(int slot, int index) {
  auto sky = getImage("sky" + std::to_string(slot + 1));
  if (!sky) return nullptr;
  sky->setName("sky");
  sky->setTouchable(false);
  sky->setAlpha(0);
  // The callers pass index 1, just above the map picture, so the sky stays below the frames,
  // icons, king and sun.
  content_->addChildAt(sky, index);
  return sky;
}

void Map::placeSun(int slot) {
  if (!sun_ && store_) {
    if (auto frames = store_->getTextures("sun"); !frames.empty()) {
      sun_ = make<MovieClip>(std::move(frames), 0.5);
      sun_->setName("sun");
      sun_->setTouchable(false);
      sun_->play();
    }
  }
  if (sun_) {
    content_->addChild(sun_);
    sun_->setPosition(sunSlots[slot].x, sunSlots[slot].y);
  }
  content_->removeChild(std::exchange(sky_, addSky(slot, 1)), true);
  tween(sky_, 0.3).alpha(1);
}

void Map::moveSun(int slot) {
  content_->removeChild(std::exchange(incomingSky_, nullptr), true);
  tween(sky_, 2.3).alpha(0);
  incomingSky_ = addSky(slot, 1);
  tween(incomingSky_, 2.3).alpha(1).onComplete({this, [this] {
                                                  content_->removeChild(
                                                      std::exchange(sky_,
                                                                    std::exchange(incomingSky_, nullptr)),
                                                      true);
                                                }});

  if (!sun_) return;
  sunMove_.kill();
  const Point to = sunSlots[slot];
  if (sun_->x() == to.x) return;
  // The slots run from right to left, so a smaller x is later in the day and is reached directly,
  // as from 949 to 863.
  if (sun_->x() > to.x) {
    sunMove_ = tween(sun_, 2.5).position(to.x, to.y);
    return;
  }
  // The day runs right to left: the sun goes round behind the left edge.
  const Point beyond = sunSlots.back();
  // Going back, say from 554 to 949, the sun leaves at -200, jumps to the right edge and comes in
  // from there; 1.3 and 1.2 add up to the 2.5 of the direct way.
  sunMove_ =
      tween(sun_, 1.3).position(beyond.x, beyond.y).onComplete({this, [this, to, beyond] {
                                                                  sun_->setPosition(Const::WIDTH, beyond.y);
                                                                  sunMove_ =
                                                                      tween(sun_, 1.2).position(to.x, to.y);
                                                                }});
}

void Map::onTouch(TouchEvent& event) {
  if (!touching_) return;
  const Touch* touch = event.getTouch(this);
  if (!touch || (closeButton_ && touch->isTouching(closeButton_.get()))) return;
  const Point at = touch->getLocation(*this);
  if (touch->phase == TouchPhase::Began) {
    touchStart_ = at;
    touchId_ = touch->id;
    return;
  }
  if (touch->phase != TouchPhase::Ended || touch->id != touchId_ || !touchStart_) return;
  const Point start = *std::exchange(touchStart_, std::nullopt);
  // Measured on the map, not on the moving content, so a drag that scrolls counts as movement.
  // From (100, 100) to (106, 108) is exactly 10 and no tap; to (106, 107) is about 9.2 and is one.
  if (std::hypot(at.x - start.x, at.y - start.y) >= tapDistance || changing_) return;
  onTap(touch->getLocation(*content_), touch->getLocation(*MC::instance().main));
}

void Map::onTap(Point inContent, Point inMain) {
  // Where rects overlap, the first in table order wins.
  const auto hit = std::ranges::find_if(data_.hotspots,
                                        [&](const Hotspot& place) { return place.rect.contains(inContent); });
  if (hit == data_.hotspots.end()) return;
  const Hotspot& place = *hit;

  content_->removeChild(tapFrame_, true);
  tapFrame_ = content_->addChild(makeFrame(place.rect, 2));
  tapFrame_->setName("tapFrame");
  tween(tapFrame_, 3).alpha(0);

  if (!browse_ && place.gotoIndex >= 0 && place.gotoIndex == to) return onTarget(place, inContent, inMain);
  // A tip that is still open is not opened again; its text stays in `tips_` until `onTipClosed` or
  // `clear` takes it out.
  if (tips_.contains(place.tip)) return;
  if (const auto older = tip_.lock()) older->playHide();
  const std::string text = place.tip;
  tip_ = showTip(text, inContent, {this, [this, text] { onTipClosed(text); }});
  UserBehaviorAnalysis::trackEvent("click", "mapArea", text);
}

void Map::onTarget(const Hotspot& place, Point inContent, Point inMain) {
  moveSun(slotOf(place.gotoIndex));
  // Locks out further taps and the close button. From here the map ends when the target's tip
  // closes, not when the king or the sun arrives.
  changing_ = true;
  if (closeButton_) closeButton_->setVisible(false);
  TopBar::hide();
  TailBar::hide();

  if (king_ && king_->visible()) {
    content_->addChild(king_);
    tween(king_, 1.8).position(place.point.x, place.point.y).ease(ease::cubicOut);
  } else if (king_) {
    // A king without a known starting point has no way to walk, so he fades in on the place
    // instead.
    const Point middle = place.rect.center();
    king_->setPosition(middle.x, middle.y);
    king_->setAlpha(0);
    king_->setVisible(true);
    tween(king_, 0.8).alpha(1);
  }
  make<DurvanStars>(inMain.x, inMain.y, this);

  if (const auto spoken = std::exchange(*taskAt, std::nullopt)) {
    UserBehaviorAnalysis::trackTime("taskTime", now() - *spoken, "map");
  }

  if (const auto older = targetTip_.lock()) older->playHide();
  targetTip_ = showTip(place.tip, inContent, {this, &Map::onTargetTipClosed});
  // A tip that cannot show would never close: go on at once.
  if (!targetTip_.lock()) onTargetTipClosed();
}

Ref<Prompt> Map::showTip(const std::string& text, Point at, Action closed) {
  // A tap above `tipTop` has its tip moved down: y = 40 shows at 156. The text is noted just when
  // a tip was made, since without one nothing would close and take it out again.
  auto tip = Prompt::showTXT(at.x, std::max(at.y, tipTop), text, 18, std::move(closed), content_.get(),
                             at.x > 800 ? 3 : 1, true);
  if (tip) tips_.insert(text);
  return tip;
}

void Map::onTipClosed(const std::string& text) { tips_.erase(text); }

void Map::onTargetTipClosed() {
  const int target = to;
  const Ref<Map> self = refTo(this);
  clear();
  MC::instance().gotoModule(target);
}

void Map::clear(int status) {
  SOService& so = SOService::instance();
  // Done ahead of the `cleared_` check, so a repeated call drops the mark too: "21map" goes back
  // to "21", the module and scene digits.
  if (const std::string code = asText(so.getSO(SOKey::lastScene)); code.find("map") != code.npos) {
    so.setSO(SOKey::lastScene, code.substr(0, 2));
  }
  if (status == 1 || status == 2) BooksManager::closeCtrBook();
  // A map cleared before has nothing left; the store may already serve the next map's load.
  if (std::exchange(cleared_, true)) return;

  blink_.kill();
  content_->removeChild(std::exchange(taskFrame_, nullptr), true);
  removeEventListener(Event::ENTER_FRAME, {this, &Map::onFrame});
  if (const auto since = std::exchange(*shownAt, std::nullopt)) {
    UserBehaviorAnalysis::trackTime("stayTime", now() - *since, "map");
  }
  taskAt = std::nullopt;
  content_->removeChild(std::exchange(sky_, nullptr), true);
  content_->removeChild(std::exchange(incomingSky_, nullptr), true);
  content_->removeChild(std::exchange(tapFrame_, nullptr), true);

  setVisible(false);
  if (closeButton_) closeButton_->setVisible(false);
  changing_ = false;
  if (king_) king_->setVisible(false);
  tips_.clear();

  if (store_) store_->purge();
  // A newer store may have taken the shared place by now; it must stay for the map that is
  // loading.
  if (*store == store_) store = nullptr;
  const Ref<Map> self = refTo(this);
  removeFromParent(true);
}

void Map::onDispose() {
  // The sun is stopped and detached ahead of the container's own disposal.
  if (sun_) {
    sun_->stop();
    sun_->removeFromParent();
  }
  touching_ = false;
  removeEventListener(TouchEvent::TOUCH, {this, &Map::onTouch});
  // Its own disposal: the base's would take the shared loading clip away and purge a store that may be
  // loading the next map.
  Container::onDispose();  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace app
