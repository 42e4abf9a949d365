#pragma once

#include "common/json.h"

#include <map>
#include <optional>
#include <string>

namespace brevane {

using IdMap = std::map<std::string, std::string>;

// A value binding as stored: {"source": {"type": ..., ...}, ...}. The
// component model only stores, copies and retargets bindings; the binding
// catalogue evaluates them. Keeping the document whole means a round trip
// loses nothing the catalogue knows and we do not.
class ValueSource {
public:
    ValueSource() = default;
    explicit ValueSource(Json document) : m_json(std::move(document)) {}

    // A binding, or nothing when the map holds no origin with a type.
    static std::optional<ValueSource> fromJson(const Json &json);
    const Json &toJson() const { return m_json; }

    std::string originType() const;
    // The component id of a widget-state origin, empty for other origins.
    std::string widgetStateComponentId() const;

    // Widget-state and list-item origins get the mapped component id; custom
    // code, nested related bindings and transform arguments are rewritten.
    // Answers nothing when no id changed.
    std::optional<ValueSource> remapWidgetStateComponents(const IdMap &ids) const;

    // Canonical code of the binding for a code text that is one of the
    // binding's own forms; the binding catalogue knows these forms, here
    // none is known, so the stored code stays as it is.
    std::optional<std::string> canonicalCodeFor(const std::string &code) const;

    bool operator==(const ValueSource &other) const { return m_json == other.m_json; }

private:
    Json m_json;
};

// Widget-state references in code: widgetState('id'), widgetStateField("id"
// ...), widgetStateRecord(...), widgetStateRecordField(...). Ids in the map
// are replaced, the rest of each reference is kept.
struct WidgetStateValueOrigin {
    static std::string remapCode(const std::string &code, const IdMap &ids);
};

} // namespace brevane
