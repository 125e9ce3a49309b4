/*
 * Paints the pictures described by asset entries, and a sheet that lays pictures out with their
 * names and sizes. drawAsset finds the entry's shape in a table of Drawing methods and calls it;
 * the method paints on the drawing's Easel and may change labelBox, letters or ownLabel, which
 * drawAsset reads afterwards. Insets, windows, boxes, spots, the label and the blur follow in that
 * order, each working on what is already there. Within a sequence, phase is what makes one picture
 * differ from the next.
 */
#include "assetpack/generator/Artist.h"

#include <map>

#include "engine/core/Files.h"

namespace assetpack {
namespace {

using namespace engine;

constexpr Rgba ink = Rgba::of(0x4A2414), white = Rgba::of(0xFFFFFF), gold = Rgba::of(0xF6C445);

// At t = 0 this is a, at t = 1 it is b, and alpha stays a's. Fractions are cut off; 200 towards
// 100 at 0.25 gives 175.
Rgba mixed(Rgba a, Rgba b, double t) {
  const auto mix = [t](int from, int to) { return static_cast<std::uint8_t>(from + (to - from) * t); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), a.a};
}

// The manifest's colour, or a pastel one picked by the name.
Rgba colorOf(const Asset& asset) {
  if (asset["color"].is_string()) return Rgba::of(std::stoul(asText(asset["color"]), nullptr, 16));
  const double hue = hashOf(asset.name) % 360 * pi / 180;
  const auto channel = [hue](int i) {
    // The three channels follow one cosine, a third of a turn apart, and stay between 166 and 250,
    // which keeps the colour pale. Hue 0 gives red 250 with green and blue near 187.
    return static_cast<std::uint8_t>(208 + 42 * std::cos(hue - i * 2 * pi / 3));
  };
  return {channel(0), channel(1), channel(2), 255};
}

// Reads just the first four elements, so spots and boxes, which carry a colour and a text after
// them, can be passed in whole.
Rect rectOf(const Json& list) { return {list.at(0), list.at(1), list.at(2), list.at(3)}; }
// None, one rectangle, or a list of them.
std::vector<Rect> rectsOf(const Json& field) {
  if (!field.is_array()) return {};
  // The first element tells the two forms apart: a number means the field itself is the rectangle,
  // an array means a list of rectangles.
  if (field.empty() || !field.front().is_array()) return {rectOf(field)};
  std::vector<Rect> rects;
  for (const Json& rect : field) rects.push_back(rectOf(rect));
  return rects;
}
// Since y grows downward, angle 0 points right, positive angles turn clockwise and -pi / 2 points
// up.
Point polar(Point center, double radius, double angle) {
  return center + Point{std::cos(angle), std::sin(angle)} * radius;
}

std::vector<Point> starAt(Point center, double radius, double turn = 0) {
  std::vector<Point> points;
  // Ten corners 36 degrees apart, alternating between the full radius and 0.52 of it. With no turn
  // the first one is a tip pointing straight up.
  for (int i = 0; i < 10; ++i)
    points.push_back(polar(center, i % 2 ? radius * 0.52 : radius, turn + (i / 5.0 - 0.5) * pi));
  return points;
}

// Figures `[x, y, w, h, colour, text]`, drawn as the button shape draws them, so that a figure looks the same
// cut out and in place.
void paintSpots(Easel& easel, const Json& spots) {
  if (!spots.is_array()) return;
  for (const Json& spot : spots) {
    const Rect rect = rectOf(spot);
    const Rgba color = Rgba::of(std::stoul(spot.at(4).get<std::string>(), nullptr, 16));
    const double radius = std::min(rect.width, rect.height) / 2, line = std::clamp(radius / 15, 1.5, 5.0);
    // The darker shape goes first and the smaller one over it, so what stays visible of the first
    // is the outline.
    easel.roundRect(rect, radius, mixed(color, ink, 0.55));
    easel.roundRect(rect.grown(-line), radius - line, color);
    // Weighs brightness 3 : 6 : 1, at most 2550, and puts cream letters on dark colours. 0xB23A2E
    // gives 534 + 348 + 46 = 928 and gets cream; 0xF6C445 gives 1983 and gets ink.
    const Rgba letters = color.r * 3 + color.g * 6 + color.b < 1300 ? Rgba::of(0xFFF6DC) : ink;
    easel.text(spot.at(5).get<std::string>(), rect.grown(-radius / 4), std::min(64.0, radius), letters);
  }
}

// One picture being drawn. Each shape is a method that also says where the label goes.
struct Drawing {
  // drawAsset fills the fields down to the easel by position, so their order matters. The
  // references are not copies: entry, path and font must outlive the drawing.
  const Asset& asset;
  const std::filesystem::path& tables;
  double phase;  // how far through its sequence, from 0 to below 1
  Font& font;
  Easel easel;
  // The defaults from here on are worked out in the order of declaration, each from fields above
  // it; moving box below center, or fill below edge, would read a value that is not set yet.
  Rect box = easel.bounds();
  Point center = box.center();
  double side = std::min(box.width, box.height);
  Rgba fill = colorOf(asset), edge = mixed(fill, ink, 0.55);
  Rgba letters = fill.r * 3 + fill.g * 6 + fill.b < 1300 ? Rgba::of(0xFFF6DC) : ink;
  Rect labelBox = box.grown(-side / 8);
  bool ownLabel = false;  // the shape wrote its label itself

