#include "models/vyk_ui_core/component/processor_provider.h"

#include "compiler/processor/processor.h"

namespace brevane {
namespace {
Processor *&currentExecutionProcessor()
{
    static Processor *current = nullptr;
    return current;
}
} // namespace

Processor *ProcessorProvider::executionProcessor()
{
    return currentExecutionProcessor();
}

void ProcessorProvider::setExecutionProcessor(Processor *processor)
{
    currentExecutionProcessor() = processor;
}

std::shared_ptr<Processor> ProcessorProvider::maybeOf(toolkit::BuildContext &context)
{
    if (Processor *zone = executionProcessor())
        return zone->shared_from_this();
    if (!context.mounted())
        return nullptr;
    const auto *provider = context.dependOnInheritedWidgetOfExactType<ProcessorProvider>();
    return provider ? provider->processor : nullptr;
}

ProcessorProvider::Scope::Scope(Processor *p) : previous(currentExecutionProcessor())
{
    currentExecutionProcessor() = p;
}

ProcessorProvider::Scope::~Scope()
{
    currentExecutionProcessor() = previous;
}

} // namespace brevane
