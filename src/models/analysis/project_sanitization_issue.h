#pragma once

// One finding of the export sanitisation, and the repairs of names and
// declarations that the sanitisation applies to its copy of the project.

#include "models/analysis/component_analysis_error.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

enum class ProjectSanitizationAction { excluded };

struct ProjectSanitizationIssue {
    std::string place;
    std::string message;
    ProjectSanitizationAction action = ProjectSanitizationAction::excluded;
    bool fatal = false;

    ComponentAnalysisError toAnalysisError() const;
};

// A name Dart accepts as an identifier.
bool isExportSafeIdentifier(std::string_view name);

// The references of one owner (project, page or custom component): whether a
// variable that has to go is still read somewhere. The reference text is
// built from the provider at the first question and kept.
class DeclarationReferences {
public:
    struct VariableEntry {
        std::string key;
        std::string initialValue;
    };
    DeclarationReferences(std::function<std::vector<Json>()> provider, std::vector<std::vector<VariableEntry>> maps);

    bool reads(const std::string &name, const std::string &key);

private:
    std::function<std::vector<Json>()> m_provider;
    std::vector<std::vector<VariableEntry>> m_maps;
    std::optional<std::string> m_text;
};

// A constructor call "Name(...)" (optionally after new or const): the class
// name, when the class is one the host alone can construct.
std::optional<std::string> bridgeOnlyConstructor(std::string_view code,
                                                 const std::function<bool(const std::string &)> &isHostOnlyClass);

} // namespace brevane
