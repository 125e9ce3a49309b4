/*
 * Drives the UI controls with stepped frames, touches and typed text, and checks what they report
 * and in what order. The usual path is that a Driver supplies the stage and time, overridden hooks
 * and event listeners push strings into a Notes list, and the list is compared as a whole, so that
 * an extra, missing or reordered call fails the test. Calling take() also empties the list, which
 * splits a test into stages. The fixtures Rows and Editing build a small scene once for several
 * tests. The last test compares drawn pixels instead of notes.
 */
#include "engine/anim/Tween.h"
#include "engine/display/TextField.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/List.h"
#include "engine/ui/ScreenNavigator.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TabBar.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleButton.h"
#include "tests/Support.h"

namespace engine {
namespace {

// Logs its build and layout hooks. With marksInLayout set it also invalidates another control from
// inside its own layOut, which is how a test marks a child in the middle of a layout pass.
class Counted : public Control {
 public:
  explicit Counted(std::string name, Notes& notes) : notes_(notes) { setName(std::move(name)); }
  Ref<Counted> marksInLayout;

 protected:
  void initialize() override { notes_.push_back("initialize " + name()); }
  void layOut() override {
    notes_.push_back("layOut " + name());
    if (marksInLayout) marksInLayout->invalidate();
  }

 private:
  Notes& notes_;
};

TEST(Controls, BuildOnTheirFirstAddAndLayOutOnceAFrameParentsFirst) {
  Driver driver;
  Notes notes;
  const auto outer = make<Counted>("outer", notes);
  const auto inner = outer->addChild(make<Counted>("inner", notes));
  outer->marksInLayout = inner;
  driver.stage().addChild(outer);
  // The inner control was added to outer while both were off the stage, and it was not built then.
  // Both build when the tree reaches the stage, the parent first.
  EXPECT_THAT(notes.take(), ElementsAre("initialize outer", "initialize inner"));
  driver.advanceFrames();
  EXPECT_THAT(notes.take(), ElementsAre("layOut outer", "layOut inner"));

  // The inner one is marked twice and before its parent, yet each control is laid out once and
  // outer goes first. The second of the two frames finds nothing left to do.
  inner->invalidate();
  inner->invalidate();
  outer->invalidate();
  driver.advanceFrames(2);
  EXPECT_THAT(notes.take(), ElementsAre("layOut outer", "layOut inner")) << "marked again by the outer one";

  // Off the stage a marked control is not laid out by the frames. Once it is back both are laid
  // out again, without a second initialize.
  outer->removeFromParent();
  outer->invalidate();
  driver.advanceFrames();
  EXPECT_THAT(notes.take(), IsEmpty());
  driver.stage().addChild(outer);
  driver.advanceFrames();
  EXPECT_THAT(notes.take(), ElementsAre("layOut outer", "layOut inner")) << "not built again";

  // validate() lays out at once, without a frame. Only inner was marked, so outer's own layOut
  // does not run, and the mark is used up before the next frame.
  inner->invalidate();
  outer->validate();
  EXPECT_THAT(notes.take(), ElementsAre("layOut inner"));
  driver.advanceFrames();
  EXPECT_THAT(notes.take(), IsEmpty());
}

TEST(Controls, TakeTheSizeOfTheirBackgroundOrTheOneSetWithoutScaling) {
  Driver driver;
  Notes notes;
  // Counts the touch events that get through to the quad behind the window. One tap arrives as two
  // events, hence the 2 below.
  int beneath = 0;
  addQuad(driver.stage(), "beneath", {0, 0, 400, 400})
      ->addEventListener(TouchEvent::TOUCH, counting(beneath));
  const auto window = driver.stage().addChild(make<Counted>("window", notes));
  window->addEventListener(Event::RESIZE, notes.note("resize"));
  const auto background = make<Quad>(300, 200);
  background->setTouchable(false);
  window->setBackground(background);
  // This child reaches down to y 510, past the background's 200, and must not change the window's
  // size. It covers only x 10 to 30, so the taps at x 100 miss it.
  window->addChild(make<Quad>(20, 500))->setPosition(10, 10);
  EXPECT_EQ(window->width(), 300);
  EXPECT_EQ(window->height(), 200);
  driver.tap(100, 100);
  EXPECT_EQ(beneath, 2) << "an untouchable background lets touches through";

  window->setSize(150, 100);
  // Repeating the same size must send no second resize; the notes at the end would show it.
  window->setSize(150, 100);
  EXPECT_EQ(window->scaleX(), 1);
  EXPECT_EQ(window->getBounds(&driver.stage()), (Rect{0, 0, 150, 100}));
  driver.tap(100, 50);
  EXPECT_EQ(beneath, 2) << "a size that was set takes touches";
  // The width includes the scale, 150 * 2 = 300, while the size that was set stays as it is.
  // Scaling adds neither a resize nor a layout to the notes.
  window->setScale(2);
  EXPECT_EQ(window->width(), 300);
  EXPECT_THAT(notes, ElementsAre("initialize window", "resize", "layOut window", "resize", "layOut window"));
}

// A screen that notes when it is made, built and disposed. It sends "initialized" from within
// initialize(), so the test hears it only if the navigator subscribed the listeners before it
// added the screen to the stage.
class Recorded : public NavigatorScreen {
 public:
  Recorded(Notes& notes, std::string name) : notes_(notes), name_(std::move(name)) {
    notes_.push_back("make " + name_);
  }
  std::string label;

