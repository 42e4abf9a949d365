#pragma once

// An insertion-ordered map from names, as the stored lists of variables,
// state variables and page parameters need: a later entry with a name
// already present replaces the value and keeps the earlier position.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brevane {

template<typename V>
class NamedMap {
public:
    using Entry = std::pair<std::string, V>;

    void put(const std::string &name, V value)
    {
        auto it = m_index.find(name);
        if (it != m_index.end()) {
            m_entries[it->second].second = std::move(value);
            return;
        }
        m_index.emplace(name, m_entries.size());
        m_entries.emplace_back(name, std::move(value));
    }

    bool remove(const std::string &name)
    {
        auto it = m_index.find(name);
        if (it == m_index.end())
            return false;
        const size_t at = it->second;
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(at));
        m_index.erase(it);
        for (auto &[key, pos] : m_index)
            if (pos > at)
                --pos;
        return true;
    }

    const V *find(const std::string &name) const
    {
        auto it = m_index.find(name);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    V *find(const std::string &name)
    {
        auto it = m_index.find(name);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool contains(const std::string &name) const { return m_index.count(name) != 0; }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

} // namespace brevane
