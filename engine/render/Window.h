// Window: the SDL window with its OpenGL ES 3.0 context, and the bridge from SDL's events to the
// engine: mouse, touch and keys to Input's raw events, resizes to Screen, closing to Engine::Quit,
// and Cursor's lock and visibility to SDL. Only windowed runs have one; headless runs never load SDL
// video at all.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
    struct Token {};

public:
    explicit Window(Token) {}
    // Opens a resizable window of `width` x `height` points with a GL ES 3.0 context made current;
    // null, with one log line, when the video driver cannot.
    static std::unique_ptr<Window> TryCreate(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue into the engine; call once at the start of a frame, before the input step.
    void PumpEvents();
    // Makes SDL follow Cursor::lockState() and Cursor::visible() when they changed.
    void ApplyCursor();
    void SwapBuffers();
    // Whether the swap waits for the display (vsync that really blocks), judged from how long the
    // recent swaps took; true until enough swaps were seen.
    bool SwapWaits() const;
    // One refresh of the window's display, real seconds (1/60 when the display does not say).
    double RefreshPeriod() const;

    // Drawable size in pixels (may exceed the point size on high-density screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    SDL_Window* handle() const { return window_; }

private:
    void Handle(const SDL_Event& e);
    void UpdateSize();
    // Window points (origin top-left) to screen pixels (origin bottom-left).
    Vec2 ToPixels(float x, float y) const;
    int FingerIdFor(int64_t sdlFinger);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int pointWidth_ = 1, pointHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<int64_t, int> fingers_;  // SDL finger id -> our id (from 1)
    Vec2 relativeMouse_{0.0f};        // where a locked cursor would be, from relative motion
    CursorLockMode appliedLock_ = CursorLockMode::None;
    bool appliedVisible_ = true;
    // Swap timing: how many swaps were seen and the average time one took, seconds.
    int swapsSeen_ = 0;
    double swapAverage_ = 0;
};

}  // namespace engine
