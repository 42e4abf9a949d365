#include "toolkit/foundation/key.h"

#include "toolkit/widgets/framework.h"

#include <atomic>

namespace brevane::toolkit {

namespace {
std::atomic<std::uint64_t> nextKeyId{1};
}

Key Key::unique() { return Key(Kind::unique, std::uint64_t(nextKeyId.fetch_add(1))); }
Key Key::global() { return Key(Kind::global, std::uint64_t(nextKeyId.fetch_add(1))); }

Element *Key::currentElement() const
{
    return isGlobal() ? BuildOwner::elementForGlobalKey(*this) : nullptr;
}

std::size_t Key::hash() const
{
    const std::size_t kindHash = std::size_t(m_kind) * 0x9e3779b97f4a7c15ull;
    return std::visit(
        [kindHash](const auto &v) -> std::size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return kindHash;
            else if constexpr (std::is_same_v<T, QString>)
                return kindHash ^ qHash(v);
            else
                return kindHash ^ std::hash<T>()(v);
        },
        m_value);
}

QString Key::toString() const
{
    switch (m_kind) {
    case Kind::none:
        return QStringLiteral("null");
    case Kind::value:
        if (auto text = std::get_if<QString>(&m_value))
            return QStringLiteral("[<'%1'>]").arg(*text);
        return QStringLiteral("[<%1>]").arg(std::get<std::int64_t>(m_value));
    case Kind::object:
        return QStringLiteral("[object]");
    case Kind::unique:
        return QStringLiteral("[#%1]").arg(std::get<std::uint64_t>(m_value));
    case Kind::global:
        return QStringLiteral("[GlobalKey#%1]").arg(std::get<std::uint64_t>(m_value));
    }
    return {};
}

} // namespace brevane::toolkit
