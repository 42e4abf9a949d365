#include "models/project/project_model.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "common/service_registry.h"
#include "compiler/classes/vyk_model_class.h"
#include "compiler/processor/processor.h"
#include "models/api/api_group_model.h"
#include "components/built_in/app_structure.h"
#include "components/built_in/component_list.h"
#include "components/rendering/preview_device.h"
#include "parameter/parameter.h"
#include "parameter/user_project_collection.h"
#include "toolkit/material/theme_data.h"
#include "models/document_reading.h"
#include "models/model_classes.h"
#include "models/model_names.h"
#include "models/model_scopes.h"
#include "models/project/app_scope.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/staged_project_resources.h"
#include "models/state_namespace.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace brevane {

namespace {
constexpr std::string_view kDocument = "project";

ComponentPtr newMaterialApp()
{
    return createCatalogueComponent("MaterialApp");
}

std::vector<std::string> textEntries(const Json &object, std::string_view key)
{
    std::vector<std::string> result;
    for (const Json &entry : jsonArray(object, key))
        if (entry.is_string())
            result.push_back(entry.get<std::string>());
    return result;
}

std::string lettersLower(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isKnownRelationshipKind(const Json &kind)
{
    if (!kind.is_string())
        return false;
    static const std::set<std::string> kinds{"manytoone", "onetoone", "manytomany", "belongsto", "hasone", "junction"};
    return kinds.count(lettersLower(kind.get_ref<const std::string &>())) != 0;
}

std::string trimmed(std::string text)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}
} // namespace

// ---- small records

std::optional<TemplateSnapshotRef> TemplateSnapshotRef::fromJson(const Json &value)
{
    const Json &templateId = jsonMember(value, "templateId");
    if (!templateId.is_string() || templateId.get_ref<const std::string &>().empty())
        return std::nullopt;
    return TemplateSnapshotRef{templateId.get<std::string>(), jsonOptInt(value, "revision").value_or(0)};
}

bool TemplateSnapshotRef::isSnapshotDocument(const Json &document)
{
    return fromJson(jsonMember(document, "templateSnapshot")).has_value();
}

VykImage VykImage::fromJson(const Json &json)
{
    VykImage image;
    image.name = jsonString(json, "name");
    image.id = jsonOptString(json, "id");
    image.path = jsonOptString(json, "path");
    return image;
}

Json VykImage::toJson() const
{
    auto text = [](const std::optional<std::string> &v) { return v ? Json(*v) : Json(); };
    return Json{{"id", text(id)}, {"name", text(name)}, {"path", text(path)}};
}

DataCollectionRecord::~DataCollectionRecord()
{
    StagedProjectResources::forget(this);
}

std::string DataCollectionRecord::collectionName() const
{
    for (const char *key : {"collection", "name", "collectionName"})
        if (const Json &v = jsonMember(json, key); v.is_string())
            return v.get<std::string>();
    return {};
}

bool DataCollectionRecord::isSheets() const
{
    const Json &source = jsonMember(json, "source");
    if (source.is_object())
        return jsonMember(source, "type") == "sheets";
    return jsonHas(json, "sheetId") || jsonHas(json, "tabName") || jsonHas(json, "spreadsheetId");
}

// ---- construction

const std::string &VykProject::defaultProjectCode()
{
    static const std::string code = "    void main(){\n    print(\"Hello World!\");\n    }\n    ";
    return code;
}

VykProject::VykProject(std::string name_, Options o)
    : version(o.version ? std::move(*o.version) : VykVersionInfo()),
      settings(o.settings ? std::move(*o.settings) : ProjectSettingsModel()),
      name(std::move(name_)),
      createdBy(std::move(o.createdBy)),
      platforms(std::move(o.platforms)),
      thumbnailUpdatedAt(o.thumbnailUpdatedAt),
      actionCode(o.actionCode.value_or(defaultProjectCode())),
      previewDevice(std::move(o.previewDevice)),
      models(std::move(o.models)),
      imageList(std::move(o.imageList)),
      createdAt(o.createdAt),
      updatedAt(o.updatedAt),
      createdByUserId(std::move(o.createdByUserId)),
      collaboratorIds(std::move(o.collaboratorIds)),
      appOverview(std::move(o.appOverview)),
      screenIds(std::move(o.screenIds)),
      schemaVersion(o.schemaVersion),
      generatedWithAI(o.generatedWithAI),
      generatedUsingFigmaDesign(o.generatedUsingFigmaDesign),
      isDraft(o.isDraft)
{
    if (o.root)
        updateRoot(o.root);
    // 4, 5. The main scope, emptied and filled with this project's variables.
    for (auto &v : o.variableList)
        variables.put(std::string(v->name), v);
    m_processor = mainScope();
    // 6. Model classes: their list variables go; stored rows become records.
    for (const auto &model : models) {
        if (!model)
            continue;
        variables.remove(model->listVariableName);
        createModelRecords(*model, *m_processor);
    }
    publishVariables();
    // ---- endpoints: an empty group until a reader or copy sets one
    apiGroupModel = std::make_shared<ApiGroupModel>(*this);
    // ---- end of endpoints
}

