#pragma once

#include <array>
#include <set>
#include <string>

#include "app/views/global/books/components/PageLabels.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"

namespace app {

// A row of spreads, one picture over both pages of each, stepped through by the book's page turn. The screen
// keeps its pictures in a store of its own, holding the spread shown and its two neighbours: a neighbour is
// asked for one turn before it is needed. Until the spread's picture is there a modal spinner waits over the
// book; a picture that fails, or has not come in `loadLimit` seconds, leaves the spread its background and
// labels, and the screen answers all the same.
class PictureScreen : public BaseScreen {
 public:
  static constexpr double loadLimit = 10;
  // Where the spread pictures are.
  static constexpr const char* folder = "assets/global/handbook/";

  int crtPage() const { return crtPage_; }
  int spreads() const { return kind_.spreads; }
  // While the spinner is up.
  bool waiting() const { return spinner_ != nullptr; }
  const Ref<AssetStore>& store() const { return store_; }
  const Ref<Image>& picture() const { return picture_; }
  const Ref<TextField>& leftLabel() const { return labels_.left(); }
  const Ref<TextField>& rightLabel() const { return labels_.right(); }

  void initView(int page) override;
  void pageUp() override;
  void pageDown() override;
  void updateByPage(int page) override;
  int mapCrtPageToModule() const override;

 protected:
  struct Kind {
    int spreads = 1;
    // Of spread n: `prefix` + n.
    std::string prefix;
    const char* background = "background_0";
    // None: nothing recorded.
    const char* seenKey = nullptr;
    int achievement = 0;
    // The last spread of each story module, in play order; none: no chapters.
    std::array<int, 6> chapterEnds{};
    bool chapters = false;
    double pictureY = 0;
  };

  explicit PictureScreen(Kind kind);

  // The store's name of the picture that spread shows.
  virtual std::string pictureOf(int spread) const { return kind_.prefix + std::to_string(spread); }
  // Whether a neighbour is worth asking for ahead.
  virtual bool ahead(int) const { return true; }
  // Pictures the store keeps whatever the spread.
  virtual std::set<std::string> kept() const { return {}; }

  void initialize() override;
  void initPages() override;
  void onDispose() override;

 private:
  enum class Then { first, turn, jump };

  void request(const std::string& name);
  void requestAhead(int spread);
  void onPictureLoaded(const std::string& name);
  // Runs `then` once the picture of `crtPage_` is there, failed, or the limit has passed.
  void await(Then then);
  void arrived();
  void showSpread();
  void record();
  // Drops every picture outside the window, but never the one drawn.
  void trim();
  void showSpinner();
  void hideSpinner();

  const Kind kind_;
  Ref<AssetStore> store_;
  std::set<std::string> loading_;
  int crtPage_ = 0;
  Ref<Image> picture_;
  PageLabels labels_;
  Ref<Image> spinner_;
  std::optional<Then> awaiting_;
};

}  // namespace app
