#pragma once

#include "common/json.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "models/vyk_ui_core/component/parameter_rule_model.h"
#include "models/vyk_ui_core/component/record_trigger_input.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/value_source.h"
#include "parameter/parameter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brevane {

class Component;
class ComponentParameter;
class Controller;
class VykFunction;
class CustomComponent;
class Processor;
class Viewable;
class VykProject;
class JsonWriter;
struct HitRecord;
struct LiveContext;
struct RenderedBoundary;
struct WidgetStateSpec;
namespace vyk {
class Value;
} // namespace vyk
namespace toolkit {
class Element;
class Widget;
} // namespace toolkit

using ComponentPtr = std::shared_ptr<Component>;
using ComponentList = std::vector<ComponentPtr>;
using VisitedSet = std::unordered_set<const Component *>;
// Answers true to stop the walk.
using ComponentVisitor = std::function<bool(const ComponentPtr &)>;

// Deepest component nesting a document may have; deeper documents are
// refused with an error instead of exhausting the stack.
inline constexpr int kMaxComponentDepth = 400;

// The six common parameters a kind offers.
struct ComponentDefaultParamConfig {
    bool padding = false;
    bool width = false;
    bool height = false;
    bool visible = false;
    bool alignment = false;
    bool animations = false;
};

// What a required-default factory yields: one component or a list.
struct RequiredDefaultValue {
    ComponentList components;
    bool isList = false;
    static RequiredDefaultValue one(ComponentPtr c) { return {{std::move(c)}, false}; }
    static RequiredDefaultValue list(ComponentList l) { return {std::move(l), true}; }
};
using RequiredDefaultFactory = std::function<RequiredDefaultValue()>;

struct ComponentOptions {
    std::optional<int> boundaryRepaintDelay;
    std::optional<ComponentDefaultParamConfig> defaultParamConfig;
    // Slot name ("child" for single-child and list holders) to factory.
    std::vector<std::pair<std::string, RequiredDefaultFactory>> requiredDefault;
    std::vector<ParameterRuleModel> rules;
};

// The live value an input kind exposes: which parameter holds it, the event
// raised when it changes, its type and default.
struct BindableValue {
    int parameterIndex = 0;
    std::string parameterName;
    std::string changeEvent;
    std::string dataType;
    std::optional<std::string> defaultValue;
    // The parameter seeding the implicit value (the dropdown button's 7).
    std::optional<int> ownValueParameterIndex;
    // A written null becomes the default (the checkbox list tile).
    bool nullToDefault = false;
};

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect &) const = default;
};

// What a component hangs from: a holder, a component parameter, or the
// viewable whose root it is. Component links are weak so that a parent
// never dangles; a viewable clears its root's link when it goes.
struct ParentRef {
    ParentRef() = default;
    ParentRef(std::nullptr_t) {}
    ParentRef(const ComponentPtr &c);
    ParentRef(const std::shared_ptr<ComponentParameter> &p);
    ParentRef(Viewable *v);

    enum class Kind { none, component, parameter, viewable };
    Kind kind = Kind::none;
    std::weak_ptr<Component> component;
    std::weak_ptr<ComponentParameter> parameter;
    Viewable *viewable = nullptr;
};

// Actions and trigger results of kinds with event callbacks. Shallow clones
// share one state; deep clones copy it.
struct ClickableState {
    std::vector<ActionModel> actionList;
    std::vector<std::pair<std::string, ValueSource>> triggerResults;
};

class Clickable {
public:
    explicit Clickable(std::vector<std::string> callbacks = {}) : callbackNames(std::move(callbacks)) {}
    virtual ~Clickable() = default;
    // Names of the kind's callbacks; the first is the default trigger.
    std::vector<std::string> callbackNames;
    std::shared_ptr<ClickableState> clickState = std::make_shared<ClickableState>();
    std::vector<ActionModel> &actionList() { return clickState->actionList; }

    // ---- callbacks as the Dart export writes them (component_callbacks.cpp)
    // The kind's callback functions (arguments, async flag, return type);
    // a kind that declares none has a void function without arguments per
    // callback name.
    std::vector<std::shared_ptr<VykFunction>> functions;
    // Callback name to whether the export must write it; a missing name
    // counts as required.
    std::map<std::string, bool> functionRequired;
    bool isFunctionRequired(const std::string &name) const;
    std::vector<std::shared_ptr<VykFunction>> callbackFunctions() const;
    // ---- end of callbacks
};

