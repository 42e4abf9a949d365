#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brevane {

class VykFunction;

// A code text passed as an argument value; written into calls unchanged.
struct VykCode {
    std::string code;
};

// A ready-made piece of code the editor inserts at the caret.
struct VykCodeSnippet {
    std::string name;
    std::string icon;
    std::string description;
    std::map<std::string, VykCode> arguments;
    std::function<std::string(const std::map<std::string, VykCode> &)> builder;

    std::string build() const { return builder ? builder(arguments) : std::string(); }
};

// The call text of `function` with the given argument codes; an argument
// without code is written as its own name.
std::string callWithCodes(const VykFunction &function, const std::map<std::string, VykCode> &codes);

// The host function "showSnackbar"(context, content, duration).
std::shared_ptr<VykFunction> showSnackbarFunction();

// The fixed snippets the editor lists first.
const std::vector<VykCodeSnippet> &codeSnippets();

} // namespace brevane
