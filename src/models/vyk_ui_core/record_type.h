#pragma once

// Records of the user's data collections as typed values: the Record type of
// a collection, its labels, the type of each field, and why a Record type of
// a collection cannot be used. Collections are read from the project's
// stored documents.

#include "common/json.h"
#include "compiler/data_type.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProject;
struct DataCollectionRecord;

enum class ColumnType { string, integer, decimal, boolean, date, datetime, enumeration };

// "string", "int", "double", "bool", "date", "datetime", "enum".
const char *columnTypeWire(ColumnType type);
// Lower-cased and trimmed; wire words and value names; "number" is an
// integer, "float" a decimal; anything else a string.
ColumnType columnTypeFromWire(const std::optional<std::string> &text);

// A validation rule text ("email", "minLength:3", "max:5.0") with its key
// and number cleaned, or none when it does not parse. The number keeps its
// kind: an integer text stays whole, a decimal prints as the language
// prints doubles (5.0, 2.5).
std::optional<std::string> parseValidationRule(const std::string &text);
// The stored form of a parsed rule: a decimal without a fraction is
// written whole ("max:5.0" becomes "max:5").
std::string validationRuleWire(const std::string &rule);

// One column of a collection's current schema.
struct SchemaColumn {
    std::string name;
    ColumnType dataType = ColumnType::string;
    bool required = false;
    bool readOnly = false;
    bool unique = false;
    std::vector<std::string> validations;
    std::vector<std::string> enumValues;

    static SchemaColumn fromJson(const Json &json);
    // The column name in lower camel case: record maps are keyed by it.
    std::string fieldName() const;
};

// The current schema of a stored collection.
struct CollectionSchema {
    std::string collection;
    std::optional<std::string> primaryKey;
    bool autoGeneratePrimaryKey = false;
    std::vector<SchemaColumn> columns;

    static CollectionSchema of(const DataCollectionRecord &record);
    // Exact name first, then the name or field name without case.
    const SchemaColumn *columnByName(const std::string &name) const;
};

// The interpreter type of a column's values: int, double, bool, DateTime or
// String; nullable when the column is not required.
DataType dataTypeForColumn(const SchemaColumn &column);

struct RecordType {
    // The first collection of the project whose schema has that name.
    static const DataCollectionRecord *resolve(const VykProject *project, const std::string &collection);
    // The collection name, first letter upper-cased, followed by "Row".
    static std::string modelClassName(const std::string &collection);
    static DataType of(const std::string &collection);
    static DataType listOf(const std::string &collection);
    static std::string label(const std::string &collection) { return "Record \u00B7 " + collection; }
    static std::string listLabel(const std::string &collection) { return "List<Record \u00B7 " + collection + ">"; }
    static std::string pageRecordVariable(const std::string &collection) { return collection + "Record"; }
    // The type of a field of the collection's Records; "_pkValue" is always
    // a String. None for an unknown collection or field.
    static std::optional<DataType> fieldType(const std::string &collection, const std::string &field,
                                             const VykProject *project);
    // The collection whose Record type the type is, when exactly one fits.
    static std::optional<std::string> collectionOf(const std::optional<DataType> &type, const VykProject *project);
    static std::optional<std::string> missingCollectionReason(const VykProject *project, const std::string &collection);
    // Some collection exports its rows under that class name.
    static bool isExportClassNameOf(const VykProject *project, const std::string &className);
};

} // namespace brevane
