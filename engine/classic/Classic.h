#pragma once

#include "engine/display/Canvas.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

// The classic display list is a second tree of the same kinds of object, under a NativeStage. Its clipping
// mask is a sprite's clipping rectangle.
namespace engine::classic {

using Sprite = engine::Sprite;
using Shape = engine::Canvas;
using Bitmap = engine::Image;
using TextField = engine::TextField;

}  // namespace engine::classic
