/*
 * Owns the SDL window and its GL ES context, and translates SDL events into engine input, quit and
 * pause calls. PumpEvents drains the queue through Handle, which converts pointer and finger
 * positions to drawable pixels with y pointing up. That conversion relies on the sizes cached by
 * UpdateSize, refreshed at creation and on resize. ApplyCursor pushes the requested cursor state
 * to SDL, and Handle then reads the mouse mode it left. SwapBuffers times each swap so that
 * SwapWaits can judge whether presenting really paces the frame.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/SdlKeyMap.h"

namespace engine {
namespace {

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1, which Handle ignores.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Returns null after logging if the video subsystem, the window or the context fails, undoing
// whatever had already been started.
std::unique_ptr<Window> Window::TryCreate(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[Window] cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // GL attributes must be set before the window is created to take effect. The reset drops any
    // left by earlier SDL use.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    auto w = std::make_unique<Window>(Token{});
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(width, 1), std::max(height, 1),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Log::Error(std::string("[Window] cannot open a window: ") + SDL_GetError());
        // The destructor quits the subsystem only when a window exists, so this path has to
        // balance the init itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("[Window] cannot make a GL ES 3.0 context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(1);  // vsync where the driver has it; harmless where not
    // Fills the cached sizes before any event can be converted, and gives Screen its first size.
    w->UpdateSize();
    return w;
}

// Tears down in reverse order: the context goes before its window, and the SDL subsystem last.
Window::~Window() {
    if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Window size is in points and drawable size in pixels; they differ on high-DPI displays. Clamping
// to 1 keeps the scale divisions in ToPixels and Handle from dividing by zero.
void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    pointWidth_ = std::max(pointWidth_, 1);
    pointHeight_ = std::max(pointHeight_, 1);
    drawableWidth_ = std::max(drawableWidth_, 1);
    drawableHeight_ = std::max(drawableHeight_, 1);
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

// With 800x600 points over 1600x1200 pixels, the top-left point (0, 0) becomes (1, 1199).
Vec2 Window::ToPixels(float x, float y) const {
    // Points to pixels, then flip y; +0.5 aims at the centre of the pixel under the pointer.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(pointWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(pointHeight_);
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

// Returns the same id for as long as the finger stays in fingers_. If ids 1 and 2 are down and 1
// lifts, the next new finger gets 1 again.
int Window::FingerIdFor(int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // The lowest id from 1 not in use, as phones number fingers.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
}

void Window::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (Engine* engine = Engine::TryCurrent()) engine->Quit();
            break;
        case SDL_WINDOWEVENT:
            // One resize can raise both events; handling it twice only reads the sizes again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                UpdateSize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus would otherwise stay held.
                Input::Reset();
                // Forgets the fingers along with the input state, so numbering starts again from
                // 1.
                fingers_.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (Engine* engine = Engine::TryCurrent()) engine->Quit();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (Engine* engine = Engine::TryCurrent()) engine->SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Engine* engine = Engine::TryCurrent()) engine->SendApplicationPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a real touch
            const int button = ButtonIndex(e.button.button);
            if (button < 0) break;
            // In relative mode the click uses the virtual position, so it lands where the last
            // injected move left the pointer.
            const Vec2 p = SDL_GetRelativeMouseMode()
                               ? relativeMouse_
                               : ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, p);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (SDL_GetRelativeMouseMode()) {
                // A locked cursor stays put; a virtual position keeps finger-0 drags moving.
                const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(pointWidth_);
                const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(pointHeight_);
                // SDL's y grows downwards, hence the minus. At a scale of 2, a motion of (10, 4)
                // moves the position by (20, -8).
                relativeMouse_ +=
                    Vec2(static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy);
                Input::InjectMouseMove(relativeMouse_);
            } else {
                Input::InjectMouseMove(
                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectScroll(Vec2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
            // Finger positions are fractions of the window, origin top-left.
            const Vec2 p(e.tfinger.x * static_cast<float>(drawableWidth_),
                         (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_));
            // Looked up before the branches so that a lifting finger still reports the id it went
            // down with.
            const int id = FingerIdFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                Input::InjectTouchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::InjectTouchMove(id, p);
            } else {
                Input::InjectTouchUp(id, p);
                // Erased only after the touch-up is sent, which frees the id for the next finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Drops the key-downs the system repeats while a key is held, so a hold is injected as
            // one press.
            if (e.key.repeat) break;
            const KeyCode key = KeyCodeFromScancode(e.key.keysym.scancode);
            if (key != KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // Text comes as its own event because it depends on layout and composition, while the
            // key events above follow physical positions.
            Input::InjectText(e.text.text);
            break;
        default:
            break;
    }
}

// Calls SDL only when the requested state differs from the one last applied, so it is cheap to
// call repeatedly.
void Window::ApplyCursor() {
    const CursorLockMode lock = Cursor::lockState();
    if (lock != appliedLock_) {
        // Starts the virtual position at the current pointer before locking, so the first relative
        // motion continues from there without a jump.
        if (lock == CursorLockMode::Locked) relativeMouse_ = Input::mousePosition();
        SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        appliedLock_ = lock;
    }
    const bool visible = Cursor::visible();
    if (visible != appliedVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

void Window::SwapBuffers() {
    const uint64_t before = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window_);
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - before) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    // A running average over about the last 30 swaps.
    swapAverage_ = swapsSeen_ == 0 ? took : swapAverage_ + (took - swapAverage_) / 30.0;
    // The count is only compared with 0 and 30, so it can stop at 1000 and never overflow.
    if (swapsSeen_ < 1000) ++swapsSeen_;
}

bool Window::SwapWaits() const {
    if (SDL_GL_GetSwapInterval() == 0) return false;
    // A swap that waits for the display takes a good part of a refresh on average; a driver that
    // only copies (software, virtual machines, offscreen) returns at once.
    return swapsSeen_ < 30 || swapAverage_ > 0.15 * RefreshPeriod();
}

double Window::RefreshPeriod() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unknown; that case and a failed query both fall back to
    // 60 Hz.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / static_cast<double>(mode.refresh_rate);
    return 1.0 / 60.0;
}

}  // namespace engine
