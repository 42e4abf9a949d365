#pragma once

#include "common/json.h"
#include "compiler/processor/value.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Processor;

// One parameter of a paint object of the CustomPaint kind: a name, a value
// user code may also set by name at run time, and the code it came from.
class PaintParameter {
public:
    enum class Kind { boolean, color, number, enumeration, text };

    explicit PaintParameter(std::string name) : name(std::move(name)) {}
    virtual ~PaintParameter() = default;
    virtual Kind kind() const = 0;

    // {"name", "value", "code"}; a colour value as its 32-bit ARGB number.
    Json toJson() const;
    // A parameter of the kind read from its document; a value of the wrong
    // type leaves the kind's empty value.
    static std::unique_ptr<PaintParameter> fromJson(Kind kind, const Json &json);
    // Keeps the code and evaluates it in the scope; a result that does not
    // fit the kind keeps the previous value. Interpreter errors propagate.
    void setCode(const std::string &code, Processor &scope);
    // Calls by name from user code: "value" sets the value, "toJson" answers
    // the document. Anything else fails.
    vyk::Value callByName(const std::string &member, const std::vector<vyk::Value> &arguments);

    std::string name;
    vyk::Value value;
    std::string code;

protected:
    // The value in the kind's form, or null when it does not fit.
    virtual vyk::Value accept(const vyk::Value &candidate) const = 0;
};

class BoolParameter : public PaintParameter {
public:
    using PaintParameter::PaintParameter;
    Kind kind() const override { return Kind::boolean; }

protected:
    vyk::Value accept(const vyk::Value &candidate) const override;
};

// The value is the colour's ARGB number.
class ColorParameter : public PaintParameter {
public:
    using PaintParameter::PaintParameter;
    Kind kind() const override { return Kind::color; }

protected:
    vyk::Value accept(const vyk::Value &candidate) const override;
};

class DoubleParameter : public PaintParameter {
public:
    using PaintParameter::PaintParameter;
    Kind kind() const override { return Kind::number; }

protected:
    vyk::Value accept(const vyk::Value &candidate) const override;
};

// The value is the chosen option's name.
class EnumParameter : public PaintParameter {
public:
    using PaintParameter::PaintParameter;
    Kind kind() const override { return Kind::enumeration; }

protected:
    vyk::Value accept(const vyk::Value &candidate) const override;
};

class StringParameter : public PaintParameter {
public:
    using PaintParameter::PaintParameter;
    Kind kind() const override { return Kind::text; }

protected:
    vyk::Value accept(const vyk::Value &candidate) const override;
};

} // namespace brevane
