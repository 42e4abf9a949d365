#pragma once

#include "compiler/function_processor.h"
#include "compiler/processor/vyk_process_error.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class Processor;
struct ProcessorConfig;

// The named parameters a call has not given yet ("b:"), offered while the
// call's argument texts are evaluated in a suggestion run.
struct NamedParameterSuggestion {
    std::vector<std::string> names;
};

// Reads parameter lists of declarations and binds the arguments of calls.
// Every call of a function goes through `bind` (or, for the evaluator's own
// parsed functions, through `fits` and the two messages), so the rules and
// texts are the same wherever a function is called from.
class ArgumentProcessor {
public:
    using VariableFactories = FunctionProcessor::VariableFactories;

    // Cleaned parameter texts ("int@a", "[int@b=2]") to parameters; the
    // last text may be a group of optional ones. Defaults are evaluated once,
    // here, in `scope`.
    static std::vector<VykArgument> processArgumentDefinition(int line, const std::shared_ptr<Processor> &scope,
                                                              std::vector<std::string> parameterTexts,
                                                              const ProcessorConfig &config,
                                                              const VariableFactories *variables = nullptr);
    // The variable "this.name" stands for.
    static std::shared_ptr<VykVariable> getCompatibleVarForThis(const std::string &name,
                                                                const VariableFactories *variables,
                                                                const std::string &scopeName);

    // Evaluates the call's argument texts (already split at top-level commas)
    // in `scope` and binds them: one value per parameter, in parameter order.
    static std::vector<vyk::Value> process(const VykFunction &function, int position, Processor &scope,
                                           const std::vector<std::string> &argumentTexts,
                                           const ProcessorConfig &config);

    // Binds evaluated positional and named values to the parameters.
    static std::vector<vyk::Value> bind(const VykFunction &function, const std::vector<vyk::Value> &positional,
                                        const std::vector<std::pair<std::string, vyk::Value>> &named);

    // True when the value may be passed for a parameter of that type (an int
    // fits double and num, as in Dart).
    static bool fits(const vyk::Value &value, const DataType &type, bool nullable);
    static VykProcessError missingArgument(const std::string &functionName, const std::string &parameterName);
    static VykProcessError mismatch(const std::string &functionName, const std::string &parameterName,
                                    const DataType &expected, const std::string &gotText);
    static VykProcessError unknownNamedArgument(const std::string &functionName, const std::string &name);
};

} // namespace brevane
