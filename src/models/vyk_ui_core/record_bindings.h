#pragma once

// Checks of bindings that read Records: the Record chosen in another
// component (Selected Record) and the related Records of a Record.

#include "common/json.h"
#include "models/vyk_ui_core/value_source.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Component;
class DynamicOptionsBinding;
class Viewable;
class VykProject;

enum class RelationshipKind { manyToOne, oneToOne, manyToMany };

// A relationship between two collections, read from the project's stored
// list.
struct CollectionRelationship {
    std::string id;
    RelationshipKind kind = RelationshipKind::manyToOne;
    std::string source;
    std::string target;
    std::optional<std::string> forwardName;
    std::optional<std::string> inverseName;

    // None for an entry without a recognised kind, id, source or target.
    static std::optional<CollectionRelationship> fromJson(const Json &json);
    bool isToMany(bool inverse) const;
    std::string endName(bool inverse) const;
    std::string startCollection(bool inverse) const { return inverse ? target : source; }
    std::string endCollection(bool inverse) const { return inverse ? source : target; }
    std::string sentence() const;
};

struct RelationshipCatalog {
    static std::optional<CollectionRelationship> byId(const VykProject *project, const std::string &id);
    // The relationship's problems against the project's collections.
    static std::vector<std::string> issuesOf(const VykProject &project, const CollectionRelationship &relationship);
    static std::optional<std::string> traversalIssue(const VykProject *project, const std::string &id, bool inverse,
                                                     const std::optional<std::string> &field);
};

struct RelatedRecordValidation {
    // The first problem of the binding's chain of related reads, outermost
    // first.
    static std::optional<std::string> issue(const VykProject *project, const ValueSource &binding);
    static std::optional<std::string> componentBindingIssue(const VykProject *project, const ValueSource &binding,
                                                            Component *component, Viewable *viewable);
};

struct SelectedRecordProjection {
    // The collection whose Records the options binding's choices are.
    static std::optional<std::string> collectionOf(const DynamicOptionsBinding *binding);
    static std::optional<std::string> issueOf(const WidgetStateValueOrigin &origin, Component *component,
                                              const VykProject *project);
};

} // namespace brevane
