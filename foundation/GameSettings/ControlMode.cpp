#include "foundation/GameSettings/ControlMode.h"
