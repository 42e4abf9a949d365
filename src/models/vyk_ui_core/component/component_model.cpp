#include "models/vyk_ui_core/component/component_model.h"

#include "common/app_exception.h"
#include "components/built_in/component_list.h"
#include "compiler/processor/processor.h"
#include "models/paint/vyk_painter.h" // paint7
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "models/vyk_ui_core/viewable.h"
#include "parameter/parameters.h"
#include "parameter/string_operation.h"

#include <array>
#include <random>

namespace brevane {

// ---- registry and ids

std::unordered_map<std::string, std::weak_ptr<Component>> &componentMap()
{
    // Never destroyed: components held by other statics leave it on exit.
    static auto *map = new std::unordered_map<std::string, std::weak_ptr<Component>>();
    return *map;
}

ComponentPtr componentById(const std::string &id)
{
    auto &map = componentMap();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.lock();
}

namespace {
// Id characters: each drawn uniformly from the 62 letters and digits.
std::string randomChars(int length)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 61);
    std::string out;
    out.reserve(size_t(std::max(length, 0)));
    for (int i = 0; i < length; ++i)
        out.push_back(alphabet[pick(engine)]);
    return out;
}
} // namespace

// ---- parent references

ParentRef::ParentRef(const ComponentPtr &c)
{
    if (c) {
        kind = Kind::component;
        component = c;
    }
}

ParentRef::ParentRef(const std::shared_ptr<ComponentParameter> &p)
{
    if (p) {
        kind = Kind::parameter;
        parameter = p;
    }
}

ParentRef::ParentRef(Viewable *v)
{
    if (v) {
        kind = Kind::viewable;
        viewable = v;
    }
}

// ---- construction

namespace {

// The six common parameters are built once and copied into each component:
// a copy costs a fraction of running the factories for every component read.
const ParameterPtr &commonParameterPrototype(size_t slot)
{
    static const std::array<ParameterPtr, 6> prototypes = [] {
        // The common alignment decorates only once the user chose one.
        auto alignment = Parameters::alignmentParameter();
        alignment->withRequired(false);
        alignment->defaultValue.reset();
        return std::array<ParameterPtr, 6>{Parameters::widthParameter(),   Parameters::heightParameter(),
                                           Parameters::paddingParameter(), Parameters::visibleParameter(),
                                           std::move(alignment),           Parameters::animationsParameter()};
    }();
    return prototypes[slot];
}

} // namespace

Component::Component(std::string name, std::vector<ParameterPtr> parameters, ComponentOptions options)
    : boundaryRepaintDelay(options.boundaryRepaintDelay), paramRules(std::move(options.rules)),
      parameters(std::move(parameters)),
      defaultParameters(6), name(std::move(name)), requiredDefault(std::move(options.requiredDefault))
{
    if (auto config = options.defaultParamConfig) {
        const bool wanted[6] = {config->width,     config->height,    config->padding,
                                config->visible,   config->alignment, config->animations};
        for (size_t slot = 0; slot < 6; ++slot) {
            if (wanted[slot])
                defaultParameters[slot] = commonParameterPrototype(slot)->cloneParameter();
        }
    }
    uniqueId = this->name + "-" + randomChars(5);
}

Component::~Component()
{
    // A dead entry would keep this component's storage (allocated with its
    // counts) alive until its id is taken again, which for most ids is never.
    if (m_id) {
        auto &map = componentMap();
        if (auto it = map.find(*m_id); it != map.end() && it->second.expired())
            map.erase(it);
    }
}

std::string Component::randomCharacters(int length)
{
    return randomChars(length);
}

std::string Component::id()
{
    if (!m_id)
        setId(uniqueId + randomChars(2));
    return *m_id;
}

void Component::setId(const std::string &id)
{
    auto &map = componentMap();
    if (m_id) {
        // Only our own entry goes: another component may have taken the id.
        auto it = map.find(*m_id);
        if (it != map.end() && (it->second.expired() || it->second.lock().get() == this))
            map.erase(it);
    }
    m_id = id;
    map[id] = weak_from_this();
}

