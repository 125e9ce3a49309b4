/*
 * Drives the share bar by taps and drags in a running game and checks what each touch leaves
 * behind: a JSON line in the outbox file of the data folder and a click event in the analytics
 * calls. The fixture writes the settings first, and the picture addresses the tests expect are
 * built on the host named there. A test starts the game, shows content on the single bar, touches
 * a button, and lets frames pass before it reads the outbox.
 */
#include <sstream>

#include "app/controllers/Zhuge.h"
#include "app/views/components/share/ShareVO.h"
#include "app/views/components/share/ShareView.h"
#include "engine/core/Files.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// The host ends in a slash because the picture path is joined straight onto it. The appKey carries
// a marker word that the tap test searches for in the log and the analytics calls.
constexpr const char* settings =
    R"({"share": {"appKey": "SECRET-b3f18a06e4d2", "imageHost": "https://pics.example/share/"}})";

// The deployment's settings, in place before the run starts.
struct Saves : TempFolder {
  Saves() { write("settings.json", settings); }
};

struct ShareBar : ::testing::Test {
  // One JSON record per request.
  std::vector<Json> outbox() const {
    std::vector<Json> lines;
    const auto text = readFile(saves.path() / "share-outbox.jsonl");
    // No file yet counts as no requests, so a test can expect an empty outbox before the first
    // share.
    if (!text) return lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  std::vector<std::vector<std::string>> shareEvents() {
    std::vector<std::vector<std::string>> found;
    for (const auto& call : game.analytics().calls) {
      // The third part is JSON text, searched unparsed; the quotes in the pattern keep longer
      // words that merely begin with share from matching.
      if (call.size() == 3 && call[1] == "click" && call[2].find("\"share\"") != std::string::npos)
        found.push_back(call);
    }
    return found;
  }

  // Members are built from top to bottom, so the order matters: the settings file, the log capture
  // and the analytics switch must all be in place when `game` is constructed. Going down in
  // reverse, the game ends before its folder does.
  const Saves saves;
  const LogCapture log;
  // Held as a member only so that the assignment runs before `game` is built; a constructor body
  // would run after it.
  bool supported = (Zhuge::supportedForTests = true);
  Game game{{{"lastScene", "11"}}, {.dataDir = saves.path()}};
};

TEST_F(ShareBar, IsOneHiddenBarAboveTheRootFromStartUp) {
  game.start();
  ShareView& bar = ShareView::instance();
  EXPECT_EQ(&bar, &ShareView::instance());
  EXPECT_EQ(bar.parent(), game.root);
  EXPECT_FALSE(bar.visible());
  EXPECT_EQ(bar.numChildren(), 3);
  for (const auto& [name, x] : {std::pair{"sina", 358.0}, {"wxsession", 479.0}, {"wxtimeline", 600.0}}) {
    const auto button = game.find(std::string("shareView/") + name);
    ASSERT_TRUE(button) << name;
    // Measured in the root's space, so the bar's own position counts too; the buttons stand 121
    // apart in one row.
    const Rect bounds = button->getBounds(game.root);
    EXPECT_THAT(Point(bounds.x, bounds.y), NearPoint(Point{x, 629})) << name;
  }
}

TEST_F(ShareBar, ATapSharesTheLastShownContentToItsPlatform) {
  game.start();
  ShareView& bar = ShareView::instance();
  bar.show("分享", "第一段", ShareVO::getIMG2("game/archergame"));
  // The second show replaces the first, so both requests below carry this text and this picture.
  bar.show("分享", "我在 #Quorendal#百步穿杨游戏中获得了3分。", ShareVO::getIMG2("collect/7"));
  EXPECT_TRUE(bar.visible());
  EXPECT_EQ(game.root->getChildIndex(refTo(&bar)), game.root->numChildren() - 1);  // raised over the rest

  game.tap("shareView/wxtimeline");
  game.tap("shareView/sina");
  game.advanceFrames();
  // The key "collect/7" keeps its slash, and the prefix goes before its folder; the same address
  // serves as `imageUrl` and `url`.
  const std::string picture = "https://pics.example/share/n606_collect/7.jpg";
  const std::vector<Json> expected{{{"platform", 23},
                                    {"title", "分享"},
                                    {"text", "我在 #Quorendal#百步穿杨游戏中获得了3分。"},
                                    {"imageUrl", picture},
                                    {"url", picture},
                                    {"type", 2}},
                                   {{"platform", 1},
                                    {"title", "分享"},
                                    {"text", "我在 #Quorendal#百步穿杨游戏中获得了3分。"},
                                    {"imageUrl", picture},
                                    {"url", picture},
                                    {"type", 2}}};
  EXPECT_EQ(outbox(), expected);
  EXPECT_TRUE(bar.visible());  // the player may share again
  const auto events = shareEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Json::parse(events[0][2]), (Json{{"action", "share"}, {"label", "wxtimeline"}, {"value", 0}}));
  EXPECT_EQ(Json::parse(events[1][2]), (Json{{"action", "share"}, {"label", "sina"}, {"value", 0}}));

  // Hidden, it takes no taps; what was shown stays for the next show.
  bar.hide();
  EXPECT_FALSE(bar.visible());
  // This point is 42 right of and 31 below the corner of sina's button, so it aims at where that
  // button was showing.
  game.tap(400, 660);
  game.advanceFrames();
  EXPECT_EQ(outbox().size(), 2u);
  EXPECT_THAT(log.text() + toJsonText(Json(game.analytics().calls)), Not(HasSubstr("SECRET")));
}

TEST_F(ShareBar, OnlyATouchLiftedOnTheButtonItWentDownOnShares) {
  game.start();
  ShareView::instance().show("分享", "第一段", ShareVO::getIMG2("collect/7"));
  const auto middle = [&](const char* name) {
    return game.find(std::string("shareView/") + name)->getBounds(game.root).center();
  };
  const Point sina = middle("sina");
  // Two touches that go down on sina and lift elsewhere: one on the neighbouring button, one far
  // above the row.
  game.drag({sina, middle("wxsession")});
  game.drag({sina, {sina.x, 300}});
  game.advanceFrames();
  EXPECT_TRUE(outbox().empty());
  EXPECT_TRUE(shareEvents().empty());
  // A small slip that stays on the button still counts as a tap.
  game.drag({sina, {sina.x + 10, sina.y + 5}});
  game.advanceFrames();
  ASSERT_EQ(outbox().size(), 1u);
  EXPECT_EQ(outbox()[0]["platform"], 1);
}

TEST_F(ShareBar, PictureAddressesAreTheHostThenTheKey) {
  game.start();
  EXPECT_EQ(ShareVO::getIMG2("game/archergame"), "https://pics.example/share/n606_game/archergame.jpg");
  EXPECT_EQ(ShareVO::getIMG2("achieve/12"), "https://pics.example/share/n606_achieve/12.jpg");
}

}  // namespace
}  // namespace app
