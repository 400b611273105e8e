// AudioTypes: registers the audio area's asset kinds.
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundClip.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    SoundClip::RegisterType(registry);
}

}  // namespace engine
