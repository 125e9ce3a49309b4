#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/controllers/Zhuge.h"
#include "tests/app/Game.h"

namespace app {
namespace {

using Calls = std::vector<std::vector<std::string>>;

TEST(Analytics, ParametersAreJsonTextWithQuotesNewlinesAndChineseIntact) {
  const struct {
    Json parameters;
    const char* text;
  } cases[] = {
      {UserBehaviorAnalysis::eventParameters("tail", "", 0), R"({"action":"tail","label":"","value":0})"},
      {UserBehaviorAnalysis::eventParameters("message", "他说\"好\"\n再见\\", 7),
       R"({"action":"message","label":"他说\"好\"\n再见\\","value":7})"},
      {UserBehaviorAnalysis::eventParameters("用户标签", "成就\t", -1),
       R"({"action":"用户标签","label":"成就\t","value":-1})"},
      {UserBehaviorAnalysis::timeParameters(900, "scene11"), R"({"type":"scene11","value":900})"},
      {UserBehaviorAnalysis::timeParameters(5'000'000'000, "map"), R"({"type":"map","value":5000000000})"},
  };
  // Checks both directions: the exact text, with its key order and escapes, and that parsing it
  // gives the same values back. The 5,000,000,000 case does not fit in 32 bits, so it would show a
  // narrowed time.
  for (const auto& c : cases) {
    const std::string text = Zhuge::parametersText(c.parameters);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(parseJson(text, "test"), c.parameters);
  }
  // No parameters give an empty text, not "null" or "{}".
  EXPECT_EQ(Zhuge::parametersText(std::nullopt), "");
  // Bytes that are not UTF-8 cannot break the text.
  EXPECT_EQ(Zhuge::parametersText(UserBehaviorAnalysis::eventParameters("a\xff", "", 0)),
            "{\"action\":\"a\xEF\xBF\xBD\",\"label\":\"\",\"value\":0}");
}

TEST(Analytics, OnASupportedRuntimeEveryReportIsOneExtensionCall) {
  // Set before the game starts, because starting it makes the first expected call, startAnaly.
  Zhuge::supportedForTests = true;
  Game game;
  game.start();
  UserBehaviorAnalysis::trackEvent("click", "tail");
  UserBehaviorAnalysis::trackEvent("collect", "message", "谢谢\"小狮子\"", 3);
  UserBehaviorAnalysis::trackTime("stayTime", 900, "scene11");
  // Leaves no call in the list below, as a view is not sent through the extension.
  UserBehaviorAnalysis::trackView("scene11");
  Zhuge::instance().onEvent("bare", std::nullopt);
  EXPECT_THAT(game.analytics().calls,
              ElementsAre(ElementsAre("startAnaly", "", "", "", "false"),
                          ElementsAre("onEvent", "click", R"({"action":"tail","label":"","value":0})"),
                          ElementsAre("onEvent", "collect",
                                      R"({"action":"message","label":"谢谢\"小狮子\"","value":3})"),
                          ElementsAre("onEvent", "stayTime", R"({"type":"scene11","value":900})"),
                          ElementsAre("onEvent", "bare", "")));
}

TEST(Analytics, ElsewhereNothingIsSent) {
  Game game;
  // Without the flag the test runtime counts as unsupported, so even the starting call is absent.
  EXPECT_FALSE(Zhuge::isSupported());
  game.start();
  UserBehaviorAnalysis::trackEvent("click", "tail");
  UserBehaviorAnalysis::trackTime("stayTime", 900, "scene11");
  EXPECT_THAT(game.analytics().calls, IsEmpty());
}

TEST(Analytics, ViewsGoOnlyToATrackerWhenOneIsSet) {
  struct Views : UserBehaviorAnalysis::Tracker {
    void trackPageview(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
  };
  Zhuge::supportedForTests = true;
  Driver driver;
  // Sent before a tracker is set, so it is dropped and not kept for later: only scene12 arrives.
  UserBehaviorAnalysis::trackView("scene11");
  const auto views = std::make_shared<Views>();
  UserBehaviorAnalysis::tracker = views;
  UserBehaviorAnalysis::trackView("scene12");
  EXPECT_THAT(views->names, ElementsAre("scene12"));
  EXPECT_THAT(driver.analytics().calls, IsEmpty());
}

}  // namespace
}  // namespace app
