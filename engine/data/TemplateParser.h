// TemplateParser: turns the JSON of a scene or template file into an ObjectTemplate's flat nodes:
// object keys, placement, components and their raw field values, template instances (copied in,
// with their overrides) and children. Field values are only checked later (TreeCheck).
// Internal to the content loader.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/ContentError.h"

namespace engine {

class ContentLibrary;
class ObjectTemplate;
struct LoadChain;

// Parses a scene file (an object with a list "objects") or a template file (one object) into
// `tree`, its root at the chain's current level. Returns the deepest level the tree reached,
// the templates it uses included.
int ParseTree(ContentLibrary& lib, ObjectTemplate& tree, const nlohmann::json& j, bool scene,
              ContentErrors& errors, LoadChain& chain);

}  // namespace engine
