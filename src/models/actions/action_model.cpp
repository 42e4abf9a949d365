#include "models/actions/action_model.h"
#include "common/text_utils.h"

#include "models/actions/action_flow.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "models/vyk_ui_core/list_item_scope.h"
#include "models/vyk_ui_core/record_bindings.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include <unordered_map>

namespace brevane {
namespace {

// Nested steps deeper than this stay in the stored document unread, so a
// hostile document cannot exhaust the stack.
constexpr int kMaxActionNesting = 256;
thread_local int readDepth = 0;

const std::unordered_map<std::string, std::string> &typeAliases()
{
    static const std::unordered_map<std::string, std::string> aliases = {
        {"openScreen", "new_page_in_stack"},
        {"replaceScreen", "replace_current_page_in_stack"},
        {"closeScreen", "go_back_in_stack"},
        {"closeDialog", "go_back_in_stack"},
        {"openDialog", "show_dialog_in_stack"},
        {"showAlertDialog", "show_dialog_in_stack"},
        {"openCustomDialog", "show_custom_dialog_in_stack"},
        {"openBottomSheet", "show_bottom_sheet_in_stack"},
        {"closeBottomSheet", "hide_bottom_sheet_in_stack"},
        {"showSnackBar", "show_snack_bar"},
        {"launchUrl", "launch_url"},
        {"deepLinking", "deep_linking"},
        {"tabNavigation", "tab_navigation"},
        {"hapticFeedback", "haptic_feedback"},
        {"navigationTap", "navigation_tap"},
        {"customAction", "triggered_custom"},
        {"custom_action", "triggered_custom"},
        {"dataSource", "data_source"},
        {"loadCollection", "load_collection"},
        {"updateState", "update_state"},
        {"showInvoiceDialog", "show_invoice_dialog"},
        {"callEndpoint", "endpoint_call"},
        {"endpointCall", "endpoint_call"},
        {"triggerEvent", "trigger_event"},
        {"login", "auth_login"},
        {"register", "auth_register"},
        {"signup", "auth_register"},
        {"signUp", "auth_register"},
        {"logout", "auth_logout"},
        {"signout", "auth_logout"},
        {"signOut", "auth_logout"},
        {"resetPassword", "auth_reset_password"},
        {"reset_password", "auth_reset_password"},
        {"colorPicker", "color_picker"},
        {"dateTimePicker", "date_time_picker"},
        {"scanBarcode", "scan_barcode"},
        {"biometricVerification", "biometric_verification"},
        {"copyToClipboard", "copy_to_clipboard"},
        {"setDarkMode", "set_dark_mode"},
        {"sendEmail", "send_email"},
        {"callNumber", "call_number"},
        {"sendSms", "send_sms"},
        {"mutateRecord", "record_mutation"},
        {"forEach", "for_each"},
        {"setRelatedRecords", "set_related_records"},
    };
    return aliases;
}

const std::unordered_map<std::string, std::string> &friendlyNames()
{
    static const std::unordered_map<std::string, std::string> names = {
        {"new_page_in_stack", "Open New Page"},
        {"replace_current_page_in_stack", "Replace Current Page"},
        {"go_back_in_stack", "Go Back"},
        {"show_dialog_in_stack", "Show Dialog"},
        {"show_custom_dialog_in_stack", "Show Custom Dialog"},
        {"show_bottom_sheet_in_stack", "Show Bottom Sheet"},
        {"hide_bottom_sheet_in_stack", "Hide Bottom Sheet"},
        {"show_snack_bar", "Show Message"},
        {"custom", "Custom Action"},
        {"triggered_custom", "Custom Action"},
        {"conditional", "Conditional"},
        {"loop", "Loop"},
        {"parallel", "Parallel"},
        {"for_each", "For Each"},
        {"attempt", "Attempt"},
        {"launch_url", "Launch URL"},
        {"deep_linking", "Deep Linking"},
        {"tab_navigation", "Tab Navigation"},
        {"haptic_feedback", "Haptic Feedback"},
        {"navigation_tap", "Navigation Tap"},
        {"copy_to_clipboard", "Copy to Clipboard"},
        {"send_email", "Send Email"},
        {"call_number", "Call Number"},
        {"send_sms", "Send SMS"},
        {"color_picker", "Color Picker"},
        {"date_time_picker", "Date/Time Picker"},
        {"scan_barcode", "Scan Barcode"},
        {"biometric_verification", "Biometric Verification"},
        {"set_dark_mode", "Theme Change"},
        {"show_invoice_dialog", "Show Invoice"},
        {"trigger_event", "Trigger Event"},
        {"auth_login", "Login"},
        {"auth_register", "Register"},
        {"auth_logout", "Logout"},
        {"auth_reset_password", "Reset Password"},
        {"load_collection", "Load Collection"},
        {"update_state", "Update State"},
        {"endpoint_call", "Call Endpoint"},
        {"set_related_records", "Set Related Records"},
    };
    return names;
}

bool visitBindings(const Json &value, const std::function<bool(const ValueSource &)> &visitor)
{
    if (value.is_object()) {
        if (auto source = ValueSource::fromJson(value)) {
            if (visitor(*source))
                return true;
        }
        for (const auto &item : value) {
            if (visitBindings(item, visitor))
                return true;
        }
    } else if (value.is_array()) {
        for (const auto &item : value) {
            if (visitBindings(item, visitor))
                return true;
        }
    }
    return false;
}

int rebindIn(Json &value, const std::function<std::optional<ValueSource>(const ValueSource &)> &mapper, int depth = 0)
{
    if (depth > kMaxActionNesting || !value.is_structured())
        return 0;
    if (value.is_object())
        if (auto source = ValueSource::fromJson(value))
            if (auto replaced = mapper(*source)) {
                value = replaced->toJson();
                return 1;
            }
    int count = 0;
    for (auto &item : value)
        count += rebindIn(item, mapper, depth + 1);
    return count;
}

void remapIn(Json &value, const IdMap &ids)
{
    if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        auto found = ids.find(text);
        if (found != ids.end()) {
            value = found->second;
            return;
        }
        std::string mapped = WidgetStateValueOrigin::remapCode(text, ids);
        if (mapped != text)
            value = std::move(mapped);
        return;
    }
    if (value.is_object()) {
        if (auto source = ValueSource::fromJson(value)) {
            if (auto remapped = source->remapWidgetStateComponents(ids))
                value = remapped->toJson();
        }
    }
    if (value.is_object() || value.is_array()) {
        for (auto &item : value)
            remapIn(item, ids);
    }
}

} // namespace

