#pragma once

#include <optional>
#include <set>
#include <string>

namespace brevane {

// The scopes a check run must not see. While a config is current, name
// lookups walking up the scope chain pass over every scope whose name is in
// `skippedScopes`, so a dependency on those scopes shows up as a missing
// name. There is no current config outside a component validation.
struct CheckOnlyConfig {
    std::set<std::string> skippedScopes;

    bool skips(const std::string &scopeName) const { return skippedScopes.count(scopeName) != 0; }

    // The current config; none most of the time, so lookups pay one null
    // check.
    static const CheckOnlyConfig *current() { return s_current; }
    // Makes a copy of `config` current, or clears it with none. Lookups the
    // evaluator cached before no longer apply.
    static void setCurrent(const std::optional<CheckOnlyConfig> &config);

    // Makes a config current for its lifetime and clears it again, also
    // when the scope is left by an exception.
    class Scope {
    public:
        explicit Scope(CheckOnlyConfig config) { setCurrent(std::move(config)); }
        ~Scope() { setCurrent(std::nullopt); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

private:
    static inline const CheckOnlyConfig *s_current = nullptr;
};

} // namespace brevane
