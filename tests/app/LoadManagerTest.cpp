/*
 * Loads small files through the shared LoadManager and checks what reaches the callbacks, the log
 * and the cache, and on which frame. A fresh load answers only once the driver advances, whereas
 * cached text and objects are handed over inside the call itself. Failures go to the load's own
 * handler if it has one, otherwise to the general handlers and the error event. The last test
 * covers how a progress callback picks its form from the function it is given.
 */
#include <fstream>

#include "app/manager/FileManager.h"
#include "app/manager/LoadManager.h"
#include "app/utils/Log.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Compression.h"
#include "tests/Support.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives the same "" as an empty one, so comparisons are made against
// known contents.
std::string readAll(const fs::path& file) { return readFile(file).value_or(""); }

const Json table = {{"name", "远景"}, {"rows", {1, 2, 3}}};

// An application directory of a few files, and a log file in a folder of the test's own.
struct Loading : ::testing::Test {
  TempFolder app, logs;
  // Takes its assets from `app`, which therefore has to be declared, and so constructed, before
  // it.
  Driver driver{{.assets = app.path()}};
  LoadManager& loader = LoadManager::instance();

  Loading() {
    app.write("pics/view.png", encodePng(Pixels(4, 3, Rgba::of(0x3080C0))));
    app.write("pics/broken.jpg", "no picture at all");
    app.write("pics/empty.png", "");
    app.write("data/empty.txt", "");
    app.write("data/table.json", toJsonText(table));
    app.write("data/table.z", engine::compress(toJsonText(table)));
    app.write("data/big.bin", std::string(300'000, 'x'));
    // The folder `log` is not made here; logging has to create it before the first line can be
    // written.
    Log::logPath = logs.path() / "log" / "app.log";
  }

  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    std::istringstream text(readAll(*Log::logPath));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // Cache paths are relative to the driver's data directory, not to the application directory the
  // files are loaded from.
  fs::path saved(const std::string& path) { return driver.dataDir() / path; }
};

TEST_F(Loading, AMissingOrDamagedPictureIsLoggedOnceAndReachesTheErrorCallbacksOnly) {
  for (const char* url : {"pics/missing.jpg", "pics/broken.jpg", "pics/empty.png"}) {
    Notes notes;
    loader.setErrorHandler(notes.note("first handler"));
    // A second handler is added to the first instead of replacing it; both are called in the order
    // set, and the event follows.
    loader.setErrorHandler(notes.note("second handler"));
    loader.addEventListener(LoadManager::IO_ERROR, notes.note("event"));
    loader.loadImage(url, unowned([&](Ref<Image>) { notes.push_back("complete"); }));
    driver.advanceFrames(3);
    EXPECT_THAT(notes.take(), ElementsAre("first handler", "second handler", "event")) << url;
    EXPECT_FALSE(loader.errorHandler());
    // Unlike the handlers, which one failure uses up, the listener stays. Left in place it would
    // fire again in the next round, after this round's `notes` is gone.
    loader.removeEventListeners(LoadManager::IO_ERROR);
  }
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], HasSubstr(" [ERROR]["));
  EXPECT_THAT(lines[0], HasSubstr("] Load IO Error: cannot read pics/missing.jpg"));
  // Only the missing file fails at reading. The damaged and the empty one are read without trouble
  // and fail at decoding, so the message tells the two cases apart.
  EXPECT_THAT(lines[1], HasSubstr("] Load IO Error: cannot decode pics/broken.jpg"));
  EXPECT_THAT(lines[2], HasSubstr("] Load IO Error: cannot decode pics/empty.png"));

  // Once heard, the general handlers are gone; a load's own handler takes its failure and parameters.
  Notes notes;
  loader.setErrorHandler(notes.note("handler"));
  loader.load("pics/missing.jpg", unowned([&](const LoadData&) { notes.push_back("complete"); }), "", {7}, {},
              false, "BITMAP", unowned([&](const std::string& failure, const Json& params) {
                notes.push_back(failure + " " + params.dump());
              }));
  driver.advanceFrames(2);
  EXPECT_THAT(notes.take(), ElementsAre("cannot read pics/missing.jpg [7]"));
  // The load's own handler took the failure, so the general one was neither called nor used up.
  EXPECT_TRUE(loader.errorHandler());
}

