/*
 * Wraps one picture in a sprite whose pivot, by whole-number halves of 196 and 81, is (98, 40).
 */
#include "app/views/module3/scene32/MenuBlock.h"

#include "app/views/module3/scene32/MenuGame.h"

namespace app {

MenuBlock::MenuBlock(Ref<Image> picture, int index) : index(index) {
  setName("block" + std::to_string(index));
  setPivot(MenuGame::blockW / 2, MenuGame::blockH / 2);
  addChild(std::move(picture));
}

}  // namespace app