namespace {
const VykProject *g_scopeOwner = nullptr;
}

VykProject::~VykProject()
{
    if (g_scopeOwner == this) {
        g_scopeOwner = nullptr;
        m_processor->variables.clear();
        Processor::structureChanged();
    }
}

const VykProject *VykProject::scopeOwner()
{
    return g_scopeOwner;
}

void VykProject::publishVariables()
{
    g_scopeOwner = this;
    m_processor->variables.clear();
    for (const auto &[n, v] : variables)
        m_processor->variables[n] = v;
    Processor::structureChanged();
    refreshAppStateNamespace();
    refreshAuthNamespace();
}

void VykProject::putVariable(const VariablePtr &variable)
{
    variables.put(variable->name, variable);
    if (g_scopeOwner == this) {
        m_processor->variables[variable->name] = variable;
        Processor::structureChanged();
    }
}

bool VykProject::removeVariable(const std::string &variableName)
{
    if (!variables.remove(variableName))
        return false;
    if (g_scopeOwner == this) {
        m_processor->variables.erase(variableName);
        Processor::structureChanged();
    }
    return true;
}

namespace {

// The creator as an account record: a numeric id reads as its decimal text
// and, without an e-mail, the user name stands for it.
Json creatorRecord(const Json &user)
{
    constexpr std::string_view doc = "account record";
    Json record = user;
    const Json &uid = jsonMember(user, "userId");
    if (uid.is_number())
        record["userId"] = dumpJson(uid);
    else if (!uid.is_null() && !uid.is_string())
        throwTypeError(doc, "userId", "a text");
    const auto email = strictOptString(user, "email", doc);
    const auto username = strictOptString(user, "username", doc);
    if (!email && username)
        record["email"] = *username;
    return record;
}

} // namespace

