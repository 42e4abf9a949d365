#pragma once

// A project with the documents stored beside it: the project document, one
// document per page and one per custom component. Reading puts the pages in
// order and links the main page, as loading a stored project does.

#include "models/project/project_model.h"

namespace brevane {

struct ProjectDocuments {
    Json project;
    std::vector<Json> pages;
    std::vector<Json> customComponents;

    static ProjectDocuments of(const VykProject &project);
    // Reads a bundle {"project": ..., "pages": [...], "customComponents": [...]}.
    static ProjectDocuments fromBundle(const Json &bundle);
    Json toBundle() const &;
    // ---- loadperf4: a bundle read or written once is taken over, not copied
    static ProjectDocuments fromBundle(Json &&bundle);
    Json toBundle() &&;
    // ---- end loadperf4
    std::unique_ptr<VykProject> read() const;

    // The compact text of of(project).toBundle(), written straight from the
    // model without building the documents first.
    static std::string bundleText(const VykProject &project);
};

// Reads the custom component documents into the project, ordered by
// creation time; their roots are read once every definition is known.
void readCustomComponents(VykProject &project, const std::vector<Json> &documents);

} // namespace brevane