ActionModel ActionModel::fromJson(const Json &json, const std::string &defaultTrigger)
{
    ActionModel action;
    if (json.is_object())
        action.m_json = json;
    const Json &storedType = jsonMember(action.m_json, "type");
    if (storedType.is_string() && storedType.get<std::string>() == "custom")
        action.m_on.clear();
    else
        action.m_on = jsonString(action.m_json, "on", defaultTrigger);
    const std::string type = action.type();
    const auto &aliases = typeAliases();
    auto alias = aliases.find(type);
    action.m_canonical = alias == aliases.end() ? type : alias->second;
    if (readDepth < kMaxActionNesting) {
        ++readDepth;
        action.readChildren();
        --readDepth;
    }
    return action;
}

void ActionModel::readChildren()
{
    // Nested steps run on the trigger of the step that holds them.
    const auto listOf = [&](const Json &value) {
        ActionList list;
        if (value.is_array())
            for (const Json &item : value)
                if (item.is_object())
                    list.push_back(fromJson(item, m_on));
        return list;
    };
    const auto take = [&](const char *key) { m_children.push_back({key, -1, listOf(jsonMember(m_json, key))}); };
    if (m_canonical == "show_dialog_in_stack") {
        take("positiveActions");
        take("negativeActions");
    } else if (m_canonical == "conditional") {
        take("true");
        take("false");
    } else if (m_canonical == "loop" || m_canonical == "for_each") {
        take("body");
    } else if (m_canonical == "parallel") {
        const Json &branches = jsonMember(m_json, "branches");
        if (branches.is_array())
            for (size_t i = 0; i < branches.size(); ++i)
                m_children.push_back({"branches", int(i), listOf(branches[i])});
    } else if (m_canonical == "attempt") {
        for (const char *key : {"do", "success", "error", "finally"})
            take(key);
    }
}

Json ActionModel::toJson() const
{
    Json out = m_json;
    if (!m_on.empty() && type() != "custom")
        out["on"] = m_on;
    for (const ChildList &child : m_children) {
        Json list = Json::array();
        for (const ActionModel &action : child.actions)
            list.push_back(action.toJson());
        if (child.branch >= 0) {
            out[child.key][size_t(child.branch)] = std::move(list);
        } else if (out.contains(child.key) || !list.empty()) {
            out[child.key] = std::move(list);
        }
    }
    return out;
}

std::string ActionModel::type() const
{
    return jsonString(m_json, "type", "custom");
}