TEST_F(Loading, EachCallerGetsAPictureOfItsOwn) {
  std::vector<Ref<Image>> pictures;
  const auto keep = unowned([&](Ref<Image> image) { pictures.push_back(image); });
  loader.loadImage("pics/view.png", keep);
  loader.loadImage("pics/view.png", keep);
  EXPECT_THAT(pictures, IsEmpty());  // never inside the call
  driver.advanceFrames(1);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NE(pictures[0]->texture(), pictures[1]->texture());
  EXPECT_EQ(pictures[0]->width(), 4);
  // Changing and disposing the first picture's texture would show in the second if the two shared
  // their pixels.
  pictures[0]->texture()->source().pixels.at(0, 0) = Rgba::of(0xFFFFFF);
  pictures[0]->texture()->dispose();
  EXPECT_EQ(pictures[1]->texture()->source().pixels.at(0, 0), Rgba::of(0x3080C0));
}

TEST_F(Loading, ProgressComesAsByteCountsOrRatiosAndEndsOnceMore) {
  // The delay holds for paths beginning with data/big, so both loads below are still under way
  // until half a second has passed.
  driver.files().setLatency("data/big", 0.5);
  std::vector<std::pair<std::size_t, std::size_t>> counts;
  std::vector<double> ratios;
  std::vector<std::tuple<std::size_t, std::size_t, int>> overall;
  int done = 0;
  loader.allLoadingHandler = unowned([&](std::size_t loaded, std::size_t total, int started) {
    overall.emplace_back(loaded, total, started);
  });
  loader.load("data/big.bin", counting(done), "", nullptr,
              unowned([&](std::size_t loaded, std::size_t total) { counts.emplace_back(loaded, total); }));
  loader.load("data/big.bin", counting(done), "", nullptr,
              unowned([&](double ratio) { ratios.push_back(ratio); }));
  driver.advanceSeconds(0.6);
  EXPECT_EQ(done, 2);

  ASSERT_GT(counts.size(), 5u);
  // The last report is left out because it starts again from small numbers: after (300000, 300000)
  // comes a closing (1, 1), which would break the order.
  EXPECT_TRUE(std::ranges::is_sorted(counts.begin(), counts.end() - 1));
  EXPECT_EQ(counts.front().second, 300'000u);
  EXPECT_LT(counts.front().first, 300'000u);
  using Counts = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(counts[counts.size() - 2], Counts(300'000, 300'000));
  EXPECT_EQ(counts.back(), Counts(1, 1));

  // Both forms get the same reports. The ratio form therefore ends with 1 twice, once for 300000
  // of 300000 and once for 1 of 1.
  ASSERT_EQ(ratios.size(), counts.size());
  EXPECT_GT(ratios.front(), 0);
  EXPECT_LT(ratios.front(), 1);
  EXPECT_THAT(std::vector(ratios.end() - 2, ratios.end()), ElementsAre(1, 1));

  ASSERT_FALSE(overall.empty());
  // The overall handler adds up the loads under way: 2 loads of 300000 bytes make 600000.
  EXPECT_EQ(overall.back(), std::make_tuple(std::size_t{600'000}, std::size_t{600'000}, 2));
}

TEST_F(Loading, ACancelledLoadCallsNobody) {
  Notes notes;
  loader.setErrorHandler(notes.note("error"));
  loader.loadImage("pics/missing.jpg", unowned([&](Ref<Image>) { notes.push_back("missing"); }));
  loader.loadImage("pics/view.png", unowned([&](Ref<Image>) { notes.push_back("first"); }));
  loader.loadImage("pics/view.png", unowned([&](Ref<Image>) { notes.push_back("second"); }));
  loader.cancelLoad("pics/view.png");  // the later load holds the address
  // Cancelled before its failure is delivered, the missing picture stays silent too: neither its
  // callback nor the error handler hears of it.
  loader.cancelLoad("pics/missing.jpg");
  driver.advanceFrames(3);
  EXPECT_THAT(notes, ElementsAre("first"));
}

TEST_F(Loading, AnEmptyTextIsATextAllTheSame) {
  std::vector<std::string> texts;
  // Empty contents must not be taken for a failed load; the callback runs once, with "".
  loader.loadText("data/empty.txt", unowned([&](const std::string& text) { texts.push_back(text); }));
  driver.advanceFrames(1);
  EXPECT_THAT(texts, ElementsAre(""));
}

TEST_F(Loading, TextIsCachedAndThenGivenAtOnceUnlessAFreshLoadIsForced) {
  std::vector<std::string> texts;
  const auto keep = unowned([&](const std::string& text) { texts.push_back(text); });
  loader.loadText("data/table.json", keep, "cache/table.json");
  driver.advanceFrames(1);
  ASSERT_THAT(texts, ElementsAre(toJsonText(table)));
  EXPECT_EQ(readAll(saved("cache/table.json")), toJsonText(table));

  // Other words than the source's, so that the answer shows where it came from. The temporary
  // stream closes at the end of the statement, and the text is on disk before the next load reads
  // it.
  std::ofstream(saved("cache/table.json")) << "从缓存";
  loader.loadText("data/table.json", keep, "cache/table.json");
  EXPECT_EQ(texts.back(), "从缓存");  // before the call returns
  // The last argument passes over the cache although the file is there, so the answer again has to
  // wait for a frame.
  loader.loadText("data/table.json", keep, "cache/table.json", true);
  EXPECT_EQ(texts.size(), 2u);
  driver.advanceFrames(1);
  EXPECT_EQ(texts.back(), toJsonText(table));
}

TEST_F(Loading, ACachedObjectIsReadBackPlainOrCompressed) {
  const struct {
    const char* url;
    bool uncompress;
  } cases[] = {{"data/table.json", false}, {"data/table.z", true}};
  for (const auto& [url, uncompress] : cases) {
    std::vector<LoadData> got;
    const auto keep = unowned([&](const LoadData& data) { got.push_back(data); });
    const std::string cache = std::string("cache/") + url;
    loader.load(url, keep, cache, nullptr, {}, false, "binary", {}, false, uncompress);
    driver.advanceFrames(1);
    ASSERT_EQ(got.size(), 1u);
    // The first answer is the raw bytes, still compressed for table.z, and the cache keeps them in
    // that state. Only the answer from the cache is unpacked and parsed, so a caller that names a
    // cache must be ready for Bytes the first time and Json later.
    EXPECT_EQ(std::get<Bytes>(got[0]), readAll(app.path() / url));  // as loaded
    EXPECT_EQ(readAll(saved(cache)), readAll(app.path() / url));

    loader.load(url, keep, cache, nullptr, {}, false, "binary", {}, false, uncompress);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::get<Json>(got[1]), table) << url;
  }
}

TEST_F(Loading, ACachedPictureIsDecodedAfresh) {
  std::vector<Ref<Image>> pictures;
  const auto keep = unowned([&](Ref<Image> image) { pictures.push_back(image); });
  loader.loadImage("pics/view.png", keep, "cache/view.png");
  driver.advanceFrames(1);
  ASSERT_EQ(pictures.size(), 1u);
  // With the source gone, only the cache can supply the picture.
  fs::remove(app.path() / "pics/view.png");

  loader.loadImage("pics/view.png", keep, "cache/view.png");
  // A cached picture, unlike cached text, is not handed over inside the call; it comes with the
  // next frame.
  EXPECT_EQ(pictures.size(), 1u);
  driver.advanceFrames(1);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1]->height(), 3);

  // A damaged cache counts as none.
  std::ofstream(saved("cache/view.png")) << "damaged";
  // The new source is 5 by 5 where the old one was 4 by 3, so the height of 5 below proves that
  // the loader went back to the source.
  app.write("pics/view.png", encodePng(Pixels(5, 5, Rgba::of(0x3080C0))));
  loader.loadImage("pics/view.png", keep, "cache/view.png");
  driver.advanceFrames(1);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[2]->height(), 5);
}

