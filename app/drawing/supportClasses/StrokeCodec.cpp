/*
 * Converts stroke records to and from big-endian bytes of varying length. The kind and the brush
 * type come early in a record because they decide which later fields are present; size, append and
 * read must agree on that layout. Reading runs through a bounds-checked reader whose failure
 * sticks, so one check at the end covers every field.
 */
#include "app/drawing/supportClasses/StrokeCodec.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

// Reads big-endian fields, refusing any that would reach past the end.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t position) : bytes_(bytes), position_(position) {}

  std::size_t position() const { return position_; }
  bool failed() const { return failed_; }

  std::uint32_t unsignedOf(std::size_t width) {
    // The position is compared with the size first, so that the unsigned subtraction cannot wrap.
    // After one failure every later read also gives 0 and moves nothing.
    if (failed_ || position_ > bytes_.size() || bytes_.size() - position_ < width) {
      failed_ = true;
      return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes_[position_ + i];
    position_ += width;
    return value;
  }
  std::int8_t int8() { return static_cast<std::int8_t>(unsignedOf(1)); }
  // The cast brings back the sign: bytes FF FE read as 0xFFFE and become -2.
  std::int16_t int16() { return static_cast<std::int16_t>(unsignedOf(2)); }
  std::int32_t int32() { return static_cast<std::int32_t>(unsignedOf(4)); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_;
  bool failed_ = false;
};

void put(ByteArray& bytes, std::uint32_t value, std::size_t width) {
  // Highest byte first: 0x1234 at width 2 appends 12, then 34 (hex).
  for (std::size_t i = width; i-- > 0;) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::size_t StrokeRecord::size() const {
  // These fields are in every record, 16 bytes. A transformation segment adds 6 for colour and
  // alpha, 2 for the angle and 4 for the previous point, giving 28.
  std::size_t size = 1 + 2 + 1 + 2 + 2 + 2 + 2 + 4;
  if (hasColor()) size += 4 + 2;
  if (hasAngle()) size += 2;
  if (kind == segment) size += 4;
  return size;
}

std::int16_t StrokeCodec::field(double value, double factor) {
  // With factor 100, 1.239 is stored as 123 and 400 is held at 32767. The limits apply before the
  // cast, since converting an out-of-range double to an integer is undefined.
  const double scaled = std::trunc(value * factor);
  if (std::isnan(scaled)) return 0;
  constexpr double low = std::numeric_limits<std::int16_t>::min(), high = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(scaled < low ? low : scaled > high ? high : scaled);
}

std::int32_t StrokeCodec::time(std::int64_t milliseconds) {
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                         high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(milliseconds < low ? low : milliseconds > high ? high : milliseconds);
}

void StrokeCodec::append(ByteArray& bytes, const StrokeRecord& record) {
  const auto u16 = [](std::int16_t value) { return static_cast<std::uint16_t>(value); };
  put(bytes, static_cast<std::uint8_t>(record.kind), 1);
  put(bytes, u16(record.brush), 2);
  put(bytes, static_cast<std::uint8_t>(record.brushType), 1);
  put(bytes, u16(record.density), 2);
  put(bytes, u16(record.scale), 2);
  if (record.hasColor()) {
    put(bytes, record.color, 4);
    put(bytes, u16(record.alpha), 2);
  }
  if (record.hasAngle()) put(bytes, u16(record.angle), 2);
  put(bytes, u16(record.x), 2);
  put(bytes, u16(record.y), 2);
  if (record.kind == StrokeRecord::segment) {
    put(bytes, u16(record.prevX), 2);
    put(bytes, u16(record.prevY), 2);
  }
  put(bytes, static_cast<std::uint32_t>(record.time), 4);
}

std::optional<StrokeRecord> StrokeCodec::read(std::span<const std::uint8_t> bytes, std::size_t& position) {
  Reader in(bytes, position);
  StrokeRecord record;
  record.kind = in.int8();
  // A read past the end gives 0, which is a valid kind and a valid brush type, so cut-off bytes
  // pass these two checks and are refused only by the failed() test below.
  if (record.kind != StrokeRecord::point && record.kind != StrokeRecord::segment) return std::nullopt;
  record.brush = in.int16();
  const std::int8_t type = in.int8();
  if (type < 0 || type > static_cast<std::int8_t>(StrokeBrushType::Transformation)) return std::nullopt;
  // Must be set before hasColor() and hasAngle() are asked, as both depend on it.
  record.brushType = static_cast<StrokeBrushType>(type);
  record.density = in.int16();
  record.scale = in.int16();
  if (record.hasColor()) {
    record.color = in.unsignedOf(4);
    record.alpha = in.int16();
  }
  if (record.hasAngle()) record.angle = in.int16();
  record.x = in.int16();
  record.y = in.int16();
  if (record.kind == StrokeRecord::segment) {
    record.prevX = in.int16();
    record.prevY = in.int16();
  }
  record.time = in.int32();
  if (in.failed()) return std::nullopt;
  // Moved only on success, so a caller can tell where the last whole record ended.
  position = in.position();
  return record;
}

std::size_t StrokeCodec::wholeLength(std::span<const std::uint8_t> bytes) {
  std::size_t position = 0;
  // Ends for any input, as each record read moves the position by at least 16 bytes.
  while (read(bytes, position)) {
  }
  return position;
}

}  // namespace app
