#pragma once

#include "compiler/function_model.h"
#include "compiler/processor/ordered_map.h"
#include "compiler/processor/value.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace brevane {

class Processor;
class VykVariable;
class VykFunction;
class VykClass;
class VykEnum;
class VykEnumValue;
struct NamedParameterSuggestion;

// The kinds of proposal, in the order the editor's badges follow.
enum class SuggestionType {
    variable, localVariable, function, classes, staticVar, staticFun, builtInFun, builtInVar, argument, keyword,
    valueKeyword, vykEnum
};
// "SuggestionType.variable"
std::string toString(SuggestionType type);

// One proposal of code completion.
struct SuggestionTile {
    using Item = std::variant<std::string, std::shared_ptr<VykVariable>, std::shared_ptr<VykFunction>,
                              std::shared_ptr<FunctionModel>, std::shared_ptr<VykClass>, std::shared_ptr<VykEnumValue>>;
    Item value;
    std::string scope;  // label: the scope holding the item
    SuggestionType type = SuggestionType::keyword;
    bool global = false;
    std::string result;        // inserted in place of the query
    int resultCaretIndex = 0;  // caret distance from the end of `result`
    std::optional<int> selectionStart;
    int score = 0;

    // The scored text: "Enum.value" for enumeration values, else the item's name or text.
    std::string title() const;
    bool operator==(const SuggestionTile &other) const;
};

// The typed word and its proposals, best first.
struct CodeSuggestion {
    std::string query;
    std::vector<SuggestionTile> suggestions;
    int index = 0;

    // Scores the tile and inserts it after the last tile scoring at least as
    // much; tiles scoring below 1 are dropped unless the query is empty.
    void add(SuggestionTile tile);
    void addAll(std::vector<SuggestionTile> tiles);
    static int calculateScore(const std::string &title, const std::string &query);
    bool operator==(const CodeSuggestion &other) const = default;
};

struct ProcessSuggestionSetting {
    std::optional<std::vector<SuggestionType>> allowedTypes;
    bool shouldShow(SuggestionType type) const;
};

// Per-scope suggestion state: the named arguments a call has not given yet.
struct SuggestionConfig {
    std::shared_ptr<NamedParameterSuggestion> namedParameterSuggestion;
};

// Producers of tiles.
class SuggestionProcessor {
public:
    // Variables of a table without an order come by name; those of a scope
    // in the order they were declared.
    static std::vector<SuggestionTile> processVariables(
        const std::unordered_map<std::string, std::shared_ptr<VykVariable>> &variables, const std::string &word,
        bool global);
    static std::vector<SuggestionTile> processVariables(const OrderedMap<std::shared_ptr<VykVariable>> &variables,
                                                        const std::string &word, bool global);
    static std::vector<SuggestionTile> processFunctions(
        const std::vector<std::shared_ptr<VykFunction>> &functions, const std::string &word, const std::string &label,
        const std::string &ownerName, bool global);
    static std::vector<SuggestionTile> processNamedConstructor(const std::vector<std::shared_ptr<VykFunction>> &functions,
                                                               const std::string &word);
    static void processClasses(const std::unordered_map<std::string, std::shared_ptr<VykClass>> &classes,
                               const std::string &word, bool constructorCall, CodeSuggestion &suggestion);
    static void processEnums(const std::unordered_map<std::string, std::shared_ptr<VykEnum>> &enums,
                             const std::string &word, CodeSuggestion &suggestion);
    // Empty word; contained ignoring case; else (two or more characters) in order.
    static bool match(const std::string &candidate, const std::string &word);
};

// Where the code changed since the previous suggestion run: one entry per
// evaluated text, in evaluation order.
class SuggestionIndex {
public:
    static std::vector<std::string> &lastCodes();
    static int &lastCodeIndex();
    // The position of the change in `code`, or -1.
    static int initialize(const std::string &code, bool wanted);
    static void startRun() { lastCodeIndex() = 0; }
    // Drops the entries the run did not reach.
    static void endRun();
    static void reset();
};

// What the completion of a word knows besides the word.
struct SuggestionContext {
    std::optional<vyk::Value> receiver;  // the value before "."
    std::string projectName;             // label of keywords; its scope's names are global
    ProcessSuggestionSetting setting;
};

class CodeSuggestions {
public:
    // The proposals for `word` typed in `scope`; absent when none survive.
    static std::optional<CodeSuggestion> gather(Processor &scope, const std::string &word, int index,
                                                const SuggestionContext &context);
    // Finds the word at `index` of cleaned code (and the value before a "."
    // or the call around it), gathers and hands the result to the scope's
    // suggestion callback.
    static void suggestAt(Processor &scope, const std::string &cleaned, int index, const std::string &projectName = {});
    // The lower camel case name proposed for a declaration of that type.
    static std::string nameForType(const std::string &typeName);
    static const std::vector<std::string> &keywords();
};

} // namespace brevane
