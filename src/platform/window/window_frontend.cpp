#include "platform/window/window_frontend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window/sdl_keys.h"

namespace quorvale {

namespace {

// The PC's blink rates at 60 frames a second: the cursor changes every 8
// frames, blinking characters every 16.
constexpr uint64_t cursorHalfPeriod_ms = 133;

}  // namespace

WindowFrontend::~WindowFrontend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL_Quit, not only the video subsystem: it also lets go of D-Bus.
    if (videoStarted_) SDL_Quit();
}

StartStatus WindowFrontend::start() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return startFailed(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    videoStarted_ = true;
    // With nothing to show the window on, SDL falls back to a driver that
    // draws nowhere: the program would wait for keys no one can type.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string chosen = driver ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy" || chosen == "evdev") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        return startFailed(
            "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is usable)");
    }
    // The largest whole multiple that the desktop has room for.
    int multiple = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        multiple = wholeMultipleFor(usable.w, usable.h - 40);  // room for a title bar
    window_ = SDL_CreateWindow("quorvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               multiple * frameShownWidth, multiple * frameShownHeight,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        return startFailed(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, frameShownWidth / 2, frameShownHeight / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        return startFailed(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 frameWidth, frameHeight);
    if (!texture_) {
        return startFailed(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_StartTextInput();
    start_ms_ = SDL_GetTicks64();
    return {};
}

BlinkPhase WindowFrontend::phaseAt(uint64_t now_ms) const {
    const uint64_t halfPeriods = (now_ms - start_ms_) / cursorHalfPeriod_ms;
    return {(halfPeriods / 2) % 2 == 0, halfPeriods % 2 == 0};
}

void WindowFrontend::draw() {
    renderFrame(*machine_, phase_, frame_);
    SDL_UpdateTexture(texture_, nullptr, frame_.rgb.data(), frame_.width * 3);
    // The border colour fills the window around the frame too.
    const Rgb border = frame_.at(0, 0);
    SDL_SetRenderDrawColor(renderer_, border.red, border.green, border.blue, 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Placement p = placeFrame(width, height, scaleMode_);
    const SDL_Rect target{p.x, p.y, p.width, p.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowFrontend::present() {
    if (!machine_ || !renderer_) return;
    if (const std::string shown = shownTitle(*machine_); shown != title_) {
        title_ = shown;
        SDL_SetWindowTitle(window_, shown.c_str());
    }
    draw();
    SDL_RenderPresent(renderer_);
}

RgbImage WindowFrontend::readBack() {
    RgbImage image;
    if (!machine_ || !renderer_) return image;
    // Drawn again and read before it is presented: after a present the
    // contents of the drawing buffer are undefined.
    draw();
    SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(),
                         image.width * 3);
    return image;
}

std::string WindowFrontend::title() const { return window_ ? SDL_GetWindowTitle(window_) : ""; }

void WindowFrontend::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    present();
}

void WindowFrontend::setWindowSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
    present();
}

void WindowFrontend::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager to put it back, the window would keep the
    // desktop's size and show a cropped frame: its own size is set again.
    if (windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    present();
}

void WindowFrontend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw EndOfProgram{};
        case SDL_WINDOWEVENT:
            present();  // resized, uncovered or moved to another display
            return;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            // The PC keyboard had no F11 and F12: the window keeps them.
            if (key.scancode == SDL_SCANCODE_F11) {
                toggleFullScreen();
                return;
            }
            if (key.scancode == SDL_SCANCODE_F12) {
                setScaleMode(scaleMode_ == ScaleMode::fit ? ScaleMode::wholeMultiples
                                                          : ScaleMode::fit);
                return;
            }
            if (auto press = pcKeyOfKeyDown(key.scancode, key.sym, key.mod))
                keys_.push_back(*press);
            return;
        }
        case SDL_TEXTINPUT:
            for (const KeyPress& press : pcKeysOfText(event.text.text)) keys_.push_back(press);
            return;
        default:
            return;
    }
}

void WindowFrontend::serve(uint64_t deadline_ms, bool untilKey) {
    for (;;) {
        if (untilKey && !keys_.empty()) return;
        const uint64_t now = SDL_GetTicks64();
        if (!untilKey && now >= deadline_ms) return;
        const BlinkPhase phase = phaseAt(now);
        if (phase.characters != phase_.characters || phase.cursor != phase_.cursor) {
            phase_ = phase;
            present();
        }
        // Sleep until the next change of the blink or the end of the pause.
        const uint64_t sinceStart = now - start_ms_;
        uint64_t wake = now + cursorHalfPeriod_ms - sinceStart % cursorHalfPeriod_ms;
        if (!untilKey) wake = std::min(wake, deadline_ms);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(wake - now))) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
        }
    }
}

KeyPress WindowFrontend::waitKey() {
    present();
    serve(0, true);
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

void WindowFrontend::pause(int pause_ms) {
    present();
    serve(SDL_GetTicks64() + static_cast<uint64_t>(std::max(pause_ms, 0)), false);
}

}  // namespace quorvale
