// AudioTypes: registers the audio area's asset kinds. Depends on: TypeRegistry, SoundClip.
#include "engine/audio/SoundClip.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    SoundClip::RegisterType(registry);
}

}  // namespace engine
