#pragma once
// Events of the list framework with several subscribers. A subscriber's THLConnection ends its subscription when it
// goes out of scope (or by Disconnect), so that an object that subscribed never hears an event after it is gone. A
// signal may end while connections to it still live: they then end nothing. Emitting calls the subscribers in the
// order they subscribed; a subscriber that ends its own or another's connection while the signal runs is not
// called any more, one that subscribes then is first called by the next emission. Main thread only; plain C++.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hl {

// Owns one subscription; move-only. Empty when default-made, moved from or disconnected.
class THLConnection {
public:
    THLConnection() = default;
    explicit THLConnection(std::function<void()> disconnect) : fDisconnect(std::move(disconnect)) {}
    ~THLConnection() { Disconnect(); }
    THLConnection(THLConnection&& other) noexcept : fDisconnect(std::exchange(other.fDisconnect, nullptr)) {}
    THLConnection& operator=(THLConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            fDisconnect = std::exchange(other.fDisconnect, nullptr);
        }
        return *this;
    }
    THLConnection(const THLConnection&) = delete;
    THLConnection& operator=(const THLConnection&) = delete;

    void Disconnect() {
        if (auto d = std::exchange(fDisconnect, nullptr)) d();
    }
    bool Connected() const { return static_cast<bool>(fDisconnect); }

private:
    std::function<void()> fDisconnect;
};

// Several connections that end together (an object's subscriptions).
class THLConnections {
public:
    THLConnections& operator+=(THLConnection connection) {
        fConnections.push_back(std::move(connection));
        return *this;
    }
    void Clear() { fConnections.clear(); }

private:
    std::vector<THLConnection> fConnections;
};

template <typename... Args> class THLSignal {
public:
    using TSlot = std::function<void(Args...)>;

    THLSignal() = default;
    ~THLSignal() { *fAlive = false; }
    THLSignal(const THLSignal&) = delete;
    THLSignal& operator=(const THLSignal&) = delete;

    // Subscribes; the subscription lasts as long as the returned connection.
    [[nodiscard]] THLConnection Connect(TSlot slot) {
        const auto entry = std::make_shared<TEntry>(TEntry{std::move(slot)});
        fEntries.push_back(entry);
        return THLConnection([this, alive = fAlive, weak = std::weak_ptr<TEntry>(entry)] {
            if (!*alive) return;
            if (const auto e = weak.lock()) {
                e->Slot = nullptr;
                std::erase(fEntries, e);
            }
        });
    }

    void Emit(Args... args) const {
        const auto entries = fEntries; // a subscriber may connect or disconnect meanwhile
        for (const auto& e : entries)
            if (e->Slot) e->Slot(args...);
    }
    void operator()(Args... args) const { Emit(std::forward<Args>(args)...); }

    bool Empty() const { return fEntries.empty(); }
    std::size_t Count() const { return fEntries.size(); }

private:
    struct TEntry {
        TSlot Slot;
    };
    std::vector<std::shared_ptr<TEntry>> fEntries;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};

} // namespace hl
