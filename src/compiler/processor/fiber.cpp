#include "compiler/processor/fiber.h"

#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANE_FIBER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BREVANE_FIBER_ASAN 1
#endif
#ifdef BREVANE_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace brevane::vyk {

namespace {

// Address space only: pages are committed as the body touches them.
constexpr std::size_t kStackSize = 8u * 1024 * 1024;

struct StackPool {
    std::vector<void *> free;
    ~StackPool()
    {
        for (void *p : free)
            munmap(p, kStackSize);
    }
};

StackPool &pool()
{
    static StackPool p;
    return p;
}

void *takeStack()
{
    auto &free = pool().free;
    if (!free.empty()) {
        void *p = free.back();
        free.pop_back();
        return p;
    }
    void *p = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // Guard page at the low end: an overflow faults instead of corrupting.
    mprotect(p, static_cast<std::size_t>(getpagesize()), PROT_NONE);
    return p;
}

void giveStack(void *p)
{
    auto &free = pool().free;
    if (free.size() < 8) {
        free.push_back(p);
        return;
    }
    munmap(p, kStackSize);
}

Fiber *g_current = nullptr;
int g_live = 0;

} // namespace

struct Fiber::Impl {
    ucontext_t context;
    ucontext_t caller;
    void *stack = nullptr;
    Fiber *previous = nullptr;
#ifdef BREVANE_FIBER_ASAN
    void *fakeStack = nullptr;
    const void *callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif
};

Fiber::Fiber(std::function<void()> body) : m(std::make_unique<Impl>()), m_body(std::move(body))
{
    m->stack = takeStack();
    ++g_live;
    saved.tryZone = Processor::tryZone;
}

Fiber::~Fiber()
{
    if (m_started && !m_finished && !m_running) {
        // Unwind the suspended body so that what lives on its stack is freed.
        m_cancel = true;
        resume();
    }
    giveStack(m->stack);
    --g_live;
}

Fiber *Fiber::current()
{
    return g_current;
}

bool Fiber::cancelling()
{
    return g_current && g_current->m_cancel;
}

int Fiber::liveCount()
{
    return g_live;
}

char *Fiber::stackTop() const
{
    return static_cast<char *>(m->stack) + kStackSize;
}

std::size_t Fiber::stackSize() const
{
    return kStackSize;
}

void Fiber::entry(unsigned lo, unsigned hi)
{
    auto *self = reinterpret_cast<Fiber *>((static_cast<uintptr_t>(hi) << 32) | static_cast<uintptr_t>(lo));
#ifdef BREVANE_FIBER_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &self->m->callerBottom, &self->m->callerSize);
#endif
    if (!self->m_cancel) {
        try {
            self->m_body();
        } catch (...) {
            // The body reports its own failures; a cancel ends here.
        }
    }
    self->m_finished = true;
#ifdef BREVANE_FIBER_ASAN
    __sanitizer_start_switch_fiber(nullptr, self->m->callerBottom, self->m->callerSize);
#endif
    // Returning switches to uc_link, the resumer.
}

void Fiber::resume()
{
    if (m_finished || m_running)
        return;
    if (!m_started) {
        m_started = true;
        getcontext(&m->context);
        m->context.uc_stack.ss_sp = m->stack;
        m->context.uc_stack.ss_size = kStackSize;
        m->context.uc_link = &m->caller;
        auto bits = reinterpret_cast<uintptr_t>(this);
        makecontext(&m->context, reinterpret_cast<void (*)()>(&Fiber::entry), 2,
                    static_cast<unsigned>(bits & 0xffffffffu), static_cast<unsigned>(bits >> 32));
        saved.stackBase = stackTop();
        saved.stackBudget = static_cast<long>(kStackSize) - 512 * 1024;
    }
    // The resumer's interpreter state steps aside for the body's own.
    Saved outer;
    outer.callDepth = Processor::callDepth;
    outer.tryZone = Processor::tryZone;
    stackGuard(outer.stackBase, outer.stackBudget);
    Processor::callDepth = outer.callDepth + saved.callDepth;
    Processor::tryZone = saved.tryZone;
    setStackGuard(saved.stackBase, saved.stackBudget);

    m->previous = g_current;
    g_current = this;
    m_running = true;
#ifdef BREVANE_FIBER_ASAN
    void *fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, m->stack, kStackSize);
#endif
    swapcontext(&m->caller, &m->context);
#ifdef BREVANE_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    m_running = false;
    g_current = m->previous;

    saved.callDepth = Processor::callDepth - outer.callDepth;
    saved.tryZone = Processor::tryZone;
    stackGuard(saved.stackBase, saved.stackBudget);
    Processor::callDepth = outer.callDepth;
    Processor::tryZone = outer.tryZone;
    setStackGuard(outer.stackBase, outer.stackBudget);
}

void Fiber::suspend()
{
    Fiber *self = g_current;
    if (!self)
        return;
#ifdef BREVANE_FIBER_ASAN
    void *fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, self->m->callerBottom, self->m->callerSize);
#endif
    swapcontext(&self->m->context, &self->m->caller);
#ifdef BREVANE_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, &self->m->callerBottom, &self->m->callerSize);
#endif
    if (self->m_cancel)
        throw FiberCancelled{};
}

} // namespace brevane::vyk
