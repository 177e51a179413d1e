/*
 * Fits the 4:3 frame into a given area with integer arithmetic alone, so odd remainders round
 * down.
 */
#include "platform/window/frame_placement.h"

#include <algorithm>

namespace quorvale {

int wholeMultipleFor(int areaWidth, int areaHeight) {
    return std::max(1, std::min(areaWidth / frameShownWidth, areaHeight / frameShownHeight));
}

Placement placeFrame(int outputWidth, int outputHeight, ScaleMode mode) {
    Placement p;
    // At 1920 x 1080 this is min(2, 2) = 2, giving 1408 x 1056 at (256, 12); the fit would give
    // 1440 x 1080 at (240, 0).
    const int multiple = std::min(outputWidth / frameShownWidth, outputHeight / frameShownHeight);
    if (mode == ScaleMode::wholeMultiples && multiple >= 1) {
        p.width = multiple * frameShownWidth;
        p.height = multiple * frameShownHeight;
    } else if (outputWidth * 3 <= outputHeight * 4) {
        p.width = outputWidth;
        p.height = outputWidth * 3 / 4;
    } else {
        p.height = outputHeight;
        p.width = outputHeight * 4 / 3;
    }
    p.x = (outputWidth - p.width) / 2;
    p.y = (outputHeight - p.height) / 2;
    return p;
}

}  // namespace quorvale
