#pragma once
// Parameterised tests take their cases as plain structs whose first field is
// `const char* name`. Wrapped here, a case prints as its name and names its
// test, so neither gtest's output nor ctest's list shows the struct's raw
// bytes (which change from build to build, as they hold pointers):
//
//   class ButtonGestureTest : public CaseTest<GestureCase> {};
//   INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGestureTest, ::testing::Values(GestureCase{"LeftClick", ...}),
//                            CaseName());
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo::test {

template <typename Fields>
struct NamedCase : Fields {
  // Implicit, so that the cases are written as the plain struct.
  NamedCase(const Fields& fields) : Fields(fields) {}
};

// Found by gtest through the wrapper's namespace, for every kind of case.
template <typename Fields>
void PrintTo(const NamedCase<Fields>& c, std::ostream* out) {
  *out << c.name;
}

template <typename Fields>
using CaseTest = ::testing::TestWithParam<NamedCase<Fields>>;

// For fixtures that derive from another fixture as well.
template <typename Fields>
using WithCases = ::testing::WithParamInterface<NamedCase<Fields>>;

// The name function of INSTANTIATE_TEST_SUITE_P: the case's own name.
struct CaseName {
  template <typename Fields>
  std::string operator()(const ::testing::TestParamInfo<NamedCase<Fields>>& info) const {
    return info.param.name;
  }
};

// The cases of a table written as an array of the plain struct, for
// INSTANTIATE_TEST_SUITE_P.
template <typename Fields, std::size_t N>
auto CasesOf(const Fields (&cases)[N]) {
  return ::testing::ValuesIn(std::vector<NamedCase<Fields>>(std::begin(cases), std::end(cases)));
}

}  // namespace tarvo::test
