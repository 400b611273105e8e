// AnimTypes: registers the anim area's enumerations, component types and asset kinds.
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Ties the names used in content files to the anim enumerators, then lets the graph and the
// component register themselves. The enumerations go to the static EnumRegistry, while the graph
// and the component go to the registry passed in. A new enumerator has no name for content until
// it gets an entry here. The function keeps no flag of its own; the static flag in
// RegisterEngineTypes keeps it to one run.
void RegisterAnimTypes(TypeRegistry& r) {
    EnumRegistry::Register<AnimatorParameterType>("AnimatorParameterType",
                                                  {{"Bool", AnimatorParameterType::Bool},
                                                   {"Trigger", AnimatorParameterType::Trigger},
                                                   {"Float", AnimatorParameterType::Float}});
    EnumRegistry::Register<ClipProperty>("ClipProperty", {{"Position", ClipProperty::Position},
                                                          {"Rotation", ClipProperty::Rotation},
                                                          {"Scale", ClipProperty::Scale}});
    EnumRegistry::Register<ConditionMode>("ConditionMode", {{"If", ConditionMode::If},
                                                            {"IfNot", ConditionMode::IfNot},
                                                            {"Greater", ConditionMode::Greater},
                                                            {"Less", ConditionMode::Less}});
    AnimatorGraph::RegisterType(r);
    Animator::RegisterType(r);
}

}  // namespace engine
