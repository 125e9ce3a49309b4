#pragma once

#include "engine/assets/ImageCodec.h"
#include "engine/core/Files.h"
#include "tests/Support.h"

namespace engine {

// Fails unless the frame matches tests/golden/<picture>.png but for at most `share` of its pixels, each
// channel within `tolerance`. A failure saves the frame and a map of the differing pixels in the build
// folder; to accept a new look, copy the saved frame over the golden picture.
inline void expectGolden(const Pixels& frame, const std::string& run, int tolerance, double share,
                         const std::string& picture) {
  const auto golden =
      decodeImage(readFile(SOURCE_DIR "/tests/golden/" + picture + ".png").value_or(""), "golden")
          .value_or(Pixels());
  Pixels diff(frame.width, frame.height, Rgba::of(0));
  std::size_t differing = 0;
  for (std::size_t i = 0; i < frame.data.size(); ++i) {
    const Rgba a = frame.data[i], b = i < golden.data.size() ? golden.data[i] : Rgba{};
    if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <=
        tolerance)
      continue;
    ++differing;
    diff.data[i] = Rgba::of(0xFF0000);
  }
  if (frame.width == golden.width && frame.height == golden.height && differing <= frame.data.size() * share)
    return;
  const std::string base = BUILD_DIR "/" + picture + "-" + run;
  savePng(frame, base + ".png");
  savePng(diff, base + "-diff.png");
  ADD_FAILURE() << differing << " pixels differ; see " << base << ".png and -diff.png";
}

}  // namespace engine
