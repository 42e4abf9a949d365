#pragma once

#include <optional>
#include <utility>

namespace brevane {

// Marks of the kinds the canvas overflow analysis treats by their layout
// role. They only pass their constructor arguments on; the kinds answer.

// A leaf that lays out its own content (Text, SelectableText, DashedLine).
template<class Base>
class CLeafRenderModel : public Base {
public:
    using Base::Base;
};

// A holder that passes its constraints to its child (Padding, SafeArea, AppBar).
template<class Base>
class CRenderModel : public Base {
public:
    using Base::Base;
};

// A kind with its own size and named slots sized by it (Scaffold, ListTile ...).
template<class Base>
class ComplexRenderModel : public Base {
public:
    using Base::Base;
};

// A kind that takes a share of a Row's or Column's main axis.
template<class Base>
class CParentFlexModel : public Base {
public:
    using Base::Base;
    // The share; none lets the analysis take the toolkit's default.
    virtual std::optional<int> flex() const { return std::nullopt; }
};

} // namespace brevane
