#pragma once
// The location editor: the question "Edit or New", the form of four fields
// with free movement between them, the range checks for the continental
// United States, the confirmation and the filing to LOCFILE.DAT.
#include <string_view>

#include "console/field_editor.h"
#include "core/context.h"

namespace quorvale {

// Runs the editor on the active location. Gives Reentry::restart after
// filing and after Esc in a field (the restart reads LOCFILE.DAT again), and
// Reentry::splashAndMenu when the first question is declined: then nothing
// is saved and the record in memory stays as it was.
Reentry runLocationEditor(Context& ctx);

// No usable LOCFILE.DAT at start-up: the editor creates it, then the program
// starts again and reads the new file. Declining the question goes on to the
// splash screen with whatever the failed load had read.
Reentry createLocationFile(Context& ctx);

// Edits one field of the form: at the row and column 36, the cursor visible
// in the large shape until the field editor takes over.
FieldResult editLocationField(Context& ctx, int row, std::string_view startingText, int length,
                              FieldRules rules = {});

}  // namespace quorvale
