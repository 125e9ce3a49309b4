// Frame times of scripted plays (flows/), headless with the offscreen OpenGL renderer on a stepped clock: each
// flow three times, each in a fresh game, with what each frame drew again and filled. Arguments name the flows
// to run, none running all; `--size WxH` sets the screen (each flow's own unless given, 1024x768 for most),
// `--runs N` the runs of each flow (3 unless given), `--slowest N` lists the N slowest play frames of each run
// with the frames either side.
#include <malloc.h>

#include <cstdio>
#include <string_view>
#include <thread>

#include "bench/frames/Flow.h"

namespace frames {
namespace {


// Percentile by nearest rank: the result is one of the measured values, not an average of two.
// With 200 values and a share of 0.99 the rank is 198, so values[197] is taken after sorting; a
// share of 1 gives the maximum. The vector comes by value because sorting reorders it, and the
// caller's lists stay in frame order.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
  // Ranks count from 1. The lower clamp keeps a share of 0 from reaching index -1.
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// One run of one flow as a GoogleTest test, so that the flow's ASSERT and EXPECT macros have a
// test to report to. It keeps references to the flow and to the result list, both of which must
// outlive RUN_ALL_TESTS.
class FlowRun : public ::testing::Test {
 public:
  FlowRun(const Flow& flow, std::optional<engine::Size> size, std::vector<RunResult>& results)
      : flow_(flow), size_(size), results_(results) {}
  void TestBody() override { results_.push_back(runFlow(flow_, engine::RendererKind::OpenGL, size_)); }

