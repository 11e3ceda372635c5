#include "cli/entry.h"

namespace vell {

int run_vell(const std::vector<std::string>&, const ServiceBases&, Console& console) {
  (void)console.err.write("vell: start-up is not built yet\n");
  return 1;
}

}  // namespace vell