  void outlined(const Rect& rect, double radius) {
    const double line = std::clamp(side / 30, 1.5, 5.0);
    easel.roundRect(rect, radius, edge);
    easel.roundRect(rect.grown(-line), std::max(0.0, radius - line), fill);
  }
  void outlined(const std::vector<Point>& points) {
    easel.polygon(points, edge, 2);
    easel.polygon(points, fill);
  }

  void panel() { outlined(box, std::min(18.0, side / 6)); }
  // With half the shorter side as its radius, the shape gets fully rounded ends.
  void button() { outlined(box, side / 2); }

  void backdrop() {
    easel.roundRect(box, 0, fill);
    // The weight of the darker colour grows from 0 at the top to 1 at the bottom.
    easel.paint(box, mixed(fill, edge, 0.3), [&](Point p) { return p.y / box.height; });
  }

  void title() {
    backdrop();
    // The fixed coordinates suit a picture of 1024 by 768: the ground starts at 660 and is 108
    // high, and the building, 560 wide from 232, is centred on 512.
    easel.circle({800, 150}, 70, gold);
    easel.roundRect({0, 660, box.width, 108}, 0, Rgba::of(0xE9DFC8));
    easel.roundRect({232, 530, 560, 140}, 0, Rgba::of(0xB23A2E));
    for (const double x : {292, 472, 652}) easel.roundRect({x, 570, 80, 100}, 6, Rgba::of(0x6E1F18));
    easel.polygon({{160, 535}, {290, 455}, {734, 455}, {864, 535}}, Rgba::of(0xE3A72F), 5);
    labelBox = {162, 200, 700, 220};
  }

  void bubble() {
    outlined({0, 0, box.width, box.height - 6}, 22);
    easel.polygon({{2, box.height - 2}, {10, box.height - 26}, {30, box.height - 10}}, edge, 2);
    // The fill reaches further up and to the right than the tail's edge, so it covers the body's
    // outline where the two join.
    easel.polygon({{4, box.height - 4}, {12, box.height - 30}, {36, box.height - 13}}, fill);
  }

  // A star reaches less far below its centre than above it, so it is moved down a little. With
  // side 100 it runs from 8 at the top to about 93 at the bottom.
  void star() { outlined(starAt(center + Point{0, side / 20}, side / 2 - 3)); }

  // Standing on its base, so that its centre lies at two thirds of its height.
  void triangle() {
    outlined({{center.x, 3}, {box.width - 3, box.height - 3}, {3, box.height - 3}});
    labelBox = {box.width / 4, box.height / 2, box.width / 2, box.height / 2 - 6};
  }

  void arrow() {
    // The head is half as long as the picture is high. At 120 by 60 it starts at x = 90, and the
    // shaft runs from y 16.8 to 43.2.
    const double neck = box.width - box.height / 2, top = box.height * 0.28, bottom = box.height - top;
    std::vector<Point> points{{3, top},        {neck, top},    {neck, 3}, {box.width - 3, center.y},
                              {neck, box.height - 3}, {neck, bottom}, {3, bottom}};
    labelBox = {6, top, neck, bottom - top};
    if (asBool(asset["left"])) {
      for (Point& point : points) point.x = box.width - point.x;
      // A rectangle's x is its left side, so mirroring has to take off the width too: 120 - 6 - 90
      // = 24, whereas a point just becomes width - x.
      labelBox.x = box.width - labelBox.x - labelBox.width;
    }
    outlined(points);
  }

