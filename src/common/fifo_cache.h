#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

namespace brevane {

// A text-keyed memo holding at most `limit` entries; the oldest entry goes
// first. For results that are pure functions of their key.
template <typename V>
class FifoCache {
public:
    explicit FifoCache(size_t limit) : m_limit(limit) {}

    const V *find(const std::string &key) const
    {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : &found->second;
    }
    bool contains(const std::string &key) const { return m_entries.count(key) > 0; }

    const V &insert(const std::string &key, V value)
    {
        while (m_entries.size() >= m_limit && !m_order.empty()) {
            m_entries.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(key);
        return m_entries.insert_or_assign(key, std::move(value)).first->second;
    }

private:
    size_t m_limit;
    std::unordered_map<std::string, V> m_entries;
    std::deque<std::string> m_order;
};

} // namespace brevane
