/*
 * Registers the six sound lists as named fields of the data asset and holds no other logic.
 */
#include "foundation/Audio/SoundLibrary.h"

#include "engine/core/Reflection.h"

ENGINE_DATA_ASSET(SoundLibrary) {
    type.Field("ui", &SoundLibrary::ui);
    type.Field("sfx", &SoundLibrary::sfx);
    type.Field("footsteps", &SoundLibrary::footsteps);
    type.Field("enemy", &SoundLibrary::enemy);
    type.Field("ambience", &SoundLibrary::ambience);
    type.Field("music", &SoundLibrary::music);
}
