/*
 * Plays the library scene: a spoken introduction, two shelves that are pulled open together, and
 * books that answer a tap. Control starts with the king's line, passes through the lion's reply to
 * getReady, and from then on is driven by touches and frame handlers. A tapped book goes to
 * onBook, which shows either a bubble or one of two big books; closing a big book sends a small
 * copy to the desk, and the second landing ends the scene. The can opens a separate game that does
 * not affect that ending. The flags ready_, shelfOpen_ and inGame_ decide which touches and hints
 * count.
 */
#include "app/views/module2/Scene21.h"

#include <algorithm>
#include <cctype>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TopBar.h"
#include "app/views/module2/FindGame.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

constexpr const char* kingLine = "哇，这么多书！朕每一本都要读完吗？";
constexpr const char* lionReply = "清朝的皇帝们可从来不敢荒废学业哦！";
constexpr const char* lionTask =
    "猜一猜，皇帝每天都要读的是哪两本书？是讲以前的皇帝怎样治理国家的书。拉开书架找一找吧！";
constexpr Point lionAt{50, 520};
// Alpha change per frame, so one fade between 0 and 1 takes 50 frames.
constexpr double blinkStep = 0.02;

// One book's place on its shelf. The picture number picks the texture "book" plus the number, and
// both shelves draw on the same eleven pictures. The mirrored flag also decides to which side the
// book's bubble opens.
struct Slot {
  int picture;
  Point at;
  bool mirrored;
};
// The left shelf's books, then the right shelf's.
constexpr std::array<std::array<Slot, 11>, 2> slots{{
    {{{1, {97, 50}, false},
      {2, {201, 74}, false},
      {3, {305, 74}, false},
      {7, {81, 183}, false},
      {8, {224, 194}, false},
      {9, {310, 213}, false},
      {10, {100, 337}, false},
      {11, {235, 327}, true},
      {4, {90, 466}, false},
      {5, {189, 453}, false},
      {6, {294, 475}, true}}},
    {{{7, {99, 48}, false},
      {3, {243, 72}, true},
      {8, {107, 194}, false},
      {1, {242, 184}, true},
      {2, {373, 207}, true},
      {5, {72, 336}, false},
      {9, {155, 355}, false},
      {10, {248, 338}, true},
      {4, {94, 468}, false},
      {6, {220, 476}, true},
      {11, {356, 440}, true}}},
}};

// A plain substring search. The special books are recognised by the text of their entry, so
// rewording an entry in nameArr can change what a tap on it does.
bool names(const std::string& entry, const char* word) { return entry.find(word) != std::string::npos; }

