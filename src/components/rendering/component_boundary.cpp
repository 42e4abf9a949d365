#include "components/rendering/component_boundary.h"

#include "components/rendering/component_providers.h"
#include "components/rendering/render_values.h"
#include "components/rendering/selection_boundary.h"
#include "components/rendering/visual_box_cubit.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/viewable.h"
#include "toolkit/material/theme.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scrolling/sliver.h"
#include "toolkit/widgets/basic.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace brevane {

using toolkit::RenderBox;
using toolkit::RenderObject;
using toolkit::RenderSliver;

toolkit::Key boundaryRootKey(const std::string &viewableId)
{
    static std::map<std::string, toolkit::Key> keys;
    auto it = keys.find(viewableId);
    if (it == keys.end())
        it = keys.emplace(viewableId, toolkit::Key::global()).first;
    return it->second;
}

void addPostFrameCallback(std::function<void()> callback)
{
    if (auto *binding = toolkit::SchedulerBinding::instance(); binding && binding->scheduler())
        binding->scheduler()->addPostFrameCallback(std::move(callback));
}

namespace {

Viewable *viewableAt(toolkit::Element &context)
{
    const auto *p = context.getInheritedWidgetOfExactType<ViewableProvider>();
    return p ? p->viewable : nullptr;
}

Viewable *coordinateRootAt(toolkit::Element &context, Viewable *viewable)
{
    const auto *p = context.getInheritedWidgetOfExactType<BoundaryCoordinateRootProvider>();
    return p && p->root ? p->root : viewable;
}

std::string prefixAt(toolkit::Element &context)
{
    const auto *p = context.getInheritedWidgetOfExactType<PrefixProvider>();
    return p ? p->prefix : std::string();
}

// Box or sliver, learnt once per render object class: measuring asks it
// of every component after every frame.
enum class Protocol : unsigned char { other, box, sliver };

Protocol protocolOf(const RenderObject &r)
{
    static std::vector<std::pair<const std::type_info *, Protocol>> known;
    // One measurement asks several times of the same object.
    static const std::type_info *lastType = nullptr;
    static Protocol lastProtocol = Protocol::other;
    const std::type_info *type = &typeid(r);
    if (type == lastType)
        return lastProtocol;
    for (const auto &[t, protocol] : known)
        if (t == type) {
            lastType = t;
            lastProtocol = protocol;
            return protocol;
        }
    const Protocol protocol = dynamic_cast<const RenderBox *>(&r)      ? Protocol::box
                              : dynamic_cast<const RenderSliver *>(&r) ? Protocol::sliver
                                                                       : Protocol::other;
    known.emplace_back(type, protocol);
    return protocol;
}

bool isBox(const RenderObject &r)
{
    return protocolOf(r) == Protocol::box;
}

bool isSliver(const RenderObject &r)
{
    return protocolOf(r) == Protocol::sliver;
}

std::string describe(const RenderObject &r)
{
    return r.typeName().toStdString();
}

bool isAttached(const Component &component, const RenderObject &r)
{
    if (protocolOf(r) != Protocol::other)
        return r.attached();
    throw std::runtime_error("NOT HANDLED POSITION FOR " + component.name + " => " + describe(r));
}

// The render object below the context when attached; none when unmounted.
RenderObject *activeRenderObject(const Component &component, const LiveContext &context)
{
    if (!context.mounted())
        return nullptr;
    RenderObject *r = context.element->findRenderObject();
    if (!r)
        return nullptr;
    return isAttached(component, *r) ? r : nullptr;
}

// The roots' boxes found during the open measurement batch, if any.
struct RootBoxes {
    int open = 0;
    std::vector<std::pair<Viewable *, RenderBox *>> found;
};

RootBoxes &rootBoxes()
{
    static RootBoxes boxes;
    return boxes;
}

RenderBox *lookUpRootBox(Viewable *root);

RenderBox *rootBoxOf(Viewable *root)
{
    if (!root)
        return nullptr;
    RootBoxes &batch = rootBoxes();
    if (!batch.open)
        return lookUpRootBox(root);
    for (const auto &[viewable, box] : batch.found)
        if (viewable == root)
            return box;
    RenderBox *box = lookUpRootBox(root);
    batch.found.emplace_back(root, box);
    return box;
}

RenderBox *lookUpRootBox(Viewable *root)
{
    toolkit::Element *element = boundaryRootKey(root->viewableId()).currentElement();
    if (!element)
        return nullptr;
    RenderObject *r = element->findRenderObject();
    return r && isBox(*r) ? static_cast<RenderBox *>(r) : nullptr;
}

std::optional<toolkit::Offset> positionOf(const Component &component, RenderObject &r, RenderBox *rootBox)
{
    if (!isAttached(component, r) || !r.parent())
        return std::nullopt;
    if (isBox(r)) {
        const toolkit::Offset p = static_cast<RenderBox &>(r).localToGlobal(toolkit::Offset(0, 0), rootBox);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return std::nullopt;
        return p;
    }
    if (isSliver(r))
        return static_cast<RenderSliver &>(r).paintBounds().topLeft();
    throw std::runtime_error("NOT HANDLED POSITION FOR " + component.name + " => " + describe(r));
}

toolkit::Size sizeOf(RenderObject &r)
{
    if (isBox(r)) {
        const auto &box = static_cast<RenderBox &>(r);
        return box.hasSize() ? box.size() : toolkit::Size(0, 0);
    }
    if (isSliver(r)) {
        const toolkit::Rect b = static_cast<RenderSliver &>(r).paintBounds();
        if (std::isfinite(b.width()) && std::isfinite(b.height()))
            return b.size();
        return toolkit::Size(0, 0);
    }
    throw std::runtime_error("NOT HANDLED SIZE FOR " + describe(r) + " => " + describe(r));
}

int depthOf(const Component &component, RenderObject &r)
{
    if (protocolOf(r) != Protocol::other)
        return r.depth();
    throw std::runtime_error("NOT HANDLED DEPTH FOR " + component.name + " => " + describe(r));
}

std::optional<Rect> measure(const Component &component, RenderObject &r, RenderBox *rootBox)
{
    auto position = positionOf(component, r, rootBox);
    if (!position)
        return std::nullopt;
    const toolkit::Size size = sizeOf(r);
    return Rect{position->x(), position->y(), size.width(), size.height()};
}

// `found` is the key's entry when the caller looked it up already (a
// thousand keys: a second search costs more than the rest of the record).
void record(Component &component, const LiveContext &context, const Rect &rect, Viewable *viewable, Viewable *root,
            const std::string &key, RenderObject *r = nullptr,
            std::map<std::string, RenderedBoundary>::iterator *found = nullptr)
{
    if (!r)
        r = activeRenderObject(component, context);
    if (!r)
        return;
    const int depth = depthOf(component, *r);
    component.renderedRect = rect;
    component.renderDepth = depth;
    RenderedBoundary boundary;
    boundary.rect = rect;
    boundary.depth = depth;
    boundary.element = context.element;
    boundary.alive = context.alive;
    boundary.boundaryKey = key;
    boundary.root = root;
    // ---- selection: the selected component's boundary follows its rendering
    offerSelectionBoundary(component, boundary);
    // ---- end of selection
    if (found && *found != viewable->renderedBoundaries.end())
        (*found)->second = std::move(boundary);
    else
        viewable->renderedBoundaries[key] = std::move(boundary);
    ++viewable->dragGeometryRevision;
    if (VisualBoxCubit *cubit = VisualBoxCubit::active()) {
        cubit->visualUpdated(viewable);
        if (root != viewable)
            cubit->visualUpdated(root);
    }
}

void measurePass(std::weak_ptr<Component> weak, LiveContext context, Viewable *viewable, Viewable *root,
                 int remaining)
{
    auto *binding = toolkit::SchedulerBinding::instance();
    if (remaining <= 0 || !binding)
        return;
    binding->startTimer(std::chrono::milliseconds(10), [weak, context, viewable, root, remaining] {
        auto component = weak.lock();
        if (!component || !context.mounted())
            return;
        RenderObject *r = activeRenderObject(*component, context);
        if (!r)
            return;
        RenderBox *rootBox = rootBoxOf(root);
        if (!rootBox)
            return;
        auto rect = measure(*component, *r, rootBox);
        if (!rect)
            return;
        const std::string key = prefixAt(*context.element) + component->id();
        auto it = viewable->renderedBoundaries.find(key);
        if (it == viewable->renderedBoundaries.end() || !(it->second.rect == *rect))
            record(*component, context, *rect, viewable, root, key);
        measurePass(weak, context, viewable, root, remaining - 1);
    });
}

} // namespace

