#include "toolkit/scrolling/indexed_child_element.h"

#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/basic.h"

#include <vector>

namespace brevane::toolkit {

void IndexedChildElement::mount(Element *parent, Slot slot)
{
    RenderObjectElement::mount(parent, slot);
    host().manager = this;
}

void IndexedChildElement::update(WidgetRef newWidget)
{
    RenderObjectElement::update(std::move(newWidget));
    std::vector<int> indices;
    for (const auto &[index, child] : m_children)
        indices.push_back(index);
    for (int index : indices)
        if (!createChild(index))
            removeChild(index);
}

void IndexedChildElement::unmount()
{
    for (auto &[index, child] : m_children)
        child->unmount();
    m_children.clear();
    host().manager = nullptr;
    RenderObjectElement::unmount();
}

void IndexedChildElement::visitChildren(const std::function<void(Element *)> &visitor) const
{
    for (const auto &[index, child] : m_children)
        visitor(child.get());
}

bool IndexedChildElement::createChild(int index)
{
    const ItemSource source = itemSource();
    if (index < 0 || (source.count && index >= *source.count) || !source.builder)
        return false;
    WidgetRef built;
    try {
        built = source.builder(*this, index);
    } catch (const std::exception &error) {
        built = reportBuildError(*this, error);
    }
    if (!built)
        return false;
    if (source.addRepaintBoundaries)
        built = RepaintBoundary::make({.key = built->key(), .child = built});
    auto it = m_children.find(index);
    std::unique_ptr<Element> old = it != m_children.end() ? std::move(it->second) : nullptr;
    m_children[index] = updateChild(std::move(old), built, Slot{index, nullptr});
    return true;
}

void IndexedChildElement::removeChild(int index)
{
    auto it = m_children.find(index);
    if (it == m_children.end())
        return;
    std::unique_ptr<Element> child = std::move(it->second);
    m_children.erase(it);
    deactivateChild(std::move(child));
}

void IndexedChildElement::insertRenderObjectChild(RenderObject *child, Slot slot)
{
    if (auto *box = dynamic_cast<RenderBox *>(child))
        host().insertIndexed(slot.index, box);
}

void IndexedChildElement::removeRenderObjectChild(RenderObject *child, Slot)
{
    if (auto *box = dynamic_cast<RenderBox *>(child))
        host().removeIndexed(box);
}

} // namespace brevane::toolkit
