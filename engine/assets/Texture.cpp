/*
 * Holds pixel sources, the textures that look into them, and counts kept for the whole process.
 * New pixels enter a source through setPixels, and changes in place end in rowsChanged; both bring
 * the opacity, the shown bounds and the version into line with the pixels. Sources are listed in a
 * registry when a texture is made and leave it in their destructor, and its mutex keeps
 * textureCounts from reading pixels while setPixels exchanges them. Sub-textures share the source
 * of the texture they are cut from, so disposing of one empties them all.
 */
#include "engine/assets/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Textures are made on workers too, while the main thread may be counting.
struct Registry {
  // Guards `sources`, and also the exchange of a source's pixels in setPixels. The counters below
  // are atomic and do without it.
  std::mutex mutex;
  // These pointers own nothing; a source takes itself out when it is destroyed.
  std::unordered_set<const TextureSource*> sources;
  std::atomic<std::int64_t> uploads = 0;
  std::atomic<std::int64_t> rowUpdates = 0, rowsUpdated = 0;
};

// Never destroyed: textures in statics may outlive it.
Registry& registry() {
  static auto* registry = new Registry;
  return *registry;
}

Ref<TextureSource> registered(Ref<TextureSource> source) {
  Registry& all = registry();
  const std::lock_guard lock(all.mutex);
  all.sources.insert(source.get());
  return source;
}

bool isOpaque(Rgba pixel) { return pixel.a == 255; }

bool allOpaque(const Pixels& pixels) { return !pixels.empty() && std::ranges::all_of(pixels.data, isOpaque); }

// The longest run of rows that are opaque throughout.
std::pair<int, int> longestOpaqueRows(const Pixels& pixels) {
  std::pair<int, int> longest{0, 0};
  int first = 0;
  // Goes one step past the last row, so that a run reaching the bottom is closed too.
  for (int y = 0; y <= pixels.height; ++y) {
    const auto row = pixels.data.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width;
    if (y < pixels.height && std::all_of(row, row + pixels.width, isOpaque)) continue;
    // Only a longer run replaces the one found, so the upper of two equal runs stays. With rows 0,
    // 1, 3, 4 and 5 opaque, {0, 2} is found first and then gives way to {3, 6}.
    if (y - first > longest.second - longest.first) longest = {first, y};
    first = y + 1;
  }
  return longest;
}

// The bounds of the texels of rows `first` to `end` (not included) that are not fully transparent.
TextureSource::Texels shownIn(const Pixels& pixels, int first, int end) {
  // Starts inside out: the first row that shows something sets all four bounds, and if none does,
  // `right` stays at -1, which rowsChanged reads as nothing shown.
  TextureSource::Texels shown{pixels.width, pixels.height, -1, -1};
  for (int y = first; y < end; ++y) {
    const Rgba* row = pixels.data.data() + static_cast<std::ptrdiff_t>(y) * pixels.width;
    int x = 0;
    while (x < pixels.width && row[x].a == 0) ++x;
    if (x == pixels.width) continue;
    // The row has a texel that shows, so the search from the right ends at `x` at the latest.
    int last = pixels.width - 1;
    while (row[last].a == 0) --last;
    shown = {std::min(shown.left, x), std::min(shown.top, y), std::max(shown.right, last), std::max(shown.bottom, y)};
  }
  return shown;
}

}  // namespace

std::uint64_t TextureSource::nextVersion() {
  // One counter serves all sources, so two of them never carry the same version. The first number
  // given is 1.
  static std::atomic<std::uint64_t> last = 0;
  return ++last;
}

void TextureSource::setPixels(Pixels replacement) {
  // Outside the lock: a picture from a file is read on a worker.
  const bool opaque = allOpaque(replacement);
  const Texels shown = shownIn(replacement, 0, replacement.height);
  const std::pair<int, int> opaqueRows = longestOpaqueRows(replacement);
  // The results above are taken before the move, which leaves `replacement` without its pixels.
  // Only the exchange itself needs the lock.
  const std::lock_guard lock(registry().mutex);
  pixels = std::move(replacement);
  opaque_ = opaque;
  shown_ = shown;
  opaqueRows_ = opaqueRows;
  version_ = nextVersion();
}