const RequiredDefaultFactory *Component::requiredDefaultFor(const std::string &slot) const
{
    for (const auto &[key, factory] : requiredDefault) {
        if (key == slot)
            return &factory;
    }
    return nullptr;
}

// ---- links

ComponentPtr Component::parentComponent() const
{
    return m_parent.kind == ParentRef::Kind::component ? m_parent.component.lock() : nullptr;
}

std::shared_ptr<ComponentParameter> Component::parentParameter() const
{
    return m_parent.kind == ParentRef::Kind::parameter ? m_parent.parameter.lock() : nullptr;
}

Viewable *Component::parentViewable() const
{
    return m_parent.kind == ParentRef::Kind::viewable ? m_parent.viewable : nullptr;
}

bool Component::hasParent() const
{
    switch (m_parent.kind) {
    case ParentRef::Kind::none: return false;
    case ParentRef::Kind::component: return !m_parent.component.expired();
    case ParentRef::Kind::parameter: return !m_parent.parameter.expired();
    case ParentRef::Kind::viewable: return m_parent.viewable != nullptr;
    }
    return false;
}

ComponentPtr Component::getParent(const Component &component)
{
    if (auto parent = component.parentComponent())
        return parent;
    if (auto parameter = component.parentParameter())
        return parameter->parent.lock();
    return nullptr;
}

Viewable *Component::ancestor() const
{
    const Component *current = this;
    ComponentPtr hold; // keeps the climbed node alive while we look at it
    for (;;) {
        if (auto viewable = current->parentViewable())
            return viewable;
        ComponentPtr next;
        if (auto parent = current->parentComponent())
            next = parent;
        else if (auto parameter = current->parentParameter())
            next = parameter->parent.lock();
        else if (current->hasParent())
            return nullptr;
        if (!next)
            break;
        hold = next;
        current = hold.get();
    }
    auto &hook = openProjectViewablesHook();
    if (!hook)
        return nullptr;
    const std::string topId = const_cast<Component *>(current)->id();
    for (Viewable *owner : hook()) {
        if (owner && owner->rootComponent() && owner->rootComponent()->id() == topId)
            return owner;
    }
    return nullptr;
}

ComponentPtr Component::getOriginal()
{
    ComponentPtr current = shared_from_this();
    std::unordered_set<const Component *> seen;
    while (auto source = current->cloneOf.lock()) {
        if (!seen.insert(current.get()).second)
            break;
        current = source;
    }
    return current;
}

namespace {
void collectClones(const Component &component, ComponentList &out)
{
    const size_t count = component.clones.size();
    for (size_t i = 0; i < component.clones.size(); ++i) {
        const auto &clone = component.clones[i];
        out.push_back(clone);
        collectClones(*clone, out);
        if (component.clones.size() != count)
            throw AppException("Concurrent modification during iteration of the clones of " + component.name);
    }
}
} // namespace

ComponentList Component::getAllClones() const
{
    ComponentList out;
    collectClones(*this, out);
    return out;
}

std::optional<Rect> Component::boundary() const
{
    if (renderedRect)
        return Rect{renderedRect->left - 1, renderedRect->top - 1, renderedRect->width + 2, renderedRect->height + 2};
    if (auto viewable = dynamic_cast<const Viewable *>(this)) {
        const auto &root = viewable->rootComponent();
        return root && root.get() != this ? root->boundary() : std::nullopt;
    }
    for (const auto &clone : clones) {
        if (auto b = clone->boundary())
            return b;
    }
    return std::nullopt;
}

// ---- names

bool &Component::useFlutterWidgetNames()
{
    static bool use = false;
    return use;
}

