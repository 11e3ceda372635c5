// The service's addresses. They are constants of the program, handed to the
// backend and the authorization flow by their constructors so that tests can
// point them at a loopback fake; there is no runtime override.
#pragma once

#include <string>

namespace vell {

struct ServiceBases {
  std::string api = "https://api.x.com";              // REST and OAuth endpoints
  std::string web = "https://x.com";                  // public web site (links, list uris)
  std::string developer = "https://developer.x.com";  // developer portal
};

}  // namespace vell