BoundaryMeasureBatch::BoundaryMeasureBatch()
{
    ++rootBoxes().open;
}

BoundaryMeasureBatch::~BoundaryMeasureBatch()
{
    if (--rootBoxes().open == 0)
        rootBoxes().found.clear();
}

bool RenderedBoundary::contains(double x, double y) const
{
    if (!element || alive.expired() || !element->mounted())
        return false;
    RenderObject *r = element->findRenderObject();
    if (!r || !r->attached())
        return false;
    Rect live = rect;
    if (auto *box = isBox(*r) ? static_cast<RenderBox *>(r) : nullptr; box && box->hasSize()) {
        if (RenderBox *rootBox = rootBoxOf(root)) {
            const toolkit::Offset p = box->localToGlobal(toolkit::Offset(0, 0), rootBox);
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                live = Rect{p.x(), p.y(), box->size().width(), box->size().height()};
        }
    }
    return x >= live.left && x <= live.left + live.width && y >= live.top && y <= live.top + live.height;
}

std::string Component::boundaryKey(toolkit::Element &context)
{
    return prefixAt(context) + id();
}

void Component::updateRenderedBoundary(const LiveContext &context)
{
    if (!context.mounted())
        return;
    // 1-2. The viewable above and the root whose coordinates are used.
    Viewable *viewable = viewableAt(*context.element);
    if (!viewable)
        return;
    Viewable *root = coordinateRootAt(*context.element, viewable);
    // 3. The render object; the context is remembered in any case.
    RenderObject *r = activeRenderObject(*this, context);
    lastMeasuredElement = context.element;
    // 4. The root's box.
    RenderBox *rootBox = rootBoxOf(root);
    if (!r || !rootBox)
        return;
    // 5. Components that move after a build are measured for a while.
    const int passes = boundaryRepaintDelay ? *boundaryRepaintDelay / 10 : 1;
    // 6. First measurement.
    auto rect = measure(*this, *r, rootBox);
    if (!rect)
        return;
    // 7. Record when changed or measured from another element.
    std::string key = id();
    if (const auto *p = context.element->getInheritedWidgetOfExactType<PrefixProvider>(); p && !p->prefix.empty())
        key.insert(0, p->prefix);
    auto it = viewable->renderedBoundaries.find(key);
    // (The last test is the selection's: a fresh selection waits for its
    // first boundary.)
    if (it == viewable->renderedBoundaries.end() || !(it->second.rect == *rect)
        || it->second.element != context.element || selectionAwaitsBoundary(*this))
        record(*this, context, *rect, viewable, root, key, r, &it);
    // 8. Further passes, 10 ms apart.
    if (passes >= 2)
        measurePass(weak_from_this(), context, viewable, root, passes - 1);
}

