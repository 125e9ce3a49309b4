#pragma once

#include "app/drawing/supportClasses/BrushBase.h"
#include "app/drawing/supportClasses/StrokeCodec.h"

namespace app {

// The base of the recording paper and the stroke player: the surface, the numbered brushes that draw on it,
// the record bytes, and their replay.
class PaperBase : public DrawingBase {
 public:
  // Indexed from 0 by brush index; a player shares its paper's list.
  using BrushList = std::vector<Ref<BrushBase>>;

  explicit PaperBase(double contentRatio) : DrawingBase(contentRatio) {}

  const Ref<classic::BitmapData>& content() const { return m_content; }
  double contentRatio() const { return m_contentRatio; }
  double fitRatio() const { return m_fitRatio; }
  const Ref<BrushList>& brushes() const { return m_brushList; }
  // The surface as the starting picture left it; none without one.
  const Ref<classic::BitmapData>& base() const { return m_base; }

  // The record type of a brush.
  static StrokeBrushType brushTypeOf(const BrushBase& brush);
  // Sets the brush to the record's settings and draws the record's point or segment with it, each place the
  // field x 0.1 x the content ratio in surface pixels. The live drawing, the replay and the player all draw
  // through here, so that they draw alike.
  static void drawRecord(BrushBase& brush, const StrokeRecord& record, double contentRatio);

 protected:
  // The brush that the record names: none when its index holds no brush, or one of another type.
  Ref<BrushBase> brushFor(const StrokeRecord& record) const;
  // Clears the surface and draws again the records from `startPosition` up to the first that starts at or
  // after `position`. Reading ends early at the first record that cannot be read or names no brush of its
  // type; those before it are drawn.
  void redraw(std::size_t position, std::size_t startPosition = 0);
  void clearContent();

  int m_brushIndex = 0;
  Ref<classic::BitmapData> m_base;  // the surface right after its starting picture; none without one
  Ref<BrushList> m_brushList = std::make_shared<BrushList>();
  ByteArray m_bytesB;  // the records of every held stroke, oldest first
};

}  // namespace app
