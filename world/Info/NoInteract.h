// NoInteract: marks an object and everything under it as offering no interaction; the aim prompt
// shows no button and no text for it, except for the item kinds it always lets through.
#pragma once

#include "engine/core/Behaviour.h"

class NoInteract : public engine::Behaviour {};