  void glow() {
    // Swings between 1 and 0.5 and would be back at 1 at phase 1, so the sequence loops without a
    // jump.
    const double pulse = 0.75 + 0.25 * std::cos(2 * pi * phase);
    const int rays = asInt(asset["rays"]);
    easel.paint(box, fill, [&](Point p) {
      const Point d{(p.x - center.x) / center.x, (p.y - center.y) / center.y};
      // Distances are taken relative to half the width and height, so the glow is an ellipse in an
      // oblong picture. The weight stays full up to about 0.44 of the way out and falls to 0 at
      // the rim; the rays lower it to 0.4 at the least.
      return pulse * std::min(1.0, 1.8 * (1 - distance(d, {}))) *
             (0.7 + 0.3 * std::cos(rays * std::atan2(d.y, d.x)));
    });
  }

  void spinner() {
    for (int i = 0; i < 10; ++i) {
      // The dots grow from 0.035 to 0.089 of the side along the ring, and phase turns the whole
      // ring once per sequence.
      easel.circle(polar(center, side * 0.38, 2 * pi * (i / 10.0 + phase)), side * (0.035 + 0.006 * i),
                   mixed(fill, edge, i / 12.0));
    }
    letters = ink;
    labelBox = Rect{center.x, center.y, 0, 0}.grown(side / 4);
  }

  void sparkles() {
    for (int i = 0; i < 9; ++i) {
      // Neighbouring stars are a third of the sequence apart, and fmod sends a star that has
      // reached the outside back in. At phase 0.5 a star with i % 3 = 2 has 1.17, wrapped to 0.17,
      // and a reach of 0.35.
      const double reach = 0.25 + 0.6 * std::fmod(phase + i % 3 / 3.0, 1), angle = i * 2 * pi / 9;
      const Point at{center.x * (1 + reach * std::cos(angle)), center.y * (1 + reach * std::sin(angle))};
      easel.polygon(starAt(at, side / 16, phase * pi), fill, 1);
    }
  }

  // Sways from frame to frame.
  void figure() {
    // The widest sway, side / 14, is less than the margin of side / 12, so the body stays inside
    // the picture.
    const double sway = std::sin(2 * pi * phase) * side / 14;
    const Rect body{side / 12 + sway, side / 12 - sway / 2, box.width - side / 6, box.height - side / 6};
    outlined(body, side / 2.5);
    labelBox = body.grown(-side / 8);
  }

  // A body that leaps from `from` to `to` over the sequence, `rise` points above the line between them; the
  // last picture has it exactly at `to`.
  void hop() {
    // phase never reaches 1, so it is stretched to index / (count - 1): the last of five pictures
    // has 0.8 * 5 / 4 = 1. A single picture stands at `to`, which also avoids dividing by zero.
    const double t = asset.count > 1 ? phase * asset.count / (asset.count - 1) : 1;
    const Json& from = asset["from"];
    const Json& to = asset["to"];
    // The factor 4 * t * (1 - t) is 0 at both ends and 1 halfway, where the whole rise is
    // subtracted, y growing downward.
    const Point at{from.at(0).get<double>() + (to.at(0).get<double>() - from.at(0).get<double>()) * t,
                   from.at(1).get<double>() + (to.at(1).get<double>() - from.at(1).get<double>()) * t -
                       asReal(asset["rise"]) * 4 * t * (1 - t)};
    const Rect body{at.x, at.y, asset["body"].at(0), asset["body"].at(1)};
    outlined(body, std::min(body.width, body.height) / 2.5);
    labelBox = body.grown(-4);
  }

  void slide() {
    backdrop();
    easel.circle({box.width * (0.2 + 0.9 * phase), box.height * 0.18}, side / 12, gold);
  }

