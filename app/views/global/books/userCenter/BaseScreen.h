#pragma once

#include <vector>

#include "app/Prelude.h"
#include "engine/ui/ScreenNavigator.h"

namespace app {

// A tab of a book, shown by its frame's navigator. The frame asks for a view with `initView`, `pageUp`,
// `pageDown` and `updateByPage`, and the screen answers each with one `BookEvent`, once what the new view
// shows is drawn into the screen itself: the frame turns the page from a snapshot of it. What comes and goes
// meanwhile (a spinner, a window) is a pop-up, which the snapshot leaves out.
class BaseScreen : public NavigatorScreen {
 public:
  // Of the page view; the second page of a spread begins at half the width.
  double viewWidth = 0, viewHeight = 0;

  // Shows spread `page` as the first view. Only the paged screens show one.
  virtual void initView(int page);
  // A screen without spreads answers these with "viewUpdateFail": nothing changes.
  virtual void pageUp();
  virtual void pageDown();
  virtual void updateByPage(int page);
  // The story module, 0 to 5 in play order, to which the spread shown belongs: the catalogue's chapter.
  virtual int mapCrtPageToModule() const { return 0; }

 protected:
  // The page picture, stretched over the whole view.
  virtual void initPages();
  void initialize() override;

  // A pop-up that goes with the screen, whenever the screen goes.
  void addPopUp(Ref<DisplayObject> popUp, bool modal = true, bool centered = true);
  void removePopUp(const Ref<DisplayObject>& popUp, bool dispose = true);
  void onDispose() override;

 private:
  std::vector<Weak<DisplayObject>> popUps_;
};

}  // namespace app