void ActionModel::setCode(const std::string &code)
{
    m_json["code"] = code;
}

bool ActionModel::waitForCompletion() const
{
    static const std::set<std::string> alwaysWait = {
        "set_related_records", "attempt",    "record_mutation", "load_collection", "for_each",           "endpoint_call",
        "auth_login",          "auth_register", "auth_logout", "auth_reset_password", "trigger_event"};
    if (alwaysWait.count(m_canonical))
        return true;
    if (!jsonHas(m_json, "wait")) {
        // A scan waits unless told not to; so do saving and deleting records.
        if (m_canonical == "scan_barcode")
            return true;
        if (m_canonical == "data_source") {
            const std::string verb = jsonString(m_json, "verb", "save");
            return verb == "save" || verb == "delete";
        }
    }
    return jsonBool(m_json, "wait");
}

bool supportWaitForCompletion(const ActionModel &step)
{
    static const std::set<std::string> kinds = {"color_picker",           "date_time_picker", "scan_barcode",
                                                "biometric_verification", "data_source",      "triggered_custom"};
    return kinds.count(step.canonicalType()) > 0;
}

bool requiresWaitForCompletion(const ActionModel &step)
{
    static const std::set<std::string> kinds = {"set_related_records", "record_mutation", "load_collection",
                                                "endpoint_call",       "auth_login",      "auth_register",
                                                "auth_logout",         "auth_reset_password", "trigger_event"};
    return kinds.count(step.canonicalType()) > 0;
}

std::string ActionModel::outputVariableName() const
{
    std::string name = trimmedText(jsonString(m_json, "outputVariableName"));
    if (name.empty() && !jsonHas(m_json, "outputVariableName"))
        name = trimmedText(jsonString(m_json, "variable"));
    return name;
}

std::string ActionModel::friendlyName() const
{
    if (m_canonical == "data_source") {
        static const std::unordered_map<std::string, std::string> verbs = {
            {"add", "Open Add Record Page"}, {"edit", "Open Edit Record Page"}, {"view", "Open View Record Page"},
            {"save", "Save Record"},         {"delete", "Delete Record"},       {"search", "Search Records"},
            {"refresh", "Refresh Records"},
        };
        auto found = verbs.find(jsonString(m_json, "verb", "save"));
        return found == verbs.end() ? m_canonical : found->second;
    }
    if (m_canonical == "record_mutation") {
        static const std::unordered_map<std::string, std::string> operations = {
            {"create", "Create Record"}, {"update", "Update Record"}, {"delete", "Delete Record"}};
        auto found = operations.find(jsonString(m_json, "operation", "create"));
        return found == operations.end() ? m_canonical : found->second;
    }
    const auto &names = friendlyNames();
    auto found = names.find(m_canonical);
    return found == names.end() ? m_canonical : found->second;
}

std::vector<ActionModel::ActionList *> ActionModel::childActionLists()
{
    std::vector<ActionList *> lists;
    for (ChildList &child : m_children)
        lists.push_back(&child.actions);
    return lists;
}

std::vector<const ActionModel::ActionList *> ActionModel::childActionLists() const
{
    std::vector<const ActionList *> lists;
    for (const ChildList &child : m_children)
        lists.push_back(&child.actions);
    return lists;
}

bool ActionModel::visit(const std::function<bool(const ActionModel &)> &visitor) const
{
    if (visitor(*this))
        return true;
    for (const ChildList &child : m_children)
        if (visitAll(child.actions, visitor))
            return true;
    return false;
}

bool ActionModel::visitAll(const ActionList &actions, const std::function<bool(const ActionModel &)> &visitor)
{
    for (const ActionModel &action : actions)
        if (action.visit(visitor))
            return true;
    return false;
}

bool ActionModel::visitOwnValueSources(const std::function<bool(const ValueSource &)> &visitor) const
{
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const bool nested = std::any_of(m_children.begin(), m_children.end(),
                                        [&](const ChildList &c) { return c.key == it.key(); });
        if (nested)
            continue;
        if (visitBindings(it.value(), visitor))
            return true;
    }
    return false;
}

bool ActionModel::visitValueSources(const std::function<bool(const ValueSource &)> &visitor) const
{
    return visit([&](const ActionModel &action) { return action.visitOwnValueSources(visitor); });
}

int ActionModel::rebindOwnValueSources(const std::function<std::optional<ValueSource>(const ValueSource &)> &mapper)
{
    int count = 0;
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const bool nested = std::any_of(m_children.begin(), m_children.end(),
                                        [&](const ChildList &c) { return c.key == it.key(); });
        if (!nested)
            count += rebindIn(it.value(), mapper);
    }
    return count;
}

