#pragma once
// What the user is told on standard error when the program has ended: every
// kind of failure the error screen showed, in words, with the file or
// command it concerned; a location file that cannot be written; where the
// printed lines went.
#include <string>
#include <vector>

#include "app/program_session.h"
#include "core/number_text.h"  // withThousands, for the count of printed lines
#include "platform/machine.h"

namespace quorvale {

// endOfRunReport (declared in program_session.h for runProgramOn) gives the
// lines, each starting "quorvale: ", without line ends.

// Writes the lines to standard error.
void printReport(const std::vector<std::string>& lines);

// The error screen's code in words ("permission denied").
std::string errorCodeMeaning(int code);

}  // namespace quorvale
