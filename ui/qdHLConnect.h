#pragma once
// The boundary of every handler of the desktop: a slot, a lambda connected to a signal, a timer, a queued call or an
// overridden event handler runs inside HLGuardHandler, so that an exception out of it is shown and logged
// (HLReportEventHandlerException) at the handler's own frame. It never travels through Qt's signal and event
// delivery, which is built without exception support and would leave what it holds on the way (a shared count, an
// event's points) behind, or a widget half-updated. The application's notify stays as the last net.
//
// The product's widgets connect through HLConnect instead of QObject::connect, start timers through HLSingleShot and
// post calls through HLGuarded; the call signature a slot had stays as it was (Qt still passes it only the leading
// arguments of the signal that it takes).
#include <QObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace hl {

void HLReportEventHandlerException(const std::string& what); // ui/qdQtApplication.h

// Runs a handler's body; an exception out of it is reported here and goes no further.
template <typename Body> void HLGuardHandler(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& e) {
        HLReportEventHandlerException(e.what());
    } catch (...) {
        HLReportEventHandlerException("Unbekannter Fehler");
    }
}

// The same for a handler that answers (an event filter, event()): after a reported exception it answers Failed.
template <typename Result, typename Body> Result HLGuardHandler(Result failed, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        HLReportEventHandlerException(e.what());
    } catch (...) {
        HLReportEventHandlerException("Unbekannter Fehler");
    }
    return failed;
}

namespace guard_detail {

// A callable with the parameters of Op (its call operator), whose call runs the wrapped one guarded.
template <typename F, typename Op> struct TGuarded;

template <typename F, typename R, typename C, typename... A> struct TGuarded<F, R (C::*)(A...) const> {
    static auto Make(F f) {
        return [f = std::move(f)](A... a) { HLGuardHandler([&] { f(std::forward<A>(a)...); }); };
    }
};
template <typename F, typename R, typename C, typename... A>
struct TGuarded<F, R (C::*)(A...) const noexcept> : TGuarded<F, R (C::*)(A...) const> {};
template <typename F, typename R, typename C, typename... A> struct TGuarded<F, R (C::*)(A...)> {
    static auto Make(F f) {
        return [f = std::move(f)](A... a) mutable { HLGuardHandler([&] { f(std::forward<A>(a)...); }); };
    }
};
template <typename F, typename R, typename C, typename... A>
struct TGuarded<F, R (C::*)(A...) noexcept> : TGuarded<F, R (C::*)(A...)> {};

template <typename T>
inline constexpr bool IsFunctionPointer = std::is_pointer_v<T>&& std::is_function_v<std::remove_pointer_t<T>>;

// The receiver of a member function connected with its object as the context (Qt allows only QObjects there).
template <typename R, typename C, typename... A> C* MemberOwner(const QObject* context, R (C::*)(A...)) {
    return static_cast<C*>(const_cast<QObject*>(context));
}
template <typename R, typename C, typename... A> const C* MemberOwner(const QObject* context, R (C::*)(A...) const) {
    return static_cast<const C*>(context);
}

template <typename R, typename... A> auto GuardFunction(R (*f)(A...)) {
    return [f](A... a) { HLGuardHandler([&] { f(std::forward<A>(a)...); }); };
}

} // namespace guard_detail

// A handler (a lambda, a function object or a function) wrapped in its boundary, with the same parameters.
template <typename F> auto HLGuarded(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (guard_detail::IsFunctionPointer<D>) {
        return guard_detail::GuardFunction(f);
    } else {
        return guard_detail::TGuarded<D, decltype(&D::operator())>::Make(std::forward<F>(f));
    }
}

// A member function of Receiver as a guarded handler of that object.
template <typename Receiver, typename R, typename C, typename... A>
auto HLGuarded(Receiver* receiver, R (C::*m)(A...)) {
    return [receiver, m](A... a) { HLGuardHandler([&] { (receiver->*m)(std::forward<A>(a)...); }); };
}
template <typename Receiver, typename R, typename C, typename... A>
auto HLGuarded(Receiver* receiver, R (C::*m)(A...) const) {
    return [receiver, m](A... a) { HLGuardHandler([&] { (receiver->*m)(std::forward<A>(a)...); }); };
}

namespace guard_detail {

// The handler for a context: a member function of the context object itself, else the handler as it is.
template <typename Slot> auto ForContext(const QObject* context, Slot&& slot) {
    if constexpr (std::is_member_function_pointer_v<std::decay_t<Slot>>) {
        return HLGuarded(MemberOwner(context, slot), slot);
    } else {
        return HLGuarded(std::forward<Slot>(slot));
    }
}

} // namespace guard_detail

// QObject::connect with the slot behind its boundary: (sender, signal, handler), (sender, signal, context, handler)
// and (sender, signal, receiver, member function), each with an optional connection type where Qt has one.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection HLConnect(const Sender* sender, Signal signal, Slot&& slot) {
    return QObject::connect(sender, signal, HLGuarded(std::forward<Slot>(slot)));
}
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection HLConnect(const Sender* sender, Signal signal, const QObject* context, Slot&& slot,
                                  Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(sender, signal, context, guard_detail::ForContext(context, std::forward<Slot>(slot)), type);
}

// QTimer::singleShot with the handler behind its boundary.
template <typename Duration, typename Slot> void HLSingleShot(Duration msec, Slot&& slot) {
    QTimer::singleShot(msec, HLGuarded(std::forward<Slot>(slot)));
}
template <typename Duration, typename Slot> void HLSingleShot(Duration msec, const QObject* context, Slot&& slot) {
    QTimer::singleShot(msec, context, guard_detail::ForContext(context, std::forward<Slot>(slot)));
}

} // namespace hl