std::vector<std::string> ActionModel::codeExpressions() const
{
    std::vector<std::string> out;
    for (const char *key : {"code", "condition"})
        if (const Json &value = jsonMember(m_json, key); value.is_string() && !value.get<std::string>().empty())
            out.push_back(value.get<std::string>());
    return out;
}

void ActionModel::updateReferences(const IdMap &ids)
{
    if (ids.empty())
        return;
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        // The type key names the kind, never a component; nested steps are
        // remapped as models below.
        if (it.key() == "type")
            continue;
        const bool nested = std::any_of(m_children.begin(), m_children.end(),
                                        [&](const ChildList &c) { return c.key == it.key(); });
        if (!nested)
            remapIn(it.value(), ids);
    }
    for (ChildList &child : m_children)
        for (ActionModel &action : child.actions)
            action.updateReferences(ids);
}

// ---- checks

std::optional<std::string> ActionModel::validate(const VykProject *project) const
{
    if (TriggerEventAction::is(*this))
        return TriggerEventAction::validate(*this, project);
    return std::nullopt;
}

std::optional<std::string> ActionModel::sanitizableExportValidation(const VykProject *, const Component *) const
{
    return std::nullopt;
}

std::optional<std::string> ActionModel::callbackValueIssue(const VykProject *, const ComponentActionEvent *) const
{
    return std::nullopt;
}

std::optional<std::string> ActionModel::exportBlockingValidationForComponent(const VykProject *,
                                                                             const Component *) const
{
    return std::nullopt;
}

std::optional<ActionModel::ExportIssue> ActionModel::exportIssue(const VykProject *project,
                                                                const ComponentActionEvent *event) const
{
    const Component *component = event ? event->component : nullptr;
    if (auto message = exportBlockingValidationForComponent(project, component))
        return ExportIssue{true, *message};
    if (auto message = ActionFlowValidator::triggerInputIssue(*this, event))
        return ExportIssue{true, *message};
    std::optional<std::string> listItemIssue;
    visitOwnValueSources([&](const ValueSource &source) {
        listItemIssue = ListItemScope::componentBindingIssue(project, source, const_cast<Component *>(component));
        return listItemIssue.has_value();
    });
    if (listItemIssue)
        return ExportIssue{true, *listItemIssue};
    if (component)
        if (auto message = widgetStateInputIssue(*this, project, const_cast<Component *>(component)))
            return ExportIssue{true, *message};
    if (auto message = validate(project))
        return ExportIssue{false, *message};
    if (auto message = sanitizableExportValidation(project, component))
        return ExportIssue{false, *message};
    if (auto message = callbackValueIssue(project, event))
        return ExportIssue{false, *message};
    return std::nullopt;
}

std::optional<std::string> widgetStateInputIssue(const ActionModel &step, const VykProject *project, Component *component)
{
    if (!project || !component)
        return std::nullopt;
    // 1. The component ids the step reads, with the labels to name them by.
    std::vector<std::pair<std::string, std::string>> read;
    const auto note = [&](const std::string &id, const std::string &label, bool replace) {
        auto found = std::find_if(read.begin(), read.end(), [&](const auto &entry) { return entry.first == id; });
        if (found == read.end())
            read.emplace_back(id, label);
        else if (replace)
            found->second = label;
    };
    std::vector<WidgetStateValueOrigin> selections;
    static const std::regex call(
        R"re(\b(?:widgetState|widgetStateField|widgetStateRecord|widgetStateRecordField)\(\s*(?:'([^'"\\]*)'|"([^'"\\]*)"))re");
    step.visitOwnValueSources([&](const ValueSource &source) {
        if (auto origin = WidgetStateValueOrigin::of(source)) {
            note(origin->componentId, source.displayLabel(), true);
            if (origin->record)
                selections.push_back(*origin);
        }
        const std::string code = source.generateVykCode();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string id = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            note(id, "Widget State · " + id, false);
        }
        return false;
    });
    if (read.empty())
        return std::nullopt;
    // 3. The tree that holds the acting component.
    const auto holds = [&](const ComponentPtr &root) {
        return root && root->forEach([&](const ComponentPtr &c) { return c.get() == component; });
    };
    ComponentPtr root;
    for (const auto &page : project->screens)
        if (page && holds(page->rootComponent())) {
            root = page->rootComponent();
            break;
        }
    if (!root)
        for (const auto &custom : project->customComponents)
            if (custom && holds(custom->rootComponent())) {
                root = custom->rootComponent();
                break;
            }
    if (!root)
        return std::nullopt;
    // 4. - 6. Its components that expose a widget state, by id.
    std::map<std::string, ComponentPtr> exposed;
    root->forEach([&](const ComponentPtr &c) {
        // A component without a stored id is one nothing can refer to yet;
        // asking for its id would give it one.
        if (c->hasStoredId() && c->widgetState())
            exposed.emplace(c->id(), c);
        return false;
    });
    for (const auto &[id, label] : read)
        if (!exposed.count(id))
            return step.friendlyName() + " reads \"" + label +
                   "\", but no widget on this page exposes that state, so the exported app would receive no value. "
                   "Bind it again to a widget on this page.";
    for (const WidgetStateValueOrigin &origin : selections)
        if (auto message = SelectedRecordProjection::issueOf(origin, exposed[origin.componentId].get(), project))
            return step.friendlyName() + ": " + *message;
    return std::nullopt;
}

