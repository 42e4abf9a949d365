// Feeds arbitrary text to the interpreter, as a regular run and as a
// check-only run. Any input must end in a clean result or a VykProcessError.

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bounded work per run, so endless loops end in the language's error.
    brevane::Processor::maxSteps = 200000;
    std::string code(reinterpret_cast<const char *>(data), size);
    for (brevane::OperationType type : {brevane::OperationType::regular, brevane::OperationType::checkOnly}) {
        auto scope = brevane::Processor::build("Fuzz");
        scope->onEvent = [](const brevane::ProcessorEvent &) {};
        brevane::Processor::printHook() = [](const std::string &) {};
        brevane::Processor::ExecuteOptions options;
        options.type = type;
        try {
            scope->executeCode(code, options);
        } catch (const brevane::VykProcessError &) {
        }
        if (type == brevane::OperationType::regular) {
            // The same text as an async body, its awaits resumed to the end.
            try {
                brevane::Processor::operationType = type;
                std::string cleaned = brevane::CodeOperations::cleanCode(code, "Fuzz");
                brevane::vyk::Value f = scope->executeAsync(cleaned, brevane::ProcessorConfig{}, true);
                f.as<brevane::vyk::FutureObj>()->listen([] {});
            } catch (const brevane::VykProcessError &) {
            }
            brevane::vyk::drainMicrotasks();
            brevane::Processor::steps = 0;
        }
        scope->destroyProcess();
    }
    brevane::Processor::classes().clear();
    brevane::Processor::enums().clear();
    brevane::Processor::processorMap().clear();
    brevane::Processor::funProcessorMap().clear();
    return 0;
}
