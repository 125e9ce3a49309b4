#pragma once

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"

namespace engine {
class SoundChannel;
}

namespace app {

class OperaBody;

// The walk to the garden: birds sing, the emperor sways where he stands, says that he has eaten too much
// again, and walks off into the picture; his arrival ends the task. Only a tap on his bubble does anything.
class Scene43 : public DurvanScene {
 public:
  static constexpr Point pos1{399, 663}, pos2{617, 302};
  // Frames on the stage before he speaks.
  static constexpr int SAY_AT = 45;
  static constexpr double walkSeconds = 3;
  static constexpr int birdLoops = 2;
  static const char* const kingLine;

  explicit Scene43(Ref<AssetStore> am = nullptr);

  int count() const { return count_; }
  const Ref<OperaBody>& king() const { return king_; }
  // His line, while it is up.
  Ref<Prompt> bubble() const { return p_.lock(); }
  bool walking() const { return walking_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onEnterFrame();
  void kingSay();
  void moveKing();
  void onArrived();

  Ref<OperaBody> king_;
  Weak<Prompt> p_;
  Ref<SoundChannel> birds_;
  int count_ = 0;
  bool walking_ = false;
};

}  // namespace app