  // An annulus; with `square` its corners are filled too, as an eyepiece's frame. A gold mark shows it turn.
  void ring() {
    const double outer = side / 2, inner = outer * asReal(asset["hole"], 0.8);
    const double line = std::clamp(side / 60, 1.5, 5.0);
    const bool square = asBool(asset["square"]);
    const auto band = [&](double from, double to) {
      // The limits are captured by value because they are parameters of band and end with its
      // call, before paint uses the returned function.
      return [&, from, to](Point p) {
        const double d = distance(p, center);
        // The weight goes from 0 to 1 over one point around each limit, so the rims are smooth;
        // exactly on a limit it is 0.5. With `square` there is no outer limit, which fills the
        // corners.
        return (square ? 1.0 : std::clamp(to - d + 0.5, 0.0, 1.0)) * std::clamp(d - from + 0.5, 0.0, 1.0);
      };
    };
    easel.paint(box, edge, band(inner, outer));
    easel.paint(box, fill, band(inner + line, square ? outer : outer - line));
    const double middle = (inner + outer) / 2, dot = std::max(2.0, (outer - inner) / 8);
    for (int i = 0; i < 24; ++i) easel.circle(polar(center, middle, i * pi / 12), dot, edge);
    easel.circle(polar(center, middle, -pi / 2), dot * 2, gold);
    labelBox = Rect{center.x, center.y + middle, 0, 0}.grown((outer - inner) / 2 - line);
    // Moving the box left by its width and then tripling the width keeps its centre: 90 to 110
    // becomes 70 to 130.
    labelBox.x -= labelBox.width;
    labelBox.width *= 3;
  }

  // A far view: sky, sun, hills, a wall with its gate and trees, so that blurring it shows.
  void vista() {
    backdrop();
    easel.circle({box.width * 0.8, box.height * 0.16}, side / 14, gold);
    const auto hills = [&](double base, double height, double waves, Rgba color) {
      // The outline starts and ends in the bottom corners, so the area under the wave is filled.
      // Adding base to the angle shifts the wave, so ranges with different bases do not run in
      // step.
      std::vector<Point> outline{{0, box.height}};
      for (int i = 0; i <= 48; ++i) {
        const double x = box.width * i / 48;
        outline.push_back({x, base - height * (0.5 + 0.5 * std::sin(waves * 2 * pi * i / 48 + base))});
      }
      outline.push_back({box.width, box.height});
      easel.polygon(outline, color);
    };
    hills(box.height * 0.55, box.height * 0.18, 1.5, mixed(fill, Rgba::of(0x5E7F9A), 0.6));
    hills(box.height * 0.7, box.height * 0.12, 2.5, Rgba::of(0x7FA35B));
    const double wallTop = box.height * 0.72, wallHeight = box.height * 0.08;
    easel.roundRect({0, wallTop, box.width, wallHeight}, 0, Rgba::of(0xB23A2E));
    // The battlements are half as wide as their spacing, so the gaps are as wide as the teeth.
    for (double x = 0; x < box.width; x += side / 16)
      easel.roundRect({x, wallTop - side / 48, side / 32, side / 48}, 0, Rgba::of(0xB23A2E));
    easel.roundRect({box.width * 0.45, wallTop - wallHeight, box.width * 0.1, wallHeight}, 0, Rgba::of(0xE3A72F));
    easel.roundRect({box.width * 0.48, wallTop + wallHeight * 0.3, box.width * 0.04, wallHeight * 0.7}, 4, ink);
    for (int i = 0; i < 7; ++i) {
      const Point foot{box.width * (0.07 + i * 0.145), box.height * 0.93};
      easel.roundRect({foot.x - 4, foot.y - side / 10, 8, side / 10}, 2, Rgba::of(0x6B4A2A));
      easel.circle({foot.x, foot.y - side / 9}, side / 22, Rgba::of(0x3F7A3A));
    }
    labelBox = {box.width * 0.3, box.height * 0.82, box.width * 0.4, box.height * 0.16};
  }

