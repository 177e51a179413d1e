#pragma once
// The program in an SDL2 window: the machine's frame drawn by the shared
// renderer, kept 4:3 and sharp; keys from the window; pauses that go on
// blinking. Closing the window ends the program.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/render/screen_renderer.h"
#include "platform/start_status.h"
#include "platform/window/frame_placement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace quorvale {

class WindowFrontend final : public Keyboard, public Clock {
  public:
    WindowFrontend() = default;
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Opens the window, or says in one line why it cannot.
    StartStatus start();
    void attach(const Machine& machine) { machine_ = &machine; }

    KeyPress waitKey() override;
    void pause(int pause_ms) override;

    // Draws the machine's frame in the window now.
    void present();
    // What the window shows, as RGB (for screenshots and tests).
    RgbImage readBack();
    void setScaleMode(ScaleMode mode);
    void setWindowSize(int width, int height);
    // The window's title: the program's name and the screen's title.
    std::string title() const;

  private:
    // Waits for events until the deadline (ticks in ms), or until a key when
    // untilKey; keys arriving meanwhile are queued. Throws EndOfProgram when
    // the window is closed.
    void serve(uint64_t deadline_ms, bool untilKey);
    void handle(const SDL_Event& event);
    // F11: the desktop's full screen, or back to the window's size before it.
    void toggleFullScreen();
    void draw();
    BlinkPhase phaseAt(uint64_t now_ms) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoStarted_ = false;
    const Machine* machine_ = nullptr;
    std::deque<KeyPress> keys_;
    RgbImage frame_;
    BlinkPhase phase_;
    ScaleMode scaleMode_ = ScaleMode::wholeMultiples;
    uint64_t start_ms_ = 0;
    std::string title_;      // the title the window's title bar shows
    int windowedWidth_ = 0;  // the window's size before full screen
    int windowedHeight_ = 0;
};

}  // namespace quorvale
