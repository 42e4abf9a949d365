#pragma once

#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

// Named-slot holders with actions (list tiles, checkbox and switch tiles,
// expansion tiles, chips ...): outside run mode their taps go to the
// editor, not to the widget.
class ClickableCustomHolder : public CustomNamedHolder, public Clickable {
public:
    ClickableCustomHolder(std::string name, std::vector<ParameterPtr> parameters, std::vector<std::string> singleSlots,
                          std::vector<std::string> listSlots, std::vector<std::string> callbacks,
                          ComponentOptions options = {})
        : CustomNamedHolder(std::move(name), std::move(parameters), std::move(singleSlots), std::move(listSlots),
                            std::move(options)),
          Clickable(std::move(callbacks))
    {
    }
    Clickable *clickable() override { return this; }
    std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context) override;
};

} // namespace brevane
