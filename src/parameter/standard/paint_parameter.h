#pragma once

#include "common/json.h"
#include "toolkit/painting/color.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Processor;
namespace vyk {
class Value;
}

// What every paint parameter offers whatever its value type: a drawing
// object keeps its settings of all types in one list, by position.
class AnyPaintParameter {
public:
    explicit AnyPaintParameter(std::string name) : name(std::move(name)) {}
    virtual ~AnyPaintParameter() = default;

    virtual void setCode(const std::string &code, Processor &scope) = 0;
    virtual void fromJson(const Json &json) = 0;
    virtual Json toJson() const = 0;
    virtual bool hasValue() const = 0;
    // The value as Dart source in the exported painter class. A length named
    // "left"/"right"/"width" ("top"/"bottom"/"height") is written as a
    // fraction of the current preview device's width (height) with ".w"
    // (".h"); other numbers with two decimals.
    virtual std::string dartCode() const = 0;

    std::string name; // lower case with hyphens: "stroke-width"
    std::string code;
};

// One typed setting of a drawing object of the custom paint component (a
// colour, a fill flag, a stroke width, a text alignment), with the code text
// that gives it. A drawing object keeps its settings in a fixed order per
// shape and matches JSON entries to them by position.
//
// JSON: {"name", "value", "code"}; a colour's value is its 32-bit ARGB
// integer, an enumeration's its index among the allowed values.
template<class T>
class PaintParameter : public AnyPaintParameter {
public:
    PaintParameter(std::string name, T defaultValue);

    // Stores `code` and evaluates it as one expression in `scope`. Code
    // that gives nothing leaves the type's default (0.0, "", black); a
    // switch or enumeration keeps its value. Interpreter errors reach the
    // caller as VykProcessError, a result of another type as AppException.
    void setCode(const std::string &code, Processor &scope) override;
    // Reads value and code. Throws AppException for a value of the wrong
    // type or a code that is not a text; keys read before stay.
    void fromJson(const Json &json) override;
    // The value a JSON map holds for this type; none for an absent or null
    // value (and for an int text that is no integer).
    virtual std::optional<T> getValue(const Json &json) const;
    Json toJson() const override;
    bool hasValue() const override { return value.has_value(); }
    std::string dartCode() const override;
    // Calls by name from user code at run time: "value" sets the value
    // (a value that does not fit fails) and answers it, "toJson" answers the
    // document. Anything else fails with AppException.
    vyk::Value callByName(const std::string &member, const std::vector<vyk::Value> &arguments);

    // The code text of a value ("10.0", "Color(0xFFFF0000)", "'text'").
    virtual std::string codeOf(const T &value) const;

    std::optional<T> value;

protected:
    virtual Json valueToJson(const T &value) const;
    // The interpreter's result as T; none when it gives nothing.
    virtual std::optional<T> fromResult(const vyk::Value &result) const;
    // What a text setting becomes when its code gives nothing.
    virtual std::optional<T> emptyValue() const;
};

using BoolParameter = PaintParameter<bool>;
using ColorParameter = PaintParameter<toolkit::Color>;
using DoubleParameter = PaintParameter<double>;
using StringParameter = PaintParameter<std::string>;

// A value of a toolkit enumeration, held as its name among `values`
// (written in code as "<enumName>.<value>").
class EnumParameter : public PaintParameter<std::string> {
public:
    EnumParameter(std::string name, std::string enumName, std::vector<std::string> values, std::string defaultValue);

    std::optional<std::string> getValue(const Json &json) const override;
    std::string codeOf(const std::string &value) const override;
    // The qualified name ("TextAlign.center"); empty without a value.
    std::string dartCode() const override;
    std::optional<int> index() const;

    std::string enumName;
    std::vector<std::string> values;

protected:
    Json valueToJson(const std::string &value) const override;
    std::optional<std::string> fromResult(const vyk::Value &result) const override;
    std::optional<std::string> emptyValue() const override;
};

} // namespace brevane
