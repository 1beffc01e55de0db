#include "engine/io/engine_loaders.h"

namespace eng {

void RegisterEngineLoaders(ComponentRegistry& /*registry*/) {}

}  // namespace eng