  void lion() {
    const Point head{center.x + 8 * std::sin(2 * pi * phase), box.width / 2};
    const double r = box.width * 0.3, smile = asReal(asset["smile"]);
    // The head is laid out by the width alone, and the label's plate takes the height that is
    // left: at 200 by 260 it starts at 184 and is 72 high.
    labelBox = {box.width * 0.1, box.width * 0.92, box.width * 0.8, box.height - box.width * 0.92 - 4};
    outlined(labelBox, 24);
    labelBox = labelBox.grown(-12);
    // The mane goes first, so the face covers its inner half.
    for (int i = 0; i < 12; ++i) easel.circle(polar(head, r * 1.15, i * pi / 6), r * 0.38, edge);
    easel.circle(head, r * 1.05, gold);
    for (const int eye : {-1, 1}) {
      const Point at = head + Point{eye * 0.42 * r, -0.25 * r};
      easel.circle(at, r * 0.2, white);
      // At a gaze of 1 or -1 the pupil just touches the rim of the white, as 0.09 + 0.11 = 0.2;
      // larger values would push it outside.
      easel.circle(at + Point{asReal(asset["gaze"]) * r * 0.09, 0}, r * 0.11, ink);
      // This is the end towards the nose, for either eye; a positive brow lifts it and leaves the
      // outer end where it is.
      easel.line(at + Point{-eye * 0.2 * r, (-0.32 - asReal(asset["brow"]) * 0.1) * r},
                 at + Point{eye * 0.2 * r, -0.32 * r}, 6, ink);
    }
    easel.circle(head + Point{0, 0.12 * r}, r * 0.12, Rgba::of(0xB23A2E));
    std::vector<Point> mouth;
    const double open = 0.22 * std::sin(pi * phase);
    for (int i = 0; i < 18; ++i) {
      const double x = std::cos(i * pi / 9), bow = 1 - x * x;
      // The first nine points run along the lower lip from right to left, the others back along
      // the upper one. Only the lower lip gets `open`, so the mouth is shut at phase 0 and widest
      // at 0.5. A positive smile lifts the corners and lowers the middle.
      mouth.push_back(head +
                      Point{0.42 * x, 0.5 - 0.08 * smile + bow * (0.2 * smile + (i < 9 ? open : 0))} * r);
    }
    easel.polygon(mouth, ink, 3);
  }

  // A face of rings at the radii of `rings`, outermost first, so that a hit shows where it struck.
  void target() {
    const Json& rings = asset["rings"];
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const double radius = asReal(rings[i]);
      // Each circle covers the middle of the one before, so radii listed in another order would
      // hide the smaller rings.
      easel.circle(center, radius, edge);
      easel.circle(center, radius - 2, i % 2 ? white : fill);
    }
    easel.circle(center, 4, ink);
    labelBox = {};
  }