// The node of every component tree. Always owned through shared_ptr
// (ComponentPtr): parent and clone links rely on it.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component(std::string name, std::vector<ParameterPtr> parameters, ComponentOptions options = {});
    virtual ~Component();
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    // Storage kind: 1 leaf, 2 list holder, 3 single-child holder, 4 named
    // slots (builders too), 5 custom component.
    virtual int type() const { return 1; }

    // ---- ids
    // Created on first read: uniqueId plus two random characters.
    virtual std::string id();
    bool hasStoredId() const { return m_id.has_value(); }
    void setId(const std::string &id);
    // Takes a source's id without registering it (shallow clones).
    void shareIdOf(const Component &source) { m_id = source.m_id; }
    // Letters and digits, each drawn uniformly from the 62.
    static std::string randomCharacters(int length);

    // ---- links
    void setParent(const ParentRef &parent) { m_parent = parent; }
    void clearParent() { m_parent = ParentRef(); }
    const ParentRef &parentRef() const { return m_parent; }
    ComponentPtr parentComponent() const;
    std::shared_ptr<ComponentParameter> parentParameter() const;
    Viewable *parentViewable() const;
    bool hasParent() const;
    // The holding component, or the owner of the holding component parameter.
    static ComponentPtr getParent(const Component &component);
    Viewable *ancestor() const;
    ComponentPtr getOriginal();
    // Every clone, clones of clones included, depth first.
    ComponentList getAllClones() const;
    std::optional<Rect> boundary() const;

    // ---- names
    // The user's choice to see the toolkit's own widget names.
    static bool &useFlutterWidgetNames();
    std::string friendlyName() const;
    std::string displayName() const;
    std::string imageRefKey() { return "donotchange_" + id(); }
    bool hasImageAsset() const;

    // ---- parameters and values
    bool paramHasUserCode(int index) const;
    void addComponentParameters(const std::vector<std::shared_ptr<ComponentParameter>> &params);
    virtual std::optional<BindableValue> bindableValue() const { return std::nullopt; }
    virtual bool selectsMany() const { return false; }
    DataBinder *effectiveValueBinder();
    // The live value read through effectiveValueBinder when the component
    // exposes a widget state; null otherwise.
    virtual vyk::Value readWidgetState();
    bool isWidgetStateReferenced();
    // The Record inputs this component hands to the actions of a trigger.
    virtual std::vector<RecordTriggerInput> recordTriggerInputs(const std::string &trigger);
    virtual Clickable *clickable() { return nullptr; }

    // ---- copies (a connected clone mirrors its source and is registered in
    // its `clones`)
    virtual ComponentPtr clone(const ParentRef &parent, bool deepClone = false, bool connect = false);

    // ---- walks
    bool forEach(const ComponentVisitor &callback, VisitedSet *visited = nullptr);
    bool forEachInComponentParameter(const ComponentVisitor &callback, VisitedSet &visited, bool withClones);
    // Like forEach, but builders also visit their built items and custom
    // components their instances, and component parameters are walked with
    // clones.
    bool forEachWithClones(const ComponentVisitor &callback, VisitedSet *visited = nullptr);

    // ---- JSON
    // The stored form: writeJson gives its text (the save path), toJson the
    // same document as a tree.
    Json toJson();
    virtual void writeJson(JsonWriter &out);
    virtual Json extraJson();
    static ComponentPtr fromJson(const Json &json, ComponentReadContext &context);
    static ComponentPtr fromJson(const Json &json);
    void metaInfoFromJson(const Json &meta);
    // The stored "parameters" list: the kind's parameters at their stored
    // positions, with the kept entries back in theirs.
    Json parametersJson() const;
    void readParametersJson(const Json &params, ComponentReadContext &context);
    void ensureRequiredDefaults();
    // Required defaults through the whole tree.
    static void ensureRequiredDefaultsTree(const ComponentPtr &root);
    Json toShrinkJson(bool withId = false);
    // Prepares a newly placed component (component/fresh_component.cpp):
    // with fitRequiredDefault its required slots get prepared defaults; then
    // simple parameters with an initial text take it as code and required
    // component parameters get one default component.
    void onFreshAdded(bool fitRequiredDefault = false);
    // The AI link id when set, else the id.
    std::string historyLinkId();
    // After an edit of `changed`: runs the rules that involve it, in order,
    // and gives the first that reports a message (component/fresh_component.cpp).
    ParameterRuleModel *validateParameters(const Parameter &changed);

    // ---- scopes
    // The interpreter scope this component's parameters and code run in,
    // for the page or custom component being rendered (may be null).
    std::shared_ptr<Processor> parentProcessor(Viewable *viewable = nullptr);

    // ---- Dart export (component_export.cpp)
    // The component's constructor call with its parameters and children,
    // inside the common decorations. Throws ExportGenerationError.
    virtual std::string exportCode(VykProject *project = nullptr);
    // The constructor arguments: key, callbacks, parameters, bound value;
    // every argument ends with ",".
    virtual std::string generateParametersCode(VykProject *project = nullptr);
    // Refresh, size, outer padding, visibility, alignment and entry
    // animations around `code`, innermost first.
    std::string withState(VykProject *project, const std::string &code);
    // The exports of the present, code-writing parameters, each followed by ",".
    static std::string parametersCode(const std::vector<ParameterPtr> &list, VykProject *project);
    // The name export failures give: definedName unless blank, else name.
    std::string exportSubjectName() const;
    // ---- end of Dart export

    // Network image URLs are replaced by a reference key in the compact form;
    // the stock-image service installs this hook to keep key -> URL code.
    static std::function<void(const std::string &, const std::string &)> &stockImageReferenceHook();

    // ---- rendering in the editor and preview (components/rendering/)
    // The mode-aware entry point: the kind's widget inside the common
    // decorations and the boundary marker.
    virtual std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context);
    // The kind's own widget; a kind without one renders an empty box.
    virtual std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context);
    // The kind's widget with no decoration, marker or rebuild listener.
    std::shared_ptr<const toolkit::Widget> buildWithoutKey(toolkit::Element &context);
    // In edit mode the component parameters get the canvas state holder.
    void initComponentParameters(toolkit::Element &context);
    // Kinds owning run-time controllers get a stateful wrapper.
    virtual Controller *asController() { return nullptr; }
    bool isController() const { return const_cast<Component *>(this)->asController() != nullptr; }
    std::string boundaryKey(toolkit::Element &context);
    // Measures where the component was drawn and records it in the viewable.
    void updateRenderedBoundary(const LiveContext &context);
    std::vector<std::pair<Component *, const RenderedBoundary *>> renderedFor(Viewable &viewable);
    virtual void searchTappedComponent(const std::string &prefix, Viewable *owner, Viewable &viewable, double x, double y,
                                       std::vector<HitRecord> &results);
    // Bound values (input kinds).
    vyk::Value boundValue(toolkit::Element &context);
    bool writeBoundValue(toolkit::Element &context, const vyk::Value &value);
    void performWithBinding(toolkit::Element &context, const vyk::Value &value);
    void notifyWidgetStateChanged(toolkit::Element &context);
    virtual std::optional<WidgetStateSpec> widgetState();
    void resetImplicitValue();
    bool canBind() const;
    const toolkit::Element *lastMeasuredElement = nullptr;
    // The value the implicit binder holds in run and preview modes.
    std::shared_ptr<vyk::Value> implicitValue;
    // ---- end of rendering

    // ---- fields
    std::optional<int> boundaryRepaintDelay;
    // Rules relating the component's parameters; set by the constructor.
    std::vector<ParameterRuleModel> paramRules;
    std::vector<ParameterPtr> parameters;
    // Stored "parameters" entries no parameter of the kind reads yet, by
    // stored position in rising order: written back unchanged.
    std::vector<std::pair<size_t, Json>> keptParameters;
    // Length of the stored "parameters" list read, kNotStored for a
    // component not read from one: the writer keeps that length.
    static constexpr size_t kNotStored = size_t(-1);
    size_t storedParameterCount = kNotStored;
    // Parameters past the end of the stored list, by index, with the value
    // they had after the read: written only once they change.
    std::vector<std::pair<size_t, Json>> unstoredParameters;
    // Where each of `parameters` sits in the stored list, for kinds that do
    // not build every stored parameter from the front; empty otherwise.
    virtual std::span<const uint8_t> storedParameterPositions() const { return {}; }
    // width, height, padding, visible, alignment, animations; null where
    // the kind has none.
    std::vector<ParameterPtr> defaultParameters;
    std::vector<std::shared_ptr<ComponentParameter>> componentParameters;
    std::string name;
    std::string uniqueId;
    std::string aiLinkId;
    std::string definedName;
    std::weak_ptr<Component> cloneOf;
    Json extra = Json::object();
    ComponentList clones;
    // Shared with linked copies, which are views of the same component.
    std::vector<std::shared_ptr<DataBinder>> dataBinders;
    std::optional<DynamicOptionsBinding> dynamicOptions;
    std::vector<std::pair<std::string, RequiredDefaultFactory>> requiredDefault;
    bool defaultBindingDisabled = false;
    std::unique_ptr<SelfValueBinder> implicitBinder;
    std::optional<Rect> renderedRect;
    std::optional<int> renderDepth;
    bool wrapInKeyedSubtree = true;

    const RequiredDefaultFactory *requiredDefaultFor(const std::string &slot) const;

