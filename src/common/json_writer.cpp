#include "common/json_writer.h"

#include "common/json_text.h"

#include <memory>
#include <vector>

namespace brevane {
namespace {

// Buffers not lent at the moment; one is lent per nesting level.
std::vector<std::unique_ptr<std::string>> &freeBuffers()
{
    thread_local std::vector<std::unique_ptr<std::string>> buffers;
    return buffers;
}

std::string &lendBuffer()
{
    auto &buffers = freeBuffers();
    if (buffers.empty())
        return *new std::string();
    std::string *text = buffers.back().release();
    buffers.pop_back();
    text->clear();
    return *text;
}

// Room kept by a returned buffer; a rare huge text does not stay held.
constexpr size_t kKeptCapacity = size_t(1) << 22;

} // namespace

JsonWriter::EncodedBuffer::EncodedBuffer() : text(lendBuffer()) {}

JsonWriter::EncodedBuffer::~EncodedBuffer()
{
    std::unique_ptr<std::string> owned(&text);
    if (owned->capacity() > kKeptCapacity)
        return;
    freeBuffers().push_back(std::move(owned));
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
    detail::writeJsonString(name, m_out);
    m_out.push_back(':');
    m_afterKey = true;
}

void JsonWriter::text(std::string_view value)
{
    startValue();
    detail::writeJsonString(value, m_out);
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
    detail::writeJsonText(value, m_out);
    m_needsComma = true;
}

} // namespace brevane