 protected:
  void initialize() override {
    notes_.push_back("initialize " + name_ + " as " + label);
    dispatchEventWith("initialized");
  }
  void onDispose() override {
    notes_.push_back("dispose " + name_);
    NavigatorScreen::onDispose();
  }

 private:
  Notes& notes_;
  std::string name_;
};

TEST(Navigator, MakesSetsSubscribesAddsThenDisposesThePreviousScreen) {
  Driver driver;
  Notes notes;
  const auto navigator = make<ScreenNavigator>();
  // The factories are stored and run after this lambda has returned, so they take the name by
  // copy; the notes outlive them and are taken by reference.
  const auto item = [&](std::string name) {
    return ScreenNavigatorItem{
        [&notes, name] { return make<Recorded>(notes, name); },
        [&notes, name](NavigatorScreen& screen) {
          notes.push_back("properties " + name);
          // The cast holds because the factory above makes nothing but Recorded screens. The label
          // has to be set before the build, since initialize() puts it in its note.
          static_cast<Recorded&>(screen).label = "page";
          screen.setSize(968, 664);
        },
        {{"initialized", unowned([&](Event& event) {
            notes.push_back("heard from " + navigator->activeScreenID() +
                            (event.target() == navigator->activeScreen().get() ? ", the active one" : ""));
          })}}};
  };
  navigator->addScreen("A", item("A"));
  navigator->addScreen("B", item("B"));

  navigator->showScreen("A");
  EXPECT_THAT(notes.take(), ElementsAre("make A", "properties A")) << "off the stage it is not built yet";
  driver.stage().addChild(navigator);
  EXPECT_THAT(notes.take(), ElementsAre("initialize A as page", "heard from A, the active one"));

  // The old screen goes last: B is made, set up and built before A is disposed, and only then is
  // one child left.
  const auto b = navigator->showScreen("B");
  EXPECT_THAT(notes.take(), ElementsAre("make B", "properties B", "initialize B as page",
                                        "heard from B, the active one", "dispose A"));
  EXPECT_EQ(navigator->numChildren(), 1);
  EXPECT_EQ(b->owner(), navigator.get());
  EXPECT_EQ(b->width(), 968);

  // An unknown id gives null and leaves the present screen where it is.
  EXPECT_EQ(navigator->showScreen("C"), nullptr);
  EXPECT_EQ(navigator->activeScreen(), b);
  navigator->removeFromParent(true);
  EXPECT_THAT(notes.take(), ElementsAre("dispose B"));
}

TEST(TabBars, SendChangeForCodeAndTapsAlikeAndNothingForTheSelectedTab) {
  Driver driver;
  Notes notes;
  const auto bar = driver.stage().addChild(make<TabBar>(HorizontalLayout{.gap = 1}));
  std::vector<Ref<Quad>> selectedIcons;
  std::vector<TabBar::Tab> tabs;
  for (int i = 0; i < 3; ++i) {
    selectedIcons.push_back(make<Quad>(100, 50, 0xFF0000));
    tabs.push_back({make<Quad>(100, 50), selectedIcons.back()});
  }
  bar->setTabs(std::move(tabs));
  // Three tabs of 100 and two gaps of 1. The width is right straight after setTabs, before a frame
  // has run.
  EXPECT_EQ(bar->width(), 302);
  int busyOn = -1;  // while set, a change is undone, as the books do during a page turn
  bar->addEventListener(Event::CHANGE, unowned([&] {
                          notes.push_back("change " + std::to_string(bar->selectedIndex()));
                          // Changes the selection from inside its own notice. This ends because
                          // selecting the tab that is already selected sends nothing; otherwise
                          // the listener would call itself forever.
                          if (busyOn >= 0) bar->setSelectedIndex(busyOn);
                        }));

  // Tab 1 covers x 101 to 201, so the first tap at 150 selects it and the second changes nothing.
  // The drag begins on tab 0, crosses tab 2 and ends far below the bar, and selects only tab 0.
  bar->setSelectedIndex(2);
  driver.tap(150, 25);
  driver.tap(150, 25);
  driver.drag({{20, 25}, {250, 25}, {250, 400}});
  EXPECT_THAT(notes.take(), ElementsAre("change 2", "change 1", "change 0"))
      << "a drag selects where it began";
  EXPECT_TRUE(selectedIcons[0]->visible());
  EXPECT_FALSE(selectedIcons[1]->visible());

  busyOn = 0;
  // The tap selects tab 2 and the listener puts 0 back before that change has returned. The icons
  // must show the inner change, not be overwritten when the outer one finishes.
  driver.tap(250, 25);
  EXPECT_THAT(notes.take(), ElementsAre("change 2", "change 0"));
  EXPECT_EQ(bar->selectedIndex(), 0);
  EXPECT_TRUE(selectedIcons[0]->visible());
  EXPECT_FALSE(selectedIcons[2]->visible());
}

TEST(Buttons, PressDragOffAndReleaseElsewhereTriggersOnlyWhereAnyReleaseCounts) {
  // What is expected for each release rule once the finger has left the button: whether it still
  // looks pressed, and whether letting go there triggers it.
  struct Case {
    Button::Release release;
    bool downWhenOff, triggers;
  };
  for (const auto& [release, downWhenOff, triggers] :
       {Case{Button::Release::Inside, false, false}, Case{Button::Release::Anywhere, true, true}}) {
    Driver driver;
    const auto up = make<Quad>(100, 50), down = make<Quad>(100, 50);
    const auto button = driver.stage().addChild(make<Button>(up, down));
    button->setRelease(release);
    int triggered = 0;
    button->addEventListener(Event::TRIGGERED, counting(triggered));

    driver.press({50, 25});
    EXPECT_TRUE(down->visible() && !up->visible());
    // The button ends at y 50, so this is well off it.
    driver.move({50, 300});
    EXPECT_EQ(down->visible(), downWhenOff);
    EXPECT_EQ(button->isDown(), downWhenOff);
    driver.release({50, 300});
    EXPECT_EQ(triggered, triggers ? 1 : 0);
    EXPECT_TRUE(up->visible() && !down->visible());

    const auto otherUp = make<Quad>(100, 50, 0x00FF00);
    // New skins replace both old ones, so one child remains. The count below goes on from the
    // first gesture: 0 + 1 for Inside, 1 + 1 for Anywhere.
    button->setSkins(otherUp);
    EXPECT_EQ(button->numChildren(), 1);
    driver.tap(50, 25);
    EXPECT_EQ(triggered, triggers ? 2 : 1);
    EXPECT_TRUE(otherUp->visible()) << "without a down skin the up skin stays";
  }
}

TEST(Buttons, AToggleWithALabelSwitchesItsIconsAndGroupsTellTheirButtonsApart) {
  Driver driver;
  const auto icon = make<Quad>(40, 40), selectedIcon = make<Quad>(40, 40, 0xFF0000);
  const auto toggle =
      driver.stage().addChild(make<ToggleButton>(icon, selectedIcon, "  音乐", TextFormat{.size = 24}));
  ASSERT_TRUE(toggle->label());
  EXPECT_EQ(toggle->label()->position(), (Point{40, 0}));
  // Five units short of the label's right edge and so well away from the icon: the label has to
  // take the tap for the button.
  driver.tap(toggle->label()->x() + toggle->label()->width() - 5, 20);
  EXPECT_TRUE(toggle->isSelected() && selectedIcon->visible() && !icon->visible());

  Notes notes;
  const auto group = driver.stage().addChild(make<ButtonGroup>(VerticalLayout{.gap = 5}));
  group->setPosition(300, 0);
  // The second button has no down skin. With heights of 50 and a gap of 5 it covers y 55 to 105,
  // so the tap at 80 is button 1 and the one at 20 is button 0.
  group->setButtons({{make<Quad>(60, 50), make<Quad>(60, 50)}, {make<Quad>(60, 50), nullptr}});
  group->addEventListener(Event::TRIGGERED, unowned([&](Event& event) {
                            notes.push_back("button " + std::to_string(*event.data<int>()));
                          }));
  driver.tap(330, 80);
  driver.tap(330, 20);
  EXPECT_THAT(notes, ElementsAre("button 1", "button 0"));
}

// A column of rows: a plain button above a list in a scroll container of 300 by 200.
struct Rows : ::testing::Test {
  Rows() {
    std::vector<Ref<DisplayObject>> rows;
    // Four greys in turn, from 0x202020 to 0x808080; the product never carries from one colour
    // channel into the next.
    for (int i = 0; i < 8; ++i) rows.push_back(make<Quad>(300, 40, 0x202020 * (i % 4 + 1)));
    list->setItems(std::move(rows));
    list->addEventListener(Event::TRIGGERED, unowned([this](Event& event) {
                             notes.push_back("row " + std::to_string(*event.data<int>()));
                           }));
    header->addEventListener(Event::TRIGGERED, notes.note("header"));
    scroller->addItem(header);
    scroller->addItem(list);
  }