protected:
    // Kind-specific parts of the walks, JSON and copies.
    virtual bool forEachChildren(const ComponentVisitor &, VisitedSet &, bool /*withClones*/) { return false; }
    // One child of a walk, with or without clones.
    static bool visitChild(const ComponentPtr &child, const ComponentVisitor &c, VisitedSet &v, bool withClones);
    // The stored form every kind shares, its children's members included.
    void writeOwnJson(JsonWriter &out);
    virtual void writeChildrenJson(JsonWriter &) {}
    virtual void readChildrenJson(const Json &, ComponentReadContext &) {}
    // Last step of toJson: kinds that keep parts of their stored document
    // put them back here (and write through toJson).
    virtual void finishJson(Json &) {}
    virtual void writeChildrenShrinkJson(Json &, bool) {}
    virtual void fillRequiredChildren() {}
    void fillRequiredComponentParameters();
    virtual void copyChildrenInto(Component &, bool, bool) {}
    virtual bool isCustomInstance() const { return false; }
    virtual void readInstanceJson(const Json &) {}
    // The component a copy starts from: the catalogue's kind of the name,
    // else a component of the same storage kind.
    ComponentPtr newOfSameKind() const;
    virtual ComponentPtr fallbackOfSameKind() const;

    void copyFieldsInto(Component &copy, bool deepClone);

