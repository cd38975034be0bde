/*
 * Registers the route's points and loop flag as data asset fields.
 */
#include "enemy/PatrolPaths/PatrolPathAsset.h"

#include "engine/core/Reflection.h"

ENGINE_DATA_ASSET(PatrolPathAsset) {
    type.Field("points", &PatrolPathAsset::points);
    type.Field("closeLoop", &PatrolPathAsset::closeLoop);
}
