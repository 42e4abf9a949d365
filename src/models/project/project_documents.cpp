#include "models/project/project_documents.h"

#include "models/document_reading.h"

namespace brevane {

ProjectDocuments ProjectDocuments::of(const VykProject &project)
{
    ProjectDocuments docs;
    docs.project = project.toJson();
    for (const auto &page : project.screens)
        docs.pages.push_back(page->toJson());
    docs.customComponents = project.customComponents;
    return docs;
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

Json ProjectDocuments::toBundle() const
{
    return Json{{"project", project}, {"pages", pages}, {"customComponents", customComponents}};
}

std::unique_ptr<VykProject> ProjectDocuments::read() const
{
    auto project = VykProject::fromJson(this->project);
    for (const Json &pageDoc : pages)
        project->screens.push_back(Screen::fromJson(pageDoc, project.get()));
    for (const Json &component : customComponents)
        if (component.is_object())
            project->customComponents.push_back(component);
    if (const auto mainId = jsonOptString(this->project, "mainScreen"))
        project->mainScreen = project->screenById(*mainId);
    return project;
}

} // namespace brevane
