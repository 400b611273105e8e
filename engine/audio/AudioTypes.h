// AudioTypes: registers the audio area's asset kinds for content files; called once by
// RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
