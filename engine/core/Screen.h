// Screen: the size of the game's drawable area in pixels. Screen and touch coordinates have their
// origin at the bottom-left corner, x to the right and y up. Headless runs keep the size given in
// the engine options; the window system updates it on resize.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display; 96 on desktop unless the system says otherwise.
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
