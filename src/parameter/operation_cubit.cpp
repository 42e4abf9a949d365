#include "parameter/operation_cubit.h"

#include "compiler/processor/processor.h"
#include "models/model_scopes.h"
#include "parameter/dart_formatter.h"

namespace brevane {
namespace {

std::shared_ptr<Processor> &paramProcessorSlot()
{
    static std::shared_ptr<Processor> processor;
    return processor;
}

} // namespace

Processor *OperationCubit::paramProcessor()
{
    std::shared_ptr<Processor> &slot = paramProcessorSlot();
    if (!slot)
        slot = mainScope();
    return slot.get();
}

void OperationCubit::setParamProcessor(std::shared_ptr<Processor> processor)
{
    paramProcessorSlot() = std::move(processor);
}

std::string OperationCubit::formatDartCode(const std::string &code)
{
    return DartFormatter::componentModel().format(code);
}

} // namespace brevane
