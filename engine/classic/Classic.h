#pragma once

#include "engine/classic/Bitmap.h"
#include "engine/classic/BlurFilter.h"
#include "engine/classic/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

// The classic display list is a second tree of the same kinds of object, under a NativeStage. Its clipping
// mask is a sprite's clipping rectangle.
namespace engine::classic {

using Sprite = engine::Sprite;
using TextField = engine::TextField;

}  // namespace engine::classic
