#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The byte form of the recording paper's stroke records. It stands on the standard library alone, so that the
// fuzzers can build it without the rest of the program.
namespace app {

using ByteArray = std::vector<std::uint8_t>;

// The brush types that a record names.
enum class StrokeBrushType : std::int8_t { Other = 0, Erase = 1, CopyPixels = 2, Transformation = 3 };

// One stroke record, as its fields hold it: every value already multiplied by its field's factor, cut toward
// zero and kept within the field. A stroke is a point record followed by any number of segment records.
struct StrokeRecord {
  static constexpr std::int8_t point = 0, segment = 1;
  static constexpr double valueFactor = 100;  // density, scale and alpha
  static constexpr double angleFactor = 1000;  // radians
  static constexpr double placeFactor = 10;    // paper units

  std::int8_t kind = point;
  std::int16_t brush = 0;  // the index in the paper's brush list
  StrokeBrushType brushType = StrokeBrushType::Other;
  std::int16_t density = 0, scale = 0;
  std::uint32_t color = 0;  // 0xRRGGBB in the low 24 bits; copy-pixels and transformation brushes only
  std::int16_t alpha = 0;   // copy-pixels and transformation brushes only
  std::int16_t angle = 0;   // the start stamp angle; transformation brushes only
  std::int16_t x = 0, y = 0;          // the point, or the segment's current point
  std::int16_t prevX = 0, prevY = 0;  // the segment's previous point; segments only
  std::int32_t time = 0;              // milliseconds on the paper's clock

  bool hasColor() const {
    return brushType == StrokeBrushType::CopyPixels || brushType == StrokeBrushType::Transformation;
  }
  bool hasAngle() const { return brushType == StrokeBrushType::Transformation; }
  // 16 to 28 bytes.
  std::size_t size() const;

  bool operator==(const StrokeRecord&) const = default;
};

class StrokeCodec {
 public:
  // value x factor, cut toward zero and kept within a 16-bit field; a value that is not a number gives 0.
  static std::int16_t field(double value, double factor);
  // Kept within a 32-bit field.
  static std::int32_t time(std::int64_t milliseconds);

  // Appends the record's bytes, big-endian, with no separator.
  static void append(ByteArray& bytes, const StrokeRecord& record);
  // The record that starts at `position`, which then moves past it. None, with `position` left as it was,
  // where the bytes end inside a record or hold an unknown kind or brush type.
  static std::optional<StrokeRecord> read(std::span<const std::uint8_t> bytes, std::size_t& position);
  // How many bytes from the start hold whole records, up to the first that cannot be read.
  static std::size_t wholeLength(std::span<const std::uint8_t> bytes);
};

}  // namespace app
