// The suite's own names, as ctest lists them: short enough to read on one
// line, and the same in every build. Every parameterised case prints as the
// name its test ends in (support/named_case.h); a case that printed as raw
// bytes, gtest's fallback for a struct, would put addresses into the listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

constexpr std::size_t kLongestName = 100;

TEST(TestNames, AreShortAndEachCasePrintsAsItsName) {
  std::vector<std::string> tooLong;
  std::vector<std::string> printedOtherwise;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      const std::string name = std::string(suite.name()) + "." + info.name();
      if (name.size() > kLongestName) tooLong.push_back(name);
      const char* param = info.value_param();
      if (param != nullptr && name.substr(name.rfind('/') + 1) != param) {
        printedOtherwise.push_back(name + " = " + param);
      }
    }
  }
  EXPECT_TRUE(tooLong.empty()) << ::testing::PrintToString(tooLong);
  EXPECT_TRUE(printedOtherwise.empty()) << ::testing::PrintToString(printedOtherwise);
}

}  // namespace
}  // namespace tarvo::test