std::string Component::friendlyName() const
{
    if (useFlutterWidgetNames())
        return name;
    const auto &names = componentFriendlyNames();
    auto it = names.find(name);
    return it != names.end() ? it->second : StringOperation::toNormalCase(name);
}

std::string Component::displayName() const
{
    return definedName.empty() ? friendlyName() : definedName;
}

bool Component::hasImageAsset() const
{
    if (name == "Image.asset")
        return !parameters.empty();
    if (name == "Image" && !parameters.empty()) {
        auto *choice = dynamic_cast<ChoiceParameter *>(parameters.front().get());
        return choice && choice->selectedIndex() == 0;
    }
    return false;
}

// ---- parameters and values

bool Component::paramHasUserCode(int index) const
{
    if (index < 0 || size_t(index) >= parameters.size() || !parameters[size_t(index)])
        return false;
    const std::string &code = parameters[size_t(index)]->compiler.code;
    return code.find_first_not_of(" \t\r\n") != std::string::npos;
}

void Component::addComponentParameters(const std::vector<std::shared_ptr<ComponentParameter>> &params)
{
    for (const auto &p : params) {
        p->parent = weak_from_this();
        componentParameters.push_back(p);
    }
}

DataBinder *Component::effectiveValueBinder()
{
    auto bindable = bindableValue();
    if (!bindable)
        return nullptr;
    if (!dataBinders.empty()) {
        for (auto &binder : dataBinders) {
            if (binder->isValueBinder())
                return binder.get();
        }
        return nullptr;
    }
    if (defaultBindingDisabled)
        return nullptr;
    if (paramHasUserCode(bindable->parameterIndex))
        return nullptr;
    if (!implicitBinder)
        implicitBinder = std::make_unique<SelfValueBinder>();
    return implicitBinder.get();
}

vyk::Value Component::readWidgetState()
{
    if (!widgetState())
        return {};
    DataBinder *binder = effectiveValueBinder();
    if (!binder)
        return {};
    const auto scope = processorOfComponent(*this);
    return binder->readValue(*this, scope.get());
}

std::vector<RecordTriggerInput> Component::recordTriggerInputs(const std::string &trigger)
{
    auto bindable = bindableValue();
    if (!bindable || bindable->changeEvent != trigger || !dynamicOptions)
        return {};
    const Json &options = dynamicOptions->toJson();
    std::string collection = jsonString(options, "targetCollection");
    const auto b = collection.find_first_not_of(" \t\r\n");
    collection = b == std::string::npos ? std::string()
                                        : collection.substr(b, collection.find_last_not_of(" \t\r\n") - b + 1);
    if (collection.empty())
        return {};
    RecordTriggerInput input;
    input.name = "value";
    input.collection = collection;
    input.many = selectsMany();
    input.source = RecordInputSource::selection;
    input.candidates = options;
    return {input};
}

bool Component::isWidgetStateReferenced()
{
    ComponentPtr root = shared_from_this();
    while (auto parent = root->parentComponent())
        root = parent;
    const std::string myId = id();
    auto bindingHits = [&](Parameter &p) {
        return p.binding && p.binding->widgetStateComponentId() == myId;
    };
    return root->forEach([&](const ComponentPtr &c) {
        for (auto &p : c->parameters) {
            if (p && p->forEach(bindingHits))
                return true;
        }
        for (auto &p : c->defaultParameters) {
            if (p && p->forEach(bindingHits))
                return true;
        }
        if (auto *clickable = c->clickable()) {
            for (const auto &action : clickable->actionList()) {
                if (action.visitValueSources(
                        [&](const ValueSource &source) { return source.widgetStateComponentId() == myId; }))
                    return true;
            }
        }
        return false;
    });
}

// ---- copies

ComponentPtr Component::fallbackOfSameKind() const
{
    return std::make_shared<Component>("NotRecognized", std::vector<ParameterPtr>{});
}

ComponentPtr Component::newOfSameKind() const
{
    if (auto made = createCatalogueComponent(name))
        return made;
    return fallbackOfSameKind();
}

