// Pictures compared pixel for pixel with a reference PNG `name`.png in a suite's reference
// folder; a differing picture is written to its folder of actual pictures. With
// ZINTAR_UPDATE_REFERENCES=1 the references are written instead: a person looks at them
// before they are committed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/surface.h"

namespace zintar::test {

struct ReferenceDirs {
  std::string reference;  // the checked-in pictures
  std::string actual;     // where a differing picture is written
};

::testing::AssertionResult matches_reference(const platform::gdi::Surface& got, const std::string& name,
                                             const ReferenceDirs& dirs);

}  // namespace zintar::test
