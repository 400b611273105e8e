// PathTypes: registers the path area's enumerations and component types for content files.
#include "engine/path/PathTypes.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"

namespace engine {

// Registers the end-of-path enumeration and the two path components for content files; the strings
// given here are the names that content uses, so renaming one means changing the files that hold
// it.
void RegisterPathTypes(TypeRegistry& r) {
    EnumRegistry::Register<EndOfPathInstruction>("EndOfPathInstruction",
                                                 {{"Loop", EndOfPathInstruction::Loop},
                                                  {"Reverse", EndOfPathInstruction::Reverse},
                                                  {"Stop", EndOfPathInstruction::Stop}});
    PathCreator::RegisterType(r);
    PathFollower::RegisterType(r);
}

}  // namespace engine
