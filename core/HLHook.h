#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace hl {

// A part of a window's, list's or service's work that its maker may replace: made with its sound default and never
// empty (no default constructor, no nullptr; an empty function object given to it is refused at once, not when the
// hook is called). A notice to whoever listens is a THLEvent (core/HLEvent.h) instead.
template <class TSignature> class THLHook;

template <class TResult, class... TArgs> class THLHook<TResult(TArgs...)> {
public:
    template <class TCallable>
    requires(!std::is_same_v<std::decay_t<TCallable>, THLHook> &&
             !std::is_same_v<std::decay_t<TCallable>, std::nullptr_t> &&
             std::is_invocable_r_v<TResult, std::decay_t<TCallable>&, TArgs...>) THLHook(TCallable&& callable)
        : fFunction(std::forward<TCallable>(callable)) {
        if (!fFunction) {
            throw std::invalid_argument("a hook is given an empty function");
        }
    }

    TResult operator()(TArgs... args) const { return fFunction(std::forward<TArgs>(args)...); }

    // For a caller that keeps the behaviour as a plain function object.
    const std::function<TResult(TArgs...)>& Function() const { return fFunction; }

private:
    std::function<TResult(TArgs...)> fFunction;
};

} // namespace hl
