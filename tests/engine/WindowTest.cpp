#include <SDL.h>
#include <cerrno>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Screen.h"
#include "tests/Support.h"

// Last: it defines names such as None.
#include <X11/Xlib.h>

namespace engine {
namespace {

// An X server of its own, with no window manager, as on a kiosk.
class BareXServer {
 public:
  explicit BareXServer(const char* screen) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      const std::string fd = std::to_string(ends[1]);
      // Without -noreset it starts over when its last client leaves, writes its number again to a pipe
      // that nobody reads any more, and dies of that.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    // The server writes its number and then a newline in two writes: read up to the newline and keep
    // the pipe open while it runs, or the second write fails and the server gives up.
    notice_ = ends[0];
    std::string number;
    char c = 0;
    while (pid_ > 0 && number.size() < 16) {
      const ssize_t got = read(notice_, &c, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 || c == '\n') break;
      number += c;
    }
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~BareXServer() {
    close(notice_);
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Empty when Xvfb could not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int notice_ = -1;
  std::string display_;
};

// The shown windows that are children of the root window, as the X server has them.
std::vector<Rect> topWindows(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return {};
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<Rect> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes window{};
      if (XGetWindowAttributes(display, children[i], &window) && window.map_state == IsViewable)
        found.push_back({double(window.x), double(window.y), double(window.width), double(window.height)});
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return found;
}

TEST(BareX, FullscreenCoversTheDisplayWithoutAWindowManager) {
  const BareXServer server("1920x1080x24");
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  for (const auto renderer : {engine::RendererKind::Software, engine::RendererKind::OpenGL}) {
    Screen screen({.size = Size{800, 600}, .headless = false, .fullscreen = true, .renderer = renderer});
    for (int i = 0; i < 3; ++i) {
      SDL_PumpEvents();
      SDL_Delay(20);
    }
    EXPECT_EQ(screen.size(), (Size{1920, 1080}));
    EXPECT_THAT(topWindows(server.display()), ElementsAre(NearRect(Rect{0, 0, 1920, 1080})));
  }
}

}  // namespace
}  // namespace engine
