#pragma once

#include <string>
#include <vector>

#include "app/views/components/base/Container.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/ScreenNavigator.h"
#include "engine/ui/TabBar.h"

namespace engine {
class RenderTarget;
}

namespace app {

class BaseScreen;
class ElasticButton;
class SoftPaperAnimation;

// What both books are: a tab bar over a navigator of 968 by 664 screens, and a page turn laid over the
// navigator for every change of view. Before a change the frame takes a still of the view shown and lays it
// over the navigator (pending); once the screen answers that the new view is drawn, it takes a still of that
// and turns the page from the one to the other (turning); the turn's end leaves it idle. While it is busy,
// tabs tapped are undone and swipes ignored. A screen that does not answer in 10 s, or answers that it cannot
// change, leaves the view as it was.
class BookFrame : public Container {
 public:
  enum class State { idle, pending, turning };

  // A horizontal move of a touch on the navigator that turns a page.
  static constexpr double standardLength = 50;
  static constexpr double contentWidth = 968, contentHeight = 664;
  // How long a screen may take to answer before the frame gives up waiting.
  static constexpr double answerLimit = 10;

  // The tab shown, whose screen the navigator holds.
  int prevIndex = 0;
  // The tab of the last tab change.
  int tarIndex = 0;
  // The direction of the pending turn: backward, towards spread 0 or a tab further left.
  bool pageUp = false;

  State state() const { return state_; }
  bool busy() const { return state_ != State::idle; }

  // None while no tab is shown.
  Ref<BaseScreen> activeScreen() const;
  const Ref<ScreenNavigator>& navigator() const { return navigator_; }
  const Ref<TabBar>& tabBar() const { return tabBar_; }
  const Ref<SoftPaperAnimation>& overlay() const { return overlay_; }
  const Ref<ElasticButton>& closeButton() const { return closeButton_; }
  const std::string& tabID(int index) const;
  int numTabs() const { return static_cast<int>(tabs_.size()); }

  // An invisible cover of the whole screen under everything else of the frame: what the book covers, a map
  // beneath it for one, takes no touch.
  static void addCover(Sprite& frame);
  // The open book's picture at (x, y), taking no touches; none when the book's folder lacks it.
  static Ref<Image> addPicture(Sprite& frame, const std::string& name, double x = 0, double y = 0);
  // The shared close pictures, centred at (960, 60); a click closes the books.
  static Ref<ElasticButton> addClose(Sprite& frame);

 protected:
  struct Tab {
    std::string id;
    // Made anew at each showing; the frame sizes it and subscribes its handlers.
    std::function<Ref<BaseScreen>()> factory;
    // The tab bar's pictures, from the book's folder.
    std::string icon, selectedIcon;
    // Which of the screen's answers the frame hears.
    std::vector<const char*> events;
  };

  // `trackAction` names the book's tabs in the analytics events.
  explicit BookFrame(std::string trackAction);

  // The tab bar at (x, y), one point between tabs; its changes run `onTabChange`.
  void addTabs(std::vector<Tab> tabs, double x, double y);
  // The navigator and, over it, the turn's overlay, with their top-left corner at (x, y).
  void addPageArea(double x, double y);
  void addCloseButton() { closeButton_ = addClose(*this); }

  // Shows tab `index` without a turn, and the close button when `closeable`.
  void showTab(int index, bool closeable);
  // Lays a still of the view shown over the navigator; the frame waits for the screen's answer.
  void requestTurn();
  // Selects a tab as the player would, with all that a tab change does.
  void selectTab(int index);

  // Whether choosing this tab closes the book in place of turning to it.
  virtual bool closesBookAt(int) { return false; }
  // Whether a swipe turns the pages of this tab.
  virtual bool swipesOn(int) const { return true; }
  // The spread that a screen asking for its first one starts at.
  virtual int firstSpread(const std::string&) const { return 0; }
  // The screen of this id now shows that spread.
  virtual void spreadShown(const std::string&, int) {}
  // After every completed turn, the overlay already gone.
  virtual void turned() {}

  void onDispose() override;

 private:
  void onTabChange();
  void onInitialized(Event& event);
  void onInitViewPlayed(Event& event);
  void onViewUpdated(Event& event);
  void onViewUpdateFail(Event& event);
  void onTurnComplete();
  void onPageTouch(TouchEvent& event);
  void giveUpWaiting();
  void endWaiting();
  void startTurn();
  void settle();
  // Whether the event comes from the screen shown, the only one the frame listens to.
  bool fromActive(const Event& event) const;
  Ref<Texture> half(const RenderTarget& target, bool right) const;

  const std::string trackAction_;
  std::vector<Tab> tabs_;
  Ref<TabBar> tabBar_;
  Ref<ScreenNavigator> navigator_;
  Ref<SoftPaperAnimation> overlay_;
  Ref<ElasticButton> closeButton_;
  Ref<RenderTarget> crtRender_, targetRender_;
  Ref<Texture> textureL_, textureR_, targetL_, targetR_;
  State state_ = State::idle;
  std::optional<double> beginX_;
};

}  // namespace app
