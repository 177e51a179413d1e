#pragma once
// `quorvale export` and `quorvale cities` run: each returns the exit status
// (0 done, 2 for input that cannot be used, said in one line on standard
// error; `cities` gives 1 when nothing matches).
#include <string>
#include <vector>

#include "app/export_options.h"

namespace quorvale {

// dataDirectory: --dir, or empty for the default one (only --here reads it).
int runExport(const ExportOptions& options, const std::string& dataDirectory);
int runCities(const std::vector<std::string>& query);

}  // namespace quorvale
