#pragma once

#include "assetpack/generator/Manifest.h"

namespace assetpack {

// The WAV file of a sound (a few notes, or a noise) or of music (a tune that loops without a seam). The
// name picks the notes.
std::string synthesize(const Asset& asset);

}  // namespace assetpack
