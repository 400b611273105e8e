// UiTypes: registers the ui area's component types and asset kinds for content files.
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterUiTypes(TypeRegistry&) {}

}  // namespace engine