 private:
  const Flow& flow_;
  std::optional<engine::Size> size_;
  std::vector<RunResult>& results_;
};

// A figure of the last run that is above the first run's is marked.
std::string figure(double first, double now, bool last, double tolerance = 0) {
  char text[32];
  // The comparison uses the unrounded figures and is strict: with a first value of 100 and a
  // tolerance of 2, 102 stays plain and 103 is marked.
  std::snprintf(text, sizeof text, "%.0f%s", now, last && now > first + tolerance ? "↑" : "");
  return text;
}

// Needs at least one result, since the first run is the yardstick for the marks.
void printHoldings(const std::vector<RunResult>& results) {
  std::printf("  %-5s %-36s %-36s %s\n", "", "at scene start", "at flow end", "game gone");
  std::printf("  %-5s", "run");
  for (int point = 0; point < 2; ++point)
    std::printf(" %7s %6s %6s %5s %7s  ", "objects", "nodes", "tweens", "tex", "RSS MB");
  std::printf(" %7s %5s %7s\n", "objects", "tex", "RSS MB");
  const RunResult& first = results.front();
  for (std::size_t run = 0; run < results.size(); ++run) {
    const RunResult& r = results[run];
    // A single run has nothing to be compared with, so it is never marked.
    const bool last = run + 1 == results.size() && run > 0;
    std::printf("  %-5zu", run + 1);
    // Two passes, scene start and then flow end, each pairing this run's holdings with the first
    // run's at the same point. The order matches the two column groups of the heading.
    for (const auto& [now, one] : {std::pair{&r.atSceneStart, &first.atSceneStart}, {&r.atEnd, &first.atEnd}}) {
      std::printf(" %7s %6s %6s %5s %7s  ", figure(one->objectCount, now->objectCount, last).c_str(),
                  figure(one->treeNodes, now->treeNodes, last).c_str(), figure(one->tweens, now->tweens, last).c_str(),
                  figure(one->textures, now->textures, last).c_str(),
                  figure(one->residentMegabytes, now->residentMegabytes, last, 2).c_str());
    }
    std::printf(" %7s %5s %7s\n", figure(first.afterGame.objectCount, r.afterGame.objectCount, last).c_str(),
                figure(first.afterGame.textures, r.afterGame.textures, last).c_str(),
                figure(first.afterGame.residentMegabytes, r.afterGame.residentMegabytes, last, 2).c_str());
  }
  std::printf("  (↑: more in run %zu than in run 1; for RSS, over 2 MB more)\n", results.size());
}

// Compares the object counts per class at two points of the same run, unlike the table of
// holdings, which compares runs with one another.
void printGrowth(const RunResult& result, std::size_t run) {
  static const std::set<std::string> display = engine::displayClasses();
  std::vector<std::pair<std::int64_t, std::string>> grown;
  for (const auto& [name, count] : result.atEnd.objects) {
    if (!display.contains(name)) continue;
    const auto before = result.atSceneStart.objects.find(name);
    // A class with no entry at scene start counts as 0 there, so its whole count at the end is
    // growth.
    const std::int64_t more = count - (before == result.atSceneStart.objects.end() ? 0 : before->second);
    if (more > 0) grown.emplace_back(more, name);
  }
  // Pairs compare by count first, so the largest growth leads; equal counts fall in reverse order
  // of name.
  std::ranges::sort(grown, std::greater<>());
  std::string line;
  for (std::size_t i = 0; i < std::min<std::size_t>(grown.size(), 6); ++i)
    line += (i ? ", " : "") + grown[i].second + " +" + std::to_string(grown[i].first);
  std::printf("  run %zu, display classes that grew most from scene start to flow end: %s\n", run + 1,
              line.empty() ? "none" : line.c_str());
}

// Works on frame indices rather than copies of the frames, so that each slow frame can still be
// shown among its neighbours. The count must not be negative: the cast to an unsigned type would
// turn it into a huge one.
void printSlowest(const RunResult& result, std::size_t run, int count) {
  std::vector<std::size_t> play;
  for (std::size_t i = 0; i < result.frames.size(); ++i) {
    // Frames that loaded or drew nothing are not ranked, though they can still appear as
    // neighbours.
    if (result.frames[i].drew && !result.frames[i].loads) play.push_back(i);
  }
  std::ranges::sort(play, std::greater<>(), [&](std::size_t i) { return result.frames[i].milliseconds; });
  play.resize(std::min<std::size_t>(play.size(), static_cast<std::size_t>(count)));
  std::printf("  run %zu, slowest play frames (frame: ms changed shaded calls hidden; the two before and after)\n",
              run + 1);
  const auto describe = [&](std::size_t i) {
    const RunResult::Frame& f = result.frames[i];
    char text[96];
    if (!f.drew) {
      std::snprintf(text, sizeof text, "%zu: %.2f still", i, f.milliseconds);
    } else {
      std::snprintf(text, sizeof text, "%zu: %.2f %.2f %.2f %d %d%s", i, f.milliseconds, f.changed, f.shaded,
                    f.drawCalls, f.hiddenShapes, f.loads ? " load" : "");
    }
    return std::string(text);
  };
  for (const std::size_t i : play) {
    std::string line = "    " + describe(i) + "   |";
    // The window is cut at both ends of the run: frame 1 shows 0, 2 and 3. The test before the
    // subtraction matters because the indices are unsigned and 1 - 2 would wrap round.
    for (std::size_t k = i >= 2 ? i - 2 : 0; k <= std::min(i + 2, result.frames.size() - 1); ++k) {
      if (k != i) line += "  " + describe(k);
    }
    std::printf("%s\n", line.c_str());
  }
}

void printFlow(const std::string& name, engine::Size size, const std::vector<RunResult>& results, int slowest) {
  std::printf("\n%s (screen %dx%d)\n", name.c_str(), size.width, size.height);
  std::printf("  run  play frames   p50 ms  p99 ms  max ms   load frames  p99 ms  max ms   drew nothing"
              "   changed p50  p99   shaded p50  p99 (screens)\n");
  for (std::size_t run = 0; run < results.size(); ++run) {
    const RunResult& r = results[run];
    // A run without load frames shows 0 in those columns, as percentile gives 0 for an empty list.
    std::printf("  %zu    %11zu  %7.2f %7.2f %7.2f   %11zu %7.2f %7.2f   %12lld   %11.2f %4.2f   %10.2f %4.2f\n",
                run + 1, r.playMilliseconds.size(), percentile(r.playMilliseconds, 0.5),
                percentile(r.playMilliseconds, 0.99), percentile(r.playMilliseconds, 1), r.loadMilliseconds.size(),
                percentile(r.loadMilliseconds, 0.99), percentile(r.loadMilliseconds, 1),
                static_cast<long long>(r.stillFrames), percentile(r.changedScreens, 0.5),
                percentile(r.changedScreens, 0.99), percentile(r.shadedScreens, 0.5),
                percentile(r.shadedScreens, 0.99));
  }
  printHoldings(results);
  for (std::size_t run = 0; run < results.size(); ++run) printGrowth(results[run], run);
  if (slowest > 0) {
    for (std::size_t run = 0; run < results.size(); ++run) printSlowest(results[run], run, slowest);
  }
}

}  // namespace
}  // namespace frames

