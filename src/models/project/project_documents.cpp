#include "models/project/project_documents.h"

#include "common/json_writer.h"
#include "components/built_in/component_list.h"
#include "models/document_reading.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>

namespace brevane {

void readCustomComponents(VykProject &project, const std::vector<Json> &documents)
{
    std::vector<std::pair<std::shared_ptr<CustomComponent>, const Json *>> read;
    for (const Json &document : documents)
        if (document.is_object())
            read.emplace_back(CustomComponent::fromJson(document, &project), &document);
    std::stable_sort(read.begin(), read.end(),
                     [](const auto &a, const auto &b) { return a.first->createdAtMicros < b.first->createdAtMicros; });
    for (const auto &[custom, document] : read)
        project.customComponents.push_back(custom);
    // Roots last, with every definition known for the instances inside.
    for (const auto &[custom, document] : read) {
        const Json *root = &jsonMember(*document, "root");
        // A root named like its component wraps the real root; named like a
        // catalogue kind it is one only when it holds a "root".
        const bool catalogueName = createCatalogueComponent(custom->name) != nullptr;
        for (int depth = 0; depth < kMaxComponentDepth && root->is_object()
                            && jsonMember(*root, "name") == Json(custom->name)
                            && (!catalogueName || root->contains("root"));
             ++depth)
            root = &jsonMember(*root, "root");
        if (root->is_null())
            continue;
        ComponentReadContext context;
        context.project = &project;
        custom->updateRoot(Component::fromJson(*root, context));
    }
    for (const auto &[custom, document] : read) {
        custom->refreshInstanceRoots();
        custom->markStored(*document);
    }
}

ProjectDocuments ProjectDocuments::of(const VykProject &project)
{
    ProjectDocuments docs;
    docs.project = project.toJson();
    for (const auto &page : project.screens)
        docs.pages.push_back(page->toJson());
    for (const auto &custom : project.customComponents)
        docs.customComponents.push_back(custom->storedJson());
    return docs;
}

std::string ProjectDocuments::bundleText(const VykProject &project)
{
    std::string text;
    JsonWriter out(text);
    out.beginObject();
    out.member("project", project.toJson());
    out.key("pages");
    out.beginArray();
    for (const auto &page : project.screens)
        page->writeJson(out);
    out.endArray();
    out.key("customComponents");
    out.beginArray();
    for (const auto &custom : project.customComponents)
        out.json(custom->storedJson());
    out.endArray();
    out.endObject();
    return text;
}

ProjectDocuments ProjectDocuments::fromBundle(const Json &bundle)
{
    ProjectDocuments docs;
    if (const Json *p = strictOptMap(bundle, "project", "project bundle"))
        docs.project = *p;
    else
        throwTypeError("project bundle", "project", "a map");
    if (const Json *pages = strictOptList(bundle, "pages", "project bundle"))
        docs.pages.assign(pages->begin(), pages->end());
    if (const Json *cc = strictOptList(bundle, "customComponents", "project bundle"))
        docs.customComponents.assign(cc->begin(), cc->end());
    return docs;
}

Json ProjectDocuments::toBundle() const &
{
    return Json{{"project", project}, {"pages", pages}, {"customComponents", customComponents}};
}

// ---- loadperf4: the documents move into the bundle and out of it
ProjectDocuments ProjectDocuments::fromBundle(Json &&bundle)
{
    // The checks and their messages are those of the copying reader.
    if (strictOptMap(bundle, "project", "project bundle") == nullptr)
        throwTypeError("project bundle", "project", "a map");
    strictOptList(bundle, "pages", "project bundle");
    strictOptList(bundle, "customComponents", "project bundle");
    ProjectDocuments docs;
    docs.project = std::move(bundle["project"]);
    if (auto it = bundle.find("pages"); it != bundle.end() && it->is_array())
        docs.pages = std::move(it->get_ref<Json::array_t &>());
    if (auto it = bundle.find("customComponents"); it != bundle.end() && it->is_array())
        docs.customComponents = std::move(it->get_ref<Json::array_t &>());
    return docs;
}

Json ProjectDocuments::toBundle() &&
{
    Json out = Json::object();
    // Growing an ordered map copies its members, the pages among them.
    out.get_ref<Json::object_t &>().reserve(3);
    out["project"] = std::move(project);
    out["pages"] = Json::array_t(std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
    out["customComponents"] = Json::array_t(std::make_move_iterator(customComponents.begin()),
                                            std::make_move_iterator(customComponents.end()));
    return out;
}
// ---- end loadperf4

std::unique_ptr<VykProject> ProjectDocuments::read() const
{
    auto project = VykProject::fromJson(this->project);
    readCustomComponents(*project, customComponents);
    for (const Json &pageDoc : pages)
        project->screens.push_back(Screen::fromJson(pageDoc, project.get()));
    if (const auto mainId = jsonOptString(this->project, "mainScreen"))
        project->mainScreen = project->screenById(*mainId);
    return project;
}

} // namespace brevane
