#include "common/json_writer.h"

#include "common/json_text.h"

#include <stdexcept>

namespace brevane {
namespace {

// Values nested in encoded texts are written here first, then escaped into
// the output.
std::string &scratchBuffer()
{
    thread_local std::string buffer;
    return buffer;
}

} // namespace

void JsonWriter::quote()
{
    // At level n a quote is written behind 2^n - 1 backslashes.
    if (m_level > 0)
        m_out.append(escapeBackslashes(), '\\');
    m_out.push_back('"');
}

size_t JsonWriter::escapeBackslashes() const
{
    // (Past 40 levels the text would not fit in memory anyway.)
    if (m_level > 40)
        throw std::length_error("encoded texts nested too deep");
    return (size_t(1) << m_level) - 1;
}

void JsonWriter::appendEscaped(std::string_view plain)
{
    if (m_level == 0) {
        m_out.append(plain);
        return;
    }
    // Compact JSON holds no control characters and only valid UTF-8, so
    // escaping it again touches quotes and backslashes only: at level n a
    // backslash becomes 2^n of them, a quote 2^n - 1 backslashes and itself.
    const size_t backslashes = escapeBackslashes();
    const char *p = plain.data();
    const char *end = p + plain.size();
    while (p != end) {
        const char *run = p;
        while (p != end && *p != '"' && *p != '\\')
            ++p;
        m_out.append(run, p);
        if (p == end)
            break;
        m_out.append(backslashes, '\\');
        m_out.push_back(*p++);
    }
}

void JsonWriter::beginObject()
{
    startValue();
    m_out.push_back('{');
    m_needsComma = false;
}

void JsonWriter::endObject()
{
    m_out.push_back('}');
    m_needsComma = true;
}

void JsonWriter::beginArray()
{
    startValue();
    m_out.push_back('[');
    m_needsComma = false;
}

void JsonWriter::endArray()
{
    m_out.push_back(']');
    m_needsComma = true;
}

void JsonWriter::key(std::string_view name)
{
    if (m_needsComma)
        m_out.push_back(',');
    writeString(name);
    m_out.push_back(':');
    m_afterKey = true;
}

void JsonWriter::writeString(std::string_view value)
{
    if (m_level == 0) {
        detail::writeJsonString(value, m_out);
        return;
    }
    // Most keys and values (names, ids, short codes) need no escape at
    // any level.
    bool plainText = true;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            plainText = false;
            break;
        }
    }
    if (plainText) {
        quote();
        m_out.append(value);
        quote();
        return;
    }
    std::string &plain = scratchBuffer();
    plain.clear();
    detail::writeJsonString(value, plain);
    appendEscaped(plain);
}

void JsonWriter::text(std::string_view value)
{
    startValue();
    writeString(value);
    m_needsComma = true;
}

void JsonWriter::boolean(bool value)
{
    startValue();
    m_out += value ? "true" : "false";
    m_needsComma = true;
}

void JsonWriter::integer(int64_t value)
{
    startValue();
    detail::writeJsonInteger(value, m_out);
    m_needsComma = true;
}

void JsonWriter::null()
{
    startValue();
    m_out += "null";
    m_needsComma = true;
}

void JsonWriter::json(const Json &value)
{
    startValue();
    if (m_level == 0) {
        detail::writeJsonText(value, m_out);
    } else {
        std::string &plain = scratchBuffer();
        plain.clear();
        detail::writeJsonText(value, plain);
        appendEscaped(plain);
    }
    m_needsComma = true;
}

} // namespace brevane