int main(int argc, char** argv) {
  // Each game starts workers of its own, and glibc gives new threads arenas whose freed memory stays resident:
  // resident memory would grow from run to run with nothing holding it. One arena keeps the runs comparable.
  mallopt(M_ARENA_MAX, 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::GTEST_FLAG(brief) = true;
  // InitGoogleTest has already taken its own flags out of argv, so the loop below meets only this
  // program's options and flow names.
  std::vector<std::string> asked;
  std::optional<engine::Size> size;
  int runs = 3, slowest = 0;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // Joins the two-word form into the other one: "--runs 5" becomes "--runs=5". An option that
    // comes last without a value is left as it is and ends up refused as an unknown flow.
    if ((argument == "--size" || argument == "--runs" || argument == "--slowest") && i + 1 < argc) {
      argument += "=" + std::string(argv[++i]);
    }
    // A whole number from `least` to `most` after the option's "=".
    const auto number = [&](std::string_view option, int least, int most, int& value) {
      const char* text = argument.c_str() + option.size() + 1;
      char end = 0;
      // The extra %c catches trailing characters: "3" converts one item and passes, "3x" converts
      // two and is refused, and so is an empty text.
      if (std::sscanf(text, "%d%c", &value, &end) == 1 && value >= least && value <= most) return true;
      std::fprintf(stderr, "%.*s takes a number from %d to %d, not \"%s\"\n", static_cast<int>(option.size()),
                   option.data(), least, most, text);
      return false;
    };
    if (argument.starts_with("--runs=")) {
      if (!number("--runs", 1, 100, runs)) return 2;
      continue;
    }
    if (argument.starts_with("--slowest=")) {
      if (!number("--slowest", 0, 1000, slowest)) return 2;
      continue;
    }
    if (argument.starts_with("--size=")) {
      int width = 0, height = 0;
      char end = 0;
      // The 7 skips "--size=". Exactly two conversions are wanted: "1296x972" gives two,
      // "1296x972p" three.
      if (std::sscanf(argument.c_str() + 7, "%dx%d%c", &width, &height, &end) != 2 || width <= 0 ||
          height <= 0 || width > engine::Pixels::maxSide || height > engine::Pixels::maxSide) {
        std::fprintf(stderr, "a size is given as WxH, such as 1296x972, not \"%s\"\n", argument.c_str() + 7);
        return 2;
      }
      size = engine::Size{width, height};
      continue;
    }
    asked.push_back(argument);
  }
  // Names are checked before anything runs, so a mistyped one ends the program at once with status
  // 2.
  for (const std::string& name : asked) {
    if (std::ranges::find(frames::flows(), name, &frames::Flow::name) == frames::flows().end()) {
      std::fprintf(stderr, "there is no flow \"%s\"\n", name.c_str());
      return 2;
    }
  }
  // A std::map keeps its elements in place as others are added, so the reference each FlowRun
  // holds to its list stays valid. It also puts the printed tables in order of name.
  std::map<std::string, std::vector<frames::RunResult>> results;
  for (const frames::Flow& flow : frames::flows()) {
    // The runs follow the order of flows(), not that of the arguments, and a flow named twice is
    // still registered for one set of runs.
    if (!asked.empty() && std::ranges::find(asked, flow.name) == asked.end()) continue;
    for (int run = 1; run <= runs; ++run) {
      ::testing::RegisterTest("frames", (flow.name + "_run" + std::to_string(run)).c_str(), nullptr, nullptr,
                              __FILE__, __LINE__, [&flow, size, &results]() -> ::testing::Test* {
                                // Called by GoogleTest when the test is about to run; GoogleTest
                                // owns and deletes the object. The entry in results is made here,
                                // so a flow left out by --gtest_filter gets no table.
                                return new frames::FlowRun(flow, size, results[flow.name]);
                              });
    }
  }
  // Fills results through the registered tests, so the tables can only be printed after it. Its
  // status, nonzero when a test failed, becomes the program's, and the tables are printed either
  // way.
  const int failed = RUN_ALL_TESTS();
  std::printf("cores: %u; frame work is the frame's whole work, drawing and glFinish included\n",
              std::thread::hardware_concurrency());
  for (const auto& [name, flowRuns] : results) {
    const frames::Flow& flow = *std::ranges::find(frames::flows(), name, &frames::Flow::name);
    frames::printFlow(name, size.value_or(flow.size), flowRuns, slowest);
  }
  return failed;
}