std::string lowerCase(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // parameter.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The position of two entries matters beyond the text: "实录" is entry 0, in left slot 0, and "圣训"
// is entry 17, in right slot 17 - 11 = 6. The blinking hints are placed over those two slots by
// fixed coordinates, so moving either entry means moving its hint as well.
const std::array<const char*, 22> Scene21::nameArr{
    "《大清历朝实录》",
    "《论语》\n孔子和学生们的言行，教人怎样做人。",
    "《孟子》\n孟子的言论，讲仁爱和爱护百姓。",
    "《大学》\n讲修身、齐家、治国、平天下的道理。",
    "《中庸》\n讲做事不偏不倚、恰到好处。",
    "《诗经》\n中国最早的一部诗歌总集。",
    "《尚书》\n上古帝王的文告和谈话。",
    "《周易》\n用卦象讲天地万物的变化。",
    "《学蒙语》\n皇子们从小就要学说蒙古话。",
    "《春秋》\n鲁国的编年史书，孔子修订。",
    "《资治通鉴》\n司马光编写，讲历朝历代的兴衰。",
    "《史记》\n司马迁写的第一部纪传体通史。",
    "《汉书》\n班固写的西汉历史。",
    "《贞观政要》\n唐太宗和大臣们谈论怎样治国。",
    "《礼记》\n讲古代的礼仪和规矩。",
    "《学藏语》\n皇子们也要学说藏族的话。",
    "《唐诗》\n唐代诗人写下的好诗。",
    "《大清圣训》",
    "《康熙字典》\n康熙皇帝下令编写的字典。",
    "《古文观止》\n历代好文章的选本。",
    "《本草纲目》\n李时珍写的讲药材的书。",
    "《农政全书》\n讲种庄稼和兴修水利的书。",
};

// Children are added from back to front: background, shelves, king and desk, cans, curtains, book
// shadows. The decoration in front is untouchable so that pulls and taps reach the shelves behind
// it. The closing prompt starts the story; until its callbacks have led to getReady, books and can
// ignore taps.
Scene21::Scene21(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 6;
  addBG("bg31");
  if (bg) bg->setTouchable(false);
  left_ = addShelf(0);
  right_ = addShelf(1);

  const auto king = addChild(make<Sprite>());
  king->setName("king");
  king->setTouchable(false);
  if (const auto table = king->addChild(getImage("table31"))) table->setPosition(260, 212);
  // The face has a holder of its own so that playKing can swap the clip without disturbing the
  // order: cloth and hat, added later, stay in front of it.
  faceHolder_ = king->addChild(make<Sprite>());
  faceHolder_->setName("face");
  faceHolder_->setPosition(418, 292);
  if (const auto cloth = king->addChild(getImage("cloth"))) cloth->setPosition(387, 478);
  if (const auto hat = king->addChild(getImage("hat"))) hat->setPosition(405, 256);
  playKing(0);

  if (const auto can1 = addChild(getImage("can1"))) {
    can1->setPosition(0, 403);
    can1->setTouchable(false);
  }
  if ((can2_ = addChild(getImage("can2")))) {
    can2_->setName("can2");
    can2_->setPosition(0, 627);
    can2_->addEventListener(TouchEvent::TOUCH, {this, &Scene21::onCanTouch});
  }
  for (const auto& [name, x] : {std::pair{"curtain-l", 0.0}, {"curtain-r", 779.0}}) {
    if (const auto curtain = addChild(getImage(name))) {
      curtain->setPosition(x, 0);
      curtain->setTouchable(false);
    }
  }
  addCraw({125, 686});
  // Indexed like the big books: shadow 0 waits for "圣训" at dpt0, shadow 1 for "实录" at dpt1.
  for (int i = 0; i < 2; ++i) {
    const Point at = i == 0 ? dpt0 : dpt1;
    if ((deskShadows_[i] = addChild(getImage("book-shadow" + std::to_string(i + 1))))) {
      deskShadows_[i]->setName("book-shadow" + std::to_string(i + 1));
      deskShadows_[i]->setPosition(at.x, at.y);
      deskShadows_[i]->setTouchable(false);
    }
  }
  Prompt::showTXT(568, 362, kingLine, 20, {this, &Scene21::onKingSaid}, this);
}

// Builds a shelf in its closed position, pushed outward by innerX: the left one at x = -300, the
// right one at 567 + 300 = 867. moveShelves relies on these two starting points being mirror
// images.
Ref<Sprite> Scene21::addShelf(int side) {
  const auto shelf = addChild(make<Sprite>());
  shelf->setName(side == 0 ? "leftShelf" : "rightShelf");
  shelf->setX(side == 0 ? -innerX : rx + innerX);
  shelf->addChild(getImage(side == 0 ? "bookshelf" : "bookshelf-r"));
  for (std::size_t slot = 0; slot < slots[side].size(); ++slot) {
    const Slot& place = slots[side][slot];
    const auto book = shelf->addChild(make<ShelfBook>(getImage("book" + std::to_string(place.picture)),
                                                      nameArr[side * 11 + slot], place.mirrored));
    book->setName("book" + std::to_string(slot));
    book->setPosition(place.at.x, place.at.y);
    book->addEventListener(TouchEvent::TOUCH, {this, &Scene21::onBookTouch});
    books_[side][slot] = book;
  }
  shelf->addEventListener(TouchEvent::TOUCH, {this, &Scene21::onShelfTouch});
  return shelf;
}

void Scene21::init() {
  DurvanScene::init();
  // On a screen of the design size the bars would cover the shelves' tops; a debugging runtime keeps them.
  TopBar::hideOnDesignScreen();
}

// ---- the story

void Scene21::onKingSaid() {
  LionMC::instance().say2(lionReply, 0, lionAt.x, lionAt.y, {this, &Scene21::onLionReplied}, 20);
}

void Scene21::onLionReplied() {
  // Called before the lion speaks, so the player can already act while the task is being said.
  getReady();
  LionMC::instance().say3(lionTask, 0, lionAt.x, lionAt.y, {}, 20, true);
}

// Opens the scene to the player. The frame handler for the pull hint is added only if
// checkHintCount agrees; without it no frames are counted and the hint never shows.
void Scene21::getReady() {
  setBirdIndex(4);
  ready_ = true;
  if (SOService::instance().checkHintCount(SOKey::shelfHintCount))
    addEventListener(Event::ENTER_FRAME, {this, &Scene21::onShelfHint});
}

// Replaces the king's face and plays the sound that goes with it. The index must be 0 to 2, as
// at() throws beyond that.
void Scene21::playKing(int index) {
  if (face_) {
    face_->stop();
    faceHolder_->removeChild(std::exchange(face_, nullptr), true);
  }
  const std::string face = expArr.at(static_cast<std::size_t>(index));
  // Sounds are named like the clips but in lower case: "KingHappy" plays "kinghappy". Stopping it
  // first keeps quick taps from layering the same sound.
  const std::string sound = lowerCase(face);
  SoundAssets::stopSFX(sound);
  SoundAssets::playSFX(sound);
  std::vector<Ref<Texture>> frames;
  if (assetManager) frames = assetManager->getTextures(face);
  face_ = make<MovieClip>(frames, face == "kingLook" ? 4 : 6);
  face_->setName(face);
  face_->setLoop(false);
  face_->setScale(0.8);
  faceHolder_->addChildAt(face_, 0);
  face_->play();
}

// ---- the shelves

void Scene21::onShelfTouch(TouchEvent& event) {
  // A pull on either shelf toward the middle opens both.
  if (const Touch* touch = event.getTouch(left_.get(), TouchPhase::Moved)) {
    moveShelves(touch->getMovement(*this).x);
  } else if (const Touch* onRight = event.getTouch(right_.get(), TouchPhase::Moved)) {
    // Toward the middle means leftward on this side, so the sign is turned: a drag of -10 opens
    // both shelves by 10.
    moveShelves(-onRight->getMovement(*this).x);
  }
}

// Takes the distance toward the middle, negative to close, and keeps the right shelf at rx minus
// the left one's x. From the closed state, d = 210 puts the left at -90 and the right at 657,
// which counts as open.
void Scene21::moveShelves(double d) {
  // The right shelf mirrors the left.
  left_->setX(std::clamp(left_->x() + d, -innerX, 0.0));
  right_->setX(std::clamp(right_->x() - d, rx, rx + innerX));
  // Set after more than 100 of the 300 units and never reset: it tells the pull hint that the
  // player has understood. Being open needs more than 200 and can be lost again.
  if (left_->x() > -200) isMoved_ = true;
  const bool open = left_->x() > -100;
  // Dragging calls this for each small movement; only a crossing of the threshold may go on to the
  // sounds and the timer.
  if (open == shelfOpen_) return;
  shelfOpen_ = open;
  onShelfOpenChanged();
}

void Scene21::onShelfOpenChanged() {
  if (shelfOpen_ && !firstOpen_) {
    // Latched, so that closing and reopening the shelves does not start a second timer and add the
    // hints twice.
    firstOpen_ = true;
    delayedCall(BOOK_HINT_DELAY, {this, &Scene21::addBookHints});
  }
  SoundAssets::stopSFX(shelfOpen_ ? "shelfin" : "shelfout");
  SoundAssets::playSFX(shelfOpen_ ? "shelfout" : "shelfin");
  if (!shelfOpen_) {
    if (const auto bubble = p_.lock()) bubble->playHide();
  }
}

void Scene21::addBookHints() {
  // Read when the delay ends, not when it starts, so a book tapped in the meantime gets no hint.
  const std::array<bool, 2> tapped{book0Clicked_, book1Clicked_};
  for (int i = 0; i < 2; ++i) {
    if (tapped[i]) continue;
    // The hint becomes a child of its shelf and therefore slides along with it.
    const auto& shelf = i == 0 ? left_ : right_;
    if (!(bookHints_[i] = shelf->addChild(getImage("bookhint" + std::to_string(i + 1))))) continue;
    bookHints_[i]->setName("bookhint" + std::to_string(i + 1));
    bookHints_[i]->setPosition(i == 0 ? 83 : 138, i == 0 ? 41 : 343);
    bookHints_[i]->setTouchable(false);
    bookHints_[i]->setAlpha(0);
  }
  if (bookHints_[0] || bookHints_[1]) addEventListener(Event::ENTER_FRAME, {this, &Scene21::onBlink});
}

void Scene21::onBlink() {
  // showBigBook empties a slot when its book is tapped. Once both are empty the handler takes
  // itself off.
  if (!bookHints_[0] && !bookHints_[1]) {
    removeEventListener(Event::ENTER_FRAME, {this, &Scene21::onBlink});
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const auto& hint = bookHints_[i];
    if (!hint) continue;
    const double alpha = hint->alpha() + (brightening_[i] ? blinkStep : -blinkStep);
    // Steps of 0.02 do not add up to 0 or 1 exactly.
    if (alpha >= 1 - 1e-9) {
      hint->setAlpha(1);
      brightening_[i] = false;
    } else if (alpha <= 1e-9) {
      hint->setAlpha(0);
      brightening_[i] = true;
    } else {
      hint->setAlpha(alpha);
    }
  }
}

void Scene21::onShelfHint() {
  // While the find game is open neither the count nor the finger moves on; both resume afterwards.
  if (inGame_) return;
  if (isMoved_) {
    removeShelfHint();
    removeEventListener(Event::ENTER_FRAME, {this, &Scene21::onShelfHint});
    return;
  }
  // Counts up to the 150th frame, builds the hint on that one frame, and leaves the later frames
  // to the finger animation below.
  if (shelfHintFrames_ < SHELF_HINT_AFTER) {
    if (++shelfHintFrames_ < SHELF_HINT_AFTER) return;
    shelfHint_ = make<Sprite>();
    shelfHint_->setName("shelfHint");
    shelfHint_->setTouchable(false);
    if (const auto arrow = shelfHint_->addChild(getImage("shelfhintarrow"))) arrow->setPosition(50, 137);
    if ((finger_ = shelfHint_->addChild(getImage("shelfhintfinger")))) finger_->setPosition(65, 202);
    // Above the left shelf only: the right shelf and all the rest cover it.
    addChildAt(shelfHint_, getChildIndex(left_) + 1);
    return;
  }
  // A rightward pull: pressed on the way right, lifted on the way back.
  if (!finger_) return;
  // The finger starts at 65 and so gets its direction on its first step. It covers the 100 units
  // to 165 in 20 frames, then turns back.
  if (finger_->x() <= 65) {
    finger_->setScale(0.8);
    fingerStep_ = 5;
  } else if (finger_->x() >= 165) {
    finger_->setScale(1);
    fingerStep_ = -5;
  }
  finger_->setX(finger_->x() + fingerStep_);
}

// Does nothing harmful if the hint never appeared. The finger is a child of the hint, so its
// reference is dropped along with it.
void Scene21::removeShelfHint() {
  if (const auto hint = std::exchange(shelfHint_, nullptr)) removeChild(hint, true);
  finger_ = nullptr;
}

// ---- the books

void Scene21::onBookTouch(Event& event) {
  // A touch that begins on a book never reaches the shelf.
  event.stopPropagation();
  // The listener sits on the book itself, so currentTarget is the book even when the touch hit the
  // picture inside it.
  auto* book = dynamic_cast<ShelfBook*>(event.currentTarget());
  // A finger still on a book when its big book opened, or a second one, opens no other.
  if (!book || !ready_ || !shelfOpen_ || !book->picture || bigBook()) return;
  const Touch* touch = static_cast<TouchEvent&>(event).getTouch(book, TouchPhase::Ended);
  if (!touch) return;
  // The tap counts only if the finger is lifted over the picture; sliding off cancels it. The test
  // runs in the picture's own coordinates, where it spans 0, 0 to the texture's size.
  const auto& texture = book->picture->texture();
  const Point at = touch->getLocation(*book->picture);
  if (!texture || !Rect{0, 0, texture->width(), texture->height()}.contains(at)) return;
  onBook(*book);
}

void Scene21::onBook(ShelfBook& book) {
  const Point centre = book.getBounds(this).center();
  const std::string& entry = book.bookname;
  // The result is the big book's number, 0 or 1, or -1 for an ordinary book. The same number later
  // picks the page, the small copy, the desk place and the found flag.
  const int big = names(entry, "圣训") ? 0 : names(entry, "实录") ? 1 : -1;
  if (big >= 0) {
    playKing(0);
    make<DurvanStars>(centre.x, centre.y + 15, this);
    showBigBook(big, centre);
    return;
  }
  // These two get neither a new face nor a bubble from here.
  if (names(entry, "学蒙语") || names(entry, "学藏语")) return;
  // Picks one of the three faces: 0.7 gives 2.1 and so face 2. The min keeps the index valid
  // should the product reach 3.
  playKing(std::min(2, static_cast<int>(Random::current().next() * 3)));
  if (const auto bubble = p_.lock()) bubble->playHide();
  // The bubble's anchor is kept at y = 150 or lower on the screen, so books on the top row do not
  // push it off the upper edge.
  p_ = Prompt::showTXT(centre.x, std::max(centre.y, 150.0), entry, 20, {}, this, book.mirrored ? 3 : 1, true);
}

void Scene21::showBigBook(int index, Point centre) {
  // Index 0 is "圣训", whose hint is the right shelf's.
  const int hint = index == 0 ? 1 : 0;
  // Emptying the slot, not just removing the picture, is what lets onBlink notice and stop.
  if (const auto shown = std::exchange(bookHints_[hint], nullptr)) shown->removeFromParent(true);
  (index == 0 ? book1Clicked_ : book0Clicked_) = true;

  const auto popUp = make<Sprite>();
  popUp->setName("bigBook");
  if (const auto page = popUp->addChild(getImage("book-big" + std::to_string(index + 1))))
    page->setPosition(270, 138);
  const auto close = popUp->addChild(make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook));
  close->setName("close");
  close->setPosition(800, 200);
  // Each close takes away its own pop-up.
  close->addEventListener(ElasticButton::CLICK, {this, [this, index, centre, shown = Weak<Sprite>(popUp)] {
                                                   // The listener belongs to a child of the pop-up, so
                                                   // a strong reference here would form a cycle and
                                                   // keep the pop-up alive. The weak one yields null
                                                   // once it is gone, and closeBigBook then returns.
                                                   closeBigBook(shown.lock(), index, centre);
                                                 }});
  // Pivot and position are the same point, so the book grows around it and at scale 1 its children
  // lie exactly at their own coordinates.
  popUp->setPivot(512, 384);
  popUp->setPosition(512, 384);
  popUp->setScale(0.1);
  PopUpManager::current().addPopUp(popUp, true, false);
  bigBook_ = popUp;
  tween(popUp, 1).scale(1);
}

