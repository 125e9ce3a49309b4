#include "app/views/module2/scene21/Cell.h"

namespace app {

Cell::Cell(int /*column*/, int /*row*/, Ref<Image> picture) : picture_(addChild(std::move(picture))) {}

}  // namespace app
