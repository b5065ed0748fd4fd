/*
 * Passes control between a routine and the routines it awaits, and keeps one shared record of
 * where the chain stands. Awaiting a child hands it the parent's record and makes the child
 * current; when a routine ends, control goes straight back to the parent awaiting it. The wait
 * types only fill in the record and leave the later resume to others.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace zr {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.record) p.record->current = p.continuation;
    return p.continuation;
  }
  // With no continuation this is the outermost routine, so only here is the whole chain finished.
  if (p.record) p.record->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = h_.promise();
  child.continuation = parent;
  child.record = parent.promise().record;
  if (child.record) child.record->current = h_;
  return h_;
}

namespace {

void Suspend(Routine::Handle h, WaitKind kind, double until) {
  RoutineRecord* r = h.promise().record;
  if (!r) return;
  r->current = h;
  r->wait = kind;
  r->until = until;
  r->sinceFrame = r->engine->time().frameCount;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineRecord* r = h.promise().record;
  if (r) Suspend(h, WaitKind::ScaledSeconds, r->engine->time().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  RoutineRecord* r = h.promise().record;
  if (r) Suspend(h, WaitKind::RealSeconds, r->engine->time().realtimeSinceStartup + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame, 0.0); }

void NextFixedStep::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFixedStep, 0.0); }

}  // namespace zr