  // Members are built in this order and destroyed in reverse. The driver has to come first because
  // the scroller is put on its stage, and the constructor body above needs them all.
  Driver driver;
  Notes notes;
  Ref<ScrollContainer> scroller = driver.stage().addChild(make<ScrollContainer>(300, 200));
  Ref<Button> header = make<Button>(make<Quad>(300, 40, 0x808080));
  Ref<List> list = make<List>();
};

TEST_F(Rows, ADragInTheScrollContainerCancelsTheTapOfWhatItBeganOn) {
  // With this rule the header would trigger even after the finger has left it, so a missing
  // "header" note proves that the scroller cancelled the touch.
  header->setRelease(Button::Release::Anywhere);
  struct Case {
    double y;
    std::string tapped;
  };
  // The list starts below the header at 40, so y 140 is 100 into it, in row 2 of rows 40 high.
  for (const auto& [y, tapped] : {Case{20, "header"}, Case{140, "row 2"}}) {
    driver.drag({{150, y}, {150, y - 15}, {150, y - 30}});
    // Brings the content back to the top, so that the short touch finds the same row at the same
    // y.
    driver.advanceSeconds(2);
    scroller->setVerticalScrollPosition(0);
    driver.drag({{150, y}, {150, y - 5}});
    EXPECT_THAT(notes.take(), ElementsAre(tapped)) << "only the short touch taps";
  }
}

TEST_F(Rows, AListWhoseHeightIsTweenedMovesTheItemsBelowItEachFrame) {
  const auto footer = make<Quad>(300, 40);
  scroller->addItem(footer);
  list->setHeight(0);
  EXPECT_EQ(footer->y(), 40);
  driver.advanceFrames();
  // The footer has moved up to y 40, where row 0 would be if the list still had its height.
  driver.tap(150, 60);
  EXPECT_THAT(notes.take(), IsEmpty()) << "rows outside the list's height take no touches";

  const double full = list->contentHeight();
  EXPECT_EQ(full, 320);
  // The lambdas hold a plain pointer and keep nothing alive; the fixture's Ref holds the list
  // while the tween runs.
  tween(list, 0.5).property(
      "height", [list = list.get()] { return list->height(); },
      [list = list.get()](double height) { list->setHeight(height); }, full);
  double last = 0;
  // Half a second is about 15 frames at 30 a second; the limit of 20 ends the loop if the height
  // stops short.
  for (int frame = 0; last < full && frame < 20; ++frame) {
    driver.advanceFrames();
    EXPECT_GT(list->height(), last);
    last = list->height();
    EXPECT_EQ(footer->y(), 40 + last);
    ASSERT_TRUE(list->clipRect());
    EXPECT_EQ(list->clipRect()->height, last) << "clipped before the frame is drawn";
  }
  EXPECT_EQ(last, full);
  // Header 40, list 320 and footer 40 make 400, of which 200 fit in the view.
  EXPECT_EQ(scroller->maxVerticalScrollPosition(), 40 + full + 40 - 200);
  driver.tap(150, 100);
  EXPECT_THAT(notes.take(), ElementsAre("row 1"));
}

TEST(Lists, ARowOfItemsTapsOnlyWhereAnItemTakesTouches) {
  Driver driver;
  Notes notes;
  const auto list = driver.stage().addChild(make<List>(HorizontalLayout{.gap = 4, .align = VAlign::Center}));
  std::vector<Ref<DisplayObject>> items;
  for (int i = 0; i < 4; ++i) {
    const auto item = make<Sprite>();
    // The third frame is 120 high and the others 100, so centring puts the others at y 10. Frames
    // take no touches; only the avatar, 25 in from the item's corner, does.
    addQuad(*item, "frame", {0, 0, 100, 100 + 20.0 * (i == 2)})->setTouchable(false);
    addQuad(*item, "avatar", {25, 25, 50, 50}, 0xFF0000);
    items.push_back(item);
  }
  list->setItems(std::move(items));
  list->addEventListener(Event::TRIGGERED, unowned([&](Event& event) {
                           notes.push_back("item " + std::to_string(*event.data<int>()));
                         }));
  EXPECT_EQ(list->contentWidth(), 412);
  EXPECT_EQ(list->itemAt(3)->position(), (Point{312, 10}));
  // The first tap is on item 0's frame only. The second, at x 362, is 50 into item 3, which starts
  // at 3 * 104 = 312, and hits its avatar.
  driver.tap(5, 15);
  driver.tap(362, 60);
  driver.drag({{50, 60}, {50, 500}});
  EXPECT_THAT(notes, ElementsAre("item 3", "item 0"))
      << "not on a frame; a drag outside a scroller still taps";
}

struct Editing : ::testing::Test {
  Editing() {
    name->setPosition(100, 100);
    name->setName("name");
    confirm->setPosition(400, 100);
    confirm->addEventListener(Event::TRIGGERED, notes.note("triggered"));
    // Notes the text as it is when focus is lost, so the order and the finished text are checked
    // together.
    name->addEventListener(TextInput::FOCUS_OUT,
                           unowned([this] { notes.push_back("focusOut " + name->text()); }));
  }

