// Readable names for parameterised tests, so ctest lists "Table/StoredLayout.Shows/StoredFixed"
// rather than an index or a byte dump of the case.
//
//   INSTANTIATE_TEST_SUITE_P(Table, StoredLayout, ::testing::Values(...), testsupport::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// `text` as a test name: letters and digits kept, a minus sign before a number spelt "minus", every
// other run of characters one '_', never empty. Tests of one suite still need texts that differ.
inline std::string TestNameOf(std::string_view text) {
    auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool minus = c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
                           (i == 0 || !alnum(text[i - 1]));
        if (!alnum(c) && !minus) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name.push_back('_');
        name += minus ? std::string("minus") : std::string(1, c);
        gap = false;
    }
    return name.empty() ? "Empty" : name;
}

// The case's own `name` field as its test name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestNameOf(info.param.name);
    }
};

// For cases without a name field, whose texts may repeat: the case's index, then at most 48
// characters of the name `describe` makes of it ("3_Localization_tr_json").
template <class Describe>
auto IndexedName(Describe describe) {
    return [describe](const auto& info) {
        return std::to_string(info.index) + "_" + TestNameOf(describe(info.param)).substr(0, 48);
    };
}

}  // namespace testsupport
