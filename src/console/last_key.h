#pragma once
// The working state's record of the last key that ended a key read or a
// field: its code (the key reader's or the field editor's numbering) and its
// text.
#include <string>

#include "core/context.h"

namespace quorvale {

// The one place the key reader and the field editor write it.
inline void rememberLastKey(WorkingState& state, int code, const std::string& text) {
    state.keyCode = code;
    state.keyText = text;
}

}  // namespace quorvale