std::unique_ptr<VykProject> VykProject::fromJson(const Json &input)
{
    if (!input.is_object())
        throwTypeError(kDocument, "document", "a map");

    // 1. Platforms, from the list or from the older settings "target" map.
    const Json &storedPlatforms = jsonMember(input, "platforms");
    std::vector<std::string> platformNames;
    bool havePlatformList = false;
    if (storedPlatforms.is_array()) {
        havePlatformList = true;
        for (const Json &entry : storedPlatforms) {
            if (!entry.is_string())
                throwTypeError(kDocument, "platforms", "a list of texts");
            platformNames.push_back(entry.get<std::string>());
        }
    } else if (storedPlatforms.is_null()) {
        const Json &target = jsonMember(jsonMember(input, "settings"), "target");
        if (target.is_object()) {
            for (const auto &[key, flag] : target.items())
                if (flag == true)
                    platformNames.push_back(key);
            havePlatformList = !platformNames.empty();
        }
    } else {
        throwTypeError(kDocument, "platforms", "a list of texts");
    }
    TargetPlatformSet platformSet;
    for (const std::string &n : platformNames)
        platformSet.insert(targetPlatformFromName(n));
    if (!havePlatformList || platformSet.empty())
        platformSet = {TargetPlatformType::mobile};

    // 2. Creator, from the older "user" map when "createdBy" is missing.
    const Json *creator = &jsonMember(input, "createdBy");
    if (creator->is_null()) {
        const Json &user = jsonMember(input, "user");
        if (!user.is_null() && !user.is_string())
            creator = &user;
    }

    // 3. Constructor inputs.
    Options o;
    o.platforms = std::move(platformSet);
    o.screenIds = textEntries(input, "screenIds");
    o.previewDevice = jsonOptString(input, "previewDevice");
    o.createdByUserId = jsonOptString(input, "userId");
    o.appOverview = jsonOptString(input, "appOverview");
    o.thumbnailUpdatedAt = timestampToDate(jsonMember(input, "thumbnailUpdatedAt"));
    o.schemaVersion = strictOptInt(input, "schemaVersion", kDocument).value_or(1);
    if (creator->is_object())
        o.createdBy = creatorRecord(*creator);
    if (jsonMember(input, "collaboratorIds").is_array())
        o.collaboratorIds = textEntries(input, "collaboratorIds");
    o.createdAt = timestampToDate(jsonMember(input, "createdAt"));
    o.updatedAt = timestampToDate(jsonMember(input, "updatedAt"));
    o.imageList = textEntries(input, "imageList");
    o.actionCode = jsonString(input, "actionCode");
    o.generatedUsingFigmaDesign = jsonBool(input, "generatedUsingFigmaDesign");
    o.generatedWithAI = jsonBool(input, "generatedWithAI");
    o.isDraft = jsonBool(input, "isDraft");
    if (const Json *s = strictOptMap(input, "settings", kDocument))
        o.settings = ProjectSettingsModel::fromJson(*s);
    if (const Json *v = strictOptMap(input, "version", kDocument))
        o.version = VykVersionInfo::fromJson(*v);
    if (const Json *vars = strictOptList(input, "variables", kDocument)) {
        for (const Json &entry : *vars) {
            Json attached = entry;
            if (attached.is_object())
                attached["uiAttached"] = true;
            o.variableList.push_back(VariableModel::fromJson(attached));
        }
    }
    if (const Json *m = strictOptList(input, "models", kDocument))
        o.models = readModelClasses(*m, std::string(kDocument));
    const Json *events = strictOptList(input, "events", kDocument);
    const Json *collections = strictOptList(input, "dataCollections", kDocument);
    const Json *api = strictOptMap(input, "apiModel", kDocument);

    // 4, 5. Construct; the id is required.
    auto project = std::make_unique<VykProject>(requireString(input, "name", kDocument), std::move(o));
    project->id = requireString(input, "id", kDocument);
    // 6. Template snapshot.
    project->templateSnapshot = TemplateSnapshotRef::fromJson(jsonMember(input, "templateSnapshot"));
    // ---- 7. Events, with ids for older entries that have none.
    if (events) {
        size_t position = 0;
        for (const Json &entry : *events) {
            const Json event = entry.is_object() ? entry : Json::object();
            project->events.push_back(VykEvent::fromJson(event, "legacy_event_" + std::to_string(position)));
            ++position;
        }
    }
    // ---- end of events
    // 8. App shell tree.
    if (const Json &root = jsonMember(input, "rootComponent"); !root.is_null()) {
        ComponentReadContext context;
        context.project = project.get();
        project->updateRoot(Component::fromJson(root, context));
    } else {
        project->updateRoot(newMaterialApp());
    }
    // 9. Endpoint group (drafts only).
    if (api)
        project->apiGroupModel = ApiGroupModel::fromJson(*api, *project);
    // 10. Collections.
    if (collections) {
        for (const Json &entry : *collections) {
            if (!entry.is_object())
                throwTypeError(kDocument, "dataCollections", "a list of maps");
            project->dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{entry}));
        }
    }
    // 11. Relationships: malformed entries are skipped.
    for (const Json &entry : jsonArray(input, "dataRelationships")) {
        if (!entry.is_object() || !isKnownRelationshipKind(jsonMember(entry, "kind")))
            continue;
        if (!jsonMember(entry, "id").is_string() || !jsonMember(entry, "source").is_string()
            || !jsonMember(entry, "target").is_string())
            continue;
        project->dataRelationships.push_back(entry);
    }
    // 12. App state.
    if (const Json *states = strictOptList(input, "appState", kDocument)) {
        project->appState = StateVariableModel::mapFromJson(*states, StateScope::app);
        project->refreshAppStateNamespace();
    }
    // 14. Apps.
    for (ProjectApp &app : ProjectApp::listFromJson(jsonMember(input, "apps")))
        project->apps.push_back(std::make_shared<ProjectApp>(std::move(app)));
    return project;
}

