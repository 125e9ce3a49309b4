#include "app/standins/BookScreens.h"

#include "app/models/FontVo.h"
#include "app/views/global/books/events/BookEvent.h"
#include "engine/anim/Tween.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;

Ref<TextField> addLabel(BaseScreen& screen, double x) {
  const auto label = screen.addChild(make<TextField>(
      screen.viewWidth / 2, 120, "", TextFormat{.font = FontVo::DURVAN_FONT, .size = 40, .color = ink}));
  label->setPosition(x, (screen.viewHeight - 120) / 2);
  label->setTouchable(false);
  return label;
}

}  // namespace

void StandInPages::initialize() {
  BaseScreen::initialize();
  left_ = addLabel(*this, 0);
  right_ = addLabel(*this, viewWidth / 2);
  dispatchEventWith(BookEvent::Initialized);
}

void StandInPages::initView(int page) {
  show(page);
  dispatchEventWith(BookEvent::InitViewPlayed);
}

void StandInPages::pageUp() { answer(crtPage_ - 1); }

void StandInPages::pageDown() { answer(crtPage_ + 1); }

void StandInPages::updateByPage(int page) { answer(page == crtPage_ ? -1 : page); }

void StandInPages::answer(int page) {
  if (page < 0 || page >= spreads) return dispatchEventWith(BookEvent::ViewUpdateFail);
  show(page);
  dispatchEventWith(BookEvent::ViewUpdated, false, page);
}

int StandInPages::mapCrtPageToModule() const {
  for (int chapter = 0; chapter < static_cast<int>(chapterEnds.size()); ++chapter) {
    if (chapterEnds[static_cast<std::size_t>(chapter)] >= crtPage_) return chapter;
  }
  return static_cast<int>(chapterEnds.size()) - 1;
}

void StandInPages::show(int page) {
  crtPage_ = std::clamp(page, 0, std::max(spreads - 1, 0));
  const std::string of = " / " + std::to_string(2 * spreads);
  left_->setText(title + "\n" + std::to_string(2 * crtPage_ + 1) + of);
  right_->setText(title + "\n" + std::to_string(2 * crtPage_ + 2) + of);
}

void StandInMapPage::initialize() {
  BaseScreen::initialize();
  const auto label = addLabel(*this, 0);
  label->setWidth(viewWidth);
  label->setText("地图");
  delayedCall(0.1, {this, [this] { dispatchEventWith(BookEvent::InitViewPlayed); }});
}

}  // namespace app
