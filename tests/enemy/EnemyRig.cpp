#include "tests/enemy/EnemyRig.h"

#include "engine/core/Reflection.h"

ENGINE_COMPONENT(EnemyTestHide) {}
ENGINE_COMPONENT(EnemyTestLight) {}
ENGINE_COMPONENT(EnemyTestStealth) {}
