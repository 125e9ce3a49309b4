/*
 * Packs and unpacks byte strings with zlib, keeping no state between calls. Packing is one call
 * into a buffer of the worst-case size. Unpacking runs the stream interface in a loop, growing its
 * output until the stream ends, the input runs out, zlib reports an error or the limit is reached.
 */
#include "engine/core/Compression.h"

#include <zlib.h>

#include "engine/core/Log.h"

namespace engine {

Bytes compress(std::string_view data) {
  // Holds the capacity on the way in and the packed length on the way out, hence the resize below.
  uLongf size = compressBound(data.size());
  Bytes packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                data.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
    logWarning(LogCategory::Core, "cannot compress ", data.size(), " bytes");
    return {};
  }
  packed.resize(size);
  return packed;
}

std::optional<Bytes> uncompress(std::string_view data, std::size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());

  // The size is not stored, so the output grows in steps, up to the limit: a small damaged or hostile
  // input cannot claim all memory.
  Bytes unpacked;
  int status = Z_OK;
  bool tooLarge = false;
  while (true) {
    const std::size_t used = unpacked.size();
    if (used >= limit) {
      tooLarge = true;
      break;
    }
    // The first step is 64 KiB and later ones double the output, so it grows to 64, 128, then 256
    // KiB, with the last step cut to what the limit leaves.
    const std::size_t step = std::min<std::size_t>(limit - used, std::max<std::size_t>(used, 64u << 10));
    unpacked.resize(used + step);
    stream.next_out = reinterpret_cast<Bytef*>(unpacked.data() + used);
    stream.avail_out = static_cast<uInt>(step);
    status = inflate(&stream, Z_NO_FLUSH);
    // A full buffer may mean more output is pending even with all input taken, so only an unfilled
    // one shows that the input ran out.
    const bool filled = stream.avail_out == 0;
    unpacked.resize(used + step - stream.avail_out);
    if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) break;
    if (!filled && stream.avail_in == 0) break;  // the input ends before the stream does
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    logWarning(LogCategory::Core, "cannot uncompress ", data.size(),
               " bytes: ", tooLarge ? "too large" : "damaged");
    return std::nullopt;
  }
  return unpacked;
}

}  // namespace engine
