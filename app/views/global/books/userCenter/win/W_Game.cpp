/*
 * Shows one game's record: picture, title, the two best results and the stars, with a start and a
 * close button. initialize builds the fixed parts once; showData remakes the rest for each new
 * record and then lifts the buttons above it. Both buttons only call the host's handlers.
 */
#include "app/views/global/books/userCenter/win/W_Game.h"

#include <charconv>

#include "app/models/FontVo.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/global/books/BooksManager.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
constexpr double textX = 345, starsX = 90, starsY = 304;

Ref<TextField> addLabel(Sprite& window, const std::string& name, double y, double width, double height,
                        double size, HAlign align, const std::string& text = {}) {
  const auto label = window.addChild(make<TextField>(
      width, height, text, TextFormat{.font = FontVo::DURVAN_FONT, .size = size, .color = ink, .hAlign = align}));
  label->setName(name);
  label->setPosition(textX, y);
  label->setTouchable(false);
  return label;
}

// Gives null when there is no picture, so callers test the result before using it.
Ref<Image> addPicture(Sprite& window, const std::string& name, double x, double y) {
  const auto picture = window.addChild(BooksManager::getImage(name));
  if (picture) {
    picture->setPosition(x, y);
    picture->setTouchable(false);
  }
  return picture;
}

}  // namespace

W_Game::W_Game(GameDataVO data) : data_(std::move(data)) { setName("w_game"); }

// Only the timed game's record is turned into a time: "1500" goes to formatTime as 1500. "12a"
// stops before its end, an empty text or a number too large for int gives an error, and "-5" is
// negative, so these come back unchanged, as does "0".
std::string W_Game::resultText(int iconIndex, const std::string& record) {
  if (iconIndex != TIMED_GAME || record == "0") return record;
  int ticks = 0;
  const auto [end, error] = std::from_chars(record.data(), record.data() + record.size(), ticks);
  // What is no count of ticks shows as it is.
  if (error != std::errc() || end != record.data() + record.size() || ticks < 0) return record;
  return DurvanGame::formatTime(ticks);
}

void W_Game::initialize() {
  setBackground(BooksManager::getImage("background_win_0"));
  addPicture(*this, "line_other", 363, 125);
  addLabel(*this, "best", 180, 230, 30, 24, HAlign::Left, "最好成绩");

  start_ = addChild(make<Button>(BooksManager::getImage("button_start_up"), BooksManager::getImage("button_start_down")));
  start_->setName("start");
  start_->setRelease(Button::Release::Anywhere);
  start_->setPosition(452, 303);
  start_->addEventListener(Event::TRIGGERED, {this, &W_Game::onStart});

  close_ = addChild(make<Button>(BooksManager::getImage("button_close_small")));
  close_->setName("close");
  close_->setRelease(Button::Release::Anywhere);
  close_->setPosition(578, 0);
  close_->addEventListener(Event::TRIGGERED, {this, &W_Game::onClose});

  showData();
}

void W_Game::resetData(const GameDataVO& data) {
  // An equal record leaves the display as it is and saves the rebuilding.
  if (data == data_) return;
  data_ = data;
  if (isInitialized()) showData();
}

void W_Game::showData() {
  // The old parts are removed and disposed before new ones are made, or they would pile up under
  // them. At the first call all four are still null.
  for (const Ref<DisplayObject>& gone : {Ref<DisplayObject>(card_), Ref<DisplayObject>(title_),
                                        Ref<DisplayObject>(easy_), Ref<DisplayObject>(hard_)}) {
    if (gone) removeChild(gone, true);
  }
  // The exchange leaves stars_ empty for the new stars while the loop runs over the old ones.
  for (const auto& star : std::exchange(stars_, {})) removeChild(star, true);

  card_ = addPicture(*this, "card_game_" + std::to_string(data_.iconIndex), 33, 58);
  if (card_) card_->setName("card");
  title_ = addLabel(*this, "title", 66, 230, 80, 32, HAlign::Center, data_.name);
  easy_ = addLabel(*this, "easy", 220, 230, 30, 24, HAlign::Left,
                   EASY + resultText(data_.iconIndex, data_.resultEasy));
  hard_ = addLabel(*this, "hard", 260, 230, 30, 24, HAlign::Left,
                   HARD + resultText(data_.iconIndex, data_.resultHard));
  double x = starsX;
  for (int k = 0; k < 3; ++k) {
    const bool red = k < data_.numStars;
    const auto star = addPicture(*this, red ? "icon_star_red" : "icon_star_gray", x, starsY);
    if (!star) continue;
    star->setName(red ? "starRed" : "starGray");
    stars_.push_back(star);
    // Moves on by the star's real width: stars 40 wide stand at 90, 132 and 174. A star without a
    // picture skips this step, so the next one takes its place and no gap is left.
    x += star->width() + 2;
  }
  // Above what was made again.
  if (start_) addChild(start_);
  // Adding a child that is already here moves it to the top; start and close keep their listeners,
  // as they are not made again.
  if (close_) addChild(close_);
}

void W_Game::onStart() { startGameHandler(data_.iconIndex); }

// Nothing here removes or disposes the window; that is up to the handler.
void W_Game::onClose() { closeWinHandler(*this); }

}  // namespace app