void Scene21::closeBigBook(const Ref<Sprite>& popUp, int index, Point centre) {
  if (!popUp) return;
  flySmallBook(index, centre);
  PopUpManager::current().removePopUp(popUp, true);
  // Compared first, so that closing one pop-up does not forget another that has taken its place.
  if (bigBook_.lock() == popUp) bigBook_ = {};
}

// Sends the small copy from the shelf to the desk, once per book. A big book may be opened again,
// but the flag then stops a second flight, which would otherwise count as the other book's
// landing.
void Scene21::flySmallBook(int index, Point centre) {
  bool& sent = index == 0 ? book1Found_ : book2Found_;
  if (sent) return;
  sent = true;
  const auto small = addChild(getImage("book-small" + std::to_string(index + 1)));
  if (assetManager) {
    if (const auto sound = assetManager->getSound("21bookfly"))
      SoundPlayer::current().play(sound, 0, 0, SoundAssets::sfxVol());
  }
  tween(deskShadows_[index], 0.5).alpha(0);
  // Without a picture there is no tween to report the landing, so it is reported directly and the
  // scene can still end.
  if (!small) return onSmallBookLanded();
  small->setName("book-small" + std::to_string(index + 1));
  small->setTouchable(false);
  small->setPosition(centre.x, centre.y);
  const Point to = index == 0 ? dpt0 : dpt1;
  tween(small, 0.5).position(to.x, to.y).onComplete({this, &Scene21::onSmallBookLanded});
}

