// The fixed addresses of the authorization flow, built from the service bases.
// They are full URLs; none of them goes through the backend.
#pragma once

#include <string>
#include <string_view>

#include "api/service_bases.h"

namespace vell {

// The developer portal's projects-and-apps page.
std::string developer_portal_page(const ServiceBases& bases);
std::string request_token_endpoint(std::string_view api_base);
// The page where the user signs in and authorizes the app; the request
// token is percent-encoded (only ASCII letters, digits and "-._~" stay).
std::string authorization_page(std::string_view api_base, std::string_view request_token);
std::string access_token_endpoint(std::string_view api_base);
// The account check, without its query.
std::string account_check_endpoint(std::string_view api_base);

}  // namespace vell
