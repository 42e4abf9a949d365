#include "models/vyk_state_engine.h"

#include "common/json.h"
#include "common/service_registry.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "components/rendering/state_management_bloc.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "platform/shared_preferences.h"

namespace brevane {

std::function<std::optional<std::string>(const std::string &)> &VykStateEngine::storageReader()
{
    static std::function<std::optional<std::string>(const std::string &)> reader =
        [](const std::string &key) -> std::optional<std::string> {
        if (!sl().isRegistered<platform::SharedPreferences>())
            return std::nullopt;
        return sl().get<platform::SharedPreferences>()->getString(key);
    };
    return reader;
}

void VykStateEngine::resetForCanvas(VykProject &project, bool rebuild)
{
    project.resetStateToInitial();
    if (!rebuild)
        return;
    for (const auto &page : project.screens)
        StateManagementBloc::instance().add({page->id(), RuntimeMode::edit});
    for (const auto &component : project.customComponents)
        StateManagementBloc::instance().add({component->id(), RuntimeMode::edit});
}

namespace {

// The stored JSON as a typed value of the variable's type, evaluated by the
// interpreter so that the usual assignability rules apply.
std::optional<vyk::Value> decodeStored(const std::string &text, const StateVariableModel &state, Processor &scope)
{
    const std::optional<Json> json = parseJson(text);
    if (!json)
        return std::nullopt;
    std::string code = vyk::valueToCode(vyk::valueFromJson(*json));
    const bool isDate = DataType::getStaticDatatypeToName(state.dataType) == "DateTime";
    if (isDate && json->is_string())
        code = "DateTime.parse(" + code + ")";
    ProcessorConfig config;
    config.singleLineProcess = true;
    const VykCacheValue value = scope.process(code, config);
    if (value.value.isNull())
        return state.nullable ? std::optional<vyk::Value>(value.value) : std::nullopt;
    if (!value.dataType.canAssignedTo(state.dataType.withNullable(true)))
        return std::nullopt;
    return value.value;
}

} // namespace

void VykStateEngine::resetAndHydrate(VykProject &project)
{
    resetForCanvas(project);
    for (const auto &[name, state] : project.appState) {
        if (!state->persist)
            continue;
        try {
            const std::optional<std::string> stored = storageReader()(storageKey(project.id, name));
            if (!stored)
                continue;
            if (const auto value = decodeStored(*stored, *state, *project.processor()))
                state->setStoredValue(*value);
        } catch (const std::exception &) {
            // A stored value that no longer fits is left at its initial value.
        }
    }
}

} // namespace brevane