void TextureSource::rowsChanged(int first, int end) {
  // Rows outside the picture are cut off, and a range left with none changes neither the version
  // nor the pending rows.
  first = std::max(first, 0);
  end = std::min(end, pixels.height);
  if (first >= end) return;
  // One span stands for everything not yet taken: rows 2 to 5 and then 10 to 12 become 2 to 12,
  // with the unchanged rows between them.
  changedRows_ = changedRows_
                     ? std::pair(std::min(first, changedRows_->first), std::max(end, changedRows_->second))
                     : std::pair(first, end);
  const auto begin = pixels.data.begin();
  const bool rowsOpaque = std::all_of(begin + static_cast<std::ptrdiff_t>(first) * pixels.width,
                                      begin + static_cast<std::ptrdiff_t>(end) * pixels.width, isOpaque);
  // Rows that are opaque now can make the whole picture so only when they held what was not.
  opaque_ = rowsOpaque && (opaque_ || allOpaque(pixels));
  // Rows changed within the opaque ones, or next to them, make them found again; others leave them as true.
  if (first <= opaqueRows_.second && end >= opaqueRows_.first) opaqueRows_ = longestOpaqueRows(pixels);
  // The rows changed may show more; what they no longer show is left in.
  const Texels more = shownIn(pixels, first, end);
  if (more.right >= more.left) {
    // With nothing shown before, the old bounds must not be joined: a new source has `left` and
    // `top` at 0, which would pull the result to the corner.
    shown_ = shown_.right < shown_.left
                 ? more
                 : Texels{std::min(shown_.left, more.left), std::min(shown_.top, more.top),
                          std::max(shown_.right, more.right), std::max(shown_.bottom, more.bottom)};
  }
  version_ = nextVersion();
}

TextureSource::~TextureSource() {
  Registry& all = registry();
  // Waits for a count that is under way, so that it never reads a source whose members are already
  // gone.
  const std::lock_guard lock(all.mutex);
  all.sources.erase(this);
}

TextureCounts textureCounts() {
  // Afterwards only the main thread changes a texture's pixels or upload.
  Registry& all = registry();
  const std::lock_guard lock(all.mutex);
  TextureCounts counts{.textures = static_cast<std::int64_t>(all.sources.size())};
  for (const TextureSource* source : all.sources) {
    counts.pixelMegabytes += static_cast<double>(source->pixels.data.size() * sizeof(source->pixels.data[0]));
    // Four bytes a texel, worked out from the size because `pixels` may have been let go by now:
    // 1024 by 1024 counts as 4 megabytes.
    if (source->upload) counts.rendererMegabytes += 4.0 * source->size.width * source->size.height;
  }
  counts.pixelMegabytes /= 1 << 20;
  counts.rendererMegabytes /= 1 << 20;
  return counts;
}

std::int64_t textureUploads() { return registry().uploads; }

void countTextureUpload() { ++registry().uploads; }

RowUpdates textureRowUpdates() { return {registry().rowUpdates, registry().rowsUpdated}; }

void countRowUpdate(int rows) {
  ++registry().rowUpdates;
  registry().rowsUpdated += rows;
}

const Pixels& TextureSource::requirePixels() {
  // Empty pixels are returned as they are when there is nothing to read them again with, so
  // callers have to check for that.
  if (!pixels.empty() || !reread) return pixels;
  auto decoded = reread();
  // The size must be the same, as textures on this source keep shown sizes and mappings worked out
  // from it.
  if (decoded && decoded->width == size.width && decoded->height == size.height) {
    setPixels(std::move(*decoded));
  } else {
    if (decoded) logWarning(LogCategory::Assets, "a picture's file now has another size");
    // Given up, so that a file that has gone is not read again at every frame. It shows nothing now, and
    // covers nothing.
    reread = nullptr;
    setPixels({});
  }
  return pixels;
}

