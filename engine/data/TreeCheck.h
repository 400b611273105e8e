// TreeCheck: checks a parsed tree off the main thread: every field of every component not
// checked before is read into a stand-in component of its type (references resolve to
// stand-ins), then the type's validators run. Internal to the content loader.
#pragma once

#include "engine/data/ContentError.h"

namespace engine {

class ContentLibrary;
class ObjectTemplate;
struct LoadChain;

// Adds every error of the tree; returns the deepest level the templates its fields load reach.
int CheckTree(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain);

}  // namespace engine
