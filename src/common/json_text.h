#pragma once

// The reader and writer behind parseJson and dumpJson. The parser accepts
// exactly the texts the JSON library accepts and builds the same values
// (number kinds, duplicate keys, strict UTF-8), but builds each object and
// array once at its final size: the library grows them member by member, and
// growing an ordered object copies every member already read, nested
// documents included. The writer gives the library's compact text byte for
// byte, copying plain runs of a string whole instead of byte by byte.

#include "common/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevane::detail {

class JsonTextParser {
public:
    JsonTextParser(std::string_view text, size_t maxDepth);
    // The document, or nullopt for malformed or too deeply nested text.
    std::optional<Json> parse();

private:
    bool value(Json &out);
    bool object(Json &out);
    bool array(Json &out);
    bool string(std::string &out);
    bool number(Json &out);
    bool literal(std::string_view word);
    bool hex4(unsigned &out);
    void skipSpace();

    const char *p_;
    const char *end_;
    size_t maxDepth_;
    size_t depth_ = 0;
    // Members and items of the open objects and arrays, innermost last;
    // kept per thread so that their room is not regrown for every text.
    std::vector<std::pair<std::string, Json>> &members_;
    std::vector<Json> &items_;
};

// Appends the compact text of `value` to `out`, as the library's dump with
// invalid UTF-8 replaced.
void writeJsonText(const Json &value, std::string &out);
// Appends the text of one string or integer value, as writeJsonText does.
void writeJsonString(std::string_view text, std::string &out);
template <typename Int>
void writeJsonInteger(Int value, std::string &out);

} // namespace brevane::detail