  Driver driver;
  Notes notes;
  Ref<TextInput> name = driver.stage().addChild(
      make<TextInput>(140, 30, TextFormat{.size = 26, .hAlign = HAlign::Center}, 5, TextInput::Lines::One));
  Ref<Button> confirm = driver.stage().addChild(make<Button>(make<Quad>(100, 50)));
};

TEST_F(Editing, TheNameIsOutOfFocusBeforeTheConfirmButtonTriggers) {
  driver.tap("name");
  driver.type("小狮子");
  driver.tap(450, 125);
  // A finger already on the button when the typing began.
  driver.press({450, 125}, 1);
  // Finger 1 pressed the button while nothing had focus, so its press could not end the typing
  // that starts here. Its release must do so before the button triggers.
  driver.tap(235, 115);
  driver.type("们");
  driver.release({450, 125}, 1);
  EXPECT_THAT(notes, ElementsAre("focusOut 小狮子", "triggered", "focusOut 小狮子们", "triggered"));
}

TEST_F(Editing, OneLineTakesNoNewLineEndsOnEnterAndCanBeMadeReadOnly) {
  driver.tap("name");
  // The line break is dropped and the characters on both sides of it are kept.
  driver.type("一\n二");
  EXPECT_EQ(name->text(), "一二");
  driver.pressKey(Key::Enter);
  EXPECT_FALSE(name->hasFocus());
  EXPECT_THAT(notes.take(), ElementsAre("focusOut 一二"));

  name->setEditable(false);
  driver.tap("name");
  driver.type("三");
  EXPECT_FALSE(name->hasFocus());
  EXPECT_EQ(name->text(), "一二");
  name->setEditable(true);
  driver.tap("name");
  // Turning editing off while the field has focus ends the focus, with the usual notice and the
  // text unchanged.
  name->setEditable(false);
  EXPECT_THAT(notes.take(), ElementsAre("focusOut 一二"));
}

// Also leaves the frame in the build folder, to be looked at.
TEST(Controls, ATabBarOverAListInAScrollContainer) {
  Driver driver;
  addQuad(driver.stage(), "", {0, 0, 1024, 768}, 0xF2E6C8);
  const auto bar = driver.stage().addChild(make<TabBar>(HorizontalLayout{.gap = 1}));
  bar->setPosition(100, 40);
  std::vector<TabBar::Tab> tabs;
  for (int i = 0; i < 4; ++i) tabs.push_back({make<Quad>(120, 60, 0x9C7A4A), make<Quad>(120, 60, 0xC0392B)});
  bar->setTabs(std::move(tabs));
  bar->setSelectedIndex(1);

  const auto scroller = driver.stage().addChild(make<ScrollContainer>(400, 500, VerticalLayout{.gap = 10}));
  scroller->setPosition(100, 120);
  const auto row = [](std::string title, std::uint32_t color) {
    const auto item = make<Sprite>();
    addQuad(*item, "", {0, 0, 400, 50}, color);
    item->addChild(make<TextField>(400, 50, std::move(title), TextFormat{.size = 24, .color = 0xFFFFFF}));
    return item;
  };
  const auto list = make<List>(VerticalLayout{.gap = 10, .paddingLeft = 50});
  list->setItems({row("宫里的早饭", 0x4A6FA5), row("皇帝几点起床", 0x4A6FA5), row("银牌试毒", 0x4A6FA5)});
  scroller->addItem(row("晨起", 0x2E4057));
  scroller->addItem(list);
  scroller->addItem(row("骑射", 0x2E4057));
  // Three rows of 50 with gaps of 10 need 170, so 130 leaves 10 of the third row showing.
  list->setHeight(130);  // the third row is cut off
  const auto name = driver.stage().addChild(
      make<TextInput>(140, 30, TextFormat{.size = 26, .color = 0x000000}, 5, TextInput::Lines::One));
  name->setPosition(600, 140);
  name->setText("小狮子");

  // BUILD_DIR has to be a string literal, since it is joined to the file name by writing the two
  // side by side.
  driver.screenshot(BUILD_DIR "/controls.png");
  const Pixels frame = driver.screenshot();
  EXPECT_EQ(frame.at(160, 70), Rgba::of(0x9C7A4A));
  EXPECT_EQ(frame.at(280, 70), Rgba::of(0xC0392B)) << "the selected tab";
  // The list runs from y 180 to 310 and its rows start at x 150, so x 120 shows the page colour.
  // The next row starts at 320, after the gap of 10.
  EXPECT_EQ(frame.at(120, 190), Rgba::of(0xF2E6C8)) << "the rows are indented";
  EXPECT_EQ(frame.at(300, 240), Rgba::of(0x4A6FA5));
  EXPECT_EQ(frame.at(300, 330), Rgba::of(0x2E4057)) << "the next chapter follows the clipped list";
  int left = 0, right = 0;
  for (int x = 600; x < 740; ++x) {
    // Counts the dark pixels on each side of the field's middle, 670. The conditional picks the
    // counter and the comparison adds 0 or 1 to it.
    for (int y = 140; y < 170; ++y) (x < 670 ? left : right) += frame.at(x, y).r < 128;
  }
  // Without this an empty field would pass the next check with 0 on both sides.
  EXPECT_GT(left, 30);
  EXPECT_NEAR(left, right, (left + right) / 5) << "a single line is centred";
}

}  // namespace
}  // namespace engine