Ref<Texture> Texture::blank(Size size) {
  if (size.width <= 0 || size.height <= 0) {
    logWarning(LogCategory::Render, "a texture of size ", size.width, "x", size.height, " is refused");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->source_ = registered(std::make_shared<TextureSource>());
  texture->source_->size = size;
  texture->width_ = size.width;
  texture->height_ = size.height;
  return texture;
}

Ref<Texture> Texture::fromPixels(Pixels pixels) {
  // The size is read here, before the pixels are moved on. Empty pixels have a size of 0, for
  // which `blank` gives null.
  auto texture = blank({pixels.width, pixels.height});
  if (texture) texture->source_->setPixels(std::move(pixels));
  return texture;
}

Ref<Texture> Texture::fromFile(Pixels pixels, TextureSource::Reread reread) {
  auto texture = fromPixels(std::move(pixels));
  // From here on dropPixels may free the pixels, which it does only when `reread` is set.
  if (texture) texture->source_->reread = std::move(reread);
  return texture;
}

Ref<Texture> Texture::renderTarget(Size size, double scale) {
  // Put as a negated test so that a scale that is not a number is refused as well.
  if (!(scale > 0 && scale <= Pixels::maxSide) || size.width <= 0 || size.height <= 0) {
    logWarning(LogCategory::Render, "a render target of ", size.width, "x", size.height, " at ", scale,
               " is refused");
    return nullptr;
  }
  // Whole pixels, so that what covers it in points covers every pixel.
  const auto pixelsFor = [&](int side) { return std::max(1, static_cast<int>(std::lround(side * scale))); };
  auto texture = blank({pixelsFor(size.width), pixelsFor(size.height)});
  if (!texture) return nullptr;
  texture->width_ = size.width;
  texture->height_ = size.height;
  // Taken from the rounded size and not from `scale`: 101 by 50 at 1.5 has 152 by 75 pixels, so
  // about 1.505 to a unit across and 1.5 down.
  texture->pixelsPerUnit_ = {static_cast<double>(texture->source_->size.width) / size.width,
                             static_cast<double>(texture->source_->size.height) / size.height};
  texture->source_->renderTarget = true;
  return texture;
}

Ref<Texture> Texture::subTexture(const SubTexture& description) const {
  const Rect& region = description.region;
  // Brings the source's size into shown units, in which the region is given.
  const double sourceWidth = source_->size.width / pixelsPerUnit_.x;
  const double sourceHeight = source_->size.height / pixelsPerUnit_.y;
  constexpr double near = 1e-9;  // rounding, where a region ends on the last pixel
  if (!(region.x >= 0 && region.y >= 0 && region.right() <= sourceWidth * (1 + near) &&
        region.bottom() <= sourceHeight * (1 + near))) {
    return nullptr;
  }
  // A rotated entry lies on its side in the source, so the region's height is the upright
  // picture's width.
  const double keptWidth = description.rotated ? region.height : region.width;
  const double keptHeight = description.rotated ? region.width : region.height;
  const Rect frame = description.frame.value_or(Rect{0, 0, keptWidth, keptHeight});
  if (frame.empty()) return nullptr;

  auto texture = std::make_shared<Texture>();
  texture->source_ = source_;
  texture->pixelsPerUnit_ = pixelsPerUnit_;
  texture->width_ = frame.width;
  texture->height_ = frame.height;
  texture->pivot_ = description.pivot;
  // The frame is placed relative to the kept part, hence the minus: a part 40 wide in a frame at x
  // -5 and 50 wide starts at 0.1 and covers 0.8 of the width.
  texture->content_ = {-frame.x / frame.width, -frame.y / frame.height, keptWidth / frame.width,
                       keptHeight / frame.height};
  const Rect uv{region.x / sourceWidth, region.y / sourceHeight, region.width / sourceWidth,
                region.height / sourceHeight};
  // When rotated, the upright picture's top left is at the region's top right; its width runs down
  // the region and its height runs to the left.
  texture->sourceMapping_ = description.rotated ? Matrix{0, uv.height, -uv.width, 0, uv.right(), uv.y}
                                                : Matrix{uv.width, 0, 0, uv.height, uv.x, uv.y};
  return texture;
}

void Texture::dispose() {
  source_->setPixels({});
  source_->upload.reset();
  // Otherwise requirePixels would read the picture again and bring it back.
  source_->reread = nullptr;
}

TextureMap cutAtlas(const Texture& picture, const AtlasDescription& atlas, std::string_view source) {
  TextureMap textures;
  for (const SubTexture& entry : atlas.subTextures) {
    if (auto texture = picture.subTexture(entry)) {
      // A later entry with the same name replaces the earlier one.
      textures[entry.name] = std::move(texture);
    } else {
      logWarning(LogCategory::Assets, source, ": sub-texture \"", entry.name,
                 "\" leaves the picture, skipped");
    }
  }
  return textures;
}

std::vector<Ref<Texture>> texturesWithPrefix(const TextureMap& textures, std::string_view prefix) {
  std::vector<Ref<Texture>> found;
  // Names sharing a prefix stand side by side in the sorted map, so the walk can stop at the first
  // one without it. An empty prefix gives every texture.
  for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix); ++it) {
    found.push_back(it->second);
  }
  return found;
}

}  // namespace engine
