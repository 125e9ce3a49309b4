/*
 * Drives the engine from outside, as a device would, and checks what it reports back. SDL events
 * go straight into the Driver's input, tests that need time to pass advance it themselves, and
 * listeners write what they hear into Notes or a captured variable that is then compared. A test
 * that uses a Driver makes it before it asks for an object through current(). The sharing and
 * album tests also read what reached the data folder. The last test runs the built program in a
 * shell and judges its exit code and output.
 */
#include <SDL_events.h>
#include <SDL_video.h>
#include <sys/wait.h>

#include "engine/assets/ImageCodec.h"
#include "engine/platform/Accelerometer.h"
#include "engine/platform/PhotoAlbum.h"
#include "engine/platform/SocialShare.h"
#include "tests/Support.h"

namespace engine {
namespace {

// Calls the input handler directly, past SDL's event queue, so the handler has run by the time
// this returns. Fields not set here stay zero.
void sendKey(Driver& driver, Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  driver.runtime().input().handle(event);
}

TEST(Lifecycle, LosingFocusAndThenMinimisingIsOneDeactivation) {
  Driver driver;
  Notes notes;
  Application::current().addEventListener(Application::ACTIVATE, notes.note("activate"));
  Application::current().addEventListener(Application::DEACTIVATE, notes.note("deactivate"));
  // Gaining focus while already active gives no note, losing it gives "deactivate", minimising
  // after that adds nothing, and gaining focus again gives "activate": four changes, two notes.
  for (const auto change : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                            SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    driver.runtime().input().handle(event);
  }
  EXPECT_THAT(notes, ElementsAre("deactivate", "activate"));
}

TEST(Lifecycle, TheSystemsBackgroundForegroundAndQuitArriveThroughInput) {
  Driver driver;
  Notes notes;
  Application::current().addEventListener(Application::ACTIVATE, notes.note("activate"));
  Application::current().addEventListener(Application::DEACTIVATE, notes.note("deactivate"));
  const auto send = [&](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    driver.runtime().input().handle(event);
  };
  // These two arrive as events of their own, not as window events, yet must lead to the same pair
  // of notes. Going to the background must not count as an exit; SDL_QUIT alone does that here.
  send(SDL_APP_WILLENTERBACKGROUND);
  send(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_THAT(notes, ElementsAre("deactivate", "activate"));
  EXPECT_FALSE(driver.exited());
  send(SDL_QUIT);
  EXPECT_TRUE(driver.exited());
}

TEST(Lifecycle, EscapeAndTheDevicesKeyAreTheBackKeyAndHoldingIsOnePress) {
  Driver driver;
  int presses = 0;
  // The comparison adds 1 for the back key and 0 for any other. Escape, its repeat and the
  // device's key are sent, so 2 means that the repeat was swallowed. The default is prevented on
  // every press, and the driver is then expected to be still running.
  Application::current().addEventListener(KeyEvent::KEY_DOWN, unowned([&](KeyEvent& event) {
                                            presses += event.key == Key::Back;
                                            event.preventDefault();
                                          }));
  sendKey(driver, SDL_KEYDOWN, SDLK_ESCAPE);
  sendKey(driver, SDL_KEYDOWN, SDLK_ESCAPE, true);
  sendKey(driver, SDL_KEYDOWN, SDLK_AC_BACK);
  EXPECT_EQ(presses, 2);
  EXPECT_FALSE(driver.exited());
}

TEST(Accelerometer, IsSilentUntilTheArrowKeysTiltIt) {
  Driver driver;
  // Stays empty until the first update, which tells "no event yet" from a reading of zero.
  std::optional<Point> reading;
  Accelerometer::current().addEventListener(Accelerometer::UPDATE,
                                            unowned([&](Event& e) { reading = *e.data<Point>(); }));
  driver.advanceSeconds(1);
  EXPECT_FALSE(reading);
  sendKey(driver, SDL_KEYDOWN, SDLK_RIGHT);
  driver.advanceSeconds(3);
  // About (-0.707, 0.707), a vector of length 1 turned 45 degrees from the resting (0, 1). The
  // three seconds give the reading time to settle, both here and on the way back after the key is
  // released.
  EXPECT_THAT(reading.value(), NearPoint(Point{-std::sqrt(0.5), std::sqrt(0.5)}));
  sendKey(driver, SDL_KEYUP, SDLK_RIGHT);
  driver.advanceSeconds(3);
  EXPECT_THAT(reading.value(), NearPoint(Point{0, 1}));
}

TEST(Accelerometer, SendsATiltAndDropsWhatIsNotANumber) {
  Driver driver;
  const LogCapture log;
  std::vector<Point> readings;
  Accelerometer::current().addEventListener(Accelerometer::UPDATE,
                                            unowned([&](Event& e) { readings.push_back(*e.data<Point>()); }));
  const double inf = std::numeric_limits<double>::infinity();
  // The three in the middle each have one coordinate that is not finite, in x or in y, and are
  // dropped whole. The last one shows that readings still come through after a bad one.
  const Point tilts[] = {{0.25, -0.5}, {NAN, 0.5}, {0.5, inf}, {-inf, 0}, {0, 1}};
  for (const Point tilt : tilts) driver.tilt(tilt.x, tilt.y);
  EXPECT_THAT(readings, ElementsAre(Point{0.25, -0.5}, Point{0, 1}));
  EXPECT_THAT(log.text(), HasSubstr("accelerometer reading (nan, 0.5) dropped"));
}

TEST(Sharing, GoesToTheOutboxAndNoSecretGoesAnywhere) {
  const TempFolder app, saves;
  const LogCapture log;
  // The text breaks off inside a string, so parsing fails and is logged. The log may say so but
  // must not quote the text, since it is searched for "SECRET" below.
  app.write("settings.json", R"({"share": {"appKey": "SECRET-in-a-torn-file)");
  saves.write("settings.json", R"({"share": {"appKey": "SECRET-key",
    "platforms": {"23": {"secret": "SECRET-23"}, "1": {"secret": "SECRET-1", "enable": false}}}})");
  Driver driver({.assets = app.path(), .dataDir = saves.path()});
  Notes notes;
  SocialShare& share = SocialShare::current();
  share.addEventListener(SocialShare::SHARE_COMPLETE, notes.note("complete"));
  share.addEventListener(SocialShare::SHARE_ERROR, notes.note("error"));
  const ShareRecord record{"分享", "两行\n文字", "http://host/a.jpg", "http://host/a.jpg"};
  // Shared before open(), so it ends in "error". The same record after open() ends in "complete",
  // and platform 1, which the saved settings disable, in "error" again.
  share.share(23, record);
  share.open(driver.runtime().settings().at("share").at("appKey"));
  share.share(23, record);
  share.share(1, record);
  // Results are not reported from within share(): all three wait for the next frame and then come
  // in the order of the calls.
  EXPECT_THAT(notes, IsEmpty());
  driver.advanceFrames();
  EXPECT_THAT(notes, ElementsAre("error", "complete", "error"));

