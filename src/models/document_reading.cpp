#include "models/document_reading.h"

#include <limits>

#include "common/app_exception.h"

namespace brevane {

void throwTypeError(std::string_view document, std::string_view key, std::string_view expected)
{
    throw AppException("Type error in " + std::string(document) + ": \"" + std::string(key) + "\" must be "
                       + std::string(expected));
}

std::string requireString(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (!v.is_string())
        throwTypeError(document, key, "a text");
    return v.get<std::string>();
}

std::optional<std::string> strictOptString(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_string())
        throwTypeError(document, key, "a text");
    return v.get<std::string>();
}

std::optional<bool> strictOptBool(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_boolean())
        throwTypeError(document, key, "a boolean");
    return v.get<bool>();
}

std::optional<int64_t> strictOptInt(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_number_integer())
        throwTypeError(document, key, "an integer");
    // Above the signed range the value would come back negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throwTypeError(document, key, "an integer of at most 9223372036854775807");
    return v.get<int64_t>();
}

const Json *strictOptList(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (v.is_null())
        return nullptr;
    if (!v.is_array())
        throwTypeError(document, key, "a list");
    return &v;
}

const Json *strictOptMap(const Json &object, std::string_view key, std::string_view document)
{
    const Json &v = jsonMember(object, key);
    if (v.is_null())
        return nullptr;
    if (!v.is_object())
        throwTypeError(document, key, "a map");
    return &v;
}

std::optional<std::vector<std::string>> strictOptStringList(const Json &object, std::string_view key,
                                                            std::string_view document)
{
    const Json *list = strictOptList(object, key, document);
    if (!list)
        return std::nullopt;
    std::vector<std::string> result;
    result.reserve(list->size());
    for (const Json &entry : *list) {
        if (!entry.is_string())
            throwTypeError(document, key, "a list of texts");
        result.push_back(entry.get<std::string>());
    }
    return result;
}

} // namespace brevane
