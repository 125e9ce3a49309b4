#pragma once

#include "app/views/components/base/DurvanGame.h"

namespace engine {
class TextInput;
class TextField;
}  // namespace engine
namespace engine::classic {
class Preparation;
}

namespace app {

// The last screen of the day. It marks the player as finished, takes a message for the studio and then shows
// what the player has collected. Closing it starts play again from the top.
class EndScene : public DurvanGame {
 public:
  // Of the message, in UTF-16 units.
  static constexpr int maxChars = 120;

  explicit EndScene(Action cb);

  // Reads and decodes the screen's built-in pictures in the background, so that while the preparation is
  // held neither the screen's first frame nor its results decode any.
  static Ref<classic::Preparation> prepare();

 protected:
  // Neither "gameOver" nor the close analytics: the screen closes itself.
  void onCloseClick(Event& event) override;

 private:
  void onFrame();
  void onSend();
  void addCount(double y, const std::string& label, int count, int total);

  Action callback_;
  Ref<Sprite> holder_;
  Ref<TextField> counter_;
  Ref<TextInput> input_;
  Ref<ElasticButton> send_;
  Ref<Texture> resultsBackground_;  // taken while it is prepared, for the results
};

}  // namespace app
