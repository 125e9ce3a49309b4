/*
 * Makes failed checks print points, rectangles and colours as plain numbers, compares geometry
 * within a small tolerance, and supplies recorders and a quad builder for the tests. The matchers
 * describe their expected value through the printers here, while the recorders hand out callbacks
 * that write into the caller's own list or counter.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/display/Quad.h"
#include "engine/testing/Driver.h"
#include "engine/testing/LogCapture.h"

namespace engine {

inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
// The plus signs promote each channel to int, so a byte prints as 255 and not as a character.
inline void PrintTo(const Rgba& c, std::ostream* out) {
  *out << "rgba(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

using testing::Driver;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using ::testing::Not;
using testing::TempFolder;

MATCHER_P(NearPoint, expected, "is near " + ::testing::PrintToString(expected)) {
  return distance(arg, expected) < 1e-6;
}
MATCHER_P(NearRect, expected, "is near " + ::testing::PrintToString(expected)) {
  return distance({arg.x, arg.y}, {expected.x, expected.y}) < 1e-6 &&
         distance({arg.width, arg.height}, {expected.width, expected.height}) < 1e-6;
}

// What happened, in order.
struct Notes : std::vector<std::string> {
  // The callback holds a pointer to this list, so the list must outlive whatever may still call
  // it.
  auto note(std::string what) {
    return unowned([this, what] { push_back(what); });
  }
  // Empties the list while returning it, so the next check sees only later notes.
  std::vector<std::string> take() { return std::exchange<std::vector<std::string>>(*this, {}); }
};

inline auto counting(int& count) {
  return unowned([&count] { ++count; });
}

inline Ref<Quad> addQuad(Sprite& parent, std::string name, const Rect& rect, std::uint32_t color = 0xFFFFFF) {
  auto quad = parent.addChild(make<Quad>(rect.width, rect.height, color));
  quad->setName(std::move(name));
  quad->setPosition(rect.x, rect.y);
  return quad;
}

}  // namespace engine
