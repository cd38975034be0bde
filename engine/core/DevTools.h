// The one switch for every developer tool (cheat keys, debug keys, tuning panels, route recorders,
// probes). Tools are compiled into every build and check this constant before doing anything, so
// a build with the CMake option GAME_DEV_TOOLS off (release) ships them inert:
//
//   if (kDevTools && Input::GetKeyDown(addCoinsKey)) Add(devAddAmount);
#pragma once

#ifndef GAME_DEV_TOOLS
#define GAME_DEV_TOOLS 0
#endif

namespace engine {

inline constexpr bool kDevTools = GAME_DEV_TOOLS != 0;

}  // namespace engine