// ---- project events
const VykEvent *VykProject::eventById(const std::string &eventId) const
{
    for (const VykEvent &event : events)
        if (event.id == eventId)
            return &event;
    return nullptr;
}
// ---- end of project events

Json VykProject::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    const auto userId = creatorUserId();
    json["userId"] = userId ? Json(*userId) : Json();
    json["schemaVersion"] = schemaVersion;
    if (createdBy)
        json["createdBy"] = Json{{"userId", jsonMember(*createdBy, "userId")}, {"email", jsonMember(*createdBy, "email")}};
    else
        json["createdBy"] = nullptr;
    json["screenIds"] = screenIds;
    json["version"] = version.toJson();
    json["appOverview"] = appOverview ? Json(*appOverview) : Json();
    json["createdAt"] = timestampJson(createdAt);
    json["updatedAt"] = timestampJson(updatedAt);
    json["collaboratorIds"] = collaboratorIds ? Json(*collaboratorIds) : Json();
    json["rootComponent"] = m_root ? m_root->toJson() : Json();
    Json vars = Json::array();
    for (const auto &[n, v] : variables)
        if (v->uiAttached && !v->isDynamic)
            vars.push_back(v->toJson());
    json["variables"] = std::move(vars);
    Json states = Json::array();
    for (const auto &state : persistableAppStates())
        states.push_back(state->toJson());
    json["appState"] = std::move(states);
    json["platforms"] = platforms ? targetPlatformsJson(*platforms) : Json();
    json["previewDevice"] = previewDevice ? Json(*previewDevice) : Json();
    json["settings"] = settings.toJson();
    json["imageList"] = imageList;
    json["mainScreen"] = mainScreen ? Json(mainScreen->id()) : Json();
    json["actionCode"] = actionCode;
    json["generatedWithAI"] = generatedWithAI;
    json["generatedUsingFigmaDesign"] = generatedUsingFigmaDesign;
    json["isDraft"] = isDraft;
    // ---- events
    Json eventList = Json::array();
    for (const VykEvent &event : events)
        eventList.push_back(event.toJson());
    json["events"] = std::move(eventList);
    // ---- end of events
    if (isDraft && apiGroupModel && !apiGroupModel->isEmpty()) {
        Json group = apiGroupModel->toJson();
        Json apis = Json::array();
        for (const auto &api : apiGroupModel->apis)
            apis.push_back(api->toJson());
        group["apis"] = std::move(apis);
        json["apiModel"] = std::move(group);
    }
    if (Json collections = persistableDataCollectionsJson(); !collections.empty())
        json["dataCollections"] = std::move(collections);
    if (!dataRelationships.empty())
        json["dataRelationships"] = dataRelationships;
    if (!apps.empty())
        json["apps"] = appsJson();
    if (templateSnapshot)
        json["templateSnapshot"] = templateSnapshot->toJson();
    return json;
}

std::shared_ptr<VykProject> VykProject::createNewProject(std::string name, const Json &user, bool activate)
{
    Options o;
    o.createdAt = dateTimeNow();
    o.updatedAt = o.createdAt;
    o.platforms = TargetPlatformSet{TargetPlatformType::mobile};
    if (user.is_object()) {
        o.createdBy = user;
        o.createdByUserId = jsonOptString(user, "userId");
    }
    auto project = std::make_shared<VykProject>(std::move(name), std::move(o));
    project->id = randomId();
    if (activate && sl().isRegistered<UserProjectCollection>())
        if (auto collection = sl().get<UserProjectCollection>())
            collection->project = project;
    project->updateRoot(newMaterialApp());
    return project;
}

// ---- pages

void VykProject::normalizeScreenOrder()
{
    std::set<int64_t> seen;
    bool usable = true;
    for (const auto &s : screens)
        usable = usable && s->index >= 0 && seen.insert(s->index).second;
    if (usable) {
        std::stable_sort(screens.begin(), screens.end(), [](const auto &a, const auto &b) {
            return a->index != b->index ? a->index < b->index : a->createdAt < b->createdAt;
        });
    } else {
        std::stable_sort(screens.begin(), screens.end(), [](const auto &a, const auto &b) {
            return a->createdAt != b->createdAt ? a->createdAt < b->createdAt : a->id() < b->id();
        });
    }
    screenIds.clear();
    for (size_t i = 0; i < screens.size(); ++i) {
        screens[i]->index = int64_t(i);
        screenIds.push_back(screens[i]->id());
    }
}

