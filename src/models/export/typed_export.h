#pragma once

// The typed export boundary: whether a bound value may be written into a
// destination of exported code that has a declared type (a condition, a
// state variable, an argument, an event result), unchanged, with one of a
// few automatic conversions, or not at all. Refusals are values with one
// message form; callers decide whether they block.

#include "compiler/data_type.h"
#include "models/vyk_ui_core/component/component_export.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class CustomComponent;
class Processor;
class Screen;
class ValueSource;
class VariableModel;
class VykProject;

enum class ExportNullability { nonNull, nullable, unknown };
enum class TypeCertainty { known, dynamic, unresolved };
enum class TypeProvenance { declaration, graph, literal, expression, persisted, none };
// What a destination allows: no conversion; a collection field (int may
// widen to double, simple values may become text); any value as text.
enum class TypedExportConversion { exact, schemaWrite, text };
// strict refuses dynamic and unresolved values, allowDynamic refuses only
// unresolved ones, authoredExpression (code the user wrote) refuses neither.
enum class TypedSourcePolicy { strict, allowDynamic, authoredExpression };

// The type of a value as the exporter knows it.
struct ExportValueType {
    std::optional<DataType> dataType;
    ExportNullability nullability = ExportNullability::unknown;
    TypeProvenance provenance = TypeProvenance::none;

    TypeCertainty certainty() const;
    bool isKnown() const { return certainty() == TypeCertainty::known; }
    // The type as messages show it: "int", "String?", or the phrase for an
    // unknown type.
    std::string label() const;

    // Nothing known: no type, unknown nullability, no provenance.
    static ExportValueType unresolved();
    // A type declared in the project: nullable exactly when the type is.
    static ExportValueType declared(const DataType &type);
};

// One typed destination, built by the caller.
struct TypedExportSlot {
    std::string label; // "Condition", "Argument", "Value" ...
    std::string name;
    std::string owner; // "Update State", "component \"Card\"" ...
    DataType expectedType;
    TypedExportConversion conversion = TypedExportConversion::exact;
    TypedSourcePolicy policy = TypedSourcePolicy::strict;
    // Shown instead of the expected type's code ("a Product Record").
    std::optional<std::string> typeLabelOverride;

    std::string typeLabel() const;
};

// Why a value does not fit its slot.
struct TypedExportDiagnostic {
    TypedExportSlot slot;
    ExportValueType value;
    // Names the value: "the value `a + b`", "the chosen result value (...)".
    std::string subject;
    std::string reason;
    // Set instead of a subject when there is no value at all ("no value").
    std::string problem;

    // <label> "<name>" of <owner> expects <type>, but <subject> is <value
    // type>. <reason>
    std::string message() const;
    // Subject: the owner, " › " and the slot's name; detail: the message.
    ExportGenerationError toError(const std::string &phase = "typed value lowering") const;
};

// A value the boundary accepted: the code to emit and the type it has.
struct TypedExportExpression {
    std::string code;
    ExportValueType type;
};

// Exactly one of the two is set.
struct TypedExportLowering {
    std::optional<TypedExportDiagnostic> diagnostic;
    std::optional<TypedExportExpression> expression;
};

// What is in scope where a value is read. Every part is optional.
struct TypedValueScope {
    const VykProject *project = nullptr;
    // The owner of the value: a page or a custom component (at most one).
    const Screen *page = nullptr;
    const CustomComponent *component = nullptr;
    // Outputs of the steps that ran before, by name. Absent: every action
    // output counts as dynamic.
    std::optional<std::map<std::string, DataType>> actionOutputs;
    // The owner's interpreter scope; bare names are looked up through it.
    Processor *processor = nullptr;
    std::optional<std::string> triggerName;
    std::optional<std::map<std::string, DataType>> triggerInputs;

    // The declared type of that trigger's input, else unresolved.
    ExportValueType triggerInput(const std::string &trigger, const std::string &argumentName) const;
    // Dynamic without an output map; unresolved for a name it lacks.
    ExportValueType actionOutput(const std::string &name) const;
    // A stored variable: unresolved when declared dynamic, else its type,
    // nullable when the variable may start as null.
    static ExportValueType declaredVariable(const VariableModel &variable);
};

struct TypedExportBoundary {
    // The value may go into the destination (exact, dynamic values allowed).
    static bool accepts(const ExportValueType &value, const DataType &destination,
                        const std::optional<std::string> &code = std::nullopt);
    // True without a destination.
    static bool acceptsType(const DataType &valueType, const std::optional<DataType> &destination);
    // null, booleans, integers, decimals, quoted texts, Color(0x...) and
    // DateTime(...) texts; none for anything else.
    static std::optional<ExportValueType> typeOfLiteral(const std::string &code);
    static TypedExportLowering lower(const ExportValueType &value, const std::string &code,
                                     const TypedExportSlot &slot, const std::string &subject);
    // The lowered code; throws the diagnostic's ExportGenerationError.
    static std::string lowerOrThrow(const ExportValueType &value, const std::string &code,
                                    const TypedExportSlot &slot, const std::string &subject);

    // ---- bindings
    // The export type of what a binding reads. Without a scope, one holding
    // only the project and no trigger inputs.
    static ExportValueType typeOfValueSource(const ValueSource &source, const VykProject *project,
                                             const TypedValueScope *scope = nullptr);
    // The binding lowered into the slot with the subject "the value (<label>)";
    // only the diagnostic is kept.
    static std::optional<TypedExportDiagnostic> checkValueSource(const ValueSource &source,
                                                                 const TypedExportSlot &slot,
                                                                 const VykProject *project = nullptr,
                                                                 const TypedValueScope *scope = nullptr);
};

// Numbers in bindings: the interpreter's assignability, except that an int
// never silently becomes a double.
struct BindingNumericTypes {
    // "int", "double" or "num"; none for any other type.
    static std::optional<std::string> kindOf(const DataType &type);
    static bool isAssignable(const DataType &value, const DataType &target);
    static bool widensForSchemaWrite(const DataType &value, const DataType &target);
    static std::string toDoubleCode(const std::string &code, bool nullable);
    // num (nullable when any is) when every type is numeric; else none.
    static std::optional<DataType> numericUnion(const std::vector<DataType> &types);
    // The result type of arithmetic ("+", "-", "*", "/", "%").
    static DataType binary(const std::string &op, const DataType &left, const DataType &right);
};

} // namespace brevane
