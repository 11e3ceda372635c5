/*
 * Joins the version and its line feed into a single write.
 */
#include "cli/version.h"

#include <string>

namespace vell {

void show_version(OutputStream& out) { (void)out.write(std::string(kVersion) + "\n"); }

}  // namespace vell