std::vector<std::string> VykProject::evenScreenNames(const std::vector<std::string> &names)
{
    std::map<std::string, int> counts;
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const std::string &n : names) {
        std::string base = trimmed(n);
        while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back())))
            base.pop_back();
        std::string key;
        for (char c : base)
            if (!std::isspace(static_cast<unsigned char>(c)))
                key += char(std::tolower(static_cast<unsigned char>(c)));
        int &count = counts[key];
        ++count;
        result.push_back(count == 1 ? base : base + std::to_string(count));
    }
    return result;
}

void VykProject::ensureEvenScreenNames()
{
    std::vector<std::string> names;
    for (const auto &s : screens)
        names.push_back(s->name);
    const auto even = evenScreenNames(names);
    for (size_t i = 0; i < screens.size(); ++i)
        screens[i]->name = even[i];
}

Screen *VykProject::insertScreen(std::unique_ptr<Screen> screen)
{
    Screen *page = screen.get();
    page->project = this;
    screens.insert(screens.begin(), std::move(screen));
    assignNewScreen(*page);
    screenIds.clear();
    for (size_t i = 0; i < screens.size(); ++i) {
        screens[i]->index = int64_t(i);
        screenIds.push_back(screens[i]->id());
    }
    ensureEvenScreenNames();
    return page;
}

void VykProject::addAllScreens(std::vector<std::unique_ptr<Screen>> added)
{
    for (auto &screen : added) {
        screen->index = int64_t(screens.size());
        screen->project = this;
        screenIds.push_back(screen->id());
        screens.push_back(std::move(screen));
        assignNewScreen(*screens.back());
    }
}

void VykProject::removeScreens(const std::set<std::string> &ids)
{
    if (mainScreen && ids.count(mainScreen->id()))
        mainScreen = nullptr;
    std::erase_if(screens, [&](const auto &s) { return ids.count(s->id()) != 0; });
    std::erase_if(screenIds, [&](const std::string &sid) { return ids.count(sid) != 0; });
}

Screen *VykProject::screenById(const std::string &screenId) const
{
    for (const auto &s : screens)
        if (s->id() == screenId)
            return s.get();
    return nullptr;
}

// ---- queries

std::shared_ptr<const toolkit::ThemeData> VykProject::themeOf(const ComponentPtr &component)
{
    auto app = std::dynamic_pointer_cast<CMaterialApp>(component);
    if (!app || app->parameters.size() <= CMaterialApp::darkThemeIndex)
        return nullptr;
    const ParamValue mode = app->parameters[CMaterialApp::themeModeIndex]->rawValue();
    const std::string *modeName = paramAs<std::string>(mode);
    const bool dark = modeName && (*modeName == "dark" || *modeName == "ThemeMode.dark");
    const ParamValue value = app->parameters[dark ? CMaterialApp::darkThemeIndex : CMaterialApp::themeIndex]->value();
    if (isNone(value))
        return nullptr;
    if (const auto *theme = paramAs<toolkit::ThemeData>(value))
        return std::make_shared<const toolkit::ThemeData>(*theme);
    throw AppException("The MaterialApp's " + std::string(dark ? "dark theme" : "theme") + " is not theme data.");
}

std::shared_ptr<const toolkit::ThemeData> VykProject::currentTheme() const
{
    return themeOf(scope().rootComponent());
}

PreviewDevice VykProject::previewDeviceConfig() const
{
    const auto &devices = defaultPreviewDevices();
    if (previewDevice)
        for (const PreviewDevice &device : devices)
            if (device.name == *previewDevice)
                return device;
    return devices.front();
}

PreviewDevice VykProject::compatibleDevice() const
{
    const auto &devices = defaultPreviewDevices();
    for (const PreviewDevice &device : devices)
        if (!platforms || platforms->count(device.platformType))
            return device;
    return devices.front();
}

void VykProject::refreshAppStateNamespace()
{
    if (g_scopeOwner == this)
        injectStateNamespace("appState", name, *m_processor, StateScope::app, appState);
}

void VykProject::refreshAuthNamespace()
{
    if (g_scopeOwner == this)
        injectAuthNamespace(*m_processor, *this);
}

