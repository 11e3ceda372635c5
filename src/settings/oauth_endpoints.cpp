/*
 * Builds each address by plain concatenation, so a base ending in '/' would give a double slash
 * before the path.
 */
#include "settings/oauth_endpoints.h"

#include "api/url.h"

namespace vell {

std::string developer_portal_page(const ServiceBases& bases) {
  return bases.developer + "/en/portal/projects-and-apps";
}

std::string request_token_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/oauth/request_token";
}

// Encoding keeps an '&', '=' or '#' inside the token from ending the query value early.
std::string authorization_page(std::string_view api_base, std::string_view request_token) {
  return std::string(api_base) + "/oauth/authorize?oauth_token=" + percent_encode(request_token);
}

std::string access_token_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/oauth/access_token";
}

std::string account_check_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/2/users/me";
}

}  // namespace vell
