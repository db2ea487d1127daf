/*
 * Runs coroutines on behalf of components. Start takes over a frame, links it into its owner's
 * list and the global running list, and executes it at once up to its first wait. A timed wait
 * records its deadline and tick in the promise, which RunFrame and RunFixedStep compare with the
 * clocks. Stop just marks and unlinks a routine; Compact destroys the frame later, when no routine
 * is executing, and operator delete keeps pooled sizes for reuse.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
std::vector<Routine::Handle>& Running() {
    static std::vector<Routine::Handle> running;
    return running;
}
// Incremented before use, so ids start at 1 and the zero RoutineId that Start returns for an empty
// Routine matches none of them.
std::uint64_t nextRoutineId = 0;

// How many routines are executing right now (a routine may start another, which runs at once).
int resuming = 0;

void ResumeOnce(Routine::Handle h) {
    RoutineState& s = h.promise();
    // Cleared first because await_suspend sets it again if the routine waits; a routine left at
    // None is resumed by neither run loop.
    s.wait = RoutineWait::None;
    ++resuming;
    h.resume();
    --resuming;
    if (h.done()) RoutineScheduler::Stop(s);
}

// Frees the frames of routines that ended. Never while a routine is executing: its own frame
// may be among the stopped ones.
void Compact() {
    if (resuming > 0) return;
    auto& running = Running();
    auto end = std::remove_if(running.begin(), running.end(), [](Routine::Handle h) {
        if (!h.promise().stopped) return false;
        h.destroy();
        return true;
    });
    running.erase(end, running.end());
}
}  // namespace

namespace {
// Frames are grouped in steps of 16 bytes up to 2 KiB; bigger ones (rare) go to the heap as
// they are. Under AddressSanitizer every frame goes to the heap, so a frame used after it ended is
// still caught.
constexpr std::size_t kFrameStep = 16;
constexpr std::size_t kLargestPooledFrame = 2048;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};
// Sizes 1 to 16 share list 0, 17 to 32 list 1, and so on up to 2048 in list 127. A size of 0 would
// wrap around, which Pooled rules out.
FreeFrame*& FreeList(std::size_t size) {
    static FreeFrame* lists[kLargestPooledFrame / kFrameStep] = {};
    return lists[(size - 1) / kFrameStep];
}
bool Pooled(std::size_t size) { return kPoolFrames && size > 0 && size <= kLargestPooledFrame; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    FreeFrame*& list = FreeList(size);
    if (FreeFrame* frame = list) {
        list = frame->next;
        return frame;
    }
    // Rounds up to the group's full size so the block can later serve any frame of that group: 100
    // bytes become 99 / 16 * 16 + 16 = 112.
    return ::operator new((size - 1) / kFrameStep * kFrameStep + kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!Pooled(size)) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& list = FreeList(size);
    list = new (frame) FreeFrame{list};
}

// Rethrows the current exception to find its type, and handles it here so that it does not escape
// through resume(). The owner is null if the routine was stopped while executing. The coroutine
// then reaches its final suspend, where ResumeOnce sees it as done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        if (owner)
            ReportComponentError(*owner, "routine", e);
        else
            ReportError("routine", e);
    } catch (...) {
        if (owner) ReportComponentError(*owner, "routine", std::runtime_error("unknown exception"));
    }
}

// Time waits also record a tick, so even a zero-second wait begun in frame 10 gets wakeTick 11 and
// cannot resume in frame 10.
void Detail::RoutineAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = h.promise();
    s.wait = wait;
    switch (wait) {
        case RoutineWait::GameTime:
            s.wakeAt = Time::timeAsDouble() + amount;
            s.wakeTick = Time::frameCount() + 1;
            break;
        case RoutineWait::RealTime:
            s.wakeAt = Time::unscaledTimeAsDouble() + amount;
            s.wakeTick = Time::frameCount() + 1;
            break;
        case RoutineWait::NextFrame: s.wakeTick = Time::frameCount() + 1; break;
        case RoutineWait::FixedStep: s.wakeTick = Time::fixedStepCount() + 1; break;
        case RoutineWait::None: break;
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    // From here the running list is responsible for the frame; otherwise the Routine's destructor
    // would destroy it when this call ends.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineState& s = h.promise();
    s.owner = &owner;
    s.id = ++nextRoutineId;
    s.nextInOwner = owner._routines;
    if (owner._routines) owner._routines->prevInOwner = &s;
    owner._routines = &s;
    Running().push_back(h);
    const RoutineId id{s.id};
    ResumeOnce(h);
    return id;
}

// A second call does nothing. The links are cleared, so code walking an owner's list has to read
// nextInOwner before stopping an entry.
void RoutineScheduler::Stop(RoutineState& state) {
    if (state.stopped) return;
    state.stopped = true;
    if (!state.owner) return;
    if (state.prevInOwner)
        state.prevInOwner->nextInOwner = state.nextInOwner;
    else
        state.owner->_routines = state.nextInOwner;
    if (state.nextInOwner) state.nextInOwner->prevInOwner = state.prevInOwner;
    state.prevInOwner = state.nextInOwner = nullptr;
    state.owner = nullptr;
}

void RoutineScheduler::RunFrame() {
    auto& running = Running();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    const std::uint64_t frame = Time::frameCount();
    // Routines started during the loop land past n and have already run up to their first wait.
    // The handle is copied out because such an append may reallocate the vector; indices stay
    // valid since Compact does nothing while a routine executes.
    const std::size_t n = running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = running[i];
        const RoutineState& s = h.promise();
        if (s.stopped || frame < s.wakeTick) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::GameTime: ready = now + Time::kDeadlineSlack >= s.wakeAt; break;
            case RoutineWait::RealTime: ready = realNow + Time::kDeadlineSlack >= s.wakeAt; break;
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::FixedStep:
            case RoutineWait::None: break;
        }
        if (ready) ResumeOnce(h);
    }
    Compact();
}

void RoutineScheduler::RunFixedStep() {
    auto& running = Running();
    const std::uint64_t step = Time::fixedStepCount();
    const std::size_t n = running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = running[i];
        const RoutineState& s = h.promise();
        if (!s.stopped && s.wait == RoutineWait::FixedStep && step >= s.wakeTick) ResumeOnce(h);
    }
    Compact();
}

std::size_t RoutineScheduler::runningCount() {
    std::size_t n = 0;
    for (Routine::Handle h : Running()) n += h.promise().stopped ? 0 : 1;
    return n;
}

// Called from inside a routine, this frees nothing; a later Compact with no routine executing
// does.
void RoutineScheduler::CollectEnded() {
    Compact();
}

void RoutineScheduler::Clear() {
    for (Routine::Handle h : Running()) Stop(h.promise());
    Compact();
}

}  // namespace Engine