  const std::string outbox = readFile(saves.path() / "share-outbox.jsonl").value();
  // Only the completed share leaves a line. The record's text holds a newline itself, so a count
  // of 1 also shows that it was escaped inside the JSON.
  EXPECT_EQ(std::ranges::count(outbox, '\n'), 1);
  EXPECT_EQ(Json::parse(outbox), (Json{{"platform", 23},
                                       {"title", "分享"},
                                       {"text", record.text},
                                       {"type", 2},
                                       {"imageUrl", record.url},
                                       {"url", record.url}}));
  EXPECT_THAT(log.text(), HasSubstr("invalid JSON"));
  // Every secret in either settings file contains this word, so one search covers the app key,
  // both platform secrets and the torn file.
  EXPECT_THAT(log.text() + outbox, Not(HasSubstr("SECRET")));
}

TEST(Album, KeepsEveryPhotoAndReportsFailureTruthfully) {
  const TempFolder saves;
  std::vector<bool> results;
  // Looks up the album at each call, so it can be defined before the driver exists, but must be
  // called while one does.
  const auto addPhoto = [&] {
    PhotoAlbum::current().addPicture(Pixels(3, 2, Rgba::of(0x123456)),
                                     unowned([&](bool ok) { results.push_back(ok); }));
  };
  {
    Driver driver({.dataDir = saves.path()});
    // A plain file stands where the folder of photos has to go, which makes the first photo fail.
    // Once it is removed, the second can be saved.
    saves.write("album", "a file, so that not even root can write into it");
    EXPECT_FALSE(PhotoAlbum::current().canAddPictures());
    addPhoto();
    driver.advanceFrames();
    std::filesystem::remove(saves.path() / "album");
    EXPECT_TRUE(PhotoAlbum::current().canAddPictures());
    addPhoto();
    driver.advanceFrames();
    addPhoto();  // and exit at once
  }
  // Three photos were added but two reports came: the third had no frame left in which to call
  // back. It was still saved, so the folder holds two photos, the second and the third.
  EXPECT_THAT(results, ElementsAre(false, true));
  int photos = 0;
  for (const auto& file : std::filesystem::directory_iterator(saves.path() / "album")) {
    // (2, 1) is the last pixel of the 3 by 2 picture, so a file cut short or with its sides
    // swapped would not pass.
    EXPECT_EQ(decodeImage(readFile(file).value(), "photo").value().at(2, 1), Rgba::of(0x123456));
    ++photos;
  }
  EXPECT_EQ(photos, 2);
}

TEST(Window, OpensAtTheLargest4By3WithinTheDisplayAndNeverAtTheDesignSize) {
  // The larger windows are nine tenths of the side that limits them: 1050 gives 945 high and so
  // 1260 wide, while 1280 gives 1152 wide and so 864 high. Anything that would come to 1024x768 or
  // less becomes 1028x771, the next 4 by 3 step, even if the display is smaller than that.
  const struct {
    Size usable, window;
  } cases[] = {{{1920, 1050}, {1260, 945}},  // a taskbar's worth shorter than 1080
               {{2560, 1400}, {1680, 1260}}, {{3840, 2100}, {2520, 1890}},
               {{1280, 1024}, {1152, 864}},                           // the width limits it
               {{1366, 738}, {1028, 771}},                            // too small for more than the least
               {{1138, 854}, {1028, 771}},                            // would be exactly 1024x768
               {{800, 600}, {1028, 771}},    {{0, 0}, {1028, 771}}};  // unknown
  for (const auto& c : cases) {
    const Size window = defaultWindowSize(c.usable);
    EXPECT_EQ(window, c.window) << c.usable.width << "x" << c.usable.height;
    // Multiplied crosswise, the ratio is checked in whole numbers with no rounding to hide an
    // error.
    EXPECT_EQ(window.width * 3, window.height * 4);
  }

  // SDL's dummy display is 1024x768; headless runs keep the design size.
  {
    const Screen windowed({.size = {}, .headless = false, .renderer = RendererKind::Software});
    SDL_Rect usable{};
    // SDL answers this only while its video part is running, so the question comes after the
    // Screen is made.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_EQ(windowed.size(), defaultWindowSize({usable.w, usable.h}));
  }
  EXPECT_EQ(Screen({}).size(), (Size{1024, 768}));
  EXPECT_EQ(Screen({.size = Size{640, 480}, .headless = false}).size(), (Size{640, 480}));
}

TEST(Program, ObeysItsFlagsAndRefusesBadOnes) {
  const TempFolder folder;
  // In this table 2 stands for flags that were refused, 1 for a run that failed, and 0 for
  // success. Asking for help wins over the bad flags around it.
  const struct {
    std::string flags;
    int exitCode;
    std::string says;
  } cases[] = {{"--headless --frames 30 --size 320x200 --seed 4 --screenshot out.png", 0, ""},
               {"--windowed --renderer software --size 64x48 --frames 2", 0, ""},
               {"--help", 0, "--debug-runtime"},
               {"--colour --size 0x0 --help --frames", 0, "--debug-runtime"},
               {"--windowed --fullscreen", 2, "--windowed and --fullscreen cannot go together"},
               {"--fullscreen --frames 1 --windowed", 2, "cannot go together"},
               {"--colour", 2, "unknown flag \"--colour\""},
               {"--size 0x9", 2, "bad value"},
               {"--frames -1", 2, "bad value"},
               {"--renderer", 2, "bad value"},
               {"--headless --frames 1 --assets nowhere", 1, "no application directory"},
               {"--headless --frames 1 --assets .", 1, "no list of installed files (.generated)"},
               {"--headless --frames 1 --size 8x8 --screenshot log/out.png", 1, "cannot write"}};
  for (const auto& c : cases) {
    // Runs inside the test's folder, so relative names such as out.png and saves land there. The
    // redirection makes "log" a plain file, which is why a screenshot to log/out.png cannot be
    // written.
    const std::string command = "cd '" + folder.path().string() +
                                "' && SDL_VIDEODRIVER=dummy '" BUILD_DIR "/tolvanar' --data-dir saves " +
                                c.flags + " >log 2>&1";
    // The result is a wait status, not the exit code itself, hence WEXITSTATUS below.
    const int status = std::system(command.c_str());
    const std::string output = readFile(folder.path() / "log").value();
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.flags << "\n" << output;
    EXPECT_THAT(output, HasSubstr(c.says));
  }
  // Written by the first case, at the width its --size flag asked for.
  EXPECT_EQ(decodeImage(readFile(folder.path() / "out.png").value(), "out").value().width, 320);
}

}  // namespace
}  // namespace engine
