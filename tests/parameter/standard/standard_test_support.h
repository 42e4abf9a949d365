#pragma once

// Small helpers shared by the tests of the standard parameter trees.

#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brevane::standard_testing {

template<class T>
std::shared_ptr<T> as(const ParameterPtr &p)
{
    auto cast = std::dynamic_pointer_cast<T>(p);
    EXPECT_TRUE(cast) << "unexpected kind of " << (p ? p->displayName.value_or("?") : "null");
    return cast;
}

// An argument text checked as Dart inside a call.
inline void expectDart(const std::string &argument)
{
    EXPECT_TRUE(dart_syntax::checkDartExpression("f(" + argument + ")").empty()) << argument;
}

inline std::vector<std::string> displayNames(const std::vector<ParameterPtr> &params)
{
    std::vector<std::string> names;
    for (const auto &p : params)
        names.push_back(p->displayName.value_or("<none>"));
    return names;
}

inline std::vector<std::string> argumentNames(const std::vector<ParameterPtr> &params)
{
    std::vector<std::string> names;
    for (const auto &p : params)
        names.push_back(p->info.name);
    return names;
}

inline std::vector<std::string> keys(const ChoiceValueParameter &choice)
{
    std::vector<std::string> result;
    for (const auto &[key, code] : choice.options)
        result.push_back(key);
    return result;
}

template<class T>
const T *valueAs(const ParamValue &value)
{
    return std::any_cast<T>(&value);
}

} // namespace brevane::standard_testing
