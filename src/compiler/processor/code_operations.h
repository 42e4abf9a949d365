#pragma once

#include "common/json.h"
#include "compiler/processor/value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane {

class Processor;
class VykModelClass;

// Scanners over code text and its cleaned form: no comments, no blanks
// outside strings except "@" between two words that blanks separated.
class CodeOperations {
public:
    static bool isVariableChar(int code);

    // None when brackets and quotes balance, else the message.
    static std::optional<std::string> checkSyntaxInCode(std::string_view text);
    // Drops comments; keeps line feeds of lines outside block comments.
    static std::string removeComments(std::string_view text);
    static std::string trimAvoidSingleSpace(std::string_view text);
    static std::string trim(std::string_view text);

    static std::vector<std::string> splitBy(std::string_view text, char separator = ',');
    static std::optional<size_t> findCloseBracket(std::string_view text, size_t start, char open, char close);
    static int findChar(std::string_view text, size_t start, char target, std::string_view stops = {});

    // Cleaned form of `raw`, cached; throws the syntax error in `scopeName`.
    static std::string cleanCode(const std::string &raw, const std::string &scopeName);
    static void clearCleanCodeCache();
    static size_t cleanCodeCacheSize();
    static bool cleanCodeCacheContains(const std::string &raw);

    // Decoded JSON to interpreter values: every object becomes an instance
    // of a data-model class of its own (json_to_model.cpp).
    static vyk::Value jsonToModel(const Json &value, Processor *scope, const std::string &className);
    // The data-model class of a JSON object sample; null for anything else.
    static std::shared_ptr<VykModelClass> jsonToClass(const Json &value, const std::string &className);
};

} // namespace brevane
