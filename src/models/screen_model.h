#pragma once

// One page of a project: its root component tree, user code, page state,
// parameters, on-load actions and access rule, and the page JSON.
//
// The component tree is held as its stored JSON until the component node is
// wired in; the page reads, copies and writes it without loss.

#include "common/json.h"
#include "models/model_time.h"
#include "models/page_parameter_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/action_model.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProject;

enum class PageAccess { isPublic, authenticated, unauthenticatedOnly };
std::string_view pageAccessName(PageAccess access);
std::string pageAccessText(PageAccess access);
PageAccess pageAccessFromName(const Json &value);

struct VykImage;

class Screen {
public:
    static const std::string &defaultPageCode();

    struct Options {
        std::string actionCode;
        std::optional<std::string> id;
        PageAccess pageAccess = PageAccess::isPublic;
        VykProject *project = nullptr;
        int64_t schemaVersion = 2;
    };

    Screen(std::string name, DateTime createdAt, int64_t index, Options options);
    Screen(std::string name, DateTime createdAt, int64_t index) : Screen(std::move(name), createdAt, index, Options()) {}

    // Fails with a type error naming the page and the key on a wrongly typed
    // "id", "actionCode", "schemaVersion", "variables" or "dataBinding".
    static std::unique_ptr<Screen> fromJson(const Json &json, VykProject *project = nullptr);
    Json toJson() const;

    // A new blank page with the default page code and a Scaffold root.
    static std::unique_ptr<Screen> otherScreen(std::string name, VykProject *project, int64_t index);
    // A copy with a new random id.
    std::unique_ptr<Screen> clone(int64_t index, std::string name, VykProject *project) const;

    std::vector<StateVariablePtr> persistablePageStates() const;

    std::string getClassName() const;
    std::string getVariableName() const;
    std::string fileName() const;
    std::string importUri() const;

    void setRuntimeArguments(const Json &arguments);

    const std::string &id() const { return m_id; }

    // Owner fields shared with the other tree owners.
    int dragGeometryRevision = 0;
    std::optional<Json> dataBinding;

    std::string name;
    std::string actionCode;
    Json extra = Json::object();
    // Stored component JSON of the root, none for a page without a tree.
    std::optional<Json> rootComponent;
    DateTime createdAt;
    VykProject *project = nullptr;
    int64_t schemaVersion = 2;
    int64_t index = 0;
    StateVariableMap pageState;
    NamedMap<PageParameterModel> pageParameters;
    // The steps run when the page is shown.
    std::vector<ActionModel> onPageLoad;
    PageAccess pageAccess = PageAccess::isPublic;
    Json runtimeArguments = Json::object();
    // The page's variables (its scope); only UI-attached ones are stored.
    VariableMap variables;

private:
    std::string m_id;
};

// What a page brought from a template needs in the target project.
struct ScreenDependencies {
    std::vector<Json> customComponents;
    std::vector<VariablePtr> variables;
    std::vector<std::string> images;
    bool isEmpty() const { return customComponents.empty() && variables.empty() && images.empty(); }
    const std::vector<std::string> &imageNames() const { return images; }
};

} // namespace brevane