  // A landscape on a canvas of its own, of which the picture shows one part: pieces cut from one painting
  // line up when laid side by side. `spots` are figures painted onto it; `grey` leaves out the colour.
  void painting() {
    const Json& canvasField = asset["canvas"];
    const Size canvasSize = canvasField.is_array() ? Size{canvasField.at(0), canvasField.at(1)} : asset.size;
    Easel art(canvasSize, font);
    const Rect all = art.bounds();
    // Pieces that name the same motif get the same hills, sun and trees even if their labels
    // differ. Without a motif the label decides.
    const std::uint32_t seed = hashOf(asText(asset["motif"], asset.label));
    const double w = all.width, h = all.height, horizon = h * 0.62;
    art.roundRect(all, 0, Rgba::of(0xA8D0E6));
    art.paint(all, Rgba::of(0xF3E2B8), [&](Point p) { return p.y / horizon; });
    art.circle({w * (0.2 + seed % 60 / 100.0), h * 0.2}, std::min(w, h) * 0.09, Rgba::of(0xE8503A));
    std::vector<Point> hills{{0, horizon}};
    for (int i = 0; i <= 6; ++i) {
      // Each hilltop takes three bits of the seed of its own, giving a rise of 0.18 to 0.355 of
      // the height.
      const double rise = 0.18 + (seed >> (i * 3) & 7) / 40.0;
      hills.push_back({w * i / 6, horizon - h * rise});
    }
    hills.push_back({w, horizon});
    art.polygon(hills, Rgba::of(0x5B7F4A));
    art.roundRect({0, horizon, w, h - horizon}, 0, Rgba::of(0xC9A66B));
    art.paint({0, horizon, w, h - horizon}, Rgba::of(0x8E6A3A), [&](Point p) { return (p.y - horizon) / h; });
    for (int i = 0; i < 4; ++i) {
      const Point foot{w * (0.1 + 0.27 * i + (seed >> (i * 5) & 3) / 40.0), horizon + h * 0.12};
      art.line(foot, foot - Point{0, h * 0.14}, std::max(4.0, w / 80), Rgba::of(0x4A2E1A));
      art.circle(foot - Point{0, h * 0.17}, std::min(w, h) * 0.07, Rgba::of(0x2F5A2A));
    }
    art.text(asset.label, {w * 0.1, h * 0.36, w * 0.8, h * 0.28}, std::min(64.0, h / 6), ink);
    paintSpots(art, asset["spots"]);
    // The frame belongs to the canvas, so a cut-out piece shows it only on sides where it touches
    // the canvas's edge.
    for (const Rect& edge : {Rect{0, 0, w, 6}, Rect{0, h - 6, w, 6}, Rect{0, 0, 6, h}, Rect{w - 6, 0, 6, h}})
      art.roundRect(edge, 0, Rgba::of(0x6E1F18));
    if (asBool(asset["grey"])) {
      for (Rgba& p : art.pixels.data) {
        // The weights 3, 6 and 1 add up to 10: red 200, green 100 and blue 50 give 125. Blue is
        // then lowered to 115, which makes the grey a little warm.
        const auto level = static_cast<std::uint8_t>((p.r * 3 + p.g * 6 + p.b) / 10);
        p = {level, level, static_cast<std::uint8_t>(level * 0.92), p.a};
      }
    }

    const Json& partField = asset["part"];
    const Rect part = partField.is_array() ? rectOf(partField) : all;
    const Json& atField = asset["at"];
    const Point at = atField.is_array() ? Point{atField.at(0), atField.at(1)} : Point{};
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < part.width; ++x) {
        const int tx = static_cast<int>(at.x) + x, ty = static_cast<int>(at.y) + y;
        const int sx = static_cast<int>(part.x) + x, sy = static_cast<int>(part.y) + y;
        // Whatever falls outside the picture, or outside the canvas in the next test, is skipped
        // and leaves the pixel as it was. An `at` of [-10, 0] loses the part's first ten columns.
        if (tx < 0 || ty < 0 || tx >= easel.pixels.width || ty >= easel.pixels.height) continue;
        if (sx < 0 || sy < 0 || sx >= art.pixels.width || sy >= art.pixels.height) continue;
        easel.pixels.at(tx, ty) = art.pixels.at(sx, sy);
      }
    }
    // The label was written on the canvas, so it is cut along with the pieces.
    ownLabel = true;
  }

  // A string or a stroke from the top-left corner to the bottom-right, on nothing.
  void diagonal() {
    easel.line({2, 2}, {box.width - 2, box.height - 2}, 3, fill);
    // No label is written here; the flag just keeps drawAsset from adding one.
    ownLabel = true;
  }

  void veil() {
    easel.roundRect(box, 0, Rgba::of(0x000000, 0.6));
    // The letters' usual colour is chosen for the fill, which this shape does not use.
    letters = white;
  }

  // The places of the map's table, so that a player sees where to tap.
  void map() {
    backdrop();
    const auto table = parseJson(readFile(tables / asText(asset["table"])).value_or(""), asset.name);
    const Json places = table.value().at("hotspots");
    // The first of two overlapping places takes the tap, so it goes on top.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
      const Rect rect = rectOf(place->at("rect"));
      const std::string tip = place->at("tip");
      easel.roundRect(rect, 6, Rgba::of(0xB23A2E));
      easel.roundRect(rect.grown(-2), 4, Rgba::of(place->contains("goto") ? 0xF6C445 : 0xF3DFA8));
      // Shows the tip's first line; without a line break find returns npos and substr takes the
      // whole text.
      easel.text(tip.substr(0, tip.find('\n')), rect.grown(-2), 20, ink);
    }
  }
};

}  // namespace

