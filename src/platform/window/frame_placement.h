#pragma once
// Where the frame stands in the window. The PC's monitor showed the 640 x 400
// picture on a 4:3 tube, its pixels taller than wide; the window keeps that
// shape, scaling without smoothing so that the pixels stay sharp.
#include "platform/render/screen_renderer.h"

namespace quorvale {

// The frame's shape on the monitor: 704 x 528 is 4:3.
inline constexpr int frameShownWidth = frameWidth;
inline constexpr int frameShownHeight = frameHeight * 6 / 5;

enum class ScaleMode {
    wholeMultiples,  // the largest whole multiple of 704 x 528 that fits
    fit,             // as large as the window allows
};

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

// The frame's place, centred, in an output of the given size in pixels. A
// window smaller than one multiple gets the fit.
Placement placeFrame(int outputWidth, int outputHeight, ScaleMode mode);

// The largest whole multiple of the 4:3 frame that fits in an area (at least 1).
int wholeMultipleFor(int areaWidth, int areaHeight);

}  // namespace quorvale
