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

    // ---- code of the binding (value_source_code.cpp)
    // The interpreter code that reads the bound value, with its date format.
    // Transforms are applied by the binding catalogue; a binding that has
    // one matches no code here, so such code stays the user's.
    std::string generateVykCode(bool includeDateTimeFormat = true) const;
    // The code a holder keeps: plain, or as "${...}" for texts.
    std::string codeFor(bool stringCode) const;
    // `codeFor` in the matching form when the code is one of the binding's
    // own forms; none otherwise.
    std::optional<std::string> canonicalCodeFor(const std::string &code) const;
    bool matchesCode(const std::string &code) const { return canonicalCodeFor(code).has_value(); }
    // Interpreter code reading the binding rewritten into the exported
    // app's Dart.
    std::string rewriteForDartExport(const std::string &code, bool requireNonNullFormReceiver = false) const;

    bool operator==(const ValueSource &other) const { return m_json == other.m_json; }

private:
    Json m_json;
};

// Code texts of holders that may be bound.
struct BoundCode {
    // The binding while the edited code is still one of its forms.
    static std::optional<ValueSource> afterCodeEdit(const std::optional<ValueSource> &binding,
                                                    const std::string &code);
    // The code unchanged unless it is the binding's own: then rewritten.
    static std::string exportCode(const std::optional<ValueSource> &binding, const std::string &code);
};

// Widget-state references in code: widgetState('id'), widgetStateField("id"
// ...), widgetStateRecord(...), widgetStateRecordField(...). Ids in the map
// are replaced, the rest of each reference is kept.
struct WidgetStateValueOrigin {
    static std::string remapCode(const std::string &code, const IdMap &ids);
};

} // namespace brevane
