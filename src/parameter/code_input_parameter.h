#pragma once

#include "compiler/processor/processor.h"
#include "parameter/parameter_value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brevane {

class Parameter;
class VykInstance;

// Numeric rules of a simple parameter's input: applied to a number typed as
// code (`SimpleParameter::normalizeLiteralCode`) and to evaluated values
// (`CodeInputParameter::filter`).
class SimpleInputOption {
public:
    virtual ~SimpleInputOption() = default;
};

// Finite and at least `minimum`, else `minimum`.
class FiniteMinimumPositiveInput : public SimpleInputOption {
public:
    explicit FiniteMinimumPositiveInput(double minimum) : minimum(minimum) {}
    double evaluate(double value) const;
    double minimum;
};

// Evaluated values: not finite -> 0.0, negative -> absolute value.
class FinitePositiveInput : public SimpleInputOption {
};

// Clamped to [min, max]; typed NaN becomes min, evaluated NaN stays.
class RangeInput : public SimpleInputOption {
public:
    RangeInput(double min, double max) : min(min), max(max) {}
    double min;
    double max;
};

using SimpleInputOptionPtr = std::shared_ptr<const SimpleInputOption>;

// Evaluation of a parameter whose value is code text of the app language,
// with the check of the result against the parameter's value type T (by
// name: "int", "double", "num", "String", "bool", "Color", "VykImage",
// "Duration", "Uint8List", "Future", "dynamic" or any host class name).
// Interpreter errors never leave it: the parameter falls back to its default.
class CodeInputParameter {
public:
    using Conversion = std::function<ParamValue(const ParamValue &)>;

    virtual ~CodeInputParameter() = default;

    SimpleInputOptionPtr options;
    bool textFallback = false;
    // Set by the last evaluation when a display text fell back to a sample.
    bool unresolvedText = false;
    std::function<std::optional<std::string>(const ParamValue &)> validate;

    // The conversion to the host value; set once, when the parameter is
    // built. A second setting throws.
    void setEvaluate(Conversion conversion);
    bool hasEvaluate() const { return static_cast<bool>(m_evaluate); }
    // Identity when no conversion is set; none stays none.
    ParamValue evaluate(const ParamValue &value) const;

    // Runs `code` in `processor` (the ambient scope for a simple parameter
    // when none is given) and checks the result's type. Never throws a
    // VykProcessError: a failure answers a null value of type dynamic, after
    // a mismatch went to `config.onError`.
    VykCacheValue process(const std::string &code, Processor *processor, const ProcessorConfig *config = nullptr,
                          OperationType operationType = OperationType::regular);
    // The host value of the parameter's code in `processor`, with defaults.
    ParamValue processCode(Processor *processor);

    ParamValue elseReturn() const;
    std::optional<DataType> expectedDataType() const;
    bool acceptsExportDataType(const DataType &type) const;
    // The input option's rule; the result is stored as the current value.
    ParamValue filter(const ParamValue &value);

    // A checked result as a host value of type T (colours from instances or
    // hexadecimal text, images by name, ints widened to doubles); none when
    // it is no T.
    static ParamValue toHostValue(const vyk::Value &value, const std::string &type);
    static std::string parameterTypeLabel(const std::string &hostType);
    static std::string vykValueTypeLabel(const vyk::Value &value);
    static bool vykInstanceSatisfiesType(const VykInstance &instance, const std::string &type);
    static bool isCoreValueType(const std::string &type);
    std::string resolvePlaceholderForUnevaluatedText();
    static std::optional<std::string> extractSampleFromCode(const std::string &code);
    static std::string friendlySampleForField(const std::string &field);

    // The value type T.
    virtual const std::string &inputValueType() const = 0;

protected:
    CodeInputParameter() = default;
    CodeInputParameter(const CodeInputParameter &) = default;

    virtual Parameter &inputParameter() = 0;
    virtual void storeInputVal(const ParamValue &value) = 0;
    virtual ParamValue inputVal() const = 0;
    virtual ParamValue inputDefaultValue() const = 0;
    // Simple parameters evaluate in the ambient scope when none is given.
    virtual bool usesAmbientProcessor() const { return false; }

private:
    // The cleaned text of the last code evaluated and, when that code reads
    // nothing from its scope (literals, arithmetic on numbers), the
    // interpreter's result. Built on the first evaluation, never copied.
    struct Memo;
    class MemoSlot {
    public:
        MemoSlot();
        MemoSlot(const MemoSlot &);
        MemoSlot &operator=(const MemoSlot &);
        ~MemoSlot();
        Memo &of(const std::string &code, bool rawText);

    private:
        std::unique_ptr<Memo> m_memo;
    };

    Conversion m_evaluate;
    MemoSlot m_memo;
};

} // namespace brevane
