/*
 * Holds the drawable size and dpi in file-wide variables; a setter given zero or less stores 1, or
 * 96 for dpi, so readers may divide.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 96.0f;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) {
    g_dpi = dpi > 0 ? dpi : 96.0f;
}

}  // namespace engine
