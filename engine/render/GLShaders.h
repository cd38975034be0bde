// GLSL ES 3.00 sources of the renderer's programs. The scene program is built twice, with LIT
// defined and without (Unlit materials).
#pragma once

#include <string>

namespace engine {

std::string SceneVertexShader(bool lit);
std::string SceneFragmentShader(bool lit);
std::string UIVertexShader();
std::string UIFragmentShader();

}  // namespace engine
