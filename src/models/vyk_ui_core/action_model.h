#pragma once

#include "common/json.h"
#include "models/vyk_ui_core/value_source.h"

#include <functional>
#include <string>
#include <vector>

namespace brevane {

// One action step as the component model needs it: stored, copied and
// retargeted. The action subsystem gives the kinds their behaviour; this
// record keeps the whole document so nothing is lost on a round trip.
class ActionModel {
public:
    ActionModel() = default;

    // The trigger name applies when the document names none; a document whose
    // type is exactly "custom" has no trigger.
    static ActionModel fromJson(const Json &json, const std::string &defaultTrigger = {});
    Json toJson() const;
    ActionModel clone() const { return *this; }

    // The stored type key; "custom" when absent.
    std::string type() const;
    const std::string &on() const { return m_on; }
    // The legacy custom-code step (type "custom").
    bool isCustomAction() const { return type() == "custom"; }
    std::string code() const { return jsonString(m_json, "code"); }

    // Calls the visitor with every binding the step holds, nested steps
    // included; a true answer stops the walk and is returned.
    bool visitValueSources(const std::function<bool(const ValueSource &)> &visitor) const;

    // Rewrites every component id the step holds through the map: id fields,
    // bindings and code references, nested steps included.
    void updateReferences(const IdMap &ids);

    const Json &document() const { return m_json; }

private:
    Json m_json = Json::object();
    std::string m_on;
};

} // namespace brevane