TEST_F(Loading, ExtraParametersComeBackWithTheData) {
  std::vector<Json> got;
  // A callback that takes a second argument gets the load's parameters back unchanged, here the
  // array of "scene" and 22.
  loader.load("data/table.json", unowned([&](const LoadData& data, const Json& params) {
                got.push_back(params);
                got.push_back(std::get<Bytes>(data).size());
              }),
              "", {"scene", 22});
  driver.advanceFrames(1);
  EXPECT_THAT(got, ElementsAre(Json{"scene", 22}, toJsonText(table).size()));
}

TEST_F(Loading, AFileOutsideTheApplicationDirectoryIsLoadedOnlyByItsAbsolutePath) {
  TempFolder elsewhere;
  elsewhere.write("note.txt", "绝对");
  std::vector<std::string> texts;
  int failures = 0;
  loader.setErrorHandler(counting(failures));
  loader.loadText((elsewhere.path() / "note.txt").string(),
                  unowned([&](const std::string& text) { texts.push_back(text); }));
  // A relative path that climbs out with `..` ends as a failure, the one counted below; the
  // absolute path above is accepted.
  loader.loadText("../" + elsewhere.path().filename().string() + "/note.txt",
                  unowned([&](const std::string& text) { texts.push_back(text); }));
  driver.advanceFrames(1);
  EXPECT_THAT(texts, ElementsAre("绝对"));
  EXPECT_EQ(failures, 1);
}

