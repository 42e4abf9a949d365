#include "models/vyk_ui_core/viewable.h"

#include "parameter/string_operation.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

Viewable::~Viewable()
{
    if (m_root && m_root->parentViewable() == this)
        m_root->clearParent();
}

std::string Viewable::getClassName() const
{
    return StringOperation::toCamelCase(viewableName());
}

std::string Viewable::getVariableName() const
{
    return StringOperation::toCamelCase(viewableName(), true);
}

void Viewable::clearBoundaries()
{
    renderedBoundaries.clear();
    ++dragGeometryRevision;
}

void Viewable::updateRoot(const ComponentPtr &root)
{
    ++dragGeometryRevision;
    if (m_root)
        m_root->clearParent();
    m_root = root;
    if (m_root)
        m_root->setParent(this);
    afterRootUpdated();
}

std::shared_ptr<const toolkit::Widget> Viewable::build(toolkit::Element &)
{
    return toolkit::Offstage::make({.child = toolkit::SizedBox::make({.width = 0.0, .height = 0.0})});
}

std::function<std::vector<Viewable *>()> &openProjectViewablesHook()
{
    static std::function<std::vector<Viewable *>()> hook;
    return hook;
}

} // namespace brevane