Pixels drawAsset(const Asset& asset, int index, Font& font, const std::filesystem::path& tables) {
  static const std::map<std::string, void (Drawing::*)()> shapes{
      {"panel", &Drawing::panel},   {"button", &Drawing::button},     {"backdrop", &Drawing::backdrop},
      {"title", &Drawing::title},   {"bubble", &Drawing::bubble},     {"star", &Drawing::star},
      {"arrow", &Drawing::arrow},   {"glow", &Drawing::glow},         {"spinner", &Drawing::spinner},
      {"figure", &Drawing::figure}, {"sparkles", &Drawing::sparkles}, {"slide", &Drawing::slide},
      {"hop", &Drawing::hop},       {"lion", &Drawing::lion},     {"veil", &Drawing::veil},         {"map", &Drawing::map},
      {"painting", &Drawing::painting}, {"triangle", &Drawing::triangle}, {"target", &Drawing::target},
      {"ring", &Drawing::ring},         {"vista", &Drawing::vista},       {"diagonal", &Drawing::diagonal}};
  const auto shape = shapes.find(asText(asset["shape"], "panel"));
  // A misspelt shape stops with the asset's name, while an entry that gives none is drawn as a
  // panel.
  if (shape == shapes.end()) throw std::runtime_error(asset.name + ": unknown shape");

  // The last of four pictures gets phase 0.75, not 1, so a looping shape does not show its first
  // position twice.
  Drawing drawing{asset, tables, static_cast<double>(index) / asset.count, font, Easel(asset.size, font)};
  (drawing.*shape->second)();
  Easel& easel = drawing.easel;
  for (const Rect& rect : rectsOf(asset["inset"])) easel.roundRect(rect, 10, Rgba::of(0xFFFDF4));
  // Windows are cut after the insets and so go through them; boxes, spots and the label come later
  // and can still mark a cleared area.
  for (const Rect& rect : rectsOf(asset["window"])) easel.erase(rect);
  // Things drawn where the game looks for them: a frame in their colour, their name at the top.
  for (const Json& thing : asset["boxes"]) {
    const Rect rect = rectOf(thing);
    const Rgba color = Rgba::of(std::stoul(thing.at(4).get<std::string>(), nullptr, 16));
    // Four strips instead of a filled rectangle leave the picture inside the frame visible.
    for (const Rect& edge : {Rect{rect.x, rect.y, rect.width, 4}, Rect{rect.x, rect.bottom() - 4, rect.width, 4},
                             Rect{rect.x, rect.y, 4, rect.height}, Rect{rect.right() - 4, rect.y, 4, rect.height}})
      easel.roundRect(edge, 0, color);
    const double size = std::clamp(std::min(rect.width / 4, rect.height / 3), 12.0, 28.0);
    easel.text(thing.at(5).get<std::string>(), {rect.x + 6, rect.y + 6, rect.width - 12, size * 1.3}, size, color);
  }
  // A painting has put its spots on the canvas already, in canvas coordinates; here they would
  // land in the picture's own.
  if (shape->first != "painting") paintSpots(easel, asset["spots"]);

  // A shape with its own label leaves here, so neither caption nor blur applies to it.
  if (drawing.ownLabel) return std::move(easel.pixels);
  if (asBool(asset["caption"])) {
    // The game writes on this picture, so its label keeps to the edge.
    const double height = std::clamp(drawing.side / 10, 13.0, 24.0);
    easel.text(asset.label, {0, drawing.box.height - height - 10, drawing.box.width, height}, height * 0.8,
               mixed(drawing.letters, drawing.fill, 0.45));
  } else {
    easel.text(asset.label, drawing.labelBox, std::min(64.0, drawing.side / 2), drawing.letters);
  }
  // The blur comes last, so it takes in the label as well.
  if (asset["blur"].is_number()) easel.blur(asInt(asset["blur"]));
  // easel is a reference to a member, so without the move the pixels would be copied.
  return std::move(easel.pixels);
}

Pixels drawContactSheet(const std::vector<NamedPicture>& pictures, Font& font) {
  constexpr int cell = 156, captionHeight = 36;
  const int count = static_cast<int>(pictures.size()), columns = std::min(count, 12);
  // The division rounds up, so a partly filled last row gets its space: 30 pictures take 12
  // columns and 41 / 12 = 3 rows, a sheet of 1872 by 576.
  Easel sheet({columns * cell, (count + columns - 1) / columns * (cell + captionHeight)}, font);
  sheet.roundRect(sheet.bounds(), 0, Rgba::of(0xA9B0B8));
  for (int i = 0; i < count; ++i) {
    const Pixels& pixels = pictures[i].pixels;
    // Picture 13 stands in column 1 of row 1, at 156, 192. The factor 1.0 makes the values
    // doubles, since braces do not accept a narrowing from int.
    const Point corner{1.0 * (i % columns * cell), 1.0 * (i / columns * (cell + captionHeight))};
    // Small pictures keep their size and large ones shrink to leave 4 points on each side: 600 by
    // 300 becomes about 148 by 74.
    const double scale = std::min(1.0, (cell - 8.0) / std::max(pixels.width, pixels.height));
    // Rounded up, so that a very thin picture keeps at least one pixel.
    const double width = std::ceil(pixels.width * scale), height = std::ceil(pixels.height * scale);
    sheet.picture(pixels, {corner.x + std::floor((cell - width) / 2),
                           corner.y + std::floor((cell - height) / 2), width, height});
    sheet.text(pictures[i].name + "\n" + std::to_string(pixels.width) + " × " + std::to_string(pixels.height),
               {corner.x, corner.y + cell, cell, captionHeight}, 13, Rgba::of(0x000000));
  }
  return std::move(sheet.pixels);
}

}  // namespace assetpack
