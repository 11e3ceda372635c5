// The run's backend pointed at a FakeService, for tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "api/http_backend.h"
#include "support/fake_service.h"
#include "support/sample_account.h"

namespace vell::testing {

// An HttpBackend on `fake`'s bases with the given bearer token (none: the
// first app-only request fetches one from POST /oauth2/token) and tokens.
inline HttpBackend backend_for(const FakeService& fake,
                               std::optional<std::string> bearer_token = std::nullopt,
                               AccountTokens tokens = sample_tokens()) {
  tokens.bearer_token = std::move(bearer_token);
  auto backend = HttpBackend::open(fake.bases(), std::move(tokens));
  if (!backend) {
    ADD_FAILURE() << "no backend: " << backend.error().display();
    std::abort();
  }
  return std::move(backend).value();
}

}  // namespace vell::testing