std::optional<ProjectPermission> VykProject::getUserPermission(const std::optional<std::string> &userId) const
{
    if (userId && createdBy && jsonOptString(*createdBy, "userId") == *userId)
        return ProjectPermission::owner;
    if (!userId)
        return std::nullopt;
    for (const VykCollaborator &c : settings.collaborators())
        if (c.userId && *c.userId == *userId)
            return c.permission;
    return std::nullopt;
}

std::vector<VykImage> VykProject::getAllUsedImages(const std::function<std::vector<unsigned char>(const std::string &)> &bytesOf) const
{
    std::vector<VykImage> images;
    for (const std::string &n : imageList) {
        VykImage image;
        image.name = n;
        if (bytesOf)
            image.bytes = bytesOf(n);
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<const DataCollectionRecord *> VykProject::sheetsDataCollections() const
{
    std::vector<const DataCollectionRecord *> result;
    for (const auto &c : dataCollections)
        if (c->isSheets())
            result.push_back(c.get());
    return result;
}

std::vector<const DataCollectionRecord *> VykProject::embeddedDataCollections() const
{
    std::vector<const DataCollectionRecord *> result;
    for (const auto &c : dataCollections)
        if (!c->isSheets())
            result.push_back(c.get());
    return result;
}

Json VykProject::persistableDataCollectionsJson() const
{
    Json list = Json::array();
    for (const DataCollectionRecord *c : embeddedDataCollections()) {
        const auto saved = StagedProjectResources::savedFormOf(c);
        if (!saved)
            list.push_back(c->json);
        else if (!(saved->is_object() && saved->empty()))
            list.push_back(*saved);
    }
    return list;
}

std::vector<StateVariablePtr> VykProject::persistableAppStates() const
{
    std::vector<StateVariablePtr> result;
    for (const auto &[n, state] : appState)
        if (StagedProjectResources::isPersistable(state.get()))
            result.push_back(state);
    return result;
}

std::string VykProject::packageName() const
{
    return scope().packageName();
}

std::string VykProject::sanitizationPlace(std::string_view ownerName, std::string_view componentName,
                                          std::optional<std::string_view> detail)
{
    std::string place = std::string(ownerName) + " \u203A " + std::string(componentName);
    if (detail && !isBlank(*detail))
        place += " \u203A " + std::string(*detail);
    return place;
}

std::optional<std::string> VykProject::collectionReferenceError(const std::string &collection,
                                                               const std::optional<std::string> &field) const
{
    const std::string name = trimmed(collection);
    if (name.empty())
        return std::string("This collection binding has no collection selected.");
    const DataCollectionRecord *found = nullptr;
    for (const auto &c : dataCollections)
        if (c->collectionName() == name) {
            found = c.get();
            break;
        }
    if (!found)
        return "Collection \"" + name + "\" is not connected to this project. Re-enable or reconnect it, or remove this binding.";
    const Json columns = jsonArray(found->json, "columns");
    if (columns.empty())
        return "Collection \"" + name + "\" has no schema columns. Review its schema before exporting.";
    if (field && !field->empty()) {
        const bool exists = std::any_of(columns.begin(), columns.end(), [&](const Json &column) {
            return toCamelCaseName(jsonString(column, "name", jsonString(column, "fieldName")), true) == *field;
        });
        if (!exists)
            return "Field \"" + *field + "\" no longer exists in collection \"" + name
                   + "\". Rebind this component to a current field.";
    }
    return std::nullopt;
}

std::optional<std::string> VykProject::creatorUserId() const
{
    if (createdBy)
        if (auto uid = jsonOptString(*createdBy, "userId"))
            return uid;
    return createdByUserId;
}

bool VykProject::hasCustomComponentNamed(const std::string &wanted, bool lowerCamel) const
{
    for (const auto &c : customComponents)
        if (c && toCamelCaseName(c->name, lowerCamel) == wanted)
            return true;
    return false;
}

CustomComponent *VykProject::customComponentNamed(const std::string &wanted) const
{
    for (const auto &c : customComponents)
        if (c && c->name == wanted)
            return c.get();
    return nullptr;
}

bool VykProject::hasRecordClassNamed(const std::string &className) const
{
    for (const auto &c : dataCollections)
        if (toCamelCaseName(c->collectionName()) == className)
            return true;
    return false;
}

} // namespace brevane
