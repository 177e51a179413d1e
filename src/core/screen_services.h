#pragma once
// The services every screen leans on: the 80-column set-up, the blinking
// message line, and the error screen that catches every platform failure.
#include <string_view>

#include "core/context.h"
#include "platform/failure.h"

namespace quorvale {

// The display refused 80-column text: the program ends at once, without a message.
struct DisplayRefused {};

void setupScreen(Context& ctx);
// Blinks the text three times on row 25, centred.
void showMessage(Context& ctx, std::string_view text);
// The column at which showMessage writes a text of this length.
int messageColumn(std::size_t length);
// Shows the failure's code and position three times, then blanks the screen;
// the program then restarts.
Reentry showErrorScreen(Context& ctx, const PlatformFailure& failure);

}  // namespace quorvale