private:
    std::optional<std::string> m_id;
    ParentRef m_parent;
};

// Id to component of every component that took an id; the last to take an
// id wins. Entries are weak: a removed component does not live on here.
std::unordered_map<std::string, std::weak_ptr<Component>> &componentMap();
ComponentPtr componentById(const std::string &id);

// A separate tree read back from the document of `root`: same kinds, values
// and ids, no links to the source. Null for null.
ComponentPtr copyThroughJson(const ComponentPtr &root);

// Id to the scope a component was last built in (edit mode) or the own
// scope of a built custom component. Entries are weak.
std::unordered_map<std::string, std::weak_ptr<Processor>> &processorWithComp();
// The recorded scope of the component, else its parentProcessor.
std::shared_ptr<Processor> processorOfComponent(Component &component, Viewable *viewable = nullptr);


// ---- holders

// What every holder kind does its own way with its children: walks, JSON,
// fallback copies and copies of the children.
#define BREVANE_HOLDER_CHILD_OVERRIDES                                                                               \
    bool forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones) override;                         \
    ComponentPtr fallbackOfSameKind() const override;                                                                \
    void writeChildrenJson(JsonWriter &out) override;                                                                \
    void readChildrenJson(const Json &json, ComponentReadContext &context) override;                                  \
    void writeChildrenShrinkJson(Json &json, bool withId) override;                                                  \
    void copyChildrenInto(Component &copy, bool deepClone, bool connect) override;                                    \
                                                                                                                     \
public:                                                                                                              \
    std::string exportCode(VykProject *project = nullptr) override;                                                  \
                                                                                                                     \
protected:

// Zero or one child.
class Holder : public Component {
public:
    using Component::Component;
    int type() const override { return 3; }
    // Sets or clears the child, repeated on direct clones recursively.
    void updateChild(const ComponentPtr &component);
    ComponentPtr child;

protected:
    BREVANE_HOLDER_CHILD_OVERRIDES
    void fillRequiredChildren() override;
};

// An ordered list of children.
// The axis a list holder lays its children along.
enum class Axis { horizontal, vertical };

class MultiHolder : public Component {
public:
    MultiHolder(std::string name, std::vector<ParameterPtr> parameters, ComponentOptions options = {});
    int type() const override { return 2; }
    int childCount() const { return -1; }
    // Vertical unless a kind lays its children out otherwise.
    virtual Axis direction() const { return Axis::vertical; }
    void addChild(const ComponentPtr &component, std::optional<int> index = std::nullopt);
    // Not repeated on clones; index must lie within 0 ... length.
    void addChildren(const ComponentList &list, int index);
    // The index the child had, or -1.
    int removeChild(const ComponentPtr &component);
    void replaceChild(const ComponentPtr &old, const ComponentPtr &replacement);
    ComponentList children;

protected:
    BREVANE_HOLDER_CHILD_OVERRIDES
    void fillRequiredChildren() override;
};