std::string ActionModel::exportCodeForFlow(const VykProject *, const std::string &place) const
{
    std::string code;
    if (m_canonical == "custom" || m_canonical == "triggered_custom") {
        code = this->code();
    } else if (m_canonical == "set_dark_mode") {
        const std::string mode = jsonString(m_json, "mode", "toggle");
        code = mode == "toggle" || mode == "system" ? "toggleAppThemeMode()" : "setAppThemeMode(ThemeMode." + mode + ")";
    } else if (m_canonical == "color_picker") {
        code = "showColorPicker(context)";
    } else {
        throw ExportGenerationError("Page Load", place, "The action \"" + type() + "\" cannot be exported yet");
    }
    code = trimmedText(code);
    while (!code.empty() && code.back() == ';')
        code = trimmedText(code.substr(0, code.size() - 1));
    if (code.empty())
        return {};
    if (waitForCompletion())
        code = "await " + code;
    if (const std::string output = outputVariableName(); !output.empty())
        code = "final " + output + " = " + code;
    return code;
}

// ---- kinds

bool ScreenNavigationTarget::is(const ActionModel &action)
{
    const std::string &type = action.canonicalType();
    return type == "new_page_in_stack" || type == "replace_current_page_in_stack";
}

std::optional<std::string> ScreenNavigationTarget::targetScreenId(const ActionModel &action)
{
    if (!is(action))
        return std::nullopt;
    const Json document = action.toJson();
    const Json &target = jsonMember(document, "name");
    if (!target.is_string() || target.get<std::string>().empty())
        return std::nullopt;
    return target.get<std::string>();
}

std::string DataSourceAction::collectionName(const ActionModel &action)
{
    return trimmedText(jsonString(action.toJson(), "collection"));
}

bool CollectionStep::is(const ActionModel &action)
{
    const std::string &type = action.canonicalType();
    return type == "data_source" || type == "record_mutation" || type == "load_collection";
}

std::string TriggerEventAction::eventId(const ActionModel &action)
{
    return trimmedText(jsonString(action.toJson(), "eventId"));
}

std::optional<std::string> TriggerEventAction::validate(const ActionModel &action, const VykProject *project)
{
    if (!project)
        return std::nullopt;
    const VykEvent *event = project->eventById(eventId(action));
    if (!event)
        return std::nullopt;
    const std::vector<std::string> issues = event->contractIssues(project);
    if (issues.empty())
        return std::nullopt;
    return "Event \"" + event->name + "\" needs attention: " + issues.front();
}

bool AuthAction::is(const ActionModel &action)
{
    const std::string &type = action.canonicalType();
    return type == "auth_login" || type == "auth_register" || type == "auth_logout" || type == "auth_reset_password";
}

std::optional<std::string> AuthAction::providerSetupIssue(const VykProject &project, const std::string &provider)
{
    const Json &settings = project.settings.toJson();
    if (provider == "supabase") {
        const Json &connect = jsonMember(settings, "supabaseConnect");
        if (trimmedText(jsonString(connect, "projectUrl")).empty() || trimmedText(jsonString(connect, "publishableKey")).empty())
            return "Supabase is not configured. Connect a Supabase project before using this action.";
    } else if (provider == "firebase") {
        const Json &config = jsonMember(jsonMember(settings, "firebaseConnect"), "json");
        const Json &key = jsonMember(config, "apiKey");
        if (key.is_null() || (key.is_string() && key.get<std::string>().empty()))
            return "Firebase is not configured. Connect a Firebase Web app before using this action.";
    }
    return std::nullopt;
}

} // namespace brevane
