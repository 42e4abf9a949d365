#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

// The ordered key-to-code map of a ChoiceValueParameter. Copies share one
// list until one of them changes it, so a large catalogue (the icons) is
// listed once however many parameters offer it.
class ChoiceOptions {
public:
    using Entry = std::pair<std::string, std::string>;
    using List = std::vector<Entry>;
    using value_type = Entry;
    using const_iterator = List::const_iterator;
    using iterator = const_iterator;

    ChoiceOptions() = default;
    ChoiceOptions(List list) : m_list(std::make_shared<List>(std::move(list))), m_own(true) {}
    ChoiceOptions(std::initializer_list<Entry> list) : ChoiceOptions(List(list)) {}
    // Shares a list that nobody changes (a catalogue built once).
    explicit ChoiceOptions(std::shared_ptr<const List> shared) : m_list(std::move(shared)) {}

    const List &list() const { return m_list ? *m_list : noEntries(); }
    operator const List &() const { return list(); }
    // Whether both offer the very same list object.
    bool sharesListWith(const ChoiceOptions &other) const { return m_list && m_list == other.m_list; }

    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }
    size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    const Entry &operator[](size_t i) const { return list()[i]; }
    const Entry &at(size_t i) const { return list().at(i); }
    const Entry &front() const { return list().front(); }
    const Entry &back() const { return list().back(); }

    // Changes copy the list first when another parameter shares it.
    List &edit()
    {
        if (!m_list || !m_own || m_list.use_count() > 1) {
            auto own = std::make_shared<List>(list());
            m_list = own;
            m_own = true;
            return *own;
        }
        return const_cast<List &>(*m_list);
    }
    void push_back(Entry entry) { edit().push_back(std::move(entry)); }
    template <typename... Args>
    Entry &emplace_back(Args &&...args)
    {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    void clear() { m_list.reset(); m_own = false; }

    friend bool operator==(const ChoiceOptions &a, const ChoiceOptions &b)
    {
        return a.sharesListWith(b) || a.list() == b.list();
    }

private:
    static const List &noEntries()
    {
        static const List none;
        return none;
    }
    std::shared_ptr<const List> m_list;
    // Only a list made here may be changed in place.
    bool m_own = false;
};

} // namespace brevane
