#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/assets/AtlasXml.h"
#include "engine/assets/Pixels.h"
#include "engine/core/Object.h"

namespace engine {

// The pixels behind one texture or one whole atlas. A picture read from a file lets go of them once the
// renderer has its copy, and reads them again when the renderer loses it; a picture made in memory keeps
// them, as there is nowhere to read them again from.
struct TextureSource {
  struct Upload {
    virtual ~Upload() = default;
  };
  TextureSource() = default;
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;
  ~TextureSource();
  using Reread = std::function<std::optional<Pixels>()>;

  // The pixels, read again from the file if they were let go. Empty when there are none to be had.
  const Pixels& requirePixels();
  // After the renderer has made its copy.
  void dropPixels() {
    if (reread) pixels = {};
  }
  // Pixels are set through here, so that `opaque` stays true to them.
  void setPixels(Pixels replacement);
  // Changes rows `first` to `end` (not included) of the pixels in place: `change` gets them all and writes
  // those rows only. The renderer's copy takes only the rows changed, once, when the texture is next drawn.
  template <class Change>
  void updateRows(int first, int end, Change&& change) {
    change(pixels);
    rowsChanged(first, end);
  }
  // The rows changed since the renderer's copy was last brought up to date, first and end; none for none.
  std::optional<std::pair<int, int>> takeChangedRows() { return std::exchange(changedRows_, std::nullopt); }

  // Different for every source and after every change of its pixels, so that a copy made of them can tell
  // whether it still shows them.
  std::uint64_t version() const { return version_; }

  // Whether every pixel is fully opaque, so that nothing drawn before it shows where it lies. Worked out
  // whenever the pixels are set and kept while they are let go of.
  bool opaque() const { return opaque_; }
  // The texels that are not fully transparent lie within these, both ends included: all of them for a
  // render target, none (a last before its first) when all are clear. Kept while the pixels are let go of.
  struct Texels {
    int left = 0, top = 0, right = -1, bottom = -1;
  };
  const Texels& shownTexels() const { return shown_; }
  // Rows that are fully opaque from edge to edge, first and end, one after the other: the most there are, or
  // fewer, for a picture that is opaque only in part. None when the two are equal.
  std::pair<int, int> opaqueRows() const { return opaqueRows_; }
  // A render target's pixels are drawn in place. After each drawing: the rows that it surely covered with
  // opaque pixels from edge to edge, first and end (none for none); all of them make it opaque.
  void drawnInPlace(int firstOpaqueRow, int endOpaqueRow) {
    firstOpaqueRow = std::clamp(firstOpaqueRow, 0, size.height);
    endOpaqueRow = std::clamp(endOpaqueRow, firstOpaqueRow, size.height);
    opaque_ = firstOpaqueRow == 0 && endOpaqueRow == size.height;
    opaqueRows_ = endOpaqueRow > firstOpaqueRow ? std::pair{firstOpaqueRow, endOpaqueRow} : std::pair{0, 0};
    shown_ = {0, 0, size.width - 1, size.height - 1};
    version_ = nextVersion();
  }

  Size size;
  Pixels pixels;  // empty once disposed or dropped, and for a capture made without a renderer
  std::unique_ptr<Upload> upload;  // the renderer's copy, made when first drawn or while its store loads
  Reread reread;                   // for a picture read from a file
  // Drawn into by a renderer, with colours multiplied by alpha; on a renderer that keeps copies its pixels
  // are on the renderer only, and cannot be uploaded again.
  bool renderTarget = false;

 private:
  void rowsChanged(int first, int end);

  bool opaque_ = false;
  Texels shown_;
  std::pair<int, int> opaqueRows_;
  std::optional<std::pair<int, int>> changedRows_;
  std::uint64_t version_ = nextVersion();

  static std::uint64_t nextVersion();
};

class Texture {
 public:
  // None, with a log line, for a size of 0.
  static Ref<Texture> fromPixels(Pixels pixels);
  // A texture that has a size but shows nothing.
  static Ref<Texture> blank(Size size);
  // The decoded pixels of a file, which are let go once uploaded and read again when needed.
  static Ref<Texture> fromFile(Pixels pixels, TextureSource::Reread reread);
  // What a renderer draws into: `size` as shown, with about `scale` pixels to a unit of it (whole pixels
  // across, so each axis has its own `pixelsPerUnit`). None for a size of 0.
  static Ref<Texture> renderTarget(Size size, double scale);

  // A region of this texture's source, sharing its pixels, in the units of its shown size. None when the
  // region leaves the source.
  Ref<Texture> subTexture(const SubTexture& description) const;

  // The size as shown: untrimmed and upright.
  double width() const { return width_; }
  double height() const { return height_; }
  const std::optional<Point>& pivot() const { return pivot_; }
  // Of the source, along each axis: 1 but for a render target's.
  Point pixelsPerUnit() const { return pixelsPerUnit_; }

  // Where the stored pixels lie in the shown picture, in fractions of its size.
  const Rect& content() const { return content_; }
  // From (0..1, 0..1) over the stored pixels, upright, to (0..1, 0..1) over the source.
  const Matrix& sourceMapping() const { return sourceMapping_; }
  TextureSource& source() const { return *source_; }
  const Ref<TextureSource>& sourceRef() const { return source_; }

  // Frees the pixels, for every texture that shares them. Pictures keep their size and show nothing.
  void dispose();
  // Whether it shows anything: false once disposed and for a blank texture. The pixels themselves may be
  // on the renderer only; `source().requirePixels()` gets them back.
  bool hasPixels() const {
    return !source_->pixels.empty() || source_->reread || (source_->renderTarget && source_->upload);
  }

 private:
  Ref<TextureSource> source_;
  double width_ = 0, height_ = 0;
  Point pixelsPerUnit_{1, 1};
  Rect content_{0, 0, 1, 1};
  Matrix sourceMapping_;
  std::optional<Point> pivot_;
};

using TextureMap = std::map<std::string, Ref<Texture>, std::less<>>;

// What every texture alive holds now. Main thread only.
struct TextureCounts {
  std::int64_t textures = 0;  // sources: an atlas counts once
  double pixelMegabytes = 0, rendererMegabytes = 0;
};
TextureCounts textureCounts();
// Copies made by renderers since the start; a renderer counts each one it makes.
std::int64_t textureUploads();
void countTextureUpload();
// Changed rows that renderers have brought up to date since the start: the updates and their rows.
struct RowUpdates {
  std::int64_t updates = 0, rows = 0;
};
RowUpdates textureRowUpdates();
void countRowUpdate(int rows);

// The atlas's sub-textures by name. Regions that leave the picture are left out with a log line.
TextureMap cutAtlas(const Texture& picture, const AtlasDescription& atlas, std::string_view source);

// The textures whose names begin with `prefix`, in name order.
std::vector<Ref<Texture>> texturesWithPrefix(const TextureMap& textures, std::string_view prefix);

}  // namespace engine