std::vector<std::pair<Component *, const RenderedBoundary *>> Component::renderedFor(Viewable &viewable)
{
    std::vector<std::pair<Component *, const RenderedBoundary *>> found;
    const std::string own = id();
    for (const auto &[key, boundary] : viewable.renderedBoundaries) {
        if (key.size() >= own.size() && key.compare(key.size() - own.size(), own.size(), own) == 0)
            found.emplace_back(this, &boundary);
    }
    return found;
}

namespace {

void addHit(std::vector<HitRecord> &results, Component *component, Viewable *owner, const std::string &key)
{
    for (const auto &r : results)
        if (r.component == component && r.owner == owner && r.boundaryKey == key)
            return;
    results.push_back({component, owner, key});
}

void searchParameters(Component &component, const std::string &prefix, Viewable *owner, Viewable &viewable,
                      double x, double y, std::vector<HitRecord> &results, bool firstHitOnly)
{
    for (const auto &param : component.componentParameters) {
        for (const auto &child : param->components) {
            if (!child)
                continue;
            const size_t before = results.size();
            child->searchTappedComponent(prefix, owner, viewable, x, y, results);
            if (firstHitOnly && results.size() > before)
                break;
        }
    }
}

// The child an indexed stack shows: its "index" parameter, in the scope the
// stack was last rendered in.
std::optional<int> shownIndex(MultiHolder &stack)
{
    for (const auto &p : stack.parameters) {
        if (!p || p->info.name != "index")
            continue;
        std::shared_ptr<Processor> scope;
        if (auto it = processorWithComp().find(stack.id()); it != processorWithComp().end())
            scope = it->second.lock();
        return renderInt(p.get(), scope.get());
    }
    return std::nullopt;
}

} // namespace

