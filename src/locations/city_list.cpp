#include "locations/city_list.h"

namespace quorvale {

// Not built yet: the program restarts at once.
Reentry runCityList(Context&) { return Reentry::restart; }

}  // namespace quorvale
