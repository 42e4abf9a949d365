#include "models/project/app_scope.h"
#include "models/api/api_group_model.h"
#include "models/project/copy_remap.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <map>
#include <unordered_set>

namespace brevane {

namespace {

size_t positionOf(const std::vector<std::unique_ptr<Screen>> &screens, const Screen *screen)
{
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].get() == screen)
            return i;
    return screens.size();
}
} // namespace

std::unique_ptr<VykProject> VykProject::clone(const std::optional<Json> &user, ProjectCloneOptions options) const
{
    // 1. The new project. Variables are copied rather than shared, so that
    // changes to the copy (such as the export's sanitisation) never reach
    // the source.
    Options o;
    o.createdAt = dateTimeNow();
    o.updatedAt = o.createdAt;
    o.imageList = imageList;
    o.actionCode = actionCode;
    o.previewDevice = previewDevice;
    o.schemaVersion = schemaVersion;
    o.appOverview = appOverview;
    o.generatedWithAI = generatedWithAI;
    o.generatedUsingFigmaDesign = generatedUsingFigmaDesign;
    if (user && user->is_object()) {
        o.createdBy = *user;
        o.createdByUserId = jsonOptString(*user, "userId");
    }
    o.platforms = platforms;
    o.screenIds = screenIds;
    for (const auto &[n, v] : variables)
        o.variableList.push_back(v->cloneVariable());
    o.settings = options.isPublic ? settings.clonePublic() : settings.clone();
    o.models = models;
    o.version = options.version ? std::move(*options.version) : VykVersionInfo();
    const bool ownedScope = scopeOwner() == this;
    auto copy = std::make_unique<VykProject>(options.name.value_or(name), std::move(o));
    // The copy's construction filled the main scope; give it back.
    if (ownedScope)
        const_cast<VykProject *>(this)->publishVariables();

    // 2. - 6. Id, state, events, collections, relationships.
    copy->id = randomId();
    for (const auto &[n, state] : appState)
        copy->appState.put(n, state->cloneState());
    copy->refreshAppStateNamespace();
    for (const VykEvent &event : events)
        copy->events.push_back(event.clone());
    for (const auto &c : dataCollections)
        copy->dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{c->json}));
    copy->dataRelationships = dataRelationships;

    // 7. Pages.
    IdMap ids;
    for (const auto &page : screens) {
        auto pageCopy = page->clone(page->index, page->name, copy.get());
        ids[page->id()] = pageCopy->id();
        copy->screens.push_back(std::move(pageCopy));
    }
    // 8. Page ids in the source's order, then any page not listed.
    std::vector<std::string> newIds;
    std::unordered_set<std::string> seen;
    for (const std::string &sid : screenIds)
        if (auto it = ids.find(sid); it != ids.end() && seen.insert(it->second).second)
            newIds.push_back(it->second);
    for (const auto &page : copy->screens)
        if (seen.insert(page->id()).second)
            newIds.push_back(page->id());
    copy->screenIds = std::move(newIds);
    // 9, 10. Main page and page after sign-in, by position.
    if (mainScreen) {
        const size_t at = positionOf(screens, mainScreen);
        copy->mainScreen = at < copy->screens.size() ? copy->screens[at].get() : nullptr;
    }
    std::optional<std::string> afterLogin;
    if (const auto sourceAfter = settings.afterLoginScreenId())
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i]->id() == *sourceAfter) {
                afterLogin = copy->screens[i]->id();
                break;
            }
    copy->settings.setAfterLoginScreenId(afterLogin);
    // 11. Apps.
    for (const auto &app : apps)
        copy->apps.push_back(std::make_shared<ProjectApp>(app->clone(ids)));
    if (const ProjectApp *active = activeApp())
        copy->workingAppId = active->id;

    // 12. Trees with new component ids: the shell's, then each page's
    // (copied with its page) paired with its source.
    copy->updateRoot(copyTreeWithNewIds(rootComponent(), ids));
    for (size_t i = 0; i < screens.size(); ++i)
        mapClonedComponentIds(screens[i]->rootComponent(), copy->screens[i]->rootComponent(), ids);

    // 13. Custom components with new ids, read back as the copy's.
    const std::optional<std::string> userId = user ? jsonOptString(*user, "userId") : std::nullopt;
    for (const auto &source : customComponents) {
        Json doc = source->toMainJson();
        if (userId)
            doc["userId"] = *userId;
        if (doc.contains("projectId"))
            doc["projectId"] = copy->id;
        const std::string newId = randomId();
        ids[source->viewableId()] = newId;
        ids[source->id()] = newId;
        doc["id"] = newId;
        copy->customComponents.push_back(CustomComponent::fromJson(doc, copy.get()));
    }
    // 14. Their trees with new component ids, once every definition exists.
    for (size_t i = 0; i < customComponents.size(); ++i)
        if (customComponents[i]->rootComponent())
            copy->customComponents[i]->updateRoot(copyTreeWithNewIds(customComponents[i]->rootComponent(), ids));

    // 15. Point references at the copies.
    for (const auto &component : copy->customComponents)
        if (component->rootComponent())
            component->updateRoot(remapTreeReferences(component->rootComponent(), ids, copy.get()));
    copy->updateRoot(remapTreeReferences(copy->rootComponent(), ids, copy.get()));
    for (const auto &page : copy->screens) {
        if (page->rootComponent())
            page->updateRoot(remapTreeReferences(page->rootComponent(), ids, copy.get()));
        for (ActionModel &action : page->onPageLoad)
            action.updateReferences(ids);
    }
    // Events keep their ids; their steps and result follow the copy.
    for (VykEvent &event : copy->events)
        event.updateReferences(ids);
    // ---- app shells: read in the copy, then remapped
    for (auto &app : copy->apps)
        if (!app->isDefault() && (app->rootJson || app->materializedRoot))
            app->materializedRoot = remapTreeReferences(copy->scopeOf(app.get()).rootComponent(), ids, copy.get());
    // ---- end of app shells

    // ---- 16. Endpoints: a group of the copy's own, with copied variables
    // and endpoints (same endpoint ids).
    if (apiGroupModel)
        copy->apiGroupModel = apiGroupModel->clone(*copy);
    // ---- end of endpoints
    return copy;
}

} // namespace brevane