// Visits only branches whose recorded boundary holds the point; a
// component is added after everything hit below it.
void Component::searchTappedComponent(const std::string &prefix, Viewable *owner, Viewable &viewable, double x,
                                      double y, std::vector<HitRecord> &results)
{
    auto *custom = dynamic_cast<CustomComponent *>(this);
    const std::string key = prefix + id();
    auto it = viewable.renderedBoundaries.find(key);
    if (it == viewable.renderedBoundaries.end() || !it->second.contains(x, y))
        return;

    if (custom) {
        if (ComponentPtr root = custom->rootComponent())
            root->searchTappedComponent(id() + prefix, custom, viewable, x, y, results);
    } else if (auto *builder = dynamic_cast<BuilderComponent *>(this)) {
        for (const auto &slot : builder->singleSlotNames) {
            auto built = builder->builtComponents.find(slot);
            if (built == builder->builtComponents.end())
                continue;
            for (const auto &[index, item] : built->second)
                if (item)
                    item->searchTappedComponent(std::to_string(index) + prefix, owner, viewable, x, y, results);
        }
    } else if (auto *named = dynamic_cast<CustomNamedHolder *>(this)) {
        for (const auto &[slot, child] : named->childMap) {
            if (!child || (slot == "drawer" && !drawerOpenInEditor()))
                continue;
            child->searchTappedComponent(prefix, owner, viewable, x, y, results);
        }
        for (const auto &[slot, list] : named->childrenMap)
            for (const auto &child : list)
                if (child)
                    child->searchTappedComponent(prefix, owner, viewable, x, y, results);
    } else if (auto *holder = dynamic_cast<Holder *>(this)) {
        if (holder->child)
            holder->child->searchTappedComponent(prefix, owner, viewable, x, y, results);
        searchParameters(*this, prefix, owner, viewable, x, y, results, true);
    } else if (auto *multi = dynamic_cast<MultiHolder *>(this)) {
        if (name == "IndexedStack") {
            // Only the child the stack shows can be under the point.
            const auto index = shownIndex(*multi);
            if (index && *index >= 0 && size_t(*index) < multi->children.size() && multi->children[*index])
                multi->children[*index]->searchTappedComponent(prefix, owner, viewable, x, y, results);
        } else {
            for (const auto &child : multi->children)
                if (child)
                    child->searchTappedComponent(prefix, owner, viewable, x, y, results);
        }
        searchParameters(*this, prefix, owner, viewable, x, y, results, false);
    } else {
        searchParameters(*this, prefix, owner, viewable, x, y, results, false);
    }
    addHit(results, this, owner, key);
}

bool &drawerOpenInEditor()
{
    static bool open = false;
    return open;
}

namespace {

class ComponentBoundaryMarkerState : public toolkit::StateOf<ComponentBoundaryMarker> {
public:
    void deactivate() override { ++m_generation; }
    void dispose() override { m_alive.reset(); }

    toolkit::WidgetRef build(toolkit::BuildContext &context) override
    {
        // One measurement per build, after the frame.
        std::weak_ptr<bool> alive = m_alive;
        const int generation = m_generation;
        std::weak_ptr<Component> weak = widget().component;
        LiveContext live{&context, alive};
        addPostFrameCallback([this, alive, generation, weak, live] {
            if (alive.expired() || generation != m_generation || !live.mounted())
                return;
            auto component = weak.lock();
            if (!component)
                return;
            component->updateRenderedBoundary(live);
            const auto *scope = live.element->getInheritedWidgetOfExactType<PreviewSelectionOutlineScope>();
            if (scope && scope->state && scope->selectedComponentId == component->id())
                scope->state->reportSelectedComponent(*live.element);
        });
        return widget().child;
    }

private:
    int m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class PreviewOutlinePainter : public toolkit::CustomPainter {
public:
    explicit PreviewOutlinePainter(toolkit::Color color) : color(color) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override
    {
        if (size.width() <= 0 || size.height() <= 0)
            return;
        const toolkit::Rect area = toolkit::Rect(0, 0, size.width(), size.height()).adjusted(1.5, 1.5, -1.5, -1.5);
        const auto rrect = toolkit::RRect::fromRectXY(area, 6, 6);
        toolkit::Paint halo;
        halo.color = toolkit::Color::white.withOpacity(0.9);
        halo.style = toolkit::PaintingStyle::stroke;
        halo.strokeWidth = 5.0;
        canvas.drawRRect(rrect, halo);
        toolkit::Paint line;
        line.color = color;
        line.style = toolkit::PaintingStyle::stroke;
        line.strokeWidth = 2.5;
        canvas.drawRRect(rrect, line);
    }
    bool shouldRepaint(const toolkit::CustomPainter &old) const override
    {
        const auto *o = dynamic_cast<const PreviewOutlinePainter *>(&old);
        return !o || !(o->color == color);
    }
    const toolkit::Color color;
};

} // namespace

std::unique_ptr<toolkit::State> ComponentBoundaryMarker::createState() const
{
    return std::make_unique<ComponentBoundaryMarkerState>();
}

toolkit::WidgetRef PreviewComponentOutline::build(toolkit::BuildContext &context) const
{
    const toolkit::Color color = toolkit::Theme::of(context).colorScheme.primary;
    return toolkit::CustomPaint::make(
        {.foregroundPainter = std::make_shared<PreviewOutlinePainter>(color), .child = child});
}

} // namespace brevane