void Scene21::onSmallBookLanded() {
  // Each book lands once, so 2 means both are on the desk, in whichever order they were opened.
  if (++landed_ < 2) return;
  showAchievement(6);
  sceneOver();
}

// ---- the can

void Scene21::onCanTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(can2_.get(), TouchPhase::Ended);
  // The lift must fall inside canArea, measured in the scene's coordinates, and not merely
  // somewhere on the picture. One game at a time, and none before the story is over.
  if (!touch || !ready_ || inGame_ || !canArea.contains(touch->getLocation(*this))) return;
  findGame_ = addChild(make<FindGame>(assetManager));
  findGame_->setName("findGame");
  findGame_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene21::onGameOver});
  inGame_ = true;
  SoundAssets::playSFX("scrollout");
}

void Scene21::onGameOver() {
  // The result has to be read before the next line gives up the game. The achievement waits for
  // the card's callback.
  if (findGame_ && findGame_->isWin()) showCard("3", {this, [this] { showAchievement(7); }});
  if (const auto game = std::exchange(findGame_, nullptr)) removeChild(game, true);
  // The can answers again from here on, whether the game was won or not.
  inGame_ = false;
}

void Scene21::onDispose() {
  // The big book lies on the pop-up root, outside the scene.
  if (const auto popUp = bigBook_.lock()) PopUpManager::current().removePopUp(popUp, true);
  bigBook_ = {};
  findGame_ = nullptr;
  DurvanScene::onDispose();
}

}  // namespace app
