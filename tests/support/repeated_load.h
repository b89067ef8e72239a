// A load that many tests make the same way before their own steps: the shipped data through
// the menus' loaders, the boot's tables, a match on its first court. Under the memory stress
// switches it collects and moves before every allocation and takes most of such a test's
// time, the same run in every test (the same data, the same steps on the virtual clock, each
// test a process of its own), so it collects and moves at the same points each time. In the
// reduced passes (run_budget.h) the first test of each suite makes it stressed and the others
// make it plain, then take their own steps stressed; the full budget stresses it everywhere.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "runtime/stress.h"
#include "tests/support/run_budget.h"

namespace sorv::test {

inline bool firstTestOfItsSuite() {
  const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
  const ::testing::TestSuite* suite = unit->current_test_suite();
  return suite == nullptr || suite->total_test_count() == 0 || suite->GetTestInfo(0) == unit->current_test_info();
}

// The scope's load plain where the suite's first test made it stressed. `same` is false for
// a load that is not the same in every test (another language's data): it stays stressed.
class RepeatedLoad {
 public:
  explicit RepeatedLoad(bool same = true) {
    if (same && !fullBudget() && !firstTestOfItsSuite()) plain_.emplace(false, false);
  }

 private:
  std::optional<stress::StressOverride> plain_;
};

}  // namespace sorv::test
