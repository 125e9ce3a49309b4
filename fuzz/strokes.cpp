#include <cstdlib>

#include "app/drawing/supportClasses/StrokeCodec.h"

// Whatever the bytes hold, the reader stays within them, gives whole records only, and each record it gives
// is written back as the very bytes it was read from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace app;
  const std::span<const std::uint8_t> bytes(data, size);
  std::size_t position = 0;
  ByteArray written;
  while (true) {
    const std::size_t start = position;
    const auto record = StrokeCodec::read(bytes, position);
    if (!record) {
      if (position != start) std::abort();
      break;
    }
    if (position > size || position - start != record->size()) std::abort();
    StrokeCodec::append(written, *record);
    if (written.size() != position || !std::equal(written.begin(), written.end(), data)) std::abort();
  }
  if (StrokeCodec::wholeLength(bytes) != position) std::abort();
  // Reading from anywhere, past the end included, is safe.
  std::size_t anywhere = size ? data[0] : 0;
  (void)StrokeCodec::read(bytes, anywhere);
  return 0;
}
