// Pictures compared pixel for pixel with a reference PNG in tests/text/reference; a
// differing picture is written next to the test binary. ZINTAR_UPDATE_REFERENCES=1 writes
// the references instead: a person looks at them before they are committed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/surface.h"

namespace zintar::test {

::testing::AssertionResult matches_reference(const platform::gdi::Surface& got, const std::string& name);

}  // namespace zintar::test
