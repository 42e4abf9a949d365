#include <benchmark/benchmark.h>

#include "compiler/processor/processor.h"

#include <lua.hpp>

#include <stdexcept>

// Each program exists twice, in the app language and in Lua, and both
// compute the same result. The interpreter's time should stay within three
// times Lua's.

namespace {

struct Program {
    const char *name;
    const char *setup;  // declarations, run once
    const char *call;   // run per iteration
    const char *lua;    // a chunk that returns the same result
};

const Program kPrograms[] = {
    {"CountingLoop",
     "int count() { var s = 0; for (var i = 0; i < 100000; i++) { s = s + i % 7; } return s; }",
     "count();",
     "local s = 0 local i = 0 while i < 100000 do s = s + i % 7 i = i + 1 end return s"},
    {"StringBuilding",
     "String build() { var s = ''; for (var i = 0; i < 2000; i++) { s += i.toString(); } return s; }",
     "build();",
     "local s = '' local i = 0 while i < 2000 do s = s .. tostring(i) i = i + 1 end return s"},
    {"Fibonacci25",
     "int fib(int n) => n < 2 ? n : fib(n - 1) + fib(n - 2);",
     "fib(25);",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(25)"},
    {"ListSort",
     "List<int> sorted() { var l = <int>[]; var x = 12345; for (var i = 0; i < 20000; i++) { x = (x * 1103515245 + 12345) % 2147483648; l.add(x); } l.sort(); return l; }",
     "sorted();",
     "local l = {} local x = 12345 local i = 0 while i < 20000 do x = (x * 1103515245 + 12345) % 2147483648 l[#l + 1] = x i = i + 1 end table.sort(l) return l"},
    {"MapInsertLookup",
     "int maps() { var m = <int, int>{}; for (var i = 0; i < 20000; i++) { m[i * 7] = i; } var s = 0; for (var i = 0; i < 20000; i++) { s += m[i * 7]!; } return s; }",
     "maps();",
     "local m = {} local i = 0 while i < 20000 do m[i * 7] = i i = i + 1 end local s = 0 i = 0 while i < 20000 do s = s + m[i * 7] i = i + 1 end return s"},
};

void runInterpreter(benchmark::State &state, const Program &p)
{
    auto scope = brevane::Processor::build(std::string("Bench") + p.name);
    scope->executeCode(p.setup);
    brevane::Processor::ExecuteOptions options;
    brevane::ProcessorConfig config;
    config.returnOutput = true;
    options.config = config;
    for (auto _ : state) {
        auto result = scope->executeCode(p.call, options);
        benchmark::DoNotOptimize(result);
    }
}

void runLua(benchmark::State &state, const Program &p)
{
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_loadstring(L, p.lua) != LUA_OK)
        throw std::runtime_error(lua_tostring(L, -1));
    int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        if (lua_pcall(L, 0, 1, 0) != LUA_OK)
            throw std::runtime_error(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}

const bool kRegistered = [] {
    for (const Program &p : kPrograms) {
        benchmark::RegisterBenchmark((std::string("Interpreter/") + p.name).c_str(),
                                     [&p](benchmark::State &s) { runInterpreter(s, p); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Lua/") + p.name).c_str(),
                                     [&p](benchmark::State &s) { runLua(s, p); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
