#pragma once

#include <array>

#include "app/Prelude.h"
#include "engine/classic/ui/Framework.h"

namespace engine::classic {
class BitmapData;
}

namespace app {

class Paper;

// The board's page: its backdrop, the memorial's page, the hint the player steps through and, over them, the
// ink-brush paper. On "takePhoto" it draws all of it into a photo, shows the photo shrinking and fading, and
// hands it to the device's album; a photo the album did not take is owned up to once the preview is over.
class GameSceneAUIState : public classic::ui::State {
 public:
  // The container's top edge, in design points.
  static constexpr double top = 151;
  static constexpr Point pageAt{0, 10}, boardAt{0, 15};
  // The top-left corner of each memorial's hints.
  static constexpr std::array<Point, 4> hintAt{{{145, 71}, {163, 53}, {82, 74}, {94, 154}}};
  // The paper is stretched over this, in design points.
  static constexpr Size paperSize{1030, 586};
  // The least photo: the board's reach.
  static constexpr Size photoAtLeast{static_cast<int>(boardAt.x) + paperSize.width,
                                     static_cast<int>(boardAt.y) + paperSize.height};
  // The preview's centre: half the root's layout width, and half its height less 100.
  static constexpr Point previewAt{512, 284};
  static constexpr double previewEndScale = 0.8, shrinkSeconds = 1, fadeSeconds = 0.5;

  // A memorial's hints in a picture at the memorial's place, shown one after another and then none.
  struct Hints {
    // Adds the picture, showing none, to the page.
    void addTo(classic::ui::Container& page, int memorial);
    // The next hint, prepared afresh; none after the last, and then the first again.
    void next();

    std::vector<std::string> tips;
    int shown = -1;
    Ref<classic::ui::Picture> picture;
  };

  const Ref<Paper>& paper() const { return mPaper; }
  // The hint shown, 0 to 3; -1 for none.
  int hint() const { return mHints.shown; }
  bool photoReady() const { return mPhotoReady; }
  // The running preview, none between previews.
  const Ref<classic::Sprite>& preview() const { return mPreview; }
  // The last photo taken, none before the first.
  const Ref<classic::BitmapData>& photo() const { return mPhoto; }
  // None but while the notice of an unsaved photo shows.
  Ref<classic::Sprite> notice() const { return mNotice && mNotice->parent() ? mNotice : nullptr; }

 protected:
  void enter() override;
  void exit() override;

 private:
  // What became of one photo: whether its preview is over, and what the album said.
  struct Shot {
    bool previewOver = false;
    std::optional<bool> saved;
  };

  void onNextTip();
  void onTakePhoto();
  void fadePreview();
  void endPreview(const std::shared_ptr<Shot>& shot);
  void onSaved(const std::shared_ptr<Shot>& shot, bool saved);
  void tellIfUnsaved(const Shot& shot);
  void removeNotice();
  void removePreview();

  int mIndex = 0;
  Hints mHints;
  Ref<Paper> mPaper;
  bool mPhotoReady = true;
  Ref<classic::BitmapData> mPhoto;
  Ref<classic::Sprite> mPreview, mNotice;
};

}  // namespace app
