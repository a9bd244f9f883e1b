// A creep sprite is a code-made texture; 0 means none.
#pragma once
#include "engine/render/Renderer.h"

namespace Zorvat {

using Sprite = engine::TextureId;

}  // namespace Zorvat
