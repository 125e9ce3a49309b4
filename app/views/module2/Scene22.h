#pragma once

#include <array>

#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class DurvanGame;
class ItemIntro;
class Prompt;

// The study: after the emperor and the lion have talked, the desk's four treasures give notes, the water pot
// an introduction card, and three Western instruments open their games. The first game closed ends the scene.
class Scene22 : public DurvanScene {
 public:
  static constexpr int AREAS = 5;
  static constexpr int WATER_POT = 4;
  static constexpr std::array<Rect, AREAS> areas{
      {{85, 372, 351, 167}, {602, 151, 111, 147}, {354, 164, 135, 204}, {712, 193, 127, 82}, {123, 139, 198, 175}}};
  // The notes of areas 0 to 3.
  static const std::array<const char*, 4> notes;
  // In the introduction's own coordinates.
  static constexpr Rect potHotArea{82, 452, 260, 90};
  static constexpr int INSTRUMENTS = 3;
  enum Instrument { THERMO, TELE, PRISM };
  static constexpr std::array<const char*, INSTRUMENTS> nameArr{"thermo", "tele", "prism"};
  static constexpr std::array<const char*, INSTRUMENTS> pictureArr{"thermometer32", "tele32", "prism32"};
  static constexpr std::array<Point, INSTRUMENTS> pictureAt{{{45, 246}, {474, 453}, {834, 380}}};
  static constexpr std::array<Point, INSTRUMENTS> labelAt{{{198, 552}, {563, 696}, {912, 595}}};
  static constexpr std::array<Point, INSTRUMENTS> crawAt{{{174, 578}, {590, 632}, {908, 461}}};
  // The chat's lines: the emperor's question, the lion's answer, the task.
  static const std::array<const char*, 3> chat;
  static constexpr Point HEADS_AT{387, 768};
  static constexpr double HEADS_GONE_Y = 1079;

  explicit Scene22(Ref<AssetStore> am);

  bool isEnd() const { return isEnd_; }
  bool chatting() const { return heads_ != nullptr; }
  // Free play: the desk and the instruments take taps.
  bool ready() const { return ready_; }
  bool checked(int area) const { return checkArr_.at(area); }
  const Ref<Image>& instrument(int i) const { return pictures_.at(i); }
  const Ref<DurvanGame>& game(int i) const { return games_.at(i); }
  Ref<Prompt> chatBubble() const { return chatBubble_.lock(); }
  Ref<Prompt> noteBubble() const { return noteBubble_.lock(); }
  const Ref<ItemIntro>& intro() const { return intro_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void addLabel(int i);
  void say(int line);
  void onHeadTouch(TouchEvent& event);
  void onChatOver();

  void onDeskTouch(TouchEvent& event);
  void showNote(int area);
  void openIntro();
  void onIntroOpen();
  void onIntroClose();
  void removeIntro();
  void check(int area, Action followUp = {});

  void onInstrumentTouch(TouchEvent& event);
  void openGame(int i);
  void onGameOver(Event& event);
  void onAddCard();
  void showEnd(bool won);

  std::array<bool, AREAS> checkArr_{};
  bool isEnd_ = false, ready_ = false;
  std::array<Ref<Image>, INSTRUMENTS> pictures_;
  std::array<Ref<DurvanGame>, INSTRUMENTS> games_;
  Ref<Sprite> heads_;
  Weak<Prompt> chatBubble_, noteBubble_;
  Ref<ItemIntro> intro_;
};

}  // namespace app
