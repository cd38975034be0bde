// The engine's version text, shown by the app's --version flag.
#pragma once

namespace engine {

const char* EngineVersion();

}  // namespace engine
