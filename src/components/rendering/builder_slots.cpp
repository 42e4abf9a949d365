#include "components/rendering/builder_slots.h"
#include "components/rendering/component_providers.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/viewable.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

using toolkit::WidgetRef;

namespace {

std::function<void()> &setStateRebuild()
{
    static std::function<void()> rebuild;
    return rebuild;
}

} // namespace

std::shared_ptr<VykFunction> setStateFunction()
{
    static const std::shared_ptr<VykFunction> function =
        VykFunction::callbackHost("setState", [](std::vector<vyk::Value> &args, VykInstance *, Processor *caller) -> vyk::Value {
            if (!setStateRebuild() || args.empty() || args.front().isTest())
                return {};
            if (caller && args.front().isFunction())
                caller->call(args.front(), {});
            if (Processor::operationType != OperationType::checkOnly)
                setStateRebuild()();
            return {};
        });
    return function;
}

void bindSetStateFunction(std::function<void()> rebuild)
{
    setStateRebuild() = std::move(rebuild);
}

namespace {

// Step 6: the declared "index" argument when it holds an integer, else
// the last argument when it is one, else 0.
int itemIndex(const SlotFunction *function, const std::vector<vyk::Value> &arguments)
{
    if (function) {
        for (size_t i = 0; i < function->arguments.size(); ++i) {
            if (function->arguments[i].name != "index")
                continue;
            if (i < arguments.size() && arguments[i].isInt())
                return int(arguments[i].asInt());
            break;
        }
    }
    if (!arguments.empty() && arguments.back().isInt())
        return int(arguments.back().asInt());
    return 0;
}

} // namespace

WidgetRef BuilderComponent::builder(toolkit::Element &context, const std::string &slot,
                                    const std::vector<vyk::Value> &arguments,
                                    const std::map<std::string, vyk::Value> &locals)
{
    // 2. The scope of the place of use, else the viewable's, else the project's.
    Viewable *viewable = ViewableProvider::maybeOf(context);
    std::shared_ptr<Processor> parent = ProcessorProvider::maybeOf(context);
    if (!parent)
        parent = parentProcessor(viewable);
    // 3. A fresh scope per call, so items never share locals.
    Processor::BuildOptions options;
    options.parent = parent;
    options.weak = true;
    std::shared_ptr<Processor> scope = Processor::build(slot, options);
    if (!generics.empty()) {
        std::map<std::string, DataType> types;
        for (const auto &name : generics)
            types[name] = DataType();
        scope->generics = std::move(types);
    }

    // 5-7. The item's own connected clone of the template, by index.
    const SlotFunction *slotFunction = function(slot);
    const int index = itemIndex(slotFunction, arguments);
    ComponentPtr item = buildItem(slot, index);
    if (viewable)
        viewableSlots[viewable] = slot;

    // 8. Locals with their declared types.
    const auto declared = extraSlotLocals(slot);
    for (const auto &[name, value] : locals) {
        DataType type;
        for (const auto &local : declared)
            if (local.name == name && !local.type.empty())
                type = DataType(local.type);
        scope->localValues[name] = VykCacheValue{value, type};
    }

    // 9. The builder function; its statement errors do not stop rendering.
    if (slotFunction && parent) {
        std::vector<VykArgument> declaredArguments;
        for (const auto &a : slotFunction->arguments)
            declaredArguments.emplace_back(a.name, a.type.empty() ? DataType() : DataType(a.type),
                                           VykArgumentType::placed, vyk::Value(), true);
        try {
            VykFunction run(slotFunction->name, CodeOperations::cleanCode(slotFunction->code, scope->name),
                            std::move(declaredArguments));
            std::vector<vyk::Value> values(arguments.begin(), arguments.end());
            values.resize(slotFunction->arguments.size());
            ProcessorConfig config;
            config.onError = [](const VykProcessError &) {};
            VykFunction::ExecuteOptions executeOptions;
            executeOptions.config = &config;
            executeOptions.defaultProcessor = scope;
            run.execute(parent.get(), nullptr, std::move(values), executeOptions);
        } catch (const VykProcessError &) {
        }
    }
    // 10-11.
    slotProcessors[slot] = scope;
    const auto *outer = context.getInheritedWidgetOfExactType<PrefixProvider>();
    return PrefixProvider::make(
        {.prefix = std::to_string(index) + (outer ? outer->prefix : std::string()),
         .child = ProcessorProvider::make(
             {.processor = scope, .child = toolkit::Builder::make({.builder = [item](toolkit::BuildContext &ctx) {
                                      return item->build(ctx);
                                  }})})});
}

} // namespace brevane
