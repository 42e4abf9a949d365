#pragma once

// Renders component trees the way the canvas and previews do: a mode, a
// scope, a viewable and its coordinate root above the root component.

#include "components/built_in/component_list.h"
#include "components/rendering/component_boundary.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/viewable.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"

#include <memory>
#include <string>

namespace brevane::testing {

// A leaf of a fixed size with every common parameter; counts its creations.
class TestBox : public Component {
public:
    TestBox(double w = 50, double h = 30)
        : Component("TestBox", {}, ComponentOptions{std::nullopt, ComponentDefaultParamConfig{true, true, true, true, true, true}, {}}),
          width(w), height(h) {}
    toolkit::WidgetRef create(toolkit::Element &) override
    {
        ++creations;
        return toolkit::SizedBox::make({.width = width, .height = height});
    }
    double width, height;
    int creations = 0;
};

class RenderViewable : public Viewable {
public:
    explicit RenderViewable(std::string id = "page-1") : m_id(std::move(id)) {}
    std::string viewableId() const override { return m_id; }
    std::string viewableName() const override { return "Page"; }

private:
    std::string m_id;
};

struct RenderHarness {
    RenderHarness()
    {
        scope = Processor::build("RenderTestScope");
        // Copies (builder items, instances) are made through the catalogue.
        componentList()["TestBox"] = [] { return ComponentPtr(std::make_shared<TestBox>()); };
    }

    toolkit::WidgetRef wrap(const ComponentPtr &root, toolkit::WidgetRef extra = {})
    {
        auto body = toolkit::Builder::make({.builder = [root](toolkit::BuildContext &context) {
            return root->build(context);
        }});
        return toolkit::Directionality::make(
            {.child = RuntimeProvider::make(
                 {.mode = mode,
                  .child = StateManagementScope::make(
                      {.bloc = bloc,
                       .child = ProcessorProvider::make(
                           {.processor = scope,
                            .child = ViewableProvider::make(
                                {.viewable = &viewable,
                                 .child = toolkit::Align::make({.key = boundaryRootKey(viewable.viewableId()),
                                                                .alignment = toolkit::Alignment::topLeft,
                                                                .child = body})})})})})});
    }

    void show(const ComponentPtr &root)
    {
        tester.pumpWidget(wrap(root));
        tester.pump();
    }

    const RenderedBoundary *boundary(const std::string &key) const
    {
        auto it = viewable.renderedBoundaries.find(key);
        return it == viewable.renderedBoundaries.end() ? nullptr : &it->second;
    }

    toolkit::InteractionTester tester;
    std::shared_ptr<Processor> scope;
    std::shared_ptr<StateManagementBloc> bloc = std::make_shared<StateManagementBloc>();
    RenderViewable viewable;
    RuntimeMode mode = RuntimeMode::edit;
};

} // namespace brevane::testing
