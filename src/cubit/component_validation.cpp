#include "parameter/operation_cubit.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "compiler/function_processor.h"
#include "compiler/processor/check_only_config.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"
#include "cubit/selection_cubit.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/parameter.h"

#include <algorithm>
#include <cctype>

namespace brevane {

void ValidationErrorReport::noteError(const std::string &code, const std::string &text,
                                      const std::shared_ptr<Component> &component)
{
    ++errorCount;
    std::string entry = code + " | " + text;
    for (auto &e : errors) {
        if (e.first == component) {
            e.second = std::move(entry);
            return;
        }
    }
    errors.emplace_back(component, std::move(entry));
}

const std::string *ValidationErrorReport::errorOf(const Component *component) const
{
    for (const auto &e : errors)
        if (e.first.get() == component)
            return &e.second;
    return nullptr;
}

namespace {

// The variables an open custom-component instance brought into the run's
// scope, and the components of its walk still to be visited. The scope's
// own entries of those names are kept aside and put back when the last
// component was visited.
struct OpenInstance {
    std::string customName;
    std::vector<Component *> pending;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::shared_ptr<VykVariable>>> saved;
};

class ComponentValidationRun {
public:
    ComponentValidationRun(std::shared_ptr<Processor> scope, Viewable *viewable)
        : m_scope(std::move(scope)), m_viewable(viewable)
    {
    }
    ~ComponentValidationRun()
    {
        // A walk that ended early (or skipped visited components) leaves
        // nothing of its instances in the scope.
        while (!m_open.empty())
            close(m_open.size() - 1);
    }

    ValidationErrorReport report;

    void check(const ComponentPtr &component)
    {
        if (auto *instance = dynamic_cast<CustomComponent *>(component.get()))
            openInstance(*instance, component);
        if (Clickable *clickable = component->clickable())
            runCustomActions(*clickable, component);
        auto onError = [this](const std::string &code, const std::string &message, const ComponentPtr &c) {
            report.noteError(code, message, c);
        };
        for (const ParameterPtr &parameter : component->parameters)
            if (parameter)
                OperationCubit::testParameter(*parameter, component, m_viewable, onError);
        visited(component.get());
    }

private:
    // Runs `body`, noting each interpreter error it reports or throws under
    // `code`, or under the error's own code when `code` is none.
    template <typename Body>
    void guarded(const ComponentPtr &component, const std::optional<std::string> &code, ProcessorConfig &config,
                 Body body)
    {
        config.onError = [&](const VykProcessError &e) {
            report.noteError(code ? *code : e.code().value_or(std::string()), e.message(), component);
        };
        try {
            body(config);
        } catch (const VykProcessError &e) {
            report.noteError(code ? *code : e.code().value_or(std::string()), e.message(), component);
        } catch (const std::exception &e) {
            // A host fault inside a check is a failure of this component,
            // not of the whole validation.
            report.noteError(code.value_or(std::string()), e.what(), component);
        }
    }

    void openInstance(CustomComponent &instance, const ComponentPtr &component)
    {
        const int before = report.errorCount;
        for (const std::string &argument : instance.arguments) {
            if (isBlank(argument))
                continue;
            ProcessorConfig config;
            config.readOnly = true;
            guarded(component, argument, config,
                    [&](ProcessorConfig &c) { m_scope->process(CodeOperations::trim(argument), c); });
        }
        CustomComponent *definition = instance.definition();
        if (!definition)
            definition = &instance;
        std::vector<std::string> names;
        if (instance.isStateful())
            names.push_back("widget");
        else
            names = definition->declaredArgumentNames();

        auto existing = std::find_if(m_open.begin(), m_open.end(),
                                     [&](const OpenInstance &o) { return o.customName == instance.name; });
        OpenInstance entry;
        if (existing != m_open.end()) {
            // A second instance starts over, but the scope's own entries
            // were kept aside by the first.
            entry.saved = std::move(existing->saved);
            m_open.erase(existing);
        }
        entry.customName = instance.name;
        for (const std::string &name : names) {
            if (std::none_of(entry.saved.begin(), entry.saved.end(), [&](const auto &s) { return s.first == name; })) {
                auto own = m_scope->variables.find(name);
                entry.saved.emplace_back(name, own != m_scope->variables.end() ? own->second : nullptr);
            }
        }
        entry.names = names;
        if (!definition->declaredArguments().empty()) {
            try {
                instance.applyVariables(m_scope.get(), m_scope.get());
            } catch (const VykProcessError &e) {
                // The failing argument code was noted above already.
                if (report.errorCount == before)
                    report.noteError(std::string(), e.message(), component);
            } catch (const std::exception &e) {
                report.noteError(std::string(), e.what(), component);
            }
        }
        instance.forEachWithClones([&](const ComponentPtr &c) {
            entry.pending.push_back(c.get());
            return false;
        });
        m_open.push_back(std::move(entry));
    }

