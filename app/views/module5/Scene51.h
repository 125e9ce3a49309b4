#pragma once

#include <array>

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ItemIntro;

// The audience hall of the opera house before the show. Three guests are still standing; a tap on each has
// it say a line and take its seat, and with all three seated the scene is over. The stage in the background
// opens an introduction of the opera stage at any time once the lion has given the task.
class Scene51 : public DurvanScene {
 public:
  static constexpr int BIRD = 11;
  static constexpr int SEATED_ACHIEVEMENT = 26;
  static constexpr const char* CARD = "14";
  static constexpr int GUESTS = 3;
  static constexpr double moveSeconds = 1.5, fadeSeconds = 0.5;
  // In the background's coordinates.
  static constexpr Rect stageArea{313, 121, 343, 336};

  struct Guest {
    const char* picture;
    Point at;
    const char* label;
    Point labelAt;
    Point bubbleOffset;
    const char* sound;
    Point move;
    const char* line;
  };
  static const std::array<Guest, GUESTS> guestArr;
  static const char* const taskLine;

  explicit Scene51(Ref<AssetStore> am = nullptr);

  // The lion's task has closed.
  bool ready() const { return ready_; }
  // Has answered its tap.
  bool answered(int guest) const { return answered_.at(static_cast<std::size_t>(guest)); }
  // Has begun to fade.
  bool seated(int guest) const { return seated_.at(static_cast<std::size_t>(guest)); }
  const Ref<Image>& guest(int index) const { return guests_.at(static_cast<std::size_t>(index)); }
  const Ref<Image>& label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
  // The stage introduction while it is open.
  const Ref<ItemIntro>& intro() const { return intro_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onTaskSaid();
  void onGuestTouch(TouchEvent& event);
  void answer(int index);
  void seat(int index);
  void onBackgroundTouch(TouchEvent& event);
  void openIntro();
  void onIntroClose();

  bool ready_ = false;
  std::array<bool, GUESTS> answered_{}, seated_{};
  std::array<Ref<Image>, GUESTS> guests_, labels_;
  Ref<ItemIntro> intro_;
};

}  // namespace app