namespace {

// The fresh parameter at a position when it has the source's kind and shape.
ParameterPtr ownCounterpart(const std::vector<ParameterPtr> &own, size_t index, const Parameter &source)
{
    if (index >= own.size() || !own[index])
        return nullptr;
    const ParameterPtr &candidate = own[index];
    return typeid(*candidate) == typeid(source) && candidate->typeName() == source.typeName() ? candidate : nullptr;
}

// The fresh parameter takes the source's state; a shape the fresh one cannot
// take (a document of an older catalogue) keeps a copy of the source instead.
ParameterPtr takeOver(const ParameterPtr &own, const ParameterPtr &source)
{
    if (own) {
        try {
            own->cloneOf(*source);
            return own;
        } catch (const std::exception &) {
        }
    }
    return source->cloneParameter();
}

} // namespace

void Component::copyFieldsInto(Component &copy, bool deepClone)
{
    copy.boundaryRepaintDelay = boundaryRepaintDelay;
    const std::vector<ParameterPtr> own = copy.parameters;
    const std::vector<ParameterPtr> ownDefaults = copy.defaultParameters;
    ComponentPtr self = copy.shared_from_this();
    // A parameter object met twice (in `parameters` and in
    // `componentParameters`) is copied once.
    std::map<const Parameter *, ParameterPtr> replaced;
    auto copyParameter = [&](const ParameterPtr &p, const ParameterPtr &counterpart) -> ParameterPtr {
        if (!p)
            return nullptr;
        if (auto found = replaced.find(p.get()); found != replaced.end())
            return found->second;
        ParameterPtr made;
        if (auto cp = std::dynamic_pointer_cast<ComponentParameter>(p)) {
            // Each copy holds its own components: deep copies, or connected
            // linked copies, hanging from the copy's parameter.
            auto target = std::dynamic_pointer_cast<ComponentParameter>(counterpart);
            if (!target)
                target = std::make_shared<ComponentParameter>(*cp);
            target->components.clear();
            target->parent = self;
            for (const auto &c : cp->components) {
                if (c)
                    target->components.push_back(c->clone(target, deepClone, !deepClone));
            }
            made = target;
        } else {
            made = deepClone ? takeOver(counterpart, p) : p;
        }
        replaced[p.get()] = made;
        return made;
    };
    copy.parameters.clear();
    for (size_t i = 0; i < parameters.size(); ++i)
        copy.parameters.push_back(
            copyParameter(parameters[i], parameters[i] ? ownCounterpart(own, i, *parameters[i]) : nullptr));
    copy.defaultParameters.assign(6, nullptr);
    for (size_t i = 0; i < defaultParameters.size() && i < 6; ++i) {
        const ParameterPtr &p = defaultParameters[i];
        copy.defaultParameters[i] = copyParameter(p, p ? ownCounterpart(ownDefaults, i, *p) : nullptr);
    }
    copy.componentParameters.clear();
    std::vector<std::shared_ptr<ComponentParameter>> params;
    for (const auto &p : componentParameters)
        params.push_back(std::static_pointer_cast<ComponentParameter>(copyParameter(p, nullptr)));
    copy.addComponentParameters(params);
    if (!deepClone) {
        // Reading the id fixes it first, so source and clone share one.
        copy.m_id = id();
        copy.aiLinkId = aiLinkId;
    }
    copy.definedName = definedName;
    copy.keptParameters = keptParameters;
    copy.storedParameterCount = storedParameterCount;
    copy.unstoredParameters = unstoredParameters;
    copy.defaultBindingDisabled = defaultBindingDisabled;
    copy.extra = extra;
    copy.dataBinders.clear();
    for (const auto &binder : dataBinders) {
        if (!binder)
            continue;
        if (!deepClone) {
            copy.dataBinders.push_back(binder);
            continue;
        }
        std::shared_ptr<DataBinder> made = binder->clone();
        // An independent copy starts without the source's stored value.
        if (auto *self = dynamic_cast<SelfValueBinder *>(made.get()))
            self->storedValue = false;
        copy.dataBinders.push_back(std::move(made));
    }
    copy.dynamicOptions = dynamicOptions;
    auto *from = clickable();
    auto *to = copy.clickable();
    if (from && to)
        to->clickState = deepClone ? std::make_shared<ClickableState>(*from->clickState) : from->clickState;
    // ---- paint7: paint objects, copied or shared like the action list
    if (auto *painter = VykPainter::of(*this))
        if (auto *target = VykPainter::of(copy))
            painter->copyPaintObjectsInto(*target, deepClone);
    // ---- end paint7
    if (copy.requiredDefault.empty())
        copy.requiredDefault = requiredDefault;
}

