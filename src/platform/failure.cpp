/*
 * A linear search finds a repeated failure and raises its count in place, which keeps the log's
 * order.
 */
#include "platform/failure.h"

namespace quorvale {

void noteFailure(FailureLog& log, const PlatformFailure& failure) {
    for (ShownFailure& shown : log) {
        const PlatformFailure& f = shown.failure;
        if (f.errorCode == failure.errorCode && f.errorPosition == failure.errorPosition &&
            f.cause == failure.cause) {
            ++shown.times;
            return;
        }
    }
    // This call is itself the first showing.
    log.push_back({failure, 1});
}

}  // namespace quorvale
