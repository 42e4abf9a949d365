#pragma once

// Writes a document straight to compact text, member by member, without
// building a Json tree first: large stored documents (component trees) are
// written this way. The text is byte for byte what dumpJson writes for the
// tree the same calls would build. Keys are written as given: a writer
// never repeats a key within one object.

#include "common/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brevane {

class JsonWriter {
public:
    explicit JsonWriter(std::string &out) : m_out(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's key; its value follows.
    void key(std::string_view name);

    void text(std::string_view value);
    void boolean(bool value);
    void integer(int64_t value);
    void null();
    void json(const Json &value);

    // A member with a value of its own (texts have overloads of their own:
    // a text converts to Json as well).
    void member(std::string_view name, std::string_view value)
    {
        key(name);
        text(value);
    }
    void member(std::string_view name, const std::string &value) { member(name, std::string_view(value)); }
    void member(std::string_view name, const char *value) { member(name, std::string_view(value)); }
    void member(std::string_view name, const Json &value)
    {
        key(name);
        json(value);
    }

    // A string value holding the compact text of what `write` writes with
    // the writer it is given (the encoded child texts of list holders).
    // The nested text is escaped as it is written, so a child nested in
    // several encoded texts is written once, not copied and escaped again
    // at every level.
    template <typename Write>
    void encoded(Write &&write)
    {
        startValue();
        quote();
        m_needsComma = false;
        ++m_level;
        write(*this);
        --m_level;
        quote();
        m_needsComma = true;
    }

private:
    // A quote that opens or closes a string at the current level.
    void quote();
    // The backslashes in front of a quote at the current level.
    size_t escapeBackslashes() const;
    // Appends `plain`, compact JSON written at level 0, escaped once for each
    // encoded text it is nested in.
    void appendEscaped(std::string_view plain);
    void writeString(std::string_view value);

    // Before a value: the comma that separates it from the one before.
    void startValue()
    {
        if (m_needsComma && !m_afterKey)
            m_out.push_back(',');
        m_afterKey = false;
    }

    std::string &m_out;
    bool m_needsComma = false;
    bool m_afterKey = false;
    // How many encoded texts the next value is nested in.
    int m_level = 0;
};

} // namespace brevane
