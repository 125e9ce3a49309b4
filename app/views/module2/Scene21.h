#pragma once

#include <array>

#include "app/views/components/base/DurvanScene.h"
#include "app/views/components/Prompt.h"
#include "app/views/module2/ShelfBook.h"
#include "engine/display/MovieClip.h"

namespace engine {
class TouchEvent;
}

namespace app {

class FindGame;


// The library: two shelves slide in from the sides; the emperor reads the two books of his forebears'
// records, which fly onto his desk once opened and closed. Every other book names itself in a bubble, and a
// can opens the find game.
class Scene21 : public DurvanScene {
 public:
  static constexpr double innerX = 300;
  static constexpr double rx = 567;
  static constexpr Rect canArea{57, 550, 121, 218};
  static constexpr Point dpt0{456, 600};
  static constexpr Point dpt1{516, 600};
  static constexpr std::array<const char*, 3> expArr{"KingHappy", "kingLook", "KingNaughty"};
  // Left slot i shows entry i, right slot j entry 11 + j.
  static const std::array<const char*, 22> nameArr;
  // The shelf hint shows after these frames of a player who has not pulled the shelves.
  static constexpr int SHELF_HINT_AFTER = 150;
  // After the first opening, before the blinking hints of the two books.
  static constexpr double BOOK_HINT_DELAY = 8;

  explicit Scene21(Ref<AssetStore> am);

  bool ready() const { return ready_; }
  bool shelfOpen() const { return shelfOpen_; }
  bool isMoved() const { return isMoved_; }
  bool inGame() const { return inGame_; }
  bool book1Found() const { return book1Found_; }
  bool book2Found() const { return book2Found_; }
  int shelfHintFrames() const { return shelfHintFrames_; }
  const Ref<Sprite>& leftShelf() const { return left_; }
  const Ref<Sprite>& rightShelf() const { return right_; }
  // By shelf (0 left, 1 right) and slot.
  const Ref<ShelfBook>& book(int shelf, int slot) const { return books_.at(shelf).at(slot); }
  // The last book bubble, while it is up.
  Ref<Prompt> p() const { return p_.lock(); }
  Ref<Sprite> bigBook() const { return bigBook_.lock(); }
  const Ref<FindGame>& findGame() const { return findGame_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  Ref<Sprite> addShelf(int side);
  void onKingSaid();
  void onLionReplied();
  void getReady();
  void playKing(int index);

  void onShelfTouch(TouchEvent& event);
  void moveShelves(double d);
  void onShelfOpenChanged();
  void addBookHints();
  void onBlink();
  void onShelfHint();
  void removeShelfHint();

  void onBookTouch(Event& event);
  void onBook(ShelfBook& book);
  void showBigBook(int index, Point centre);
  void closeBigBook(const Ref<Sprite>& popUp, int index, Point centre);
  void flySmallBook(int index, Point centre);
  void onSmallBookLanded();

  void onCanTouch(TouchEvent& event);
  void onGameOver();

  bool ready_ = false, shelfOpen_ = false, isMoved_ = false, inGame_ = false, firstOpen_ = false;
  bool book1Found_ = false, book2Found_ = false;  // "圣训" and "实录" on their way to the desk or on it
  bool book0Clicked_ = false, book1Clicked_ = false;  // "实录" and "圣训" tapped: no blinking hint for them
  int landed_ = 0;

  Ref<Sprite> left_, right_;
  std::array<std::array<Ref<ShelfBook>, 11>, 2> books_;
  Ref<Sprite> faceHolder_;
  Ref<MovieClip> face_;
  Ref<Image> can2_;
  std::array<Ref<Image>, 2> deskShadows_;

  // "bookhint1" over "实录" and "bookhint2" over "圣训", and whether each is brightening.
  std::array<Ref<Image>, 2> bookHints_;
  std::array<bool, 2> brightening_{true, true};

  int shelfHintFrames_ = 0;
  double fingerStep_ = 5;
  Ref<Sprite> shelfHint_;
  Ref<Image> finger_;

  Weak<Prompt> p_;
  Weak<Sprite> bigBook_;  // one at a time
  Ref<FindGame> findGame_;
};

}  // namespace app