TEST(LoadManager, TheTelescopesSecondPictureIsLoadedFromTheFirstsCompletion) {
  Driver pack;
  LoadManager& loader = LoadManager::instance();
  std::vector<Ref<Image>> views;
  // The second load is started while the first is still being delivered, so the loader has to
  // accept new loads from inside a completion callback.
  loader.loadImage("assets/dynamic/view.jpg", unowned([&](Ref<Image> first) {
                     views.push_back(first);
                     loader.loadImage("assets/dynamic/view2.jpg",
                                      unowned([&](Ref<Image> second) { views.push_back(second); }));
                   }));
  EXPECT_TRUE(pack.advanceUntil([&] { return views.size() == 2; }, 1));
  EXPECT_EQ(views[1]->width(), 1024);
  EXPECT_EQ(views[1]->height(), 768);
}

TEST(Overloads, TakesTheFormThatTheFunctionFits) {
  using Progress = LoadManager::Progress;
  struct Screen : Object {
    void ratio(double) {}
    void bytes(std::size_t, std::size_t) {}
    void nothing() {}
  };
  const auto screen = make<Screen>();
  // as() gives a null pointer for the form that is not held, so each check tells which of the two
  // was chosen.
  const auto isRatio = [](const Progress& progress) { return progress.as<Callback<double>>() != nullptr; };
  const auto isBytes = [](const Progress& progress) {
    return progress.as<Callback<std::size_t, std::size_t>>() != nullptr;
  };
  EXPECT_TRUE(isRatio({screen, &Screen::ratio}));
  EXPECT_TRUE(isBytes({screen, &Screen::bytes}));
  // A function without parameters would fit either form; the ratio form wins.
  EXPECT_TRUE(isRatio({screen, &Screen::nothing}));
  EXPECT_TRUE(isBytes({screen, [](std::size_t, std::size_t) {}}));
  EXPECT_TRUE(isRatio([](double) {}));
  EXPECT_FALSE(Progress());

  const Progress owned{screen, &Screen::bytes};
  EXPECT_TRUE(owned);
  // The callback is tied to its owner: once the screen is disposed, it counts as empty and holds
  // neither form, so nothing is called on a dead object.
  screen->dispose();
  EXPECT_FALSE(owned);
  EXPECT_FALSE(isBytes(owned));
}

}  // namespace
}  // namespace app
