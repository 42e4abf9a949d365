#pragma once

// One page of a project: its root component tree, user code, page state,
// parameters, on-load actions and access rule, and the page JSON.

#include "common/json.h"
#include "models/model_time.h"
#include "models/page_parameter_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/viewable.h"

#include <qcoro/qcorofwd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class CustomComponent;
class JsonWriter;
class VykProject;
class Processor;
class VykVariable;
namespace toolkit {
class Element;
class Widget;
} // namespace toolkit

enum class PageAccess { isPublic, authenticated, unauthenticatedOnly };
std::string_view pageAccessName(PageAccess access);
std::string pageAccessText(PageAccess access);
PageAccess pageAccessFromName(const Json &value);

struct VykImage;

class Screen : public Viewable {
public:
    static const std::string &defaultPageCode();

    struct Options {
        std::string actionCode;
        std::optional<std::string> id;
        PageAccess pageAccess = PageAccess::isPublic;
        // Given for a page read from a template: its scope then descends from
        // a private copy of the main scope holding only these variables.
        std::optional<std::vector<std::shared_ptr<VykVariable>>> parentVars;
        VykProject *project = nullptr;
        int64_t schemaVersion = 2;
    };

    Screen(std::string name, DateTime createdAt, int64_t index, Options options);
    Screen(std::string name, DateTime createdAt, int64_t index) : Screen(std::move(name), createdAt, index, Options()) {}
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // Fails with a type error naming the page and the key on a wrongly typed
    // "id", "actionCode", "schemaVersion", "variables" or "dataBinding", and
    // with the component reader's error on a bad "root". The root's kinds are
    // looked up in the catalogue, then in `customs`.
    static std::unique_ptr<Screen> fromJson(const Json &json, VykProject *project = nullptr,
                                            std::optional<std::vector<std::shared_ptr<VykVariable>>> parentVars = std::nullopt,
                                            const std::vector<std::shared_ptr<CustomComponent>> *customs = nullptr);
    Json toJson() const;
    // The same document as text, the component tree written straight to it.
    void writeJson(JsonWriter &out) const;

    // A new blank page with the default page code and a Scaffold root.
    static std::unique_ptr<Screen> otherScreen(std::string name, VykProject *project, int64_t index);
    // A copy with a new random id; its tree is a deep copy with new
    // component ids, its references pointing inside the copy.
    std::unique_ptr<Screen> clone(int64_t index, std::string name, VykProject *project) const;

    std::vector<StateVariablePtr> persistablePageStates() const;

    std::string viewableId() const override { return m_id; }
    std::string viewableName() const override { return name; }
    // The page's interpreter scope, child of the project's.
    Processor *processor() const override { return m_processor.get(); }
    const std::shared_ptr<Processor> &sharedProcessor() const { return m_processor; }

    std::string getClassName() const override;
    std::string getVariableName() const override;
    std::string fileName() const;
    std::string importUri() const;

    // Replaces the arguments the page was opened with (a copy) and publishes
    // them through the parameter namespaces.
    void setRuntimeArguments(const Json &arguments);
    // Publish "pageState", and "params" / "pageParams", in the page's scope
    // again; call after changing `pageState` or `pageParameters`.
    void refreshPageStateNamespace();
    void refreshPageParametersNamespace();

    // Runs `onPageLoad` as one flow with the owner key
    // "screen:<id>:onPageLoad" in the page's scope; completes at once when
    // there are no actions, and fails with the flow's first unhandled
    // failure (already shown on the run console).
    QCoro::Task<void> performPageLoadActions(toolkit::Element &context);
    // Resets the implicit input values of the page's own components (not
    // those inside custom component instances).
    void resetImplicitValues();
    // The page's preview: the page as the current viewable around its run
    // view.
    std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context) override;

    // Adds or replaces a page variable in the ordered list and the scope.
    void putVariable(const VariablePtr &variable);
    bool removeVariable(const std::string &name);

    // Where "setState" asks for a rebuild ("api:refresh|" + page id); the
    // state management installs it. Never called while code is only checked.
    static std::function<void(const std::string &operation)> &hostOperationHook();

    const std::string &id() const { return m_id; }

    std::string name;
    std::string actionCode;
    Json extra = Json::object();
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
    // The page's variables in order; the same objects are in its scope.
    // Only UI-attached ones are stored.
    VariableMap variables;

private:
    // Every member of the stored page but the tree, which stays null.
    Json membersJson() const;
    // The binding as stored: written back unchanged while the binding still
    // names the same collection (roles this layer does not know are kept).
    std::optional<Json> m_storedBinding;
    std::string m_id;
    std::shared_ptr<Processor> m_processor;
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