// Named slots holding one component or a list.
class CustomNamedHolder : public Component {
public:
    CustomNamedHolder(std::string name, std::vector<ParameterPtr> parameters, std::vector<std::string> singleSlots,
                      std::vector<std::string> listSlots, ComponentOptions options = {},
                      std::string exportNamePostfix = {});
    int type() const override { return 4; }

    struct SlotKey {
        std::string name;
        bool single = true;
    };
    // The slot holding a component with the same id (clones found too).
    std::optional<SlotKey> getKey(const ComponentPtr &component);
    // Removes the component from whatever slot holds it.
    void updateChild(const ComponentPtr &component);
    std::optional<std::string> replaceChild(const ComponentPtr &old, const ComponentPtr &replacement);
    void addOrUpdateChildWithKey(const std::string &slot, const ComponentPtr &component,
                                 std::optional<int> index = std::nullopt);
    void updateChildWitKey(const std::string &slot, const ComponentPtr &component);
    void updateChildrenWitKey(const std::string &slot, const ComponentList &list);

    ComponentPtr *singleSlot(const std::string &slot);
    ComponentList *listSlot(const std::string &slot);

    std::vector<std::pair<std::string, ComponentPtr>> childMap;
    std::vector<std::pair<std::string, ComponentList>> childrenMap;
    std::vector<std::string> singleSlotNames;
    std::vector<std::string> listSlotNames;
    std::string exportNamePostfix;
    // The text placed in a single slot by the export (the code by default).
    virtual std::string exportSlotCode(const std::string &slot, const std::string &code);

protected:
    BREVANE_HOLDER_CHILD_OVERRIDES
    void fillRequiredChildren() override;
};

// One argument of a builder function: name and type name.
struct SlotArgument {
    std::string name;
    std::string type;
};

// The function that builds one item of a builder slot.
struct SlotFunction {
    std::string name;
    std::vector<SlotArgument> arguments;
    std::string code;
    std::string returnType = "Widget";
    bool hasArgument(const std::string &argument) const;
};

// Named slots whose single slots hold templates instantiated per item.
class BuilderComponent : public CustomNamedHolder {
public:
    BuilderComponent(std::string name, std::vector<ParameterPtr> parameters, std::vector<std::string> singleSlots,
                     std::vector<std::string> listSlots, std::vector<std::pair<std::string, SlotFunction>> functions,
                     ComponentOptions options = {}, std::vector<std::string> generics = {});

    // Starts a build: forgets slot scopes and built items, empties the
    // templates' clone lists.
    void init();
    // Records a built item: a connected clone of the slot's template.
    ComponentPtr buildItem(const std::string &slot, int index);
    std::optional<std::string> slotOf(const ComponentPtr &component);
    std::optional<std::string> templateSlotOf(const Component *component);
    bool slotDeclaresIndex(const std::string &slot) const;
    bool slotDeclaresItem(const std::string &slot) const;
    // Absent: the slot gets no records; empty text: records of an unnamed
    // collection; else the collection's name.
    virtual std::optional<std::string> declaredDataCollection(const std::string &slot) const;
    // Locals an item of the slot declares beside the function's arguments.
    virtual std::vector<SlotArgument> extraSlotLocals(const std::string &) const { return {}; }

    SlotFunction *function(const std::string &slot);
    const SlotFunction *function(const std::string &slot) const;
    // Renders one call of a slot: its own scope, clone and boundary prefix
    // (components/rendering/builder_slots.cpp).
    std::shared_ptr<const toolkit::Widget> builder(toolkit::Element &context, const std::string &slot,
                                                   const std::vector<vyk::Value> &arguments,
                                                   const std::map<std::string, vyk::Value> &locals);

    std::vector<std::pair<std::string, SlotFunction>> functions;
    std::vector<std::string> generics;
    std::map<std::string, std::map<int, ComponentPtr>> builtComponents;
    std::map<std::string, std::shared_ptr<Processor>> slotProcessors;
    std::map<const Viewable *, std::string> viewableSlots;

    // Export refinements: statements before a slot function's code, and a
    // wrapper around the whole expression (none by default).
    virtual std::string slotExportPrelude(const std::string &slot, VykProject *project);
    virtual std::string wrapBuilderExport(VykProject *project, const std::string &code);

protected:
    BREVANE_HOLDER_CHILD_OVERRIDES
};

// Resize helpers of the canvas handles: the size parameter's code becomes
// current + change with two decimals (enabling it); sizes below 0.01 are
// ignored. symmetricChange takes the offset's x, or its y when x is 0.
void linearChange(Parameter &parameter, double current, double change);
void symmetricChange(Parameter &parameter, double dx, double dy, double current);

} // namespace brevane
