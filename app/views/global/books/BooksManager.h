#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {
class AssetStore;
}

namespace app {

class Handbook;
class UserCenter;

// The only way into the two books, book 0 the user centre and any other the handbook. An opening loads the
// book's pictures and table into a store of its own, with a spinner up meanwhile; then the book is built,
// turned to the tab and spread asked for and laid over the game, whose tweens wait until it closes. It also
// grants the books' own achievements and serves the open book's pictures.
class BooksManager {
 public:
  // The arguments of the last `showBooks`; book -1 before the first.
  struct Request {
    int book = -1, screen = -1, page = -1;
    bool closeable = true;
    bool operator==(const Request&) const = default;
  };
  enum class State { closed, loading, open };

  // Where the books and their spinner go: the main controller's book layer.
  static inline PerRun<Weak<Sprite>> userCenterContainer;

  // At tab `screen` and, on the handbook's paged tabs, spread `page`; the close button shows when
  // `closeable`.
  static void showBooks(int book, int screen = 1, int page = 0, bool closeable = true);
  // Brings back the bars, the lion, the overlay layer and the tweens, book or no book. It also drops an
  // opening that is still loading.
  static void closeCtrBook();
  // Once per player; the banner shows only over an open book.
  static void showAchieve(int index);
  // Lets an open user centre take touches again.
  static void enable();

  static Ref<AssetStore> getAssetsManager();
  // None when the open book's folder lacks it.
  static Ref<Texture> getTexture(const std::string& name);
  static Ref<Image> getImage(const std::string& name);
  static Ref<Handbook> getCrtHandbook();

  static const Request& requested();
  static State state();

 private:
  static void onLoaded(double ratio);
  static void open();
  static void removeSpinner();
};

}  // namespace app