    void runCustomActions(Clickable &clickable, const ComponentPtr &component)
    {
        // Copies: running the code must not change what is walked.
        const std::vector<ActionModel> actions = clickable.actionList();
        for (const ActionModel &action : actions) {
            if (!CustomAction::is(action))
                continue;
            const std::string code = action.code();
            ProcessorConfig config;
            config.readOnly = true;
            guarded(component, code, config, [&](ProcessorConfig &c) {
                Processor::ExecuteOptions options;
                options.config = c;
                options.declarativeOnly = true;
                m_scope->executeCode(code, options);
            });
            // Every function of the scope, with a placeholder per argument.
            // Placeholders only make sense to a check: a regular run would
            // call the host and fail on every placeholder it reads.
            std::vector<std::shared_ptr<VykFunction>> functions;
            for (const auto &f : m_scope->functions)
                if (f.second)
                    functions.push_back(f.second);
            RunModeGuard mode;
            Processor::operationType = OperationType::checkOnly;
            for (const auto &function : functions) {
                std::vector<vyk::Value> values;
                for (const VykArgument &a : function->arguments)
                    values.push_back(vyk::testValue(a.dataType, a.nullable || a.dataType.nullable()));
                ProcessorConfig run;
                guarded(component, std::string(), run, [&](ProcessorConfig &c) {
                    VykFunction::ExecuteOptions options;
                    options.config = &c;
                    function->execute(m_scope.get(), nullptr, std::move(values), options);
                });
            }
        }
    }

    // The component was checked: the first open instance that holds it
    // counts it off, and closes once all of its components were seen.
    void visited(Component *component)
    {
        for (size_t i = 0; i < m_open.size(); ++i) {
            auto &pending = m_open[i].pending;
            auto it = std::find(pending.begin(), pending.end(), component);
            if (it == pending.end())
                continue;
            pending.erase(it);
            if (pending.empty())
                close(i);
            return;
        }
    }

    void close(size_t index)
    {
        OpenInstance entry = std::move(m_open[index]);
        m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(index));
        for (const auto &[name, own] : entry.saved) {
            if (own)
                m_scope->variables[name] = own;
            else
                m_scope->variables.erase(name);
        }
        Processor::structureChanged();
    }

    std::shared_ptr<Processor> m_scope;
    Viewable *m_viewable;
    std::vector<OpenInstance> m_open;
};

} // namespace

std::optional<ValidationErrorReport> OperationCubit::validateComponent(const std::shared_ptr<Component> &root,
                                                                       Viewable *viewable,
                                                                       const std::set<std::string> &skippedScopes)
{
    if (!root)
        return std::nullopt;
    // Everything set here is put back on every exit.
    SelectionCubit::SuppressErrors muted;
    RunModeGuard mode;
    Processor::operationType = OperationType::checkOnly;
    CheckOnlyConfig::Scope hidden(CheckOnlyConfig{skippedScopes});

    std::shared_ptr<Processor> scope = root->parentProcessor(viewable);
    if (!scope)
        throw AppException("\"" + root->displayName() + "\" has no interpreter scope to be checked in.");
    ComponentValidationRun run(scope, viewable);
    root->forEachWithClones([&run](const ComponentPtr &component) {
        run.check(component);
        return false;
    });
    if (run.report.errorCount == 0)
        return std::nullopt;
    return std::move(run.report);
}

void OperationCubit::testParameter(Parameter &parameter, const std::shared_ptr<Component> &component,
                                   Viewable *viewable, const ParameterErrorCallback &onError)
{
    std::shared_ptr<Processor> owned = component ? component->parentProcessor(viewable) : nullptr;
    Processor *scope = owned ? owned.get() : paramProcessor();
    ProcessorConfig config;
    config.readOnly = true;
    config.onError = [&](const VykProcessError &e) { onError(e.code().value_or(std::string()), e.message(), component); };

    auto testAll = [&](const std::vector<ParameterPtr> &list) {
        for (const ParameterPtr &child : list)
            if (child)
                testParameter(*child, component, viewable, onError);
    };
    if (auto *simple = dynamic_cast<SimpleParameter *>(&parameter)) {
        // Its own evaluation: reports every failure to the callback and
        // leaves the run mode regular.
        if (!isBlank(simple->compiler.code))
            simple->process(simple->compiler.code, scope, &config);
    } else if (auto *boolean = dynamic_cast<BooleanParameter *>(&parameter)) {
        const std::string code = CodeOperations::trim(boolean->compiler.code);
        if (code.empty())
            return;
        try {
            scope->process(code, config);
        } catch (const VykProcessError &e) {
            config.onError(e);
        }
    } else if (auto *complex = dynamic_cast<ComplexParameter *>(&parameter)) {
        testAll(complex->params);
    } else if (auto *choice = dynamic_cast<ChoiceParameter *>(&parameter)) {
        testAll(choice->options);
    } else if (auto *list = dynamic_cast<ListParameter *>(&parameter)) {
        testAll(list->params);
    }
}

} // namespace brevane
