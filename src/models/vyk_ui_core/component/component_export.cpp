// Dart export of component trees: each kind writes its constructor call
// with its arguments and children, inside the common decorations.

#include "models/vyk_ui_core/component/component_export.h"

#include "components/built_in/app_structure.h"
#include "components/built_in/component_list.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/controller.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "parameter/standard/animation_parameters.h"
#include "toolkit/painting/edge_insets.h"

#include <algorithm>

namespace brevane {
namespace {

std::string inQuotes(const std::string &text)
{
    return "\"" + text + "\"";
}

// Export errors and programming faults pass; other failures are exceptions.
bool isExportError(const std::exception &error)
{
    return dynamic_cast<const ExportGenerationError *>(&error) != nullptr;
}

// The factory's components of a required default, or none.
std::optional<RequiredDefaultValue> requiredDefaultValue(Component &component, const std::string &slot)
{
    const RequiredDefaultFactory *factory = component.requiredDefaultFor(slot);
    if (!factory || !*factory)
        return std::nullopt;
    return (*factory)();
}

ComponentPtr firstOf(const std::optional<RequiredDefaultValue> &value)
{
    if (!value || value->components.empty())
        return nullptr;
    return value->components.front();
}

// Restores the export-wide indexed-slot flag, also when the export fails.
class IndexedSlotScope {
public:
    explicit IndexedSlotScope(bool declaresIndex) : m_previous(exportingIndexedSlot())
    {
        if (declaresIndex)
            exportingIndexedSlot() = true;
    }
    ~IndexedSlotScope() { exportingIndexedSlot() = m_previous; }
    IndexedSlotScope(const IndexedSlotScope &) = delete;
    IndexedSlotScope &operator=(const IndexedSlotScope &) = delete;

private:
    bool m_previous;
};

std::string argumentsText(Component &component, VykProject *project)
{
    std::string out;
    // 1. Key.
    if (component.isController())
        out += "key:GlobalObjectKey(" + inQuotes(component.id()) + "),";
    // 2. The binder, taken once.
    DataBinder *binder = component.effectiveValueBinder();
    const std::optional<BindableValue> bindable = component.bindableValue();
    // 3.-5. Callbacks.
    CallbacksCode callbacks = exportCallbacksCode(component, project, binder);
    out += callbacks.code;
    // 6. Parameters.
    for (size_t i = 0; i < component.parameters.size(); ++i) {
        Parameter *parameter = component.parameters[i].get();
        if (!parameter || !parameter->generateCode)
            continue;
        if (bindable && bindable->ownValueParameterIndex && size_t(*bindable->ownValueParameterIndex) == i)
            continue;
        if (binder && bindable && size_t(bindable->parameterIndex) == i) {
            const std::string expression = binder->exportReadExpression(component);
            if (!expression.empty()) {
                out += (parameter->info.isSimple() ? expression : parameter->info.code(expression)) + ",";
                continue;
            }
            if (!parameter->required)
                continue;
        }
        std::string code = parameter->exportCode(project);
        if (!code.empty())
            out += code + ",";
    }
    // 7. Collection binding.
    CollectionFieldBinder *collection = nullptr;
    for (auto &b : component.dataBinders) {
        if ((collection = dynamic_cast<CollectionFieldBinder *>(b.get())))
            break;
    }
    if (collection) {
        if (auto message = collection->rowScopeExportError(component))
            throw ExportStateError("Brevane export blocked a collection binding: " + *message);
    }
    // The field's controller goes where the kind declares one named "controller".
    const auto declaresController = [&component] {
        Controller *controller = component.asController();
        return controller && std::any_of(controller->controlValues.begin(), controller->controlValues.end(),
                                         [](const auto &entry) { return entry.first == "controller"; });
    };
    if (collection && declaresController()) {
        out += "controller: " + CollectionFieldBinder::exportControllerName(collection->field()) + ",";
    } else if (auto state = component.widgetState();
               state && state->storage == WidgetStateStorage::textController && component.isWidgetStateReferenced()) {
        // 8. A text controller others read.
        out += "controller: " + WidgetStateSpec::exportControllerExpression(component) + ",";
    }
    // 9. Required callbacks nothing wrote.
    out += exportMissingRequiredCallbacks(component, callbacks.written);
    return out;
}

// Every chosen option that gives some inset is written, "all" too, so that
// the exported app shows the padding the preview shows.
bool paddingShows(Parameter *parameter)
{
    auto *choice = dynamic_cast<ChoiceParameter *>(parameter);
    if (!choice || !choice->val || choice->val->kind() == ParameterKind::null)
        return false;
    const ParamValue value = choice->value();
    const auto *insets = paramAs<toolkit::EdgeInsets>(value);
    return insets && (insets->top() > 0 || insets->bottom() > 0 || insets->left() > 0 || insets->right() > 0);
}

bool hasBlankCode(const ParameterPtr &parameter)
{
    return !parameter || trimmedText(parameter->compiler.code).empty();
}

} // namespace

bool &exportingIndexedSlot()
{
    static bool flag = false;
    return flag;
}

std::string Component::exportSubjectName() const
{
    return trimmedText(definedName).empty() ? name : definedName;
}

std::string Component::parametersCode(const std::vector<ParameterPtr> &list, VykProject *project)
{
    std::string out;
    for (const ParameterPtr &p : list) {
        if (!p || !p->generateCode)
            continue;
        std::string code = p->exportCode(project);
        if (!trimmedText(code).empty())
            out += code + ",";
    }
    return out;
}

std::string Component::generateParametersCode(VykProject *project)
{
    const std::string subject = "component " + inQuotes(exportSubjectName());
    try {
        return argumentsText(*this, project);
    } catch (const ExportGenerationError &error) {
        if (error.place().starts_with("component "))
            throw;
        throw ExportGenerationError(error.phase(), subject + " \u203A " + error.place(), error.reason());
    } catch (const AppException &error) {
        throw ExportGenerationError("component parameters", subject,
                                    std::string("Could not generate its parameters: ") + error.what());
    }
}

std::string Component::withState(VykProject *project, const std::string &inner)
{
    std::string code = inner;
    // 1. Refresh.
    if (project && !project->refreshedComponentIds.empty() && project->refreshedComponentIds.count(id()))
        code = "Refresher(" + inQuotes(id()) + ",()=>" + code + ")";
    const ParameterPtr &width = defaultParameters.size() > 0 ? defaultParameters[0] : nullptr;
    const ParameterPtr &height = defaultParameters.size() > 1 ? defaultParameters[1] : nullptr;
    // 2. Size.
    if ((width && !hasBlankCode(width)) || (height && !hasBlankCode(height)))
        code = "SizedBox(child:" + code + "," + parametersCode({width, height}, project) + ")";
    // 3. Outer padding.
    if (defaultParameters.size() > 2 && paddingShows(defaultParameters[2].get()))
        code = "Padding(child:" + code + "," + parametersCode({defaultParameters[2]}, project) + ")";
    // 4. Visibility.
    if (defaultParameters.size() > 3 && defaultParameters[3] && !defaultParameters[3]->compiler.code.empty())
        code = "Visibility(" + parametersCode({defaultParameters[3]}, project) + "child:" + code + ")";
    // 5. Alignment.
    if (defaultParameters.size() > 4) {
        auto *alignment = dynamic_cast<ChoiceValueParameter *>(defaultParameters[4].get());
        if (alignment && alignment->selectedKey.is_string())
            code = "Align(" + parametersCode({defaultParameters[4]}, project) + "child:" + code + ")";
    }
    // 6. Entry animations.
    if (defaultParameters.size() > 5) {
        if (auto *animations = dynamic_cast<ComplexParameter *>(defaultParameters[5].get()); animations && animations->enable)
            code += animationChainCode(*animations, [project](const Parameter &p) {
                return const_cast<Parameter &>(p).exportCode(project);
            });
    }
    return code;
}

std::string Component::exportCode(VykProject *project)
{
    return withState(project, name + "(" + generateParametersCode(project) + ")");
}

std::string Holder::exportCode(VykProject *project)
{
    const std::string arguments = generateParametersCode(project);
    std::string code;
    if (child) {
        code = name + "(" + arguments + "child:" + child->exportCode(project) + ")";
    } else if (ComponentPtr made = firstOf(requiredDefaultValue(*this, "child"))) {
        code = name + "(" + arguments + "child:" + made->exportCode(project) + ",)";
    } else {
        code = name + "(" + arguments + ")";
    }
    return withState(project, code);
}

std::string MultiHolder::exportCode(VykProject *project)
{
    std::string code = name + "(" + generateParametersCode(project) + "children:[";
    for (const ComponentPtr &c : children) {
        std::string childCode = c ? c->exportCode(project) : std::string();
        if (!childCode.empty())
            code += childCode + ",";
    }
    return withState(project, code + "],)");
}

std::string CustomNamedHolder::exportSlotCode(const std::string &, const std::string &code)
{
    return code;
}

std::string CustomNamedHolder::exportCode(VykProject *project)
{
    try {
        const std::string arguments = generateParametersCode(project);
        std::string slots;
        for (const auto &[slot, component] : childMap) {
            ComponentPtr shown = component ? component : firstOf(requiredDefaultValue(*this, slot));
            if (shown)
                slots += slot + ":" + exportSlotCode(slot, shown->exportCode(project)) + ",";
        }
        for (const auto &[slot, list] : childrenMap) {
            ComponentList shown = list;
            if (shown.empty()) {
                auto made = requiredDefaultValue(*this, slot);
                if (!made)
                    continue;
                shown = made->components;
            }
            slots += slot + ":[";
            for (const ComponentPtr &c : shown)
                slots += (c ? c->exportCode(project) : std::string()) + ",";
            slots += "],";
        }
        // The app root carries the app-level arguments of the project.
        if (project && dynamic_cast<const CMaterialApp *>(this))
            slots += AppConfigCode::generateMaterialCode(*project);
        return withState(project, name + exportNamePostfix + "(" + arguments + slots + ")");
    } catch (const AppException &error) {
        if (isExportError(error))
            throw;
        throw ExportGenerationError("component", "component " + inQuotes(exportSubjectName()),
                                    std::string("Could not generate it: ") + error.what());
    }
}

std::string BuilderComponent::slotExportPrelude(const std::string &, VykProject *)
{
    return {};
}

std::string BuilderComponent::wrapBuilderExport(VykProject *, const std::string &code)
{
    return code;
}

std::string BuilderComponent::exportCode(VykProject *project)
{
    try {
        const std::string fallback = std::make_shared<CContainer>()->exportCode(project);
        const std::string arguments = generateParametersCode(project);
        std::vector<std::string> texts;
        for (const auto &[slot, component] : childMap) {
            std::string code = fallback;
            if (component) {
                IndexedSlotScope indexed(slotDeclaresIndex(slot));
                code = component->exportCode(project);
            }
            const SlotFunction *f = function(slot);
            std::string names;
            if (f) {
                for (const SlotArgument &a : f->arguments)
                    names += (names.empty() ? "" : ", ") + a.name;
            }
            texts.push_back(slot + ":(" + names + "){ " + slotExportPrelude(slot, project) + (f ? f->code : "") +
                            "  return " + code + ";}");
        }
        std::string joined;
        for (size_t i = 0; i < texts.size(); ++i)
            joined += (i ? "," : "") + texts[i];
        return withState(project, wrapBuilderExport(project, name + "(" + arguments + "\n        " + joined + ")"));
    } catch (const AppException &error) {
        if (isExportError(error))
            throw;
        throw ExportGenerationError("component", "component " + inQuotes(name),
                                    std::string("Could not generate it: ") + error.what());
    }
}

} // namespace brevane