ComponentPtr Component::clone(const ParentRef &parent, bool deepClone, bool connect)
{
    ComponentPtr copy = newOfSameKind();
    copyFieldsInto(*copy, deepClone);
    copy->setParent(parent);
    if (connect) {
        copy->cloneOf = weak_from_this();
        clones.push_back(copy);
    }
    copyChildrenInto(*copy, deepClone, connect);
    return copy;
}

// ---- walks

bool Component::visitChild(const ComponentPtr &child, const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    if (!child)
        return false;
    return withClones ? child->forEachWithClones(c, &v) : child->forEach(c, &v);
}

// The one walk behind forEach and forEachWithClones.
static bool walkComponent(Component &component, const ComponentVisitor &callback, VisitedSet *visited,
                          bool withClones,
                          const std::function<bool(const ComponentVisitor &, VisitedSet &)> &children)
{
    VisitedSet local;
    VisitedSet &set = visited ? *visited : local;
    if (!set.insert(&component).second)
        return false;
    if (callback(component.shared_from_this()))
        return true;
    if (children(callback, set))
        return true;
    return component.forEachInComponentParameter(callback, set, withClones);
}

bool Component::forEach(const ComponentVisitor &callback, VisitedSet *visited)
{
    return walkComponent(*this, callback, visited, false,
                         [this](const ComponentVisitor &c, VisitedSet &v) { return forEachChildren(c, v, false); });
}

bool Component::forEachWithClones(const ComponentVisitor &callback, VisitedSet *visited)
{
    return walkComponent(*this, callback, visited, true,
                         [this](const ComponentVisitor &c, VisitedSet &v) { return forEachChildren(c, v, true); });
}

bool Component::forEachInComponentParameter(const ComponentVisitor &callback, VisitedSet &visited, bool withClones)
{
    const size_t count = componentParameters.size();
    for (size_t i = 0; i < componentParameters.size(); ++i) {
        auto parameter = componentParameters[i];
        const size_t n = parameter->components.size();
        for (size_t j = 0; j < parameter->components.size(); ++j) {
            if (visitChild(parameter->components[j], callback, visited, withClones))
                return true;
            if (parameter->components.size() != n)
                throw AppException("Concurrent modification during iteration of the components of " + name);
        }
        if (componentParameters.size() != count)
            throw AppException("Concurrent modification during iteration of the parameters of " + name);
    }
    return false;
}

// A required component parameter left empty gets its default component
// (a Container when it names none).
void Component::fillRequiredComponentParameters()
{
    for (auto &p : parameters) {
        if (!p)
            continue;
        p->forEach([](Parameter &param) {
            auto *cp = dynamic_cast<ComponentParameter *>(&param);
            if (cp && cp->required && cp->components.empty()) {
                ComponentPtr made = cp->defaultBuilder ? cp->defaultBuilder() : nullptr;
                if (!made)
                    made = std::make_shared<CContainer>();
                made->onFreshAdded(true);
                cp->addComponent(made);
            }
            return false;
        });
    }
}

} // namespace brevane
