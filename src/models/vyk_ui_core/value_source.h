#pragma once

#include "common/json.h"
#include "compiler/data_type.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // The same on an optional binding, in place.
    static void remapWidgetStateComponents(std::optional<ValueSource> &binding, const IdMap &ids);

    // ---- code of the binding (value_source_code.cpp)
    // The interpreter code that reads the bound value, with its date format.
    // The binding's code applies its transform (value_transform.h) and date
    // format; the older transform and date-format forms still match.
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

    // ---- labels and records (value_source_label.cpp)
    // The one-line label of the binding; a resolver turns label keys
    // ("bindSrcCustom", ...) into texts of the current language.
    using LabelResolver = std::function<std::optional<std::string>(const std::string &key)>;
    std::string buildDisplayLabel(const LabelResolver &resolver = {}) const;
    std::string displayLabel() const { return buildDisplayLabel(); }
    // The declared type of the bound value, when the binding has one.
    std::optional<DataType> declaredType() const;
    // The binding reads one whole Record (no transform, no date format).
    bool isWholeRecordSource() const;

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

// The live value of another component of the page. With `record` set, the
// value read is the Record that component (a Collection-backed selector)
// has chosen, or a field of it.
struct WidgetStateValueOrigin {
    std::string componentId;
    std::string componentName;
    std::string stateName = "value";
    std::optional<std::string> field;
    std::optional<std::string> record;

    static std::optional<WidgetStateValueOrigin> of(const ValueSource &source);
    // "Selected Record · field" with a record, else the field or state name.
    std::string memberLabel() const;

    // Widget-state references in code: widgetState('id'), widgetStateField(
    // "id" ...), widgetStateRecord(...), widgetStateRecordField(...). Ids in
    // the map are replaced, the rest of each reference is kept.
    static std::string remapCode(const std::string &code, const IdMap &ids);
};

// The related Record(s) of the Record that a nested binding reads.
struct RelatedRecordValueOrigin {
    std::string relationship;
    bool inverse = false;
    ValueSource record;
    bool many = false;
    std::optional<std::string> field;

    static std::optional<RelatedRecordValueOrigin> of(const ValueSource &source);
};

// The Current Item of a repeating list, named by the builder's id.
struct ListItemValueOrigin {
    std::string builderId;
    std::optional<std::string> field;
    std::optional<std::string> key;
    bool index = false;

    static std::optional<ListItemValueOrigin> of(const ValueSource &source);
    std::string displayLabel() const;
};

} // namespace brevane
